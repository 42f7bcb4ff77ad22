// The application editor and the control editors joined as the application's start-up joins them, without
// stand-ins on either side: the application editor opens and closes real control editors, and the control
// editors' hook opens the application editor.
#include "Controls/SkinEditor/SkinEditorLinks.h"

#include <gtest/gtest.h>

#include "AppEditorHarness.h"
#include "Controls/SkinEditor/AppEditDlg.h"
#include "Controls/SkinEditor/ControlEditDlg.h"

namespace Orvo::Testing {
namespace {

class SkinEditorLinks : public AppEditorHarness {
protected:
    void SetUp() override { StartApplication(); }
};

TEST_F(SkinEditorLinks, TheApplicationEditorOpensAndClosesRealControlEditors) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    ASSERT_FALSE(LControlEditDlg::AreEditorsOpen());
    editor->OpenTopLevelControlEditor(WString(u"mainControl"), false);
    ASSERT_TRUE(LControlEditDlg::AreEditorsOpen()) << "the start-up joined the editors";
    ASSERT_EQ(LControlEditDlg::GetOpenEditors().GetCount(), 1);
    EXPECT_TRUE(editor->CloseEditor());
    EXPECT_FALSE(LControlEditDlg::AreEditorsOpen()) << "closing the application editor closes its control editors";
}

TEST_F(SkinEditorLinks, TheControlEditorsHookOpensTheApplicationEditor) {
    const LControlEditDlg::AppEditorHooks& hooks = LControlEditDlg::GetAppEditorHooks();
    ASSERT_TRUE(hooks.openEditor);
    ASSERT_TRUE(hooks.exportOpenEditor);
    ASSERT_FALSE(LAppEditDlg::GetOpenEditor());
    hooks.openEditor();
    EXPECT_TRUE(LAppEditDlg::GetOpenEditor());
}

}  // namespace
}  // namespace Orvo::Testing
