/*
 * Tests the dialog that adds or edits a string table entry. It has an editable ID combo that
 * upper-cases a typed ID and adds it to its list, a single-line text box and a multi-line help
 * box. Setup loads an entry and writes its text into the single-line box with line feeds and tabs
 * as backslash-n and backslash-t and each backslash doubled. GetEntry undoes this, so any text
 * comes back unchanged. The tests also cover the title, how Setup finds or adds an ID, OK and
 * Cancel, and failure without the child controls.
 */
#include "Controls/SkinEditor/AddEditStringTableEntryDlg.h"

#include <gtest/gtest.h>

#include "Controls/ComboBox.h"
#include "Controls/TextBox.h"
#include "SkinningDialogHarness.h"

namespace Orvo::Testing {
namespace {

class AddEditStringTableEntryDlgTest : public SkinningDialogHarness {
protected:
    void SetUp() override {
        SkinningDialogHarness::SetUp();
        dialog = OpenDialog<LAddEditStringTableEntryDlg>(u"dialogAddEditStringTableEntry");
        ASSERT_TRUE(dialog);
    }
    void TearDown() override {
        dialog = nullptr;
        SkinningDialogHarness::TearDown();
    }

    static RCPtr<LComboBox> Ids(const LControl& shown) {
        return Child<LComboBox>(shown, u"comboTextBoxStringTableEntryID");
    }
    static RCPtr<LTextBox> Value(const LControl& shown) {
        return Child<LTextBox>(shown, u"textBoxStringTableEntryValue");
    }
    static RCPtr<LTextBox> Help(const LControl& shown) { return Child<LTextBox>(shown, u"textBoxStringTableEntryHelp"); }
    // Types into the ID list's text box and leaves it, as a user does.
    static void TypeId(const LControl& shown, const char16_t* typed) {
        const RCPtr<LTextBox> box = Ids(shown)->GetTextBox();
        box->SetText(WString(typed), false);
        box->Validate();
    }

    RCPtr<LAddEditStringTableEntryDlg> dialog;
};

TEST_F(AddEditStringTableEntryDlgTest, OpensWithAnEmptyEditableIdListAndAMultiLineHelpBox) {
    // The ID combo must have its own text box, since TypeId and later checks use GetTextBox.
    ASSERT_TRUE(Ids(*dialog)->HasTextBox());
    EXPECT_EQ(Ids(*dialog)->GetItemCount(), 0);
    EXPECT_TRUE(Ids(*dialog)->autoAdd);
    EXPECT_TRUE(Help(*dialog)->IsMultiLine());
    EXPECT_FALSE(Value(*dialog)->IsMultiLine());
    WString id(u"untouched");
    WString value;
    WString help;
    // A fresh dialog has no ID, so GetEntry fails and leaves its outputs as they were.
    EXPECT_EQ(dialog->GetEntry(id, value, help), E_FAIL);
    EXPECT_EQ(id, WString(u"untouched"));
}

// A new string typed in lower case reaches the list, the box and the caller in upper case.
TEST_F(AddEditStringTableEntryDlgTest, ATypedIdIsAddedInUpperCase) {
    app->AnswerNextDialog({u"dialogAddEditStringTableEntry",
                           [](LDialog& shown) {
                               // Only letters change case: "label_title2" becomes "LABEL_TITLE2",
                               // with the underscore and digit kept.
                               TypeId(shown, u"label_title2");
                               Value(shown)->SetText(WString(u"Title"));
                               Help(shown)->SetText(WString(u"Shown above the list"));
                           },
                           1});
    ASSERT_EQ(dialog->ShowModal(), 1);
    EXPECT_EQ(Ids(*dialog)->GetTextBox()->GetText(), WString(u"LABEL_TITLE2"));
    ASSERT_EQ(Ids(*dialog)->GetItemCount(), 1);
    EXPECT_EQ(Ids(*dialog)->GetItem(0)->ToString(), WString(u"LABEL_TITLE2"));
    WString id;
    WString value;
    WString help;
    ASSERT_EQ(dialog->GetEntry(id, value, help), S_OK);
    EXPECT_EQ(id, WString(u"LABEL_TITLE2"));
    EXPECT_EQ(value, WString(u"Title"));
    EXPECT_EQ(help, WString(u"Shown above the list"));
}

// Only the ID list's validation is rewritten: the text itself keeps its case.
TEST_F(AddEditStringTableEntryDlgTest, TheTextKeepsItsCase) {
    Value(*dialog)->SetText(WString(u"Mixed case"), false);
    Value(*dialog)->Validate();
    EXPECT_EQ(Value(*dialog)->GetText(), WString(u"Mixed case"));
}

TEST_F(AddEditStringTableEntryDlgTest, BackslashNAndBackslashTBecomeLineFeedAndTab) {
    // Setup is called first so that an ID is present and GetEntry succeeds.
    dialog->Setup(WString(u"ID"), WString(), WString());
    const struct {
        const char16_t* typed;
        const char16_t* read;
    } cases[] = {
        {u"One\\nTwo", u"One\nTwo"},     {u"a\\tb", u"a\tb"},        {u"\\n\\t\\n", u"\n\t\n"},
        {u"C:\\x\\y", u"C:\\x\\y"},      {u"\\\\n", u"\\n"},         {u"trailing\\", u"trailing\\"},
        {u"\\N and \\T", u"\\N and \\T"}, {u"", u""},
    };
    for (const auto& c : cases) {
        Value(*dialog)->SetText(WString(c.typed));
        WString id;
        WString value;
        WString help;
        ASSERT_EQ(dialog->GetEntry(id, value, help), S_OK);
        EXPECT_EQ(value, WString(c.read)) << WString(c.typed).ToUTF8().GetString();
    }
}

// An entry whose text holds line feeds and tabs comes back unchanged from an edit closed with OK.
TEST_F(AddEditStringTableEntryDlgTest, AnEditClosedWithOkChangesNothing) {
    const WString text(u"First line\nSecond\tcolumn\n");
    const WString helpText(u"Two\nlines");
    ASSERT_EQ(dialog->Setup(WString(u"LABEL_TIP"), text, helpText), S_OK);
    // The line feeds and tab of the stored text appear as escape pairs in the single-line box.
    EXPECT_EQ(Value(*dialog)->GetText(), WString(u"First line\\nSecond\\tcolumn\\n"));
    app->AnswerNextDialog({u"dialogAddEditStringTableEntry", nullptr, 1});
    ASSERT_EQ(dialog->ShowModal(), 1);
    WString id;
    WString value;
    WString help;
    ASSERT_EQ(dialog->GetEntry(id, value, help), S_OK);
    EXPECT_EQ(id, WString(u"LABEL_TIP"));
    EXPECT_EQ(value, text);
    EXPECT_EQ(help, helpText);
}

// Backslashes are shown doubled, so that a path such as "C:\new\temp" is not read back with a line feed.
TEST_F(AddEditStringTableEntryDlgTest, EveryTextComesBackUnchangedFromTheTextBox) {
    // The set includes backslash sequences that would read as escapes if not doubled, quotes, CJK
    // text and emoji that take surrogate pairs.
    const char16_t* const texts[] = {
        u"C:\\new\\temp", u"\\n stays", u"end\\", u"\\\\server", u"tab\there\nline",
        u"\"quoted\" 'single'", u"\u65e5\u672c\u8a9e \ud55c\uad6d\uc5b4", u"\U0001F600 \U0001F44D\U0001F3FD",
    };
    for (const char16_t* text : texts) {
        ASSERT_EQ(dialog->Setup(WString(u"ID"), WString(text), WString()), S_OK);
        WString id;
        WString value;
        WString help;
        ASSERT_EQ(dialog->GetEntry(id, value, help), S_OK);
        EXPECT_EQ(value, WString(text)) << WString(text).ToUTF8().GetString();
    }
    ASSERT_EQ(dialog->Setup(WString(u"ID"), WString(u"C:\\new"), WString()), S_OK);
    // "C:\new" is shown with the backslash doubled, which GetEntry reads back as one backslash
    // then "new".
    EXPECT_EQ(Value(*dialog)->GetText(), WString(u"C:\\\\new"));
}

TEST_F(AddEditStringTableEntryDlgTest, SetupTitlesTheDialogAndSelectsOrAddsTheId) {
    ASSERT_EQ(dialog->Setup(WString(u"LABEL"), WString(u"OK"), WString()), S_OK);
    EXPECT_EQ(dialog->GetText(), WString(u"Edit String"));
    // The fake window services record each title set on the native window. The last one must match
    // the dialog's text.
    const FakeWindowServices* native = app->GetFakeWindow(dialog->GetRootWindowRef());
    ASSERT_TRUE(native);
    ASSERT_FALSE(native->titles.empty());
    EXPECT_EQ(native->titles.back(), u"Edit String");
    // The same ID again is found; one that differs in case is another ID.
    ASSERT_EQ(dialog->Setup(WString(u"HELP"), WString(), WString()), S_OK);
    ASSERT_EQ(dialog->Setup(WString(u"LABEL"), WString(), WString()), S_OK);
    EXPECT_EQ(Ids(*dialog)->GetItemCount(), 2);
    EXPECT_EQ(Ids(*dialog)->GetSelectedIndex(), 0);
    // "Label" differs from "LABEL" only in case, so it is appended at index 2 and becomes the
    // combo's text.
    ASSERT_EQ(dialog->Setup(WString(u"Label"), WString(), WString()), S_OK);
    EXPECT_EQ(Ids(*dialog)->GetItemCount(), 3);
    EXPECT_EQ(Ids(*dialog)->GetSelectedIndex(), 2);
    EXPECT_EQ(Ids(*dialog)->GetText(), WString(u"Label"));
}

TEST_F(AddEditStringTableEntryDlgTest, SetupRefusesAnEmptyIdAfterSettingTheTitle) {
    // Setup sets the title before refusing an empty ID, and it neither adds an ID nor fills the
    // text box.
    EXPECT_EQ(dialog->Setup(WString(), WString(u"text"), WString(u"help")), E_FAIL);
    EXPECT_EQ(dialog->GetText(), WString(u"Edit String"));
    EXPECT_EQ(Ids(*dialog)->GetItemCount(), 0);
    EXPECT_TRUE(Value(*dialog)->GetText().IsEmpty());
}

// OK is refused while the ID is empty; Cancel always closes.
TEST_F(AddEditStringTableEntryDlgTest, OkNeedsAnIdAndCancelAlwaysCloses) {
    // Each entry in ShownDialogs is one modal run. Only the first, where OK was pressed with no
    // ID, did not end.
    app->AnswerNextDialog({u"dialogAddEditStringTableEntry",
                           [](LDialog& shown) { Value(shown)->SetText(WString(u"no id")); }, 1});
    EXPECT_EQ(dialog->ShowModal(), -1);
    app->AnswerNextDialog({u"dialogAddEditStringTableEntry", nullptr, 2});
    EXPECT_EQ(dialog->ShowModal(), 2);
    app->AnswerNextDialog({u"dialogAddEditStringTableEntry", [](LDialog& shown) { TypeId(shown, u"x"); }, 1});
    EXPECT_EQ(dialog->ShowModal(), 1);
    ASSERT_EQ(app->ShownDialogs().size(), 3u);
    EXPECT_FALSE(app->ShownDialogs()[0].ended);
    EXPECT_TRUE(app->ShownDialogs()[1].ended);
    EXPECT_TRUE(app->ShownDialogs()[2].ended);
}

TEST(AddEditStringTableEntryDlgChildren, InitializeFailsWithoutItsChildren) {
    // With no child controls, Initialize fails, and Setup and GetEntry then fail as well.
    const RCPtr<LAddEditStringTableEntryDlg> bare(new LAddEditStringTableEntryDlg(nullptr, WString(u"bare")));
    EXPECT_EQ(bare->Initialize(), E_FAIL);
    WString id;
    WString value;
    WString help;
    EXPECT_EQ(bare->Setup(WString(u"ID"), WString(), WString()), E_FAIL);
    EXPECT_EQ(bare->GetEntry(id, value, help), E_FAIL);
}

}  // namespace
}  // namespace Orvo::Testing
