/*
 * Tests the dialog that enters one create parameter. It has an editable ID combo and a type combo
 * with four types, whose index selects which of four value editors is shown. Setup loads an
 * existing parameter: it converts the stored text into the editor for its type, locks the type
 * combo and titles the dialog. GetEntry reads back the ID, the value as stored text and the type
 * index. Modal runs are answered by the fake application with a callback on the shown dialog. For
 * that reason the child helpers are static and take the control to search.
 */
#include "Controls/SkinEditor/AddEditCreateParamEntryDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "ControlBase/Skin/CreateParamTable.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/TextBox.h"
#include "SkinningDialogHarness.h"

namespace Orvo::Testing {
namespace {

class AddEditCreateParamEntryDlgTest : public SkinningDialogHarness {
protected:
    void SetUp() override {
        SkinningDialogHarness::SetUp();
        dialog = OpenDialog<LAddEditCreateParamEntryDlg>(u"dialogAddEditCreateParam");
        ASSERT_TRUE(dialog);
    }
    void TearDown() override {
        dialog = nullptr;
        SkinningDialogHarness::TearDown();
    }

    // These helpers take any control, so they work both on the fixture's dialog and inside
    // AnswerNextDialog callbacks.
    static RCPtr<LComboBox> Ids(const LControl& shown) { return Child<LComboBox>(shown, u"comboTextBoxParamID"); }
    static RCPtr<LComboBox> Types(const LControl& shown) {
        return Child<LComboBox>(shown, u"comboBoxCreateParamType");
    }
    static RCPtr<LComboBox> Boolean(const LControl& shown) { return Child<LComboBox>(shown, u"comboBoxParamValue"); }
    static RCPtr<LNumericUpDown> Integer(const LControl& shown) {
        return Child<LNumericUpDown>(shown, u"numericUpDownParamValueInt");
    }
    static RCPtr<LNumericUpDown> Real(const LControl& shown) {
        return Child<LNumericUpDown>(shown, u"numericUpDownParamValueReal");
    }
    static RCPtr<LTextBox> Text(const LControl& shown) { return Child<LTextBox>(shown, u"textBoxParamValue"); }
    static void TypeId(const LControl& shown, const char16_t* typed) {
        // The text is set without validating, then validated, as a user typing and leaving the box
        // would do. Validation is where the ID is upper-cased.
        const RCPtr<LTextBox> box = Ids(shown)->GetTextBox();
        box->SetText(WString(typed), false);
        box->Validate();
    }
    // Which of the four value editors are shown, in type order ("B", "I", "R", "S").
    std::string ShownEditors() const {
        // For example, if only the real editor is displayed the result is "R", and if none is
        // displayed it is "".
        std::string shown;
        shown += Boolean(*dialog)->IsDisplayed(false) ? "B" : "";
        shown += Integer(*dialog)->IsDisplayed(false) ? "I" : "";
        shown += Real(*dialog)->IsDisplayed(false) ? "R" : "";
        shown += Text(*dialog)->IsDisplayed(false) ? "S" : "";
        return shown;
    }

    RCPtr<LAddEditCreateParamEntryDlg> dialog;
};

TEST_F(AddEditCreateParamEntryDlgTest, OpensOnBooleanWithTheFourTypesAndWideNumberBoxes) {
    const RCPtr<LComboBox> types = Types(*dialog);
    // The four items carry the names GetCreateParamTypeName gives for indexes 0 to 3.
    ASSERT_EQ(types->GetItemCount(), 4);
    for (int32_t type = 0; type < 4; ++type) {
        WString name;
        GetCreateParamTypeName(type, name);
        EXPECT_EQ(types->GetItem(type)->ToString(), name);
    }
    EXPECT_EQ(types->GetSelectedIndex(), 0);
    EXPECT_TRUE(types->IsEnabled(false));
    EXPECT_EQ(ShownEditors(), "B");
    EXPECT_EQ(Ids(*dialog)->GetItemCount(), 0);
    // autoAdd is on, but the list starts empty until an ID is set or typed.
    EXPECT_TRUE(Ids(*dialog)->autoAdd);
    // Both number boxes span the full int32 range, use value mapping 0 and start at 0.
    for (const RCPtr<LNumericUpDown>& box : {Integer(*dialog), Real(*dialog)}) {
        EXPECT_EQ(box->GetRangeMinimum(), -2147483648.0);
        EXPECT_EQ(box->GetRangeMaximum(), 2147483647.0);
        EXPECT_EQ(box->GetValueMapping(), 0);
        EXPECT_EQ(box->NormalizedToRealValue(box->GetValue()), 0.0);
    }
    // The real box shows four decimal places. The stored text has six, as the next test shows.
    EXPECT_EQ(Real(*dialog)->GetDecimalPlaces(), 4);
}

TEST_F(AddEditCreateParamEntryDlgTest, EachTypeShowsItsOwnValueEditorAlone) {
    const char* expected[] = {"B", "I", "R", "S"};
    // The order 3, 1, 2, 0 makes each switch hide a different editor and ends on the starting
    // type.
    for (int32_t type : {3, 1, 2, 0}) {
        Types(*dialog)->SetSelectedIndex(type);
        EXPECT_EQ(ShownEditors(), expected[type]) << type;
    }
}

// The value each editor reports, as the create-parameter table stores it. The integer box is given a
// decimal, as a skin may, so that it holds fractions: they are cut toward zero.
TEST_F(AddEditCreateParamEntryDlgTest, EachEditorWritesItsValueAsText) {
    // With one decimal place, the integer box can hold 2.9. GetEntry then writes 2 and writes -2
    // for -2.9.
    Integer(*dialog)->SetDecimalPlaces(1);
    const struct {
        int32_t type;
        double number;
        const char16_t* expected;
    } cases[] = {
        {1, 2.9, u"2"},           {1, -2.9, u"-2"},       {1, 2.0, u"2"},
        {1, -7.0, u"-7"},         {1, 2147483647.0, u"2147483647"}, {1, -2147483648.0, u"-2147483648"},
        {2, 0.5, u"0.500000"},    {2, -1.25, u"-1.250000"}, {2, 0.0, u"0.000000"},
        {2, 123456.789, u"123456.789000"},
    };
    for (const auto& c : cases) {
        Types(*dialog)->SetSelectedIndex(c.type);
        (c.type == 1 ? Integer(*dialog) : Real(*dialog))->SetRealValue(c.number);
        // An ID is set on each pass because GetEntry fails without one.
        Ids(*dialog)->SetText(WString(u"VALUE"));
        WString id;
        WString value;
        int32_t type = -1;
        ASSERT_EQ(dialog->GetEntry(id, value, type), S_OK);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(value, WString(c.expected)) << c.number << " gave " << value.ToUTF8().GetString();
        EXPECT_EQ(id, WString(u"VALUE"));
    }
}

// Setup puts an edited parameter's text into its editor; GetEntry gives it back in the stored form.
TEST_F(AddEditCreateParamEntryDlgTest, SetupShowsTheValueInTheEditorOfItsType) {
    // Booleans read "true" in any case, but the trailing space in "True " already gives False.
    // Integers skip leading spaces and stop at trailing text: "  -17px" gives -17 and "none" gives
    // 0. Overflow clamps to 2147483647. Reals accept an exponent: -3.25e1 gives -32.5. Non-numbers
    // and nan give 0, while inf and -1e300 clamp to the box's limits. Strings are kept as given,
    // line feed included.
    const struct {
        const char16_t* value;
        int32_t type;
        const char16_t* read;
    } cases[] = {
        {u"TRUE", 0, u"True"},   {u"tRuE", 0, u"True"},      {u"True ", 0, u"False"},  {u"yes", 0, u"False"},
        {u"", 0, u"False"},      {u"42", 1, u"42"},          {u"  -17px", 1, u"-17"},  {u"2.9", 1, u"2"},
        {u"none", 1, u"0"},      {u"99999999999", 1, u"2147483647"},
        {u"0.5", 2, u"0.500000"}, {u"-3.25e1", 2, u"-32.500000"}, {u"abc", 2, u"0.000000"},
        {u"nan", 2, u"0.000000"}, {u"inf", 2, u"2147483647.000000"}, {u"-1e300", 2, u"-2147483648.000000"},
        {u"Hello, World", 3, u"Hello, World"}, {u"two\nlines", 3, u"two\nlines"},
    };
    for (const auto& c : cases) {
        // A fresh dialog is opened per case, because Setup locks the type and adds the ID to the
        // list.
        const RCPtr<LAddEditCreateParamEntryDlg> edited =
            OpenDialog<LAddEditCreateParamEntryDlg>(u"dialogAddEditCreateParam");
        ASSERT_TRUE(edited);
        ASSERT_EQ(edited->Setup(WString(u"INITIAL_VALUE"), WString(c.value), c.type), S_OK);
        WString id;
        WString value;
        int32_t type = -1;
        ASSERT_EQ(edited->GetEntry(id, value, type), S_OK);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(value, WString(c.read)) << WString(c.value).ToUTF8().GetString() << " as " << c.type;
        EXPECT_EQ(id, WString(u"INITIAL_VALUE"));
    }
}

TEST_F(AddEditCreateParamEntryDlgTest, SetupFixesTheTypeAndTitlesTheDialog) {
    // Setup selects type 1, disables the type combo, shows only the integer editor, sets the title
    // and puts the ID into the combo.
    ASSERT_EQ(dialog->Setup(WString(u"RANGE_MAX"), WString(u"10"), 1), S_OK);
    EXPECT_EQ(Types(*dialog)->GetSelectedIndex(), 1);
    EXPECT_FALSE(Types(*dialog)->IsEnabled(false));
    EXPECT_EQ(ShownEditors(), "I");
    EXPECT_EQ(dialog->GetText(), WString(u"Edit Create Parameter"));
    EXPECT_EQ(Ids(*dialog)->GetText(), WString(u"RANGE_MAX"));
    // RANGE_MIN is added, and RANGE_MAX is found again rather than added, so there are two items.
    // Index 0, the first ID added, is selected.
    ASSERT_EQ(dialog->Setup(WString(u"RANGE_MIN"), WString(u"1"), 1), S_OK);
    ASSERT_EQ(dialog->Setup(WString(u"RANGE_MAX"), WString(u"1"), 1), S_OK);
    EXPECT_EQ(Ids(*dialog)->GetItemCount(), 2);
    EXPECT_EQ(Ids(*dialog)->GetSelectedIndex(), 0);
}

// A refused Setup sets only the title: the new parameter's type stays free.
TEST_F(AddEditCreateParamEntryDlgTest, SetupRefusesAnEmptyIdOrAnUnknownType) {
    const struct {
        const char16_t* id;
        int32_t type;
    } cases[] = {{u"", 0}, {u"ID", 4}, {u"ID", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(dialog->Setup(WString(c.id), WString(u"5"), c.type), E_FAIL) << c.type;
    }
    // The title is set even though every call was refused, and nothing else changed.
    EXPECT_EQ(dialog->GetText(), WString(u"Edit Create Parameter"));
    EXPECT_TRUE(Types(*dialog)->IsEnabled(false));
    EXPECT_EQ(Types(*dialog)->GetSelectedIndex(), 0);
    EXPECT_EQ(Ids(*dialog)->GetItemCount(), 0);
    EXPECT_EQ(ShownEditors(), "B");
}

TEST_F(AddEditCreateParamEntryDlgTest, GetEntryNeedsAnIdAndATypeAndLeavesItsOutputsOtherwise) {
    WString id(u"id");
    WString value(u"value");
    int32_t type = 7;
    // A fresh dialog has no ID, so GetEntry fails. With an ID but no type selected, it fails too.
    // Neither call touches its outputs.
    EXPECT_EQ(dialog->GetEntry(id, value, type), E_FAIL);
    Ids(*dialog)->SetText(WString(u"NAME"));
    Types(*dialog)->SetSelectedIndex(-1);
    EXPECT_EQ(dialog->GetEntry(id, value, type), E_FAIL);
    EXPECT_EQ(id, WString(u"id"));
    EXPECT_EQ(value, WString(u"value"));
    EXPECT_EQ(type, 7);
}

// A new parameter: the user types its ID in lower case, picks Real and a value, and closes with OK.
TEST_F(AddEditCreateParamEntryDlgTest, ANewParameterIsEnteredThroughTheDialog) {
    app->AnswerNextDialog({u"dialogAddEditCreateParam",
                           [](LDialog& shown) {
                               TypeId(shown, u"increment");
                               Types(shown)->SetSelectedIndex(2);
                               Real(shown)->SetText(WString(u"0.25"));
                           },
                           1});
    ASSERT_EQ(dialog->ShowModal(), 1);
    WString id;
    WString value;
    int32_t type = -1;
    ASSERT_EQ(dialog->GetEntry(id, value, type), S_OK);
    EXPECT_EQ(id, WString(u"INCREMENT"));
    EXPECT_EQ(value, WString(u"0.250000"));
    EXPECT_EQ(type, 2);
    // The combo's own text box shows the upper-cased ID as well.
    EXPECT_EQ(Ids(*dialog)->GetTextBox()->GetText(), WString(u"INCREMENT"));
}

TEST_F(AddEditCreateParamEntryDlgTest, OkNeedsAnIdAndCancelAlwaysCloses) {
    // With a null callback the answer only presses a button. Button 1 with no ID leaves the dialog
    // open, so the result is -1. Button 2 closes it and returns 2.
    app->AnswerNextDialog({u"dialogAddEditCreateParam", nullptr, 1});
    EXPECT_EQ(dialog->ShowModal(), -1);
    app->AnswerNextDialog({u"dialogAddEditCreateParam", nullptr, 2});
    EXPECT_EQ(dialog->ShowModal(), 2);
}

TEST(AddEditCreateParamEntryDlgChildren, InitializeFailsWithoutItsChildrenAndLaterCallsDoNothing) {
    // Built directly rather than from a skin, the dialog has only the child added below.
    const RCPtr<LAddEditCreateParamEntryDlg> bare(new LAddEditCreateParamEntryDlg(nullptr, WString(u"bare")));
    // Only the ID list is there: binding stops at the type list.
    const RCPtr<LComboBox> ids(new LComboBox(RCPtr<LControl>(bare), WString(u"comboTextBoxParamID")));
    EXPECT_EQ(bare->Initialize(), E_FAIL);
    // Setting an ID afterwards does not help: Setup and GetEntry still fail after the failed
    // Initialize.
    ids->SetText(WString(u"ID"));
    WString id;
    WString value;
    int32_t type = -1;
    EXPECT_EQ(bare->Setup(WString(u"ID"), WString(u"1"), 1), E_FAIL);
    EXPECT_EQ(bare->GetEntry(id, value, type), E_FAIL);
    // Releases the dialog's internal references before the test's pointers go out of scope.
    bare->ReleaseInternalReferences();
}

}  // namespace
}  // namespace Orvo::Testing
