/*
 * Tests the question about saving that the editors ask when they close, and what each answer does.
 * Closing editors share a static record, the pending flag and the list of edited keys, which
 * outlives the editors and which tests set directly. Only the last editor to close shows the box,
 * and it lists its own key and those in the record. The harness's box service returns the queued
 * answers and counts the boxes shown, and its export counts the calls and returns the result the
 * test set.
 */
#include <gtest/gtest.h>

#include "Application/FrameworkApp.h"
#include "Controls/Button.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "ControlEditDlgHarness.h"
#include "Notification/Notification.h"

namespace Orvo::Testing {
namespace {

// Answers that the harness's box service hands back for Yes, No and Cancel.
constexpr int32_t kYes = 6;
constexpr int32_t kNo = 7;
constexpr int32_t kCancel = 2;

class ControlEditDlgSaving : public ControlEditDlgHarness {
protected:
    // Switching "visible" off is the edit every test starts from; its effect is later read on the
    // model.
    RCPtr<LControlEditDlg> OpenEdited(const RCPtr<LControlDescriptor>& descriptor) {
        const RCPtr<LControlEditDlg> editor =
            LControlEditDlg::OpenForDescriptor(ConstRCPtr<LControlDescriptor>(descriptor), Path({u"Main"}));
        if (editor) {
            Find<LButton>(*editor, {u"tabControl", u"pageHolder", u"layout", u"appearance", u"buttonIsVisible"})
                ->SetOn(false);
        }
        return editor;
    }
    size_t Boxes() const { return boxes.shown().size(); }
};

// Only the last editor to close asks, naming its own key (when edited) and then the keys of the editors
// that closed with edits before it, each on its own line; the question follows the last key directly.
TEST_F(ControlEditDlgSaving, TheLastEditorAsksAboutTheEditsOfAll) {
    const RCPtr<LControlEditDlg> first = OpenEdited(mainControl);
    const RCPtr<LControlEditDlg> second = OpenEdited(otherControl);
    ASSERT_TRUE(first && second);
    // The first editor closes silently because another is still open; its edit goes into the
    // record instead.
    EXPECT_TRUE(first->EndDialog(0));
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_TRUE(LControlEditDlg::ControlEditsPending());
    EXPECT_TRUE(LControlEditDlg::AreEditorsOpen());
    boxes.AnswerNext(kNo);
    EXPECT_TRUE(second->EndDialog(0));
    ASSERT_EQ(Boxes(), 1u);
    // The closing editor's key comes first, then the recorded ones, each after a line break; no
    // break comes before the question.
    EXPECT_EQ(boxes.shown()[0].text,
              u"There are have been edits to this controls: \nROOT|Main|otherControl\nROOT|Main|mainControl"
              u"Would you like to save the Skin file ? ");
    EXPECT_EQ(boxes.shown()[0].caption, u"Save Changes ");
    EXPECT_EQ(boxes.shown()[0].type, 3u);
    EXPECT_FALSE(LControlEditDlg::AreEditorsOpen());
    // No saves nothing, and the edits stay in the model for a later export.
    EXPECT_EQ(exports, 0);
    // Answering No neither exports nor undoes the edit: the model still holds "visible" switched
    // off.
    EXPECT_FALSE(otherControl->GetLayout()->visible);
}

TEST_F(ControlEditDlgSaving, AnUneditedLastEditorAsksOnlyWhenTheRecordHoldsEdits) {
    const RCPtr<LControlEditDlg> editor =
        LControlEditDlg::OpenForDescriptor(ConstRCPtr<LControlDescriptor>(mainControl), Path({u"Main"}));
    ASSERT_TRUE(editor);
    LControlEditDlg::ControlEditsPending() = true;
    // A key for an editor no longer open makes even an unedited last editor ask.
    LControlEditDlg::EditedControlKeys().Add(WString(u"ROOT|Main|gone"));
    boxes.AnswerNext(kNo);
    EXPECT_TRUE(editor->EndDialog(0));
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              u"There are have been edits to this controls: \nROOT|Main|goneWould you like to save the Skin file ? ");

    LControlEditDlg::ControlEditsPending() = false;
    LControlEditDlg::EditedControlKeys().RemoveAll();
    const RCPtr<LControlEditDlg> again =
        LControlEditDlg::OpenForDescriptor(ConstRCPtr<LControlDescriptor>(otherControl), Path({u"Main"}));
    // With the record cleared, an unedited last editor closes without a box, so the count stays at
    // one.
    EXPECT_TRUE(again->EndDialog(0));
    EXPECT_EQ(Boxes(), 1u);
}

// Cancel keeps the editor open; Yes exports and closes, unless the export fails, which saved nothing.
TEST_F(ControlEditDlgSaving, TheAnswersDecideWhetherTheEditorCloses) {
    const RCPtr<LControlEditDlg> editor = OpenEdited(mainControl);
    ASSERT_TRUE(editor);
    boxes.AnswerNext(kCancel);
    EXPECT_FALSE(editor->EndDialog(0));
    EXPECT_TRUE(LControlEditDlg::AreEditorsOpen());
    // Cancel keeps the editor open and records nothing, since the edited editor has not closed.
    EXPECT_FALSE(LControlEditDlg::ControlEditsPending());

    exportResult = E_FAIL;
    boxes.AnswerNext(kYes);
    // A failed export keeps the editor open with its edits, though the export was tried.
    EXPECT_FALSE(editor->EndDialog(0));
    EXPECT_EQ(exports, 1);
    EXPECT_TRUE(LControlEditDlg::AreEditorsOpen());

    exportResult = S_OK;
    boxes.AnswerNext(kYes);
    EXPECT_TRUE(editor->EndDialog(0));
    EXPECT_EQ(exports, 2);
    EXPECT_FALSE(LControlEditDlg::AreEditorsOpen());
    // The edits are in the skin files: nothing is left to ask about.
    EXPECT_FALSE(LControlEditDlg::ControlEditsPending());
    EXPECT_EQ(LControlEditDlg::EditedControlKeys().GetCount(), 0);
    // One box for each of the three closings.
    EXPECT_EQ(Boxes(), 3u);
}

TEST_F(ControlEditDlgSaving, AnExportTakesANewBaselineAndClearsTheRecord) {
    const RCPtr<LControlEditDlg> editor = OpenEdited(mainControl);
    ASSERT_TRUE(editor);
    LControlEditDlg::ControlEditsPending() = true;
    LControlEditDlg::EditedControlKeys().Add(WString(u"ROOT|Main|gone"));
    // An edited editor's title starts with "(*".
    EXPECT_EQ(LastTitle(editor).rfind(u"(*", 0), 0u);
    // The export notification makes every open editor take its current state as the new baseline:
    // the mark goes, the record is cleared, and closing asks nothing.
    GetApplicationCenter()->Post(LNotification::Create(LControlEditDlg::kAppEditsExported));
    app->ProcessQueues(true);
    EXPECT_EQ(LastTitle(editor), u"ROOT : Framework.Panel : mainControl");
    EXPECT_FALSE(editor->IsEdited());
    EXPECT_FALSE(LControlEditDlg::ControlEditsPending());
    EXPECT_TRUE(editor->EndDialog(0));
    EXPECT_EQ(Boxes(), 0u);
}

}  // namespace
}  // namespace Orvo::Testing
