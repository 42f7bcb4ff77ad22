/*
 * Tests how control editors are keyed and opened, and what their titles and information labels
 * show. A key joins owner class, skin name and control name with bars, and an editor is found by
 * its key, so opening from the running control, from its descriptor, or looking it up all give the
 * same editor. Null in, nothing out: no key, no editor, nothing open.
 */
#include <gtest/gtest.h>

#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Controls/Label.h"
#include "ControlEditDlgHarness.h"

namespace Orvo::Testing {
namespace {

using ControlEditDlgOpening = ControlEditDlgHarness;

TEST_F(ControlEditDlgOpening, KeysNameOwnerClassSkinAndControlApart) {
    // A null descriptor gives an empty key rather than a key made of empty parts.
    EXPECT_TRUE(LControlEditDlg::GetEditorKey(nullptr).IsEmpty());
    EXPECT_TRUE(LControlEditDlg::GetEditorKey(ConstRCPtr<LControlDescriptor>(mainControl)) ==
                u"ROOT|Main|mainControl");
    EXPECT_TRUE(LControlEditDlg::GetEditorKey(ConstRCPtr<LControlDescriptor>(Model({u"group", u"inner"}))) ==
                u"Framework.Panel|EdGroup|inner");
    // Owner class and skin name that would run together alike still give two keys.
    const RCPtr<LControlDescriptor> a(new LControlDescriptor(u"Framework.Button", u"x", u"Test.AB", u"C"));
    // Written back to back, both pairs would read "Test.ABC"; the bar between the parts keeps the
    // two keys apart.
    const RCPtr<LControlDescriptor> b(new LControlDescriptor(u"Framework.Button", u"x", u"Test.A", u"BC"));
    EXPECT_FALSE(LControlEditDlg::GetEditorKey(ConstRCPtr<LControlDescriptor>(a)) ==
                 LControlEditDlg::GetEditorKey(ConstRCPtr<LControlDescriptor>(b)));
}

TEST_F(ControlEditDlgOpening, OneEditorPerControlWhetherOpenedRunningOrDescribed) {
    const RCPtr<LControl> running = Run(u"mainControl");
    ASSERT_TRUE(running);
    const size_t windows = app->GetRootWindowList().GetCount();
    const RCPtr<LControlEditDlg> editor = LControlEditDlg::OpenForControl(running);
    ASSERT_TRUE(editor);
    // Only the first opening adds a root window; the reopenings below find the editor by its key
    // and add none.
    EXPECT_EQ(app->GetRootWindowList().GetCount(), windows + 1);
    EXPECT_TRUE(editor->GetName() == u"ROOT|Main|mainControl");
    EXPECT_EQ(LControlEditDlg::OpenForControl(running).Get(), editor.Get());
    // The described opening gets the same key as the running control, so it returns the editor
    // already open instead of making another.
    EXPECT_EQ(LControlEditDlg::OpenForDescriptor(ConstRCPtr<LControlDescriptor>(mainControl), Path({u"Main"})).Get(),
              editor.Get());
    EXPECT_EQ(LControlEditDlg::FindOpenEditor(running).Get(), editor.Get());
    EXPECT_EQ(app->GetRootWindowList().GetCount(), windows + 1);
    EXPECT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 1);
    EXPECT_EQ(editor->GetEditedControl().Get(), running.Get());
}

TEST_F(ControlEditDlgOpening, NullOpensNothing) {
    EXPECT_FALSE(LControlEditDlg::OpenForControl(nullptr));
    EXPECT_FALSE(LControlEditDlg::OpenForDescriptor(nullptr, StringArray()));
    EXPECT_FALSE(LControlEditDlg::FindOpenEditor(nullptr));
    EXPECT_FALSE(LControlEditDlg::AreEditorsOpen());
}

TEST_F(ControlEditDlgOpening, TitleAndInformationLabelNameTheControl) {
    const RCPtr<LControlEditDlg> running = LControlEditDlg::OpenForControl(Run(u"mainControl"));
    ASSERT_TRUE(running);
    // The title is the key's parts joined by " : ", with "ROOT" as the owner of a top-level
    // control.
    EXPECT_EQ(LastTitle(running), u"ROOT : Framework.Panel : mainControl");
    const RCPtr<LControl> info = Find<LControl>(*running, {u"controlInfoLabel"});
    ASSERT_TRUE(info);
    EXPECT_NE(info->GetText().Find(WString(u"Framework.Panel  {LPanel}")), -1)
        << info->GetText().ToUTF8().GetString();

    const RCPtr<LControlEditDlg> described = LControlEditDlg::OpenForDescriptor(
        ConstRCPtr<LControlDescriptor>(Model({u"group", u"inner"})), Path({u"Main", u"mainControl", u"group"}));
    ASSERT_TRUE(described);
    // For a nested control the owner part holds the owner class and its skin joined by a colon.
    EXPECT_EQ(LastTitle(described), u"Framework.Panel:EdGroup : Framework.Label : inner");
    const RCPtr<LControl> describedInfo = Find<LControl>(*described, {u"controlInfoLabel"});
    // With no running control, the braces that hold the running class for a running control hold a
    // placeholder instead.
    EXPECT_NE(describedInfo->GetText().Find(WString(u"Framework.Label  {<No Runtime Control Being Edited>}")), -1)
        << describedInfo->GetText().ToUTF8().GetString();
    EXPECT_TRUE(described->GetParentPath()[2] == u"group");
}

}  // namespace
}  // namespace Orvo::Testing
