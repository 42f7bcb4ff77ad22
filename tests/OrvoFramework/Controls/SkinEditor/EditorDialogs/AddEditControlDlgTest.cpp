/*
 * Tests the dialog that adds or edits a child control. Its class combo lists every registered
 * class name, its skin list follows the selected class, and its name box and OK button enforce the
 * naming rules. SetUp opens the dialog through the skinning harness and picks a class with at
 * least two skins, so that a chosen skin can be told apart from the first one. Tests drive the
 * dialog through Setup, SetUsedNameList, SelectSkinName and modal runs answered by the fake
 * application. They then read the result back with GetControl and GetSkinName.
 */
#include "Controls/SkinEditor/AddEditControlDlg.h"

#include <gtest/gtest.h>

#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/ListBox.h"
#include "Controls/TextBox.h"
#include "SkinningDialogHarness.h"

namespace Orvo::Testing {
namespace {

class AddEditControlDlgTest : public SkinningDialogHarness {
protected:
    void SetUp() override {
        SkinningDialogHarness::SetUp();
        dialog = OpenDialog<LAddEditControlDlg>(u"dialogAddEditChildControl");
        ASSERT_TRUE(dialog);
        // A class of the editor's skin with more than one skin, so that choosing a skin means something.
        StringArray classes;
        LControlDescriptor::GetAllClassNames(classes);
        // The loop ends at the first class that brings classSkins to two or more names, and it
        // leaves skinnedClass set to that class. If no class does, the assert below fails every
        // test in the fixture.
        for (int32_t i = 0; i < classes.GetCount() && classSkins.GetCount() < 2; ++i) {
            skinnedClass = classes[static_cast<uint32_t>(i)];
            SkinUtils::GetSkinNames(skinnedClass, classSkins);
        }
        ASSERT_GE(classSkins.GetCount(), 2);
    }
    void TearDown() override {
        dialog = nullptr;
        SkinningDialogHarness::TearDown();
    }

    // Each helper looks up the child by its skin name on every call, so it always sees the
    // dialog's current child control.
    RCPtr<LComboBox> Classes() const { return Child<LComboBox>(*dialog, u"comboTextBoxControlClassName"); }
    RCPtr<LTextBox> Name() const { return Child<LTextBox>(*dialog, u"textBoxControlName"); }
    RCPtr<LListBox> Skins() const { return Child<LListBox>(*dialog, u"listBoxSkinName"); }
    bool OkEnabled() const { return Child<LButton>(*dialog, u"buttonOK")->IsEnabled(false); }

    RCPtr<LAddEditControlDlg> dialog;
    WString skinnedClass;
    StringArray classSkins;
};

TEST_F(AddEditControlDlgTest, ListsEveryClassInUseAndTheSkinsOfTheSelectedOne) {
    StringArray classes;
    LControlDescriptor::GetAllClassNames(classes);
    ASSERT_GT(classes.GetCount(), 0);
    EXPECT_EQ(Classes()->GetItemCount(), classes.GetCount());
    // Before any Setup, the first class is selected and the skin list holds that class's skins.
    // With no name typed yet, OK stays disabled.
    EXPECT_EQ(Classes()->GetSelectedIndex(), 0);
    StringArray firstSkins;
    SkinUtils::GetSkinNames(classes[0], firstSkins);
    EXPECT_EQ(Skins()->GetItemCount(), firstSkins.GetCount());
    EXPECT_FALSE(OkEnabled());

    // Setup with a listed class selects it, refills the skin list with that class's skins and
    // selects the first one.
    ASSERT_EQ(dialog->Setup(skinnedClass, WString(u"okButton")), S_OK);
    EXPECT_EQ(Skins()->GetItemCount(), classSkins.GetCount());
    EXPECT_TRUE(Skins()->IsItemSelected(0));
}

TEST_F(AddEditControlDlgTest, TheNameTakesOnlyAsciiLettersAndDigits) {
    // ASCII letters and digits are accepted. Underscore, space, dot, hyphen and an accented letter
    // are refused.
    for (const char16_t c : std::u16string_view(u"aZ09")) {
        EXPECT_TRUE(Name()->AcceptsCharacter(c)) << static_cast<int>(c);
    }
    for (const char16_t c : std::u16string_view(u"_ .-\u00e9")) {
        EXPECT_FALSE(Name()->AcceptsCharacter(c)) << static_cast<int>(c);
    }
}

// A preset name enables OK until the names in use arrive; then any of them, in any case, disables it.
TEST_F(AddEditControlDlgTest, OkIsEnabledOnlyForANameNotInUse) {
    ASSERT_EQ(dialog->Setup(skinnedClass, WString(u"okButton")), S_OK);
    EXPECT_TRUE(OkEnabled());
    StringArray used;
    used.Add(WString(u"okButton"));
    used.Add(WString(u"title"));
    dialog->SetUsedNameList(used);
    // Case matching ignores case, so the upper-case forms of both used names are refused. An empty
    // name is also refused. The last case types the preset name again, which is now in the used
    // list.
    const struct {
        const char16_t* typed;
        bool enabled;
    } cases[] = {{u"OKBUTTON", false}, {u"Title", false}, {u"", false}, {u"cancelButton", true}, {u"okButton", false}};
    for (const auto& c : cases) {
        Name()->SetText(WString(c.typed));
        // The failing case is identified by the typed text's length, since char16_t text is not
        // streamed.
        EXPECT_EQ(OkEnabled(), c.enabled) << std::u16string_view(c.typed).size();
    }
}

// Setup with a class that is not in the list appends it at index `before` and selects it.
TEST_F(AddEditControlDlgTest, SetupAddsAClassThatIsNotListedAndRefusesEmptyInput) {
    const int32_t before = Classes()->GetItemCount();
    EXPECT_EQ(dialog->Setup(WString(u"Tessaly.WaveView"), WString(u"wave")), S_OK);
    EXPECT_EQ(Classes()->GetItemCount(), before + 1);
    EXPECT_EQ(Classes()->GetSelectedIndex(), before);
    WString className;
    WString controlName;
    ASSERT_EQ(dialog->GetControl(className, controlName), S_OK);
    EXPECT_EQ(className, WString(u"Tessaly.WaveView"));
    EXPECT_EQ(controlName, WString(u"wave"));
    WString skin(u"stale");
    // The new class has no skins here. GetSkinName returns 1 and empties its output rather than
    // leaving the old value.
    EXPECT_EQ(dialog->GetSkinName(skin), 1);
    EXPECT_TRUE(skin.IsEmpty());

    // Setup refuses an empty class name or an empty control name.
    EXPECT_EQ(dialog->Setup(WString(), WString(u"wave")), E_FAIL);
    EXPECT_EQ(dialog->Setup(skinnedClass, WString()), E_FAIL);
}

TEST_F(AddEditControlDlgTest, SelectsTheNamedSkinOrFallsBackToTheFirst) {
    dialog->Setup(skinnedClass, WString(u"okButton"));
    const WString last = classSkins[static_cast<uint32_t>(classSkins.GetCount() - 1)];
    // An empty skin name returns 1. An existing name selects that skin. An unknown name returns
    // E_FAIL, and the selection falls back to the class's first skin, as the reads after it show.
    EXPECT_EQ(dialog->SelectSkinName(WString()), 1);
    EXPECT_EQ(dialog->SelectSkinName(last), S_OK);
    WString skin;
    EXPECT_EQ(dialog->GetSkinName(skin), S_OK);
    EXPECT_EQ(skin, last);
    EXPECT_EQ(dialog->SelectSkinName(WString(u"No Such Skin")), E_FAIL);
    EXPECT_EQ(dialog->GetSkinName(skin), S_OK);
    EXPECT_EQ(skin, classSkins[0]);
}

// OK closes only with a class that is a dotted identifier, a name, and a skin when the class has any.
TEST_F(AddEditControlDlgTest, ClosingWithOkChecksClassNameAndSkin) {
    // A null className means skinnedClass. ShowModal returns 1 when OK closes the dialog and -1
    // when the dialog stays open. For example, "My Class" has a space and stays open, while
    // Tessaly.WaveView has no skins and closes without one.
    const struct {
        const char16_t* className;
        const char16_t* name;
        bool clearSkin;
        bool closes;
    } cases[] = {
        {nullptr, u"okButton", true, false},   {u"My Class", u"okButton", false, false},
        {nullptr, u"", false, false},          {u"Tessaly.WaveView", u"wave", false, true},
        {nullptr, u"okButton", false, true},
    };
    for (const auto& c : cases) {
        // Every run first presets the name "preset". The answer callback then overwrites it with
        // the case's name and may clear the skin selection.
        dialog->Setup(c.className ? WString(c.className) : skinnedClass, WString(u"preset"));
        app->AnswerNextDialog({u"dialogAddEditChildControl",
                               [&](LDialog&) {
                                   Name()->SetText(WString(c.name));
                                   if (c.clearSkin) {
                                       Skins()->ClearSelection();
                                   }
                               },
                               1});
        EXPECT_EQ(dialog->ShowModal(), c.closes ? 1 : -1) << (c.className ? 1 : 0) << c.clearSkin;
    }
    // The dialog keeps what the last case left behind: the name okButton and the first skin, which
    // Setup selected.
    WString className;
    WString controlName;
    WString skin;
    ASSERT_EQ(dialog->GetControl(className, controlName), S_OK);
    EXPECT_EQ(controlName, WString(u"okButton"));
    EXPECT_EQ(dialog->GetSkinName(skin), S_OK);
    EXPECT_EQ(skin, classSkins[0]);
}

}  // namespace
}  // namespace Orvo::Testing
