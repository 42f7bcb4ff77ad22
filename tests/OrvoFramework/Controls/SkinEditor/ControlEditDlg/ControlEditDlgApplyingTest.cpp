/*
 * Drives the control editor through its pages and checks where each edit lands: in the running
 * control, in the model's descriptor, in the baseline the editor compares against, and in the
 * window title. Each test opens an editor either on a control started with Run or on a model
 * descriptor with a skin path. It then finds a page field by its chain of child names, changes it,
 * and reads the model back. Broadcasts sent by an apply reach other editors only when the
 * application's queues are run, so tests that check a reload call ProcessQueues between the apply
 * and the check.
 */
#include <gtest/gtest.h>

#include "Application/FrameworkApp.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Controls/NumericUpDown.h"
#include "ControlEditDlgHarness.h"
#include "System/StringTable.h"

namespace Orvo::Testing {
namespace {

// Fixture helpers that reach fields of the editor's pages by their fixed chains of child names.
class ControlEditDlgApplying : public ControlEditDlgHarness {
protected:
    // The absolute-offset field of one placement panel of the layout page, such as xPosition. It
    // is null when any name on the way is missing, because Find stops at the first child it cannot
    // find.
    static RCPtr<LNumericUpDown> AbsoluteField(const LControlEditDlg& editor, const char16_t* panel) {
        return Find<LNumericUpDown>(editor, {u"tabControl", u"pageHolder", u"layout", panel, u"relativeAbsolutePanel",
                                             u"numericUpDownAbsSize"});
    }
    // A toggle button of the appearance group on the layout page, such as buttonIsVisible or
    // buttonIsEnabled.
    static RCPtr<LButton> FlagButton(const LControlEditDlg& editor, const char16_t* name) {
        return Find<LButton>(editor, {u"tabControl", u"pageHolder", u"layout", u"appearance", name});
    }
    // Opens an editor on a model descriptor with no running control behind it. In these tests path
    // names the app skin first and then the controls down to descriptor's parent, as {"Main",
    // "mainControl"} for okButton.
    RCPtr<LControlEditDlg> OpenDescribed(const RCPtr<LControlDescriptor>& descriptor, const StringArray& path) {
        return LControlEditDlg::OpenForDescriptor(ConstRCPtr<LControlDescriptor>(descriptor), path);
    }
};

// An edit in a page changes the running control at once and is committed to the model's descriptor; the
// title counts the descriptors updated beside the working copy.
TEST_F(ControlEditDlgApplying, APlacementEditReachesTheRunningControlAndTheModel) {
    // Creates a root window from the skin "Main"; the control returned is the running mainControl,
    // and okButton is its child.
    const RCPtr<LControl> window = Run(u"mainControl");
    ASSERT_TRUE(window);
    const RCPtr<LControl> running = window->FindChild(WString(u"okButton"));
    const RCPtr<LControlEditDlg> editor = LControlEditDlg::OpenForControl(running);
    ASSERT_TRUE(editor);
    const RCPtr<LNumericUpDown> x = AbsoluteField(*editor, u"xPosition");
    ASSERT_TRUE(x);
    // Setting the field applies at once, with no RequestApply: the model and the running control
    // both read 77 right after this line.
    x->SetRealValue(77.0);
    EXPECT_EQ(Model({u"okButton"})->GetLayout()->xPosition.absOffset, 77.0);
    EXPECT_EQ(running->GetLayout()->xPosition.absOffset, 77.0);
    // The baseline keeps the value loaded when the editor opened, which is what keeps the edit
    // counted as pending.
    EXPECT_EQ(editor->GetBaselineDescriptor()->GetLayout()->xPosition.absOffset, 0.0);
    // The title names the top-level control's class and skin, then the edited control's class and
    // name.
    EXPECT_EQ(LastTitle(editor), u"(*1) Framework.Panel:EdMain : Framework.Button : okButton");
    EXPECT_TRUE(editor->IsEdited());
}

TEST_F(ControlEditDlgApplying, ADescribedControlIsEditedInTheModelAlone) {
    // No running control exists here, so the toggle can only write into the model's descriptor.
    const RCPtr<LControlEditDlg> editor = OpenDescribed(Model({u"okButton"}), Path({u"Main", u"mainControl"}));
    ASSERT_TRUE(editor);
    const RCPtr<LButton> visible = FlagButton(*editor, u"buttonIsVisible");
    ASSERT_TRUE(visible);
    EXPECT_TRUE(visible->IsOn());
    visible->SetOn(false);
    EXPECT_FALSE(Model({u"okButton"})->GetLayout()->visible);
    EXPECT_EQ(LastTitle(editor), u"(*1) Framework.Panel:EdMain : Framework.Button : okButton");
    // Switched back, the working copy equals its baseline again.
    visible->SetOn(true);
    EXPECT_TRUE(Model({u"okButton"})->GetLayout()->visible);
    // The "(*1)" prefix disappears once the working copy matches the baseline again, so the count
    // comes from a comparison and not from a log of edits.
    EXPECT_EQ(LastTitle(editor), u"Framework.Panel:EdMain : Framework.Button : okButton");
}

// The working copy and the baseline share nothing with the model or with each other that an edit changes
// in place: before a commit, neither the model nor the baseline sees an edit of the working copy.
TEST_F(ControlEditDlgApplying, TheWorkingCopyIsDeepUntilItIsCommitted) {
    // mainControl gets a string table and create params of its own so the checks below compare
    // real objects; two null pointers would compare equal and fail EXPECT_NE.
    LStringTable::EntryMap entries;
    StringTableEntry label;
    label.texts[9] = WString(u"Main");
    entries[WString(u"LABEL")] = label;
    mainControl->SetStringTable(RCPtr<LStringTable>(new LStringTable(entries)));
    LCreateParamTable::Entries params;
    params[WString(u"NOT_FOCUSABLE")] = {WString(u"1"), WString(u"Boolean")};
    mainControl->SetCreateParams(LCreateParamTable::Create(params));
    const RCPtr<LControlEditDlg> editor = OpenDescribed(mainControl, Path({u"Main"}));
    ASSERT_TRUE(editor);
    const RCPtr<LControlDescriptor>& working = editor->GetWorkingDescriptor();
    const RCPtr<LControlDescriptor>& baseline = editor->GetBaselineDescriptor();
    // The layout, string table, create params and font must each be a separate object in the
    // working copy, apart from both the model and the baseline.
    for (const LControlDescriptor* other : {mainControl.Get(), baseline.Get()}) {
        EXPECT_NE(working->GetLayout().Get(), other->GetLayout().Get());
        EXPECT_NE(working->GetStringTable().Get(), other->GetStringTable().Get());
        EXPECT_NE(working->GetCreateParams().Get(), other->GetCreateParams().Get());
        EXPECT_NE(working->GetFont().Get(), other->GetFont().Get());
    }
    StringTableEntry added;
    added.texts[9] = WString(u"Added");
    // Edits the working copy's objects in place, around the pages, so only an object shared with
    // the model or the baseline could carry the change there.
    working->GetStringTable()->SetEntry(u"HINT", added);
    working->GetLayout()->zOrder = 5;
    WString text;
    EXPECT_FALSE(mainControl->GetStringTable()->GetString(u"HINT", text));
    EXPECT_FALSE(baseline->GetStringTable()->GetString(u"HINT", text));
    EXPECT_EQ(mainControl->GetLayout()->zOrder, 0);
    EXPECT_EQ(baseline->GetLayout()->zOrder, 0);

    // The apply copies the working descriptor into the model; the baseline still holds the opening
    // state, so the editor stays edited.
    editor->RequestApply(false);
    EXPECT_TRUE(mainControl->GetStringTable()->GetString(u"HINT", text));
    EXPECT_FALSE(baseline->GetStringTable()->GetString(u"HINT", text));
    EXPECT_TRUE(editor->IsEdited());
}

TEST_F(ControlEditDlgApplying, ADockedTopLevelPositionIsShownAndStoredUndocked) {
    mainControl->GetLayout()->xDocked = true;
    mainControl->GetLayout()->yDocked = true;
    const RCPtr<LControlEditDlg> editor = OpenDescribed(mainControl, Path({u"Main"}));
    ASSERT_TRUE(editor);
    // On load the editor clears the docked flags of a top-level control's working copy, while the
    // model keeps them until an apply.
    EXPECT_FALSE(editor->GetWorkingDescriptor()->GetLayout()->xDocked);
    const RCPtr<LButton> docked =
        Find<LButton>(*editor, {u"tabControl", u"pageHolder", u"layout", u"xPosition", u"buttonIsDocked"});
    ASSERT_TRUE(docked);
    EXPECT_FALSE(docked->IsOn());
    EXPECT_TRUE(mainControl->GetLayout()->xDocked);
    // The apply writes the undocked position back for both axes, not only the one the page shows.
    editor->RequestApply(false);
    EXPECT_FALSE(mainControl->GetLayout()->xDocked);
    EXPECT_FALSE(mainControl->GetLayout()->yDocked);
}

// After an apply every other open editor takes its working copy anew from the model, in a later idle pass.
TEST_F(ControlEditDlgApplying, OtherEditorsReloadFromTheModelAfterAnApply) {
    const RCPtr<LControlEditDlg> first = OpenDescribed(mainControl, Path({u"Main"}));
    // Two editors on different top-level controls of the same skin; only the first applies.
    const RCPtr<LControlEditDlg> second = OpenDescribed(otherControl, Path({u"Main"}));
    ASSERT_TRUE(first && second);
    // A direct change to the model, which the second editor's working copy does not follow by
    // itself.
    otherControl->GetLayout()->xPosition.absOffset = 33.0;
    EXPECT_EQ(second->GetWorkingDescriptor()->GetLayout()->xPosition.absOffset, 0.0);
    first->RequestApply(false);
    const RCPtr<LControlDescriptor> before = first->GetWorkingDescriptor();
    // Right after the apply the second editor still shows 0, because its reload waits in the
    // queue.
    EXPECT_EQ(second->GetWorkingDescriptor()->GetLayout()->xPosition.absOffset, 0.0);
    app->ProcessQueues(true);
    EXPECT_EQ(second->GetWorkingDescriptor()->GetLayout()->xPosition.absOffset, 33.0);
    // The field shows the reloaded value in its normalized form, not the raw 33.
    EXPECT_EQ(AbsoluteField(*second, u"xPosition")->GetValue(),
              AbsoluteField(*second, u"xPosition")->RealToNormalizedValue(33.0));
    // The editor that applied does not reload on its own broadcast.
    EXPECT_EQ(first->GetWorkingDescriptor().Get(), before.Get());
}

// A change in the sub-control list reloads every page from the model; other changes leave the pages as
// they are.
TEST_F(ControlEditDlgApplying, OnlyAChangeOfTheChildrenReloadsThePages) {
    const RCPtr<LControlEditDlg> editor = OpenDescribed(mainControl, Path({u"Main"}));
    ASSERT_TRUE(editor);
    const RCPtr<LControl> children =
        Find<LControl>(*editor, {u"tabControl", u"pageHolder", u"class", u"panelViewChildren"});
    const RCPtr<LControl> texts = Find<LControl>(*editor, {u"tabControl", u"pageHolder", u"class", u"strings"});
    ASSERT_TRUE(children && texts);
    const RCPtr<LControlDescriptor> loaded = editor->GetWorkingDescriptor();
    // A value change from the strings page leaves the same working descriptor object in place, so
    // no reload happened.
    texts->Distribute(LNotification::Create(NID_VALUE_CHANGE));
    EXPECT_EQ(editor->GetWorkingDescriptor().Get(), loaded.Get());
    // The list is edited in place; the reload shows what the model now holds.
    SubControl(mainControl, u"Framework.Button", u"cancelButton", u"EdButton");
    // The same notification from the children list makes the editor reload, and a new working
    // descriptor object replaces the old one.
    children->Distribute(LNotification::Create(NID_VALUE_CHANGE));
    EXPECT_NE(editor->GetWorkingDescriptor().Get(), loaded.Get());
    // The inserted child comes first in the editor's list of names, ahead of okButton and group,
    // three names in all.
    EXPECT_EQ(editor->GetChildNames().Find(WString(u"cancelButton")), 0);
    EXPECT_EQ(editor->GetChildNames().GetCount(), 3);
}

// A look name that names no look definition falls back to the first row.
TEST_F(ControlEditDlgApplying, AnUnknownLookNameSelectsTheFirstRow) {
    const RCPtr<LControlEditDlg> editor = OpenDescribed(mainControl, Path({u"Main"}));
    ASSERT_TRUE(editor);
    const RCPtr<LComboBox> names = Find<LComboBox>(
        *editor, {u"tabControl", u"pageHolder", u"looklist", u"panelAddRemoveSelectLook", u"comboBoxLookName"});
    ASSERT_TRUE(names);
    // Both rows name looks that no look definition holds, so selecting the second row ends on the
    // first.
    StringArray rows;
    rows.Add(WString(u"NoSuchLookA"));
    rows.Add(WString(u"NoSuchLookB"));
    names->SetItems(ConstRCPtr<LListBox::ItemArray>(MakeTaggableStringArray(rows)));
    names->SetSelectedIndex(1);
    EXPECT_EQ(names->GetSelectedIndex(), 0);
}

TEST_F(ControlEditDlgApplying, LoadingWhatTheModelDoesNotHoldFailsAndKeepsThePages) {
    const RCPtr<LControlEditDlg> editor = OpenDescribed(mainControl, Path({u"Main"}));
    ASSERT_TRUE(editor);
    const RCPtr<LControlDescriptor> loaded = editor->GetWorkingDescriptor();
    // The stray descriptor's parent is a skin "EdNowhere" that the model does not hold, so it
    // cannot be found there.
    const RCPtr<LControlDescriptor> stray(
        new LControlDescriptor(u"Framework.Button", u"stray", u"Framework.Panel", u"EdNowhere"));
    // Both a null descriptor and the stray one give E_FAIL, and the working copy loaded before
    // stays in place.
    EXPECT_EQ(editor->LoadDescriptor(nullptr), E_FAIL);
    EXPECT_EQ(editor->LoadDescriptor(ConstRCPtr<LControlDescriptor>(stray)), E_FAIL);
    EXPECT_EQ(editor->GetWorkingDescriptor().Get(), loaded.Get());
    // Not left refreshing: the next edit still applies.
    Find<LButton>(*editor, {u"tabControl", u"pageHolder", u"layout", u"appearance", u"buttonIsEnabled"})->SetOn(false);
    EXPECT_FALSE(mainControl->GetLayout()->enabled);
}

// A control taken out of its window is no longer edited as running: the editor goes on with the model.
TEST_F(ControlEditDlgApplying, AControlTakenOutOfItsWindowIsEditedAsADescriptor) {
    const RCPtr<LControl> window = Run(u"mainControl");
    const RCPtr<LControl> running = window->FindChild(WString(u"okButton"));
    const RCPtr<LControlEditDlg> editor = LControlEditDlg::OpenForControl(running);
    ASSERT_TRUE(editor);
    // Takes okButton out of its window; the editor sees the removal only after the queues are run
    // on the next line.
    window->RemoveChild(running);
    app->ProcessQueues(true);
    ASSERT_FALSE(running->GetRootWindowRef());
    Find<LButton>(*editor, {u"tabControl", u"pageHolder", u"layout", u"appearance", u"buttonIsEnabled"})->SetOn(false);
    // The editor has dropped its running control, but the edit still reaches the model's
    // descriptor.
    EXPECT_FALSE(editor->GetEditedControl());
    EXPECT_FALSE(Model({u"okButton"})->GetLayout()->enabled);
    // The info label says that no running control is being edited.
    const RCPtr<LControl> info = Find<LControl>(*editor, {u"controlInfoLabel"});
    EXPECT_NE(info->GetText().Find(WString(u"<No Runtime Control Being Edited>")), -1)
        << info->GetText().ToUTF8().GetString();
}

// The child menu goes into the second item of the second menu; a menu without that item is left alone.
TEST_F(ControlEditDlgApplying, AMenuWithoutTheChildrenItemIsLeftAlone) {
    const RCPtr<LControlEditDlg> editor = OpenDescribed(mainControl, Path({u"Main"}));
    ASSERT_TRUE(editor);
    const RCPtr<LMainMenu> menuBar = Find<LMainMenu>(*editor, {u"mainMenu"});
    // A menu holding one item, "Parent", and no second item to take the child menu.
    const RCPtr<LMenuDescriptor> shortMenu(new LMenuDescriptor());
    shortMenu->InsertNewItem(0, WString(u"Parent"), WString(NID_MENU_GOTO_PARENT), true, false);
    menuBar->SetMenu(1, ConstRCPtr<LMenuDescriptor>(shortMenu));
    // The apply rebuilds the menus; with no second item, the single item keeps no sub-items.
    editor->RequestApply(false);
    const RCPtr<LMenuDescriptor> shown = menuBar->GetMenu(1);
    ASSERT_EQ(shown->items.GetCount(), 1);
    EXPECT_EQ(shown->items[0]->items.GetCount(), 0);
}

TEST_F(ControlEditDlgApplying, AnEditorWithoutItsChildrenFailsToInitialize) {
    // An editor built directly has none of the child controls its skin would give it, so
    // Initialize reports E_FAIL.
    const RCPtr<LControlEditDlg> bare(new LControlEditDlg(nullptr, WString(u"bare")));
    EXPECT_EQ(bare->Initialize(), E_FAIL);
}

}  // namespace
}  // namespace Orvo::Testing
