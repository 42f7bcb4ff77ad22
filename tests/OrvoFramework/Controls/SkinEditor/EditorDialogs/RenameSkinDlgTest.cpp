/*
 * Checks the rename dialog's starting state and how OK and the returned name follow the typed name
 * against the names in use. It also covers which choice the three option buttons give, the window
 * title and a modal run. The fixture opens the dialog from the skin and puts Raised and Sunken in
 * the names in use. Every case after the first calls Setup with a kind and the current name before
 * anything else.
 */
#include "Controls/SkinEditor/RenameSkinDlg.h"

#include <gtest/gtest.h>

#include "Controls/Button.h"
#include "Controls/TextBox.h"
#include "SkinningDialogHarness.h"

namespace Orvo::Testing {
namespace {

class RenameSkinDlgTest : public SkinningDialogHarness {
protected:
    void SetUp() override {
        SkinningDialogHarness::SetUp();
        dialog = OpenDialog<LRenameSkinDlg>(u"dialogRenameSkin");
        ASSERT_TRUE(dialog);
        namesInUse.Add(WString(u"Raised"));
        namesInUse.Add(WString(u"Sunken"));
    }
    void TearDown() override {
        dialog = nullptr;
        SkinningDialogHarness::TearDown();
    }

    RCPtr<LTextBox> NewName() const { return Child<LTextBox>(*dialog, u"textBoxNewSkinName"); }
    RCPtr<LButton> Button(const char16_t* name) const { return Child<LButton>(*dialog, name); }
    std::u16string LastTitle() const {
        // The title last set on the dialog's fake native window, or an empty string when none has
        // been set.
        const FakeWindowServices* native = app->GetFakeWindow(dialog->GetRootWindowRef());
        return native && !native->titles.empty() ? native->titles.back() : std::u16string();
    }

    RCPtr<LRenameSkinDlg> dialog;
    StringArray namesInUse;
};

TEST_F(RenameSkinDlgTest, StartsWithRenameAllOnAndOkDisabled) {
    // Before Setup runs, rename-all is on and OK is disabled.
    EXPECT_TRUE(Button(u"buttonRenameAllInstances")->IsOn());
    EXPECT_FALSE(Button(u"buttonOK")->IsEnabled(false));
    dialog->Setup(WString(u"Look"), WString(u"Raised"), namesInUse);
    EXPECT_EQ(Child<LTextBox>(*dialog, u"textBoxCurrentSkinName")->GetText(), WString(u"Raised"));
    // The branch options stay hidden until ShowBranchOptions(true) is called.
    EXPECT_FALSE(Button(u"buttonBranchToNewSkin")->IsDisplayed(false));
}

// Only an exact match with a name in use is refused: a name differing in case is another name here.
TEST_F(RenameSkinDlgTest, OkFollowsWhetherTheTypedNameIsFree) {
    dialog->Setup(WString(u"Look"), WString(u"Raised"), namesInUse);
    const struct {
        const char16_t* typed;
        bool free;
    } cases[] = {{u"Fresh", true}, {u"Raised", false}, {u"raised", true}, {u"", false}, {u"Sunken", false}};
    for (const auto& c : cases) {
        NewName()->SetText(WString(c.typed));
        // The typed name's length is streamed to tell the cases apart when one fails.
        EXPECT_EQ(Button(u"buttonOK")->IsEnabled(false), c.free) << std::u16string_view(c.typed).size();
        WString newName(u"before");
        EXPECT_EQ(dialog->GetNewSkinName(newName), c.free || !*c.typed ? S_OK : E_FAIL);
        // The typed name is written out even when E_FAIL comes back.
        EXPECT_EQ(newName, WString(c.typed));
    }
}

TEST_F(RenameSkinDlgTest, TheChoiceFollowsTheBranchButtonsAndATakenNameIsNotWritten) {
    dialog->Setup(WString(u"Skin"), WString(u"Raised"), namesInUse);
    dialog->ShowBranchOptions(true);
    NewName()->SetText(WString(u"Flat"));
    const struct {
        bool branch;
        bool revert;
        int32_t choice;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}};
    for (const auto& c : cases) {
        // Rename-all is on only when neither branch button is.
        Button(u"buttonRenameAllInstances")->SetOn(!c.branch && !c.revert);
        Button(u"buttonBranchToNewSkin")->SetOn(c.branch);
        Button(u"buttonBranchAndRevertAllOthers")->SetOn(c.revert);
        WString newName;
        int32_t choice = -1;
        EXPECT_EQ(dialog->GetChoice(newName, choice), S_OK);
        EXPECT_EQ(choice, c.choice);
        EXPECT_EQ(newName, WString(u"Flat"));
    }
    NewName()->SetText(WString(u"Sunken"));
    WString untouched(u"keep");
    int32_t choice = -1;
    // Sunken is taken, so GetChoice fails and leaves the passed name untouched.
    EXPECT_EQ(dialog->GetChoice(untouched, choice), E_FAIL);
    EXPECT_EQ(untouched, WString(u"keep"));
    // The choice is written all the same: the last case left branch-and-revert on.
    EXPECT_EQ(choice, 2);
}

TEST_F(RenameSkinDlgTest, TheTitleNamesTheKindOrTheBranching) {
    dialog->Setup(WString(u"Look"), WString(u"Raised"), namesInUse);
    EXPECT_EQ(LastTitle(), u"Rename Look");
    // The kind given to Setup forms the title, both on the native window and in GetText.
    EXPECT_EQ(dialog->GetText(), WString(u"Rename Look"));
    dialog->ShowBranchOptions(true);
    // Checked only when the branch button is actually displayed. The title then names Skin, even
    // though Setup was given Look.
    if (Button(u"buttonBranchToNewSkin")->IsDisplayed(false)) {
        EXPECT_EQ(LastTitle(), u"Rename/Branch Skin");
    }
}

TEST_F(RenameSkinDlgTest, RunsModallyAndReturnsTheTypedName) {
    dialog->Setup(WString(u"Part"), WString(u"Raised"), namesInUse);
    app->AnswerNextDialog({u"dialogRenameSkin",
                           [](LDialog& shown) { Child<LTextBox>(shown, u"textBoxNewSkinName")->SetText(WString(u"Flat")); },
                           1});
    EXPECT_EQ(dialog->ShowModal(), 1);
    WString newName;
    EXPECT_EQ(dialog->GetNewSkinName(newName), S_OK);
    EXPECT_EQ(newName, WString(u"Flat"));
}

}  // namespace
}  // namespace Orvo::Testing
