/*
 * Drives the application editor dialog in an application started by AppEditorHarness. The tests
 * cover opening on a deep copy of the factory's descriptor, reusing an already open editor, and
 * marking unsaved changes in the title. They also cover the Go To Child menu, re-skinning only
 * while the edited skin is current, the font panel, the Yes/No/Cancel save question on close, the
 * control-editor hook and the editor's veto over the application's exit. AppEditDlgTest starts the
 * application in SetUp. AppEditDlgSaving starts nothing, so each of its tests can give the
 * application a skin-source folder before StartApplication. Answers to message boxes are queued
 * with boxes.AnswerNext before the call that asks.
 */
#include "Controls/SkinEditor/AppEditDlg.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AppEditorHarness.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/SkinEditor/FontSelectionPanel.h"
#include "Notification/MenuActivationParam.h"
#include "Notification/NotificationCenter.h"

namespace Orvo::Testing {
namespace {

constexpr int32_t kYes = 6;
constexpr int32_t kNo = 7;
constexpr int32_t kCancel = 2;
// Compared character for character with the box the editor shows, so this text must match the
// editor's own string exactly, spelling included.
constexpr char16_t kQuestion[] = u"The Appplication Descriptor has unsaved changes. Would you like to save ?";

class AppEditDlgTest : public AppEditorHarness {
protected:
    // Every test of this fixture gets an application whose factory carries the editor's skin.
    void SetUp() override { StartApplication(); }

    // The user selects a row of the skins panel's list.
    static void SelectSkin(const LAppEditDlg& editor, int32_t row) {
        const RCPtr<LControl> panel = editor.FindChild(WString(u"panelSkinAndFont"))->FindChild(WString(u"panelSkins"));
        const RCPtr<LMultiColumnListBox> list(
            dynamic_cast<LMultiColumnListBox*>(panel->FindChild(WString(u"multiColumnListBox")).Get()));
        ASSERT_TRUE(list);
        // Selecting a row makes that skin the edited one. Row 0 is the current skin, as
        // IsEditedSkinCurrent shows in the tests.
        list->SelectItemRange(row, -1, true);
    }

    // A panel announces that it changed the working descriptor.
    static void EditThroughChildrenPanel(const LAppEditDlg& editor) {
        // Only the notification is sent and the descriptor itself is not touched. The editor
        // treats it as an edit and installs its working copy.
        editor.FindChild(WString(u"panelAppChildren"))->Distribute(LNotification::Create(NID_VALUE_CHANGE));
    }

    // The font the editor's font panel shows, as the panel reads it back.
    static RCPtr<LFontDescriptor> ShownFont(const LAppEditDlg& editor) {
        const RCPtr<LFontSelectionPanel> panel(dynamic_cast<LFontSelectionPanel*>(
            editor.FindChild(WString(u"panelSkinAndFont"))->FindChild(WString(u"panelFont")).Get()));
        RCPtr<LFontDescriptor> font;
        bool inherits = false;
        // If the panel is missing, font stays null and the caller's ASSERT_TRUE reports it. The
        // inherits result is ignored.
        if (panel) {
            panel->ApplyToFontDescriptor(font, inherits);
        }
        return font;
    }

    const LControlDescriptor* MainControlDescriptor() const {
        // Tests compare this pointer before and after an edit: it changes only when a re-skin
        // rebuilt the main window's root control.
        return mainWindow->GetRootControl()->GetDescriptor().Get();
    }
};

// Each test gives the application its skin-source folder first.
class AppEditDlgSaving : public AppEditorHarness {};

TEST_F(AppEditDlgTest, OpensOnADeepCopyOfTheFactorysDescriptorWithoutInstallingIt) {
    const int32_t windows = CountRootWindows();
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(CountRootWindows(), windows + 1);
    EXPECT_EQ(LAppEditDlg::GetOpenEditor().Get(), editor.Get());
    const RCPtr<LApplicationDescriptor>& working = editor->GetWorkingDescriptor();
    ASSERT_TRUE(working);
    // A different object with equal contents, so the editor works on a deep copy.
    EXPECT_NE(working.Get(), original.Get());
    EXPECT_TRUE(working->IsEqual(original.Get()));
    // Opening installs nothing: the factory still holds the original.
    EXPECT_EQ(factory->GetApplicationDescriptor().Get(), original.Get());
    EXPECT_EQ(NameBox(*editor)->GetText(), WString(u"Tessaly"));
    // The current skin ("Default") is the edited one.
    EXPECT_TRUE(editor->IsEditedSkinCurrent());
    EXPECT_EQ(editor->GetChildNames().GetCount(), 2);
    FakeWindowServices* native = NativeOf(*editor);
    ASSERT_NE(native, nullptr);
    // Exactly one show command, with the value 1, and exactly one bring-to-top.
    EXPECT_EQ(native->showCommands, std::vector<int32_t>{1});
    EXPECT_EQ(native->broughtToTop, 1);
}

TEST_F(AppEditDlgTest, OpeningAgainOnlyBringsTheOpenEditorForward) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    Rename(*editor, u"Renamed");
    const LApplicationDescriptor* working = editor->GetWorkingDescriptor().Get();
    const int32_t windows = CountRootWindows();

    // Open returns the existing editor and only repeats the show and the bring-to-top.
    EXPECT_EQ(LAppEditDlg::Open().Get(), editor.Get());
    EXPECT_EQ(CountRootWindows(), windows);
    EXPECT_EQ(editor->GetWorkingDescriptor().Get(), working) << "no second working copy";
    EXPECT_EQ(editor->GetWorkingDescriptor()->GetName(), WString(u"Renamed"));
    FakeWindowServices* native = NativeOf(*editor);
    EXPECT_EQ(native->showCommands, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(native->broughtToTop, 2);
}

TEST_F(AppEditDlgTest, TheOpenRequestOnTheApplicationCenterOpensTheEditorOnce) {
    const RCPtr<LNotificationCenter> center = GetApplicationCenter();
    ASSERT_TRUE(center);
    // The application is registered for the open request here, so it receives both posts.
    app->RegisterNotification(ConstRCPtr<LNotificationDistributor>(center.Get()), LAppEditDlg::kOpenRequest);
    const int32_t windows = CountRootWindows();
    center->Post(LNotification::Create(LAppEditDlg::kOpenRequest));
    center->Post(LNotification::Create(LAppEditDlg::kOpenRequest));
    // A single idle pass delivers both requests, but only one window is added.
    app->ProcessQueues(true);
    EXPECT_TRUE(LAppEditDlg::GetOpenEditor());
    EXPECT_EQ(CountRootWindows(), windows + 1);
}

// Without the editor's skin nothing opens, and the request does not reach the program's message loop.
TEST_F(AppEditDlgSaving, AnApplicationWithoutTheEditorsSkinCannotOpenIt) {
    StartApplication(false);
    // Without the editor's skin, Open throws. The application's Receive, however, lets no
    // exception escape and opens nothing.
    EXPECT_THROW(LAppEditDlg::Open(), std::runtime_error);
    EXPECT_FALSE(LAppEditDlg::GetOpenEditor());
    const int32_t windows = CountRootWindows();
    EXPECT_NO_THROW(app->Receive(nullptr, LNotification::Create(LAppEditDlg::kOpenRequest)));
    EXPECT_EQ(CountRootWindows(), windows);
    EXPECT_FALSE(LAppEditDlg::GetOpenEditor());
}

// The title carries "(*)" exactly while the working descriptor differs from the saved copy.
TEST_F(AppEditDlgTest, TheTitleMarksUnsavedChangesAndAnEmptyNameIsRefused) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Tessaly") << "a skin without a font is no change";
    EXPECT_FALSE(editor->HasUnsavedChanges());

    Rename(*editor, u"Tessaly Pro");
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Tessaly Pro(*)");
    EXPECT_EQ(editor->GetText(), WString(u"Edit Application: Tessaly Pro(*)"));
    // An accepted edit installs the working copy in the factory at once, not only on export.
    EXPECT_EQ(factory->GetApplicationDescriptor().Get(), editor->GetWorkingDescriptor().Get())
        << "the accepted edit installs the working copy";

    // An empty name is refused: the box shows the previous name again, the descriptor keeps it,
    // and no message box appears.
    Rename(*editor, u"");
    EXPECT_EQ(NameBox(*editor)->GetText(), WString(u"Tessaly Pro"));
    EXPECT_EQ(editor->GetWorkingDescriptor()->GetName(), WString(u"Tessaly Pro"));
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Tessaly Pro(*)");

    // Renaming back to the saved name removes the mark, because the title compares contents, not a
    // count of edits.
    Rename(*editor, u"Tessaly");
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Tessaly");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(AppEditDlgTest, TheGoToChildMenuListsTheEditedSkinsControlsInOrder) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    const RCPtr<LMainMenu> bar(dynamic_cast<LMainMenu*>(editor->FindChild(WString(u"mainMenu")).Get()));
    ASSERT_TRUE(bar);
    const RCPtr<LMenuDescriptor> menu = bar->GetMenu(1);
    ASSERT_TRUE(menu);
    ASSERT_GE(menu->items.GetCount(), 2);
    // Item 1 of menu 1 is a submenu with an empty notification name and one item for each
    // top-level control of the edited skin.
    const RCPtr<LMenuItemDescriptor>& children = menu->items[1];
    EXPECT_TRUE(children->notificationName.IsEmpty());
    ASSERT_EQ(children->items.GetCount(), 2);
    const char16_t* names[] = {u"mainControl", u"toolWindow"};
    for (int32_t i = 0; i < 2; ++i) {
        const RCPtr<LMenuItemDescriptor>& item = children->items[static_cast<uint32_t>(i)];
        EXPECT_EQ(item->text, WString(names[i]));
        EXPECT_EQ(item->notificationName, WString(u"NID_MENU_GOTO_CHILD"));
        EXPECT_TRUE(item->enabled);
    }

    MenuItemState state;
    EXPECT_EQ(editor->UpdateMenuItem(nullptr, 0, WString(u"NID_MENU_GOTO_CHILD"), state), S_OK);
    EXPECT_TRUE(state.enabled);
    // State is preset to disabled, so the check below shows that the editor enables this item.
    state.enabled = false;
    editor->UpdateMenuItem(nullptr, 0, WString(u"NID_MENU_GOTO_STRING_TABLE_EDITOR"), state);
    EXPECT_TRUE(state.enabled);
    state.enabled = true;
    // Preset to enabled, to show that the editor leaves this item's state as it was.
    editor->UpdateMenuItem(nullptr, 0, WString(u"NID_MENU_FILE_EXPORT"), state);
    EXPECT_TRUE(state.enabled) << "other items are left as they are";
}

// The running application takes the working copy at each edit, but its windows change only while the
// edited skin is the current one.
TEST_F(AppEditDlgTest, EditsReSkinTheApplicationOnlyWhileTheEditedSkinIsCurrent) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    const RCPtr<LApplicationDescriptor> working = editor->GetWorkingDescriptor();
    const LControlDescriptor* before = MainControlDescriptor();

    // Row 1 makes another skin the edited one while skin 0 stays current.
    SelectSkin(*editor, 1);
    EXPECT_FALSE(editor->IsEditedSkinCurrent());
    EditThroughChildrenPanel(*editor);
    // The working copy is still installed in the factory, but the running windows are not rebuilt.
    EXPECT_EQ(factory->GetApplicationDescriptor().Get(), working.Get());
    EXPECT_EQ(MainControlDescriptor(), before) << "no re-skin for another skin";
    EXPECT_EQ(factory->GetCurrentSkinIndex(), 0);

    SelectSkin(*editor, 0);
    EXPECT_TRUE(editor->IsEditedSkinCurrent());
    EditThroughChildrenPanel(*editor);
    // Now the main window's root control was rebuilt from the working copy's first top-level
    // control.
    EXPECT_EQ(MainControlDescriptor(), working->GetAppSkins()[0]->GetTopLevelControls()[0].Get());
    EXPECT_EQ(factory->GetCurrentSkinIndex(), 0);
}

// The current skin is edited from the start: its edits re-skin before any selection was made.
TEST_F(AppEditDlgTest, EditingTheCurrentSkinRightAfterOpeningReSkins) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    EditThroughChildrenPanel(*editor);
    EXPECT_EQ(MainControlDescriptor(), editor->GetWorkingDescriptor()->GetAppSkins()[0]->GetTopLevelControls()[0].Get());
}

// Choosing a skin without a font after one with a font shows nothing overridden, not the earlier font.
TEST_F(AppEditDlgTest, ASkinWithoutAFontShowsAnEmptyFont) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    RCPtr<LFontDescriptor> shown = ShownFont(*editor);
    ASSERT_TRUE(shown);
    // Skin 0 has a font of size 11.
    EXPECT_EQ(shown->size, 11.0f);

    SelectSkin(*editor, 1);
    shown = ShownFont(*editor);
    ASSERT_TRUE(shown);
    // Size 0 and an empty family mean no font is overridden.
    EXPECT_EQ(shown->size, 0.0f);
    EXPECT_TRUE(shown->family.IsEmpty());
    // The second skin has one top-level control, where the first has two.
    EXPECT_EQ(editor->GetChildNames().GetCount(), 1);
    EXPECT_FALSE(editor->HasUnsavedChanges()) << "showing a skin is no edit";
}

// A font edit gives the edited skin a font of its own, installs the working copy and marks the title.
TEST_F(AppEditDlgTest, AFontEditGivesTheSkinACopyOfThePanelsFont) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    const RCPtr<LControl> fontPanel = editor->FindChild(WString(u"panelSkinAndFont"))->FindChild(WString(u"panelFont"));
    const RCPtr<LNumericUpDown> size(
        dynamic_cast<LNumericUpDown*>(fontPanel->FindChild(WString(u"numericUpDownFontSize")).Get()));
    ASSERT_TRUE(size);
    // Setting the value alone is enough: the font panel reports the change as an edit to the
    // editor.
    size->SetRealValue(14.0);
    const RCPtr<LAppSkin>& skin = editor->GetWorkingDescriptor()->GetAppSkins()[0];
    ASSERT_TRUE(skin->GetFont());
    EXPECT_EQ(skin->GetFont()->size, 14.0f);
    // The original descriptor is untouched.
    EXPECT_EQ(original->GetAppSkins()[0]->GetFont()->size, 11.0f) << "the running descriptor was a copy";
    EXPECT_EQ(factory->GetApplicationDescriptor().Get(), editor->GetWorkingDescriptor().Get());
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Tessaly(*)");
}

// ---- Closing ----

TEST_F(AppEditDlgTest, ClosingWithoutChangesAsksNothing) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->CloseEditor());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(NativeOf(*editor)->endModalResults, std::vector<int32_t>{0}) << "the close took effect at once";
}

TEST_F(AppEditDlgSaving, NoClosesWithoutWritingAndTheApplicationKeepsTheEdits) {
    // The folder must exist before the application starts.
    UseSkinSourceFolder();
    StartApplication();
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    Rename(*editor, u"Edited");
    boxes.AnswerNext(kNo);
    EXPECT_TRUE(editor->CloseEditor());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kQuestion);
    EXPECT_EQ(boxes.shown()[0].caption, u"Save Changes");
    EXPECT_EQ(boxes.shown()[0].type, 3u);
    // After No, the skin-source folder is still empty.
    EXPECT_TRUE(std::filesystem::is_empty(skinSource)) << "nothing written";
    // The application keeps the edited working copy even though nothing was saved.
    EXPECT_EQ(factory->GetApplicationDescriptor()->GetName(), WString(u"Edited"));
}

TEST_F(AppEditDlgTest, CancelKeepsTheEditorOpenWithItsChanges) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    Rename(*editor, u"Edited");
    boxes.AnswerNext(kCancel);
    EXPECT_FALSE(editor->CloseEditor());
    EXPECT_TRUE(NativeOf(*editor)->endModalResults.empty());
    EXPECT_TRUE(editor->HasUnsavedChanges());
    // A box that could not be shown answers neither Yes nor No: nothing is thrown away either.
    EXPECT_FALSE(editor->CloseEditor());
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(AppEditDlgSaving, YesSavesAndCloses) {
    UseSkinSourceFolder();
    StartApplication();
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    Rename(*editor, u"Saved");
    boxes.AnswerNext(kYes);
    EXPECT_TRUE(editor->CloseEditor());
    // Only the question box was shown; no failure was reported.
    EXPECT_EQ(boxes.shown().size(), 1u) << "no failure to report";
    EXPECT_TRUE(std::filesystem::exists(skinSource / "AppSkins" / "Application.dsc"));
    EXPECT_FALSE(editor->HasUnsavedChanges());
}

// A Yes whose save fails must not lose the changes: the editor stays open and says why.
TEST_F(AppEditDlgSaving, YesWithAFailingSaveKeepsTheEditorOpen) {
    UseSkinSourceFolder(true);
    StartApplication();
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    Rename(*editor, u"Unsaved");
    boxes.AnswerNext(kYes);
    EXPECT_FALSE(editor->CloseEditor());
    // The question is the first box and the failure report is the second.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].caption, u"Export Failed");
    EXPECT_TRUE(editor->HasUnsavedChanges());
    EXPECT_EQ(ShownTitle(*editor), u"Edit Application: Unsaved(*)");
    EXPECT_TRUE(NativeOf(*editor)->endModalResults.empty());
}

// ---- The control editors ----

class RecordingControlEditors : public IAppEditControlEditors {
public:
    bool CloseAllEditors() override {
        ++closeRequests;
        return allowClose;
    }
    bool AreEditorsOpen() override { return stayOpen; }
    RCPtr<LDialog> OpenForControl(const RCPtr<LControl>& control) override {
        runningControls.push_back(control);
        return nullptr;
    }
    RCPtr<LDialog> OpenForDescriptor(const RCPtr<LControlDescriptor>& descriptor, const StringArray& path) override {
        descriptors.push_back(descriptor);
        // Records the path only when it has exactly one element, and "?" otherwise, so a longer
        // path fails the comparison with the expected text.
        paths.push_back(path.GetCount() == 1 ? std::u16string(path[0].View()) : std::u16string(u"?"));
        return nullptr;
    }

    bool allowClose = true;
    bool stayOpen = false;
    int32_t closeRequests = 0;
    std::vector<RCPtr<LControl>> runningControls;
    std::vector<RCPtr<LControlDescriptor>> descriptors;
    std::vector<std::u16string> paths;
};

class AppEditDlgWithControlEditors : public AppEditDlgTest {
protected:
    void SetUp() override {
        AppEditDlgTest::SetUp();
        // SetControlEditors returns the hook it replaces. TearDown puts that hook back, so no
        // later test reaches this fixture's member after it is destroyed.
        previous = LAppEditDlg::SetControlEditors(&editors);
    }
    void TearDown() override {
        LAppEditDlg::SetControlEditors(previous);
        AppEditDlgTest::TearDown();
    }

    RecordingControlEditors editors;
    IAppEditControlEditors* previous = nullptr;
};

TEST_F(AppEditDlgWithControlEditors, ARefusingOrLingeringControlEditorKeepsTheEditorOpen) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    Rename(*editor, u"Edited");
    editors.allowClose = false;
    // A refusal from the control editors stops the close before the save question is asked.
    EXPECT_FALSE(editor->CloseEditor());
    EXPECT_TRUE(boxes.shown().empty()) << "no question while a control editor refused";

    editors.allowClose = true;
    editors.stayOpen = true;
    boxes.AnswerNext(kNo);
    // Even after No, the close fails while AreEditorsOpen reports open editors.
    EXPECT_FALSE(editor->CloseEditor());
    // Each of the two CloseEditor calls asked the control editors once.
    EXPECT_EQ(editors.closeRequests, 2);
}

TEST_F(AppEditDlgWithControlEditors, GoingToAChildOfTheCurrentSkinOpensOnTheRunningControl) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    const RCPtr<LMainMenu> bar(dynamic_cast<LMainMenu*>(editor->FindChild(WString(u"mainMenu")).Get()));
    const RCPtr<LMenuItemDescriptor> children = bar->GetMenu(1)->items[1];
    // The menu item's notification as the menu bar sends it to the editor's root window.
    const RCPtr<LMenuActivationParam> activation(
        new LMenuActivationParam(ConstRCPtr<LTaggableObject>(children.Get()), 0));
    editor->GetRootWindowRef()->Distribute(
        LNotification::Create(LAppEditDlg::kMenuGoToChild, ConstRCPtr<LRefCountedObject>(activation)));
    ASSERT_EQ(editors.runningControls.size(), 1u);
    // The edited skin is the current one, so the editor opens on the live root control and not on
    // a descriptor.
    EXPECT_EQ(editors.runningControls[0].Get(), mainWindow->GetRootControl().Get());
    EXPECT_TRUE(editors.descriptors.empty());
}

TEST_F(AppEditDlgWithControlEditors, GoingToAChildOfAnotherSkinOpensOnItsDescriptor) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    SelectSkin(*editor, 1);
    // With a non-current skin selected, the editor opens on the working copy's descriptor and not
    // on a running control.
    editor->OpenTopLevelControlEditor(WString(u"mainControl"), false);
    EXPECT_TRUE(editors.runningControls.empty());
    ASSERT_EQ(editors.descriptors.size(), 1u);
    EXPECT_EQ(editors.descriptors[0].Get(),
              editor->GetWorkingDescriptor()->GetAppSkins()[1]->GetTopLevelControls()[0].Get());
    // The recorded path has a single element, "Dark--Large".
    EXPECT_EQ(editors.paths[0], u"Dark--Large");
    // An unknown control name returns false and calls none of the control editors.
    EXPECT_FALSE(editor->OpenChildEditor(WString(u"noSuchControl"), false));
    EXPECT_EQ(editors.descriptors.size(), 1u);
}

// The children panel's "go to control" shows the described control in a window of its own first.
TEST_F(AppEditDlgWithControlEditors, GoingToAControlShowsItInANewWindow) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    const int32_t windows = CountRootWindows();
    // With true, the control is first shown in a new root window, which is appended to the
    // application's window list at index windows.
    editor->OpenTopLevelControlEditor(WString(u"toolWindow"), true);
    ASSERT_EQ(CountRootWindows(), windows + 1);
    const RCPtr<LRootWindow> shown = app->GetRootWindowList()[static_cast<uint32_t>(windows)];
    EXPECT_EQ(shown->GetRootControl()->GetName(), WString(u"toolWindow"));
    EXPECT_EQ(NativeOf(*shown->GetRootControl())->broughtToTop, 1);
    ASSERT_EQ(editors.runningControls.size(), 1u);
    EXPECT_EQ(editors.runningControls[0].Get(), shown->GetRootControl().Get());
}

// ---- The application's exit request ----

TEST_F(AppEditDlgTest, TheEditorCanVetoTheApplicationsExit) {
    const RCPtr<LAppEditDlg> editor = OpenEditor();
    ASSERT_TRUE(editor);
    Rename(*editor, u"Edited");
    boxes.AnswerNext(kCancel);
    // Delivered straight to the application, without the queues. Cancel keeps the editor open and
    // refuses the exit.
    app->Receive(nullptr, LNotification::Create(NID_APP_EXIT_REQ));
    EXPECT_FALSE(app->IsExitRequested());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kQuestion);

    boxes.AnswerNext(kNo);
    app->Receive(nullptr, LNotification::Create(NID_APP_EXIT_REQ));
    EXPECT_TRUE(app->IsExitRequested());
    // One box for each exit attempt. After No, the editor closed, so nothing more is asked.
    EXPECT_EQ(boxes.shown().size(), 2u) << "a closed editor asks nothing more";
}

TEST_F(AppEditDlgTest, WithoutAnEditorTheExitGoesAhead) {
    // With no open editor, the exit request goes through without a question.
    app->Receive(nullptr, LNotification::Create(NID_APP_EXIT_REQ));
    EXPECT_TRUE(app->IsExitRequested());
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace Orvo::Testing
