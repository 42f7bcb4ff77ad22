/*
 * Tests the application editor's skins panel against the harness's four-skin working descriptor.
 * The panel fills its list from the descriptor and marks the current skin as alternate. It enables
 * Add, Edit, Remove and Load according to the selected row, and loads, removes, copies or renames
 * skins in answer to clicks. Each test calls Show to hand the working descriptor to the panel,
 * selects rows through the list and clicks buttons by notification. It scripts the add/edit dialog
 * and the confirmation box, then checks the descriptor, the list rows, the current skin index in
 * the application, factory and user settings, and the notifications the listener counted. Without
 * its skin's children, the panel refuses to initialize.
 */
#include "Controls/SkinEditor/AppSkinsPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppPanelsHarness.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/SkinEditor/AddEditAppSkinDlg.h"
#include "Controls/TextBox.h"
#include "System/StringTable.h"
#include "System/LIniFileManager.h"

namespace Orvo::Testing {
namespace {

// The working descriptor's skins: 0 "Main", 1 "Main--Dark", 2 "Framework.Skinning", 3 "Compact--x_y".
constexpr int32_t kMain = 0;
constexpr int32_t kDark = 1;
// The editor's own skin lands here because the harness inserts two skins before it and appends one
// after.
constexpr int32_t kEditorSkin = 2;
constexpr int32_t kCompact = 3;

class AppSkinsPanelTest : public AppPanelsHarness {
protected:
    // The listener is registered after the base SetUp, so the panel exists, and before any Show,
    // so filling the list would be counted too.
    void SetUp() override {
        AppPanelsHarness::SetUp();
        listener = PanelListener::Make();
        listener->RegisterNotification(ConstRCPtr<LNotificationDistributor>(skinsPanel), NID_VALUE_CHANGE);
        listener->RegisterNotification(ConstRCPtr<LNotificationDistributor>(skinsPanel), NID_SELECTION_CHANGE);
    }
    void TearDown() override {
        listener = nullptr;
        AppPanelsHarness::TearDown();
    }

    // Until this runs the panel has no descriptor and its list is empty; tests call it again after
    // SetSkin so the list shows the new current skin.
    void Show() { ASSERT_EQ(skinsPanel->SetApplicationDescriptor(working), S_OK); }
    // Selecting through the list makes the panel react as if the user picked the row, sending a
    // selection change.
    void Select(int32_t row) { List(*skinsPanel)->SelectItemRange(row, -1, true); }
    // The alternate mark on the first column's box is how the list shows the current skin.
    bool IsAlternate(int32_t row) const { return List(*skinsPanel)->GetColumnListBox(0)->IsItemAlternate(row); }
    // Fixed order Add, Edit, Remove, Load, matching the expected vectors in the tests.
    std::vector<bool> Buttons() const {
        return {Enabled(*skinsPanel, u"buttonAddSkin"), Enabled(*skinsPanel, u"buttonEditSkin"),
                Enabled(*skinsPanel, u"buttonRemoveSkin"), Enabled(*skinsPanel, u"buttonLoadSelectedSkin")};
    }
    // The user settings file the application keeps the chosen skin in.
    void OpenUserSettings() {
        // The file is deleted first, so the stored index is unset until the panel writes one.
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "AppSkinsPanelTest.plist";
        std::filesystem::remove(path);
        app->OpenUserSettings(WString(path.u16string().c_str()));
        ASSERT_NE(app->userSettings, nullptr);
    }
    int32_t StoredSkinIndex() const {
        // -100 is returned when the key is absent; it cannot be confused with -1 or any skin
        // index.
        int32_t index = -100;
        app->settings->GetInt(app->userSettings, WString(u"CurrentSkinIndex"), -100, index);
        return index;
    }
    // Answers the next skin dialog with OK after typing name and suffixes.
    void AnswerSkinDialog(const char16_t* name, const char16_t* suffixes) {
        // Queues an answer for the next "dialogAddEditSkin": the lambda fills both boxes and the
        // dialog ends with result 1. Elsewhere, result 2 leaves the skin unchanged.
        app->AnswerNextDialog({u"dialogAddEditSkin",
                               [name, suffixes](LDialog& dialog) {
                                   Child<LTextBox>(dialog, u"textBoxSkinName")->SetText(WString(name));
                                   Child<LTextBox>(dialog, u"textBoxSkinSuffixes")->SetText(WString(suffixes));
                               },
                               1});
    }
    // Copies the suffix array into a vector so gtest can compare and print it.
    static std::vector<std::u16string> Suffixes(const LAppSkin& skin) {
        std::vector<std::u16string> suffixes;
        for (int32_t i = 0; i < skin.GetName().suffixes.GetCount(); ++i) {
            suffixes.emplace_back(skin.GetName().suffixes[static_cast<uint32_t>(i)].View());
        }
        return suffixes;
    }

    RCPtr<PanelListener> listener;
};

// Suffixes are shown each with a leading dot, so "Compact" with x and y shows ".x.y" and a skin
// without suffixes shows "".
TEST_F(AppSkinsPanelTest, ListsEverySkinWithItsSuffixesAndSelectsTheCurrentOne) {
    ASSERT_EQ(app->GetCurrentSkinIndex(), kMain);
    EXPECT_EQ(Header(*skinsPanel, 0), u"Skin Name");
    EXPECT_EQ(Header(*skinsPanel, 1), u"Skin Suffixes");
    Show();
    const std::vector<std::pair<std::u16string, std::u16string>> rows = {
        {u"Main", u""}, {u"Main", u".Dark"}, {u"Framework.Skinning", u""}, {u"Compact", u".x.y"}};
    ASSERT_EQ(List(*skinsPanel)->GetItemCount(), static_cast<int32_t>(rows.size()));
    for (int32_t row = 0; row < static_cast<int32_t>(rows.size()); ++row) {
        EXPECT_EQ(Text(*skinsPanel, 0, row), rows[row].first) << row;
        EXPECT_EQ(Text(*skinsPanel, 1, row), rows[row].second) << row;
        // Only row 0 is alternate because skin 0 is current at startup.
        EXPECT_EQ(IsAlternate(row), row == kMain) << row;
    }
    EXPECT_EQ(skinsPanel->GetSelectedIndex(), kMain);
    EXPECT_EQ(skinsPanel->GetSelectedSkin().Get(), Skin(kMain).Get());
    EXPECT_EQ(skinsPanel->GetSelectedSkinName().GetFullName(), WString(u"Main"));
    // Filling the list is no user choice: nothing is passed on.
    EXPECT_EQ(listener->Count(NID_SELECTION_CHANGE), 0);
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 0);
}

// Add, Edit, Remove, Load: the current skin cannot be edited or removed, the editor's own skin cannot be
// touched at all, and without a selection only Add is left.
TEST_F(AppSkinsPanelTest, TheButtonsFollowTheSelectedSkin) {
    Show();
    // The cases run in order on one panel; the last clears the selection instead of choosing a
    // row.
    const struct {
        int32_t row;
        std::vector<bool> buttons;
    } cases[] = {
        {kDark, {true, true, true, true}},
        {kEditorSkin, {true, false, false, false}},
        {kMain, {true, false, false, true}},
        {kCompact, {true, true, true, true}},
        {-1, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        if (c.row >= 0) {
            Select(c.row);
        } else {
            List(*skinsPanel)->GetColumnListBox(0)->ClearSelection();
        }
        EXPECT_EQ(Buttons(), c.buttons) << c.row;
    }
    // After the selection is cleared, the panel reports no skin and an empty name.
    EXPECT_EQ(skinsPanel->GetSelectedSkin().Get(), nullptr);
    EXPECT_TRUE(skinsPanel->GetSelectedSkinName().name.IsEmpty());
    // A user's selection is passed on; losing the selection is not.
    EXPECT_EQ(listener->Count(NID_SELECTION_CHANGE), 4);
}

// The application, the factory and the user settings must agree on the new index.
TEST_F(AppSkinsPanelTest, LoadMakesTheSelectedSkinCurrentAndMovesTheAlternateLook) {
    OpenUserSettings();
    Show();
    Select(kCompact);
    Click(*skinsPanel, u"buttonLoadSelectedSkin");
    EXPECT_EQ(app->GetCurrentSkinIndex(), kCompact);
    EXPECT_EQ(factory->GetCurrentSkinIndex(), kCompact);
    EXPECT_EQ(StoredSkinIndex(), kCompact);
    for (int32_t row = 0; row < SkinCount(); ++row) {
        EXPECT_EQ(IsAlternate(row), row == kCompact) << row;
    }
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 1);
    // Now current, it can no longer be renamed or removed.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, false, false, true}));
}

// A skin before the current one moves the current index down with it, so the same skin stays current.
TEST_F(AppSkinsPanelTest, RemovingASkinKeepsTheSameSkinCurrent) {
    // Making Compact (index 3) current first puts a removable skin (Dark, 1) before the current
    // one.
    OpenUserSettings();
    app->SetSkin(kCompact);
    Show();
    Select(kDark);
    // Scripts the confirmation answer that lets the removal go ahead; the answer at 541 keeps the
    // skin.
    dialogs.answers.AnswerNext(6);
    Click(*skinsPanel, u"buttonRemoveSkin");
    ASSERT_EQ(dialogs.answers.shown().size(), 1u);
    // The question uses the full name, the name and its suffixes joined by "--".
    EXPECT_EQ(dialogs.answers.shown()[0].text, u"Are you sure you want to remove Skin: Main--Dark");
    EXPECT_EQ(dialogs.answers.shown()[0].caption, u"Remove Skin");
    EXPECT_EQ(dialogs.answers.shown()[0].type, 4u);
    ASSERT_EQ(SkinCount(), 3);
    EXPECT_EQ(Skin(2)->GetName().GetFullName(), WString(u"Compact--x_y"));
    // Dark's removal shifts Compact from 3 to 2, and the current index follows it: 3 - 1 = 2.
    EXPECT_EQ(factory->GetCurrentSkinIndex(), 2);
    EXPECT_EQ(StoredSkinIndex(), 2);
    EXPECT_EQ(app->GetCurrentSkinIndex(), 2);
    // The row above the removed row 1 is row 0.
    EXPECT_EQ(skinsPanel->GetSelectedIndex(), 0);
    EXPECT_EQ(List(*skinsPanel)->GetItemCount(), 3);
    EXPECT_TRUE(IsAlternate(2));
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 1);

    // A skin after the current one changes nothing of it.
    EXPECT_EQ(skinsPanel->RemoveSkinAt(0), S_OK);
    EXPECT_EQ(StoredSkinIndex(), 1);
    app->SetSkin(0);
    Show();
    EXPECT_EQ(skinsPanel->RemoveSkinAt(1), S_OK);
    EXPECT_EQ(StoredSkinIndex(), 0);
    EXPECT_EQ(factory->GetCurrentSkinIndex(), 0);
}

TEST_F(AppSkinsPanelTest, NoKeepsTheSkinAndTheQuestionNamesTheFullName) {
    Show();
    Select(kCompact);
    dialogs.answers.AnswerNext(7);
    Click(*skinsPanel, u"buttonRemoveSkin");
    ASSERT_EQ(dialogs.answers.shown().size(), 1u);
    EXPECT_EQ(dialogs.answers.shown()[0].text, u"Are you sure you want to remove Skin: Compact--x_y");
    EXPECT_EQ(SkinCount(), 4);
    EXPECT_EQ(List(*skinsPanel)->GetItemCount(), 4);
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 0);
}

// The skin in use and the editor's own skin stay, as does a last skin; after a removal the row above is selected.
TEST_F(AppSkinsPanelTest, RemoveSkinAtRefusesWhatMustStayAndSelectsTheRowAbove) {
    Show();
    // Out of range on either side, the current skin and the editor's skin are all refused, and
    // nothing is removed.
    for (const int32_t refused : {-1, 4, kMain, kEditorSkin}) {
        EXPECT_EQ(skinsPanel->RemoveSkinAt(refused), E_FAIL) << refused;
    }
    EXPECT_EQ(SkinCount(), 4);
    EXPECT_EQ(List(*skinsPanel)->GetItemCount(), 4);
    // Each removal selects the row above: removing 3 selects 2, and removing 1 selects 0.
    EXPECT_EQ(skinsPanel->RemoveSkinAt(kCompact), S_OK);
    EXPECT_EQ(skinsPanel->GetSelectedIndex(), 2);
    EXPECT_EQ(skinsPanel->RemoveSkinAt(kDark), S_OK);
    EXPECT_EQ(skinsPanel->GetSelectedIndex(), 0);
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 2);

    // A one-skin descriptor. SetSkin(1) makes the application's current skin one that is not this
    // skin's index 0, so the refusal below can come only from 0 being the last skin.
    RCPtrArray<LAppSkin> one;
    one.Add(LAppSkin::Create(AppSkinName(WString(u"Solo"), StringArray()), nullptr, nullptr, LAppSkin::ControlList()));
    const RCPtr<LApplicationDescriptor> solo = LApplicationDescriptor::Create(WString(u"Tessaly"), one);
    app->SetSkin(1);
    ASSERT_EQ(skinsPanel->SetApplicationDescriptor(solo), S_OK);
    EXPECT_EQ(skinsPanel->RemoveSkinAt(0), E_FAIL);
    EXPECT_EQ(solo->GetAppSkins().GetCount(), 1);
}

// Even a click that reaches a disabled button leaves the editor's own skin and the current skin alone.
TEST_F(AppSkinsPanelTest, TheEditorSkinAndTheCurrentSkinAreNeverChanged) {
    // The clicks bypass the disabled state through Distribute; neither the skin dialog nor the
    // confirmation box may appear, and no skin may change.
    Show();
    for (const int32_t row : {kEditorSkin, kMain}) {
        Select(row);
        for (const char16_t* button : {u"buttonEditSkin", u"buttonRemoveSkin"}) {
            Click(*skinsPanel, button);
        }
    }
    Select(kEditorSkin);
    Click(*skinsPanel, u"buttonLoadSelectedSkin");
    EXPECT_TRUE(app->ShownDialogs().empty());
    EXPECT_TRUE(dialogs.answers.shown().empty());
    EXPECT_EQ(SkinCount(), 4);
    EXPECT_EQ(app->GetCurrentSkinIndex(), kMain);
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 0);
}

// String tables are set on both the skin and its first control, so the copy of each can be checked
// separately.
TEST_F(AppSkinsPanelTest, AddAppendsARenamedCopyOfTheSelectedSkin) {
    StringTableEntry title;
    title.texts[kLanguageEnglish] = WString(u"Main title");
    RCPtr<LStringTable> skinTable;
    RCPtr<LStringTable> controlTable;
    Skin(kMain)->SetStringTable(MakeStringTable(skinTable, {{WString(u"APP_TITLE"), title}}));
    Skin(kMain)->GetTopLevelControls()[0]->SetStringTable(MakeStringTable(controlTable, {{WString(u"LABEL"), title}}));
    Show();
    Select(kMain);
    // "x..y" splits on dots into x, an empty suffix and y. The full name joins them with "_",
    // giving "Night--x__y", and the list shows ".x..y".
    AnswerSkinDialog(u"Night", u"x..y");
    Click(*skinsPanel, u"buttonAddSkin");
    ASSERT_EQ(SkinCount(), 5);
    const RCPtr<LAppSkin> source = Skin(kMain);
    const RCPtr<LAppSkin> added = Skin(4);
    EXPECT_EQ(added->GetName().name, WString(u"Night"));
    EXPECT_EQ(Suffixes(*added), (std::vector<std::u16string>{u"x", u"", u"y"}));
    EXPECT_EQ(Text(*skinsPanel, 0, 4), u"Night");
    EXPECT_EQ(Text(*skinsPanel, 1, 4), u".x..y");
    // A copy: its own font with the same values, its own string tables with the same entries, its own
    // top-level controls keyed under the new full name.
    ASSERT_TRUE(added->GetFont());
    EXPECT_NE(added->GetFont().Get(), source->GetFont().Get());
    ASSERT_TRUE(added->GetStringTable());
    EXPECT_NE(added->GetStringTable().Get(), source->GetStringTable().Get());
    EXPECT_EQ(added->GetStringTable()->GetEntries().size(), 1u);
    // Each copied table is changed, then the source tables are checked to still hold the original
    // text.
    added->GetStringTable()->SetEntry(u"APP_TITLE", StringTableEntry{});
    const RCPtr<LStringTable>& addedControlTable = added->GetTopLevelControls()[0]->GetStringTable();
    ASSERT_TRUE(addedControlTable);
    addedControlTable->SetEntry(u"LABEL", StringTableEntry{});
    WString kept;
    EXPECT_TRUE(source->GetStringTable()->GetString(u"APP_TITLE", kept) && kept == WString(u"Main title"))
        << "an edit of the new skin's strings leaves the source's";
    EXPECT_TRUE(source->GetTopLevelControls()[0]->GetStringTable()->GetString(u"LABEL", kept) &&
                kept == WString(u"Main title"));
    // Both of Main's top-level controls are copied, mainControl and dialogAbout.
    ASSERT_EQ(added->GetTopLevelControls().GetCount(), 2);
    const RCPtr<LControlDescriptor>& copy = added->GetTopLevelControls()[0];
    EXPECT_NE(copy.Get(), source->GetTopLevelControls()[0].Get());
    EXPECT_EQ(copy->GetName(), WString(u"mainControl"));
    EXPECT_EQ(copy->GetOwnerSkinName(), WString(u"Night--x__y"));
    EXPECT_EQ(source->GetTopLevelControls()[0]->GetOwnerSkinName(), WString(u"Main"));
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 1);
    // The value-change payload is the new skin itself.
    EXPECT_EQ(listener->lastPayload.Get(), static_cast<const LRefCountedObject*>(added.Get()));
}

// The skin files of two skins whose names differ only in case would be one file on some systems.
TEST_F(AppSkinsPanelTest, ANameAnotherSkinHasInAnyCaseIsRefused) {
    Show();
    Select(kCompact);
    // "main" with "DARK" matches "Main--Dark" when case is ignored. The dialog stays open,
    // unended, so nothing is added.
    AnswerSkinDialog(u"main", u"DARK");
    Click(*skinsPanel, u"buttonAddSkin");
    ASSERT_EQ(app->ShownDialogs().size(), 1u);
    EXPECT_FALSE(app->ShownDialogs()[0].ended);
    Select(kCompact);
    // Renaming Compact to "MAIN" without suffixes matches skin "Main" when case is ignored, and is
    // refused the same way.
    AnswerSkinDialog(u"MAIN", u"");
    Click(*skinsPanel, u"buttonEditSkin");
    ASSERT_EQ(app->ShownDialogs().size(), 2u);
    EXPECT_FALSE(app->ShownDialogs()[1].ended);
    EXPECT_EQ(SkinCount(), 4);
    EXPECT_EQ(Skin(kCompact)->GetName().GetFullName(), WString(u"Compact--x_y"));
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 0);
}

TEST_F(AppSkinsPanelTest, EditRenamesTheSkinAndRekeysItsTopLevelControls) {
    Show();
    Select(kDark);
    std::u16string shownName;
    std::u16string shownSuffixes;
    app->AnswerNextDialog({u"dialogAddEditSkin",
                           [&](LDialog& dialog) {
                               const RCPtr<LTextBox> name = Child<LTextBox>(dialog, u"textBoxSkinName");
                               const RCPtr<LTextBox> suffixes = Child<LTextBox>(dialog, u"textBoxSkinSuffixes");
                               shownName = name->GetText().View();
                               shownSuffixes = suffixes->GetText().View();
                               name->SetText(WString(u"Midnight"));
                               suffixes->SetText(WString(u"Wide"));
                           },
                           1});
    Click(*skinsPanel, u"buttonEditSkin");
    EXPECT_EQ(shownName, u"Main");
    // The suffix box is prefilled with the suffixes joined by dots, without the leading dot the
    // list shows.
    EXPECT_EQ(shownSuffixes, u"Dark");
    const RCPtr<LAppSkin> renamed = Skin(kDark);
    EXPECT_EQ(renamed->GetName().GetFullName(), WString(u"Midnight--Wide"));
    const RCPtr<LControlDescriptor>& control = renamed->GetTopLevelControls()[0];
    EXPECT_EQ(control->GetOwnerSkinName(), WString(u"Midnight--Wide"));
    // After re-keying, the control's skin still points at the control's own identifier.
    EXPECT_EQ(control->GetSkin()->GetControlIdentifier().Get(), control->GetIdentifier().Get());
    EXPECT_EQ(Text(*skinsPanel, 0, kDark), u"Midnight");
    EXPECT_EQ(Text(*skinsPanel, 1, kDark), u".Wide");
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 1);
    EXPECT_EQ(listener->lastPayload.Get(), static_cast<const LRefCountedObject*>(renamed.Get()));
}

TEST_F(AppSkinsPanelTest, CancelOrNoSelectionChangesNothing) {
    Show();
    Select(kDark);
    app->AnswerNextDialog({u"dialogAddEditSkin",
                           [](LDialog& dialog) {
                               Child<LTextBox>(dialog, u"textBoxSkinName")->SetText(WString(u"Other"));
                           },
                           2});
    Click(*skinsPanel, u"buttonEditSkin");
    EXPECT_EQ(app->ShownDialogs().size(), 1u);
    // Add copies the selected skin: without one there is nothing to copy and no dialog opens.
    List(*skinsPanel)->GetColumnListBox(0)->ClearSelection();
    Click(*skinsPanel, u"buttonAddSkin");
    EXPECT_EQ(app->ShownDialogs().size(), 1u);
    EXPECT_EQ(SkinCount(), 4);
    EXPECT_EQ(Skin(kDark)->GetName().GetFullName(), WString(u"Main--Dark"));
    EXPECT_EQ(listener->Count(NID_VALUE_CHANGE), 0);
}

TEST(AppSkinsPanelSkin, AMissingChildFailsInitialize) {
    // Built directly, with no factory and no skin children, so Initialize finds none of its
    // children and fails; the accessors then report no selection and removal is refused.
    const RCPtr<LAppSkinsPanel> bare(new LAppSkinsPanel(nullptr, WString(u"bare")));
    EXPECT_EQ(bare->Initialize(), E_FAIL);
    EXPECT_EQ(bare->GetSelectedIndex(), -1);
    EXPECT_EQ(bare->GetSelectedSkin().Get(), nullptr);
    EXPECT_EQ(bare->RemoveSkinAt(0), E_FAIL);
}

}  // namespace
}  // namespace Orvo::Testing
