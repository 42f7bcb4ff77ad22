/*
 * Tests the dot-separated suffix helpers and the add/edit skin dialog. SplitSuffixes and
 * JoinSuffixes are checked to round-trip suffix lists. The dialog is then driven through the
 * harness, which answers each modal loop by typing into its two text boxes. Setup fills the boxes
 * from the skin at an index, ShowModal accepts or refuses the typed name, and a refused loop makes
 * GetSkinName fail. The last test feeds the returned name into an app skin and checks that the
 * rename reaches its control's identifier.
 */
#include "Controls/SkinEditor/AddEditAppSkinDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/TextBox.h"
#include "SkinningDialogHarness.h"

namespace Orvo::Testing {
namespace {

// Builds a StringArray from UTF-16 literals in the same order, so test cases can be written as
// plain vectors.
StringArray Names(const std::vector<std::u16string>& texts) {
    StringArray names;
    for (const std::u16string& text : texts) {
        names.Add(WString(std::u16string_view(text)));
    }
    return names;
}

// Converts back to a std::vector so gtest can compare whole lists and print them on failure; the
// signed loop index is cast for the subscript.
std::vector<std::u16string> Texts(const StringArray& names) {
    std::vector<std::u16string> texts;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        texts.emplace_back(names[static_cast<uint32_t>(i)].View());
    }
    return texts;
}

// The empty last piece of "x.y." is dropped, while ".x" keeps its empty first piece, "." yields
// one empty piece and "" yields none.
TEST(SkinSuffixText, SplitsAtEveryDotAndDropsOnlyAnEmptyLastPiece) {
    const struct {
        std::u16string text;
        std::vector<std::u16string> suffixes;
    } cases[] = {
        {u"", {}},           {u"x", {u"x"}},           {u"x.y", {u"x", u"y"}}, {u"x..y", {u"x", u"", u"y"}},
        {u".x", {u"", u"x"}}, {u"x.y.", {u"x", u"y"}}, {u".", {u""}},
    };
    for (const auto& c : cases) {
        // Seeded with a stale entry, so each case also checks that SplitSuffixes replaces earlier
        // contents instead of appending to them.
        StringArray suffixes = Names({u"stale"});
        EXPECT_EQ(SplitSuffixes(WString(std::u16string_view(c.text)), suffixes), S_OK);
        // Narrowing each UTF-16 unit to char keeps failure messages readable for these ASCII-only
        // cases.
        EXPECT_EQ(Texts(suffixes), c.suffixes) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(SkinSuffixText, JoinsWithDotsSoThatSplittingGivesTheListBack) {
    EXPECT_TRUE(JoinSuffixes(StringArray()).IsEmpty());
    // Only lists with a non-empty last piece are round-tripped: {"x", ""} would join to "x." and
    // split back to {"x"}.
    for (const std::vector<std::u16string>& list :
         {std::vector<std::u16string>{u"x"}, {u"x", u"y"}, {u"x", u"", u"y"}, {u"", u"x"}}) {
        const WString joined = JoinSuffixes(Names(list));
        StringArray back;
        SplitSuffixes(joined, back);
        EXPECT_EQ(Texts(back), list) << std::string(joined.View().begin(), joined.View().end());
    }
    // An empty middle piece shows up as a doubled dot.
    EXPECT_EQ(JoinSuffixes(Names({u"x", u"", u"y"})), WString(u"x..y"));
}

class AddEditAppSkinDlgTest : public SkinningDialogHarness {
protected:
    void SetUp() override {
        SkinningDialogHarness::SetUp();
        dialog = OpenDialog<LAddEditAppSkinDlg>(u"dialogAddEditSkin");
        ASSERT_TRUE(dialog);
        // Index 0 has no suffixes and index 1 has an empty middle suffix, so the edit tests
        // exercise that empty piece in the text box.
        names.Add(AppSkinName(WString(u"Default"), StringArray()));
        names.Add(AppSkinName(WString(u"Dark"), Names({u"Large", u"", u"Wide"})));
    }
    void TearDown() override {
        // The dialog reference is dropped before the harness tears down its own state.
        dialog = nullptr;
        SkinningDialogHarness::TearDown();
    }

    // The next modal loop types name and suffixes and ends with result.
    void AnswerWith(const char16_t* name, const char16_t* suffixes, int32_t result = 1) {
        // Captured by value because the callback runs later, inside ShowModal; the text pointers
        // must still be valid then, which these literals are.
        app->AnswerNextDialog({u"dialogAddEditSkin",
                               [=](LDialog& shown) {
                                   Child<LTextBox>(shown, u"textBoxSkinName")->SetText(WString(name));
                                   Child<LTextBox>(shown, u"textBoxSkinSuffixes")->SetText(WString(suffixes));
                               },
                               result});
    }

    RCPtr<LAddEditAppSkinDlg> dialog;
    Array<AppSkinName> names;
};

TEST_F(AddEditAppSkinDlgTest, EditingShowsTheSkinsNameAndReturnsTheTypedOne) {
    EXPECT_EQ(dialog->Setup(names, 1), S_OK);
    EXPECT_EQ(Child<LTextBox>(*dialog, u"textBoxSkinName")->GetText(), WString(u"Dark"));
    // Dark's suffixes Large, empty and Wide are shown joined, so the empty piece appears as two
    // dots.
    EXPECT_EQ(Child<LTextBox>(*dialog, u"textBoxSkinSuffixes")->GetText(), WString(u"Large..Wide"));

    AnswerWith(u"Night", u"Large.Dim");
    EXPECT_EQ(dialog->ShowModal(), 1);
    AppSkinName typed;
    ASSERT_EQ(dialog->GetSkinName(typed), S_OK);
    // The full name is the name, a double dash, then the suffixes joined by underscores: Night
    // with Large and Dim gives Night--Large_Dim.
    EXPECT_EQ(typed.GetFullName(), WString(u"Night--Large_Dim"));
    EXPECT_EQ(Texts(typed.suffixes), (std::vector<std::u16string>{u"Large", u"Dim"}));
}

TEST_F(AddEditAppSkinDlgTest, AddingStartsEmptyAndAnIndexOutOfRangeFails) {
    // -1 selects adding and 2 is one past the last skin; both return E_FAIL and leave the name box
    // empty.
    EXPECT_EQ(dialog->Setup(names, -1), E_FAIL);
    EXPECT_TRUE(Child<LTextBox>(*dialog, u"textBoxSkinName")->GetText().IsEmpty());
    EXPECT_EQ(dialog->Setup(names, 2), E_FAIL);
    EXPECT_TRUE(Child<LTextBox>(*dialog, u"textBoxSkinName")->GetText().IsEmpty());
}

TEST_F(AddEditAppSkinDlgTest, AnEmptyNameKeepsTheDialogOpenButCancelCloses) {
    dialog->Setup(names, -1);
    AnswerWith(u"", u"Large");
    // The refused empty name makes ShowModal return -1, and the harness records the dialog as not
    // ended.
    EXPECT_EQ(dialog->ShowModal(), -1);
    ASSERT_EQ(app->ShownDialogs().size(), 1u);
    EXPECT_FALSE(app->ShownDialogs()[0].ended);
    // Pre-filled so the check shows that a failed GetSkinName leaves its argument unchanged.
    AppSkinName untouched(WString(u"keep"), StringArray());
    EXPECT_EQ(dialog->GetSkinName(untouched), E_FAIL);
    EXPECT_EQ(untouched.name, WString(u"keep"));

    // With result 2 the loop ends even though the name is empty, so the empty-name refusal does
    // not apply to it.
    AnswerWith(u"", u"", 2);
    EXPECT_EQ(dialog->ShowModal(), 2);
}

// Another skin's name and suffixes, in any case, are refused; the edited skin may keep its own name.
TEST_F(AddEditAppSkinDlgTest, ANameEqualToAnotherSkinsIgnoringCaseIsRefused) {
    const struct {
        int32_t index;
        const char16_t* name;
        const char16_t* suffixes;
        bool accepted;
    } cases[] = {
        {-1, u"dark", u"LARGE..wide", false}, {-1, u"DEFAULT", u"", false},   {-1, u"Dark", u"Large.Wide", true},
        {-1, u"Default", u"Dark", true},      {1, u"DARK", u"Large..Wide", true}, {1, u"default", u"", false},
        {0, u"Default", u"", true},
    };
    // Adding Dark with Large.Wide passes because Large, Wide differs from Large, empty, Wide;
    // editing index 1 as DARK with Large..Wide passes because the only match is the edited skin.
    for (const auto& c : cases) {
        dialog->Setup(names, c.index);
        AnswerWith(c.name, c.suffixes);
        EXPECT_EQ(dialog->ShowModal(), c.accepted ? 1 : -1) << c.index;
        AppSkinName typed;
        EXPECT_EQ(dialog->GetSkinName(typed), c.accepted ? S_OK : E_FAIL) << c.index;
    }
}

TEST_F(AddEditAppSkinDlgTest, TheReturnedNameRenamesTheSkinAndReKeysItsControls) {
    // Gives the control a layout and a skin with a looks list before it is placed in the app skin.
    RCPtr<LControlDescriptor> control(new LControlDescriptor(u"Panel", u"mainControl", u"", u"Pending"));
    control->SetLayout(RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()));
    RCPtr<LSkinDescriptor> controlSkin(new LSkinDescriptor(u"Main", u"Panel", nullptr));
    controlSkin->SetLooks(RCPtr<LookList>(new LookList()));
    control->SetSkin(controlSkin);
    RCPtrArray<LControlDescriptor> controls;
    controls.Add(control);
    const RCPtr<LAppSkin> skin = LAppSkin::Create(names[1], LFontDescriptor::Create(), nullptr, controls);

    dialog->Setup(names, 1);
    AnswerWith(u"Night", u"Dim");
    ASSERT_EQ(dialog->ShowModal(), 1);
    AppSkinName typed;
    ASSERT_EQ(dialog->GetSkinName(typed), S_OK);

    // SetSkinName returns the bare name, while the full name and the control identifier,
    // -App-:full name:control name, pick up the new suffix.
    EXPECT_EQ(skin->SetSkinName(typed), WString(u"Night"));
    EXPECT_EQ(skin->GetName().GetFullName(), WString(u"Night--Dim"));
    EXPECT_EQ(control->GetIdentifier()->GetText(), WString(u"-App-:Night--Dim:mainControl"));
    ASSERT_TRUE(control->GetSkin());
    // The control's skin must hold the very same identifier object as the control, not merely
    // equal text.
    EXPECT_EQ(control->GetSkin()->GetControlIdentifier().Get(), control->GetIdentifier().Get());
}

}  // namespace
}  // namespace Orvo::Testing
