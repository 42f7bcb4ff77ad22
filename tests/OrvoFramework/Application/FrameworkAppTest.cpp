#include "Application/FrameworkApp.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Application/ControlRegistrations.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Dialog.h"
#include "ControlBase/ScrollView.h"
#include "Controls/SkinEditor/AppEditDlg.h"
#include "Controls/StatusBar.h"
#include "Notification/NotificationCenterManager.h"
#include "OrvoFramework/Application/AppSkinFixture.h"
#include "OrvoFramework/ControlBase/SkinFixture.h"
#include "Platform/Window/MessageBoxService.h"
#include "Renderer/FontRenderer/Font.h"
#include "System/GlobalHotKeyManager.h"
#include "System/StringTable.h"
#include "support/FakeWindowServices.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/StandInApplication.h"

namespace Orvo {
namespace {

using Testing::ApplicationFixture;
using Testing::FakeWindowServices;
using Testing::ScratchFolder;
using Testing::StandInApplication;

// A native window that says whether it is active and logs, under its name, the closes it is asked for.
class WindowDouble : public FakeWindowServices {
public:
    // The log belongs to the fixture and is shared by every double, so it must outlive them all.
    WindowDouble(std::string windowName, std::vector<std::string>* sharedLog)
        : name(std::move(windowName)), log(sharedLog) {}
    bool IsActive() override { return active; }
    int32_t Redraw() override {
        ++redraws;
        return 0;
    }
    // The base class ends the modal loop first; the entry is written afterwards, so the log holds
    // only the closes that actually ran, in the order they ran.
    void EndModal(int32_t result) override {
        FakeWindowServices::EndModal(result);
        log->push_back("close " + name);
    }

    std::string name;
    std::vector<std::string>* log;
    // Read by IsActive; the tests set it directly to choose which windows count as active.
    bool active = false;
    int redraws = 0;
};

// Logs the dialogs that are asked to close and whether the exit flag was set by then.
class ClosingLog : public LNotificationClient {
public:
    // Registers for the closing notification of this one control and keys the name by the
    // control's address, which Receive uses to look it up.
    void Watch(const RCPtr<LControl>& dialog, std::string name) {
        RegisterNotification(ConstRCPtr<LNotificationDistributor>(dialog.Get()), NID_DIALOG_CLOSING);
        m_names[dialog.Get()] = std::move(name);
    }
    // Records the state of the exit flag at the moment the closing notification arrives. With no
    // application instance, the entry reads as before the flag.
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>&) override {
        const LFrameworkApp* app = LFrameworkApp::GetInstance();
        entries.push_back(m_names[dynamic_cast<const LControl*>(sender.Get())] +
                          (app != nullptr && app->IsExitRequested() ? " after exit flag" : " before exit flag"));
    }

    std::vector<std::string> entries;

private:
    // Looked up with operator[], so a sender that was never watched adds an entry with an empty
    // name.
    std::map<const LControl*, std::string> m_names;
};

class FrameworkAppTest : public ::testing::Test {
protected:
    // Three skins unless a test asks otherwise. ASSERT_GE in a void helper ends only the helper,
    // so on a failed load app stays null and TearDown skips it.
    void Load(int skinCount = 3) {
        folder.Write("Application.dsc", ApplicationFixture(skinCount).dump());
        ASSERT_GE(factory->LoadApplication(folder.Text(), 9), 0);
        app = StandInApplication::Create(factory);
    }
    // Root windows are dropped and the application shut down while it is still alive. A test that
    // has already released app leaves nothing to do here.
    void TearDown() override {
        if (app) {
            app->DropRootWindows();
            app->Shutdown();
        }
        app = nullptr;
    }

    // Opens n main windows, each with its own native-window double.
    void OpenWindows(int n) {
        for (int i = 0; i < n; ++i) {
            // Each double is created before its window and owned by a unique_ptr. Its address
            // therefore stays valid while the vector grows, and the name "w<i>" matches the
            // window's place in the list.
            windows.push_back(std::make_unique<WindowDouble>("w" + std::to_string(i), &log));
            const RCPtr<LRootWindow> window = app->CreateRootWindowByName(WString(u"mainControl"), true, true, true, true);
            ASSERT_TRUE(window);
            window->SetWindowServices(windows.back().get());
        }
    }
    // The i-th entry of the application's root window list, which is the i-th window OpenWindows
    // made.
    RCPtr<LRootWindow> Window(int i) { return app->GetRootWindowList()[static_cast<uint32_t>(i)]; }

    // Opens UserSettings.ini in the scratch folder and writes the index there.
    // RunApplicationStartup reads that index back, as the StoredSkinIndex cases show.
    void StoreSkinIndex(int32_t index) {
        app->OpenUserSettings(WString((folder.Path() / "UserSettings.ini").string().c_str()));
        ASSERT_NE(app->userSettings, nullptr);
        app->settings->SetInt(app->userSettings, WString(u"CurrentSkinIndex"), index);
    }

    ScratchFolder folder{"framework-app"};
    ControlFactoryRCPtr factory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<StandInApplication> app;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<WindowDouble>> windows;
};

// While the application lives, every global getter returns it as the matching interface. The
// control factory getter returns the loaded factory.
TEST_F(FrameworkAppTest, InstallsItselfEverywhereAndPutsThePreviousServicesBack) {
    Load();
    EXPECT_EQ(LFrameworkApp::GetInstance(), app.Get());
    EXPECT_EQ(GetCurrentFrameworkApp(), static_cast<IFrameworkAppServices*>(app.Get()));
    EXPECT_EQ(GetControlShell(), static_cast<IControlShellServices*>(app.Get()));
    EXPECT_EQ(GetDefaultFontSource(), static_cast<IDefaultFontSource*>(app.Get()));
    EXPECT_EQ(GetFontFamilySource(), static_cast<IFontFamilySource*>(app.Get()));
    EXPECT_EQ(GetBusyIndicatorServices(), static_cast<IBusyIndicatorServices*>(app.Get()));
    EXPECT_EQ(GetCurrentControlFactory(), static_cast<IControlFactoryServices*>(factory.Get()));
    // Releasing the only reference destroys the application. Every getter then returns null and
    // notification recycling is off again.
    app = nullptr;
    EXPECT_EQ(LFrameworkApp::GetInstance(), nullptr);
    EXPECT_EQ(GetCurrentFrameworkApp(), nullptr);
    EXPECT_EQ(GetControlShell(), nullptr);
    EXPECT_EQ(GetDefaultFontSource(), nullptr);
    EXPECT_EQ(GetFontFamilySource(), nullptr);
    EXPECT_EQ(GetBusyIndicatorServices(), nullptr);
    EXPECT_FALSE(IsNotificationRecyclingOn());
}

TEST_F(FrameworkAppTest, StartupRegistersEveryFrameworkClassAndListsTheImplementationNames) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    EXPECT_TRUE(IsNotificationRecyclingOn());
    // The create function the factory hands back for each registration must be the one the
    // registration lists.
    for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
        ControlCreateFunction function = nullptr;
        EXPECT_EQ(factory->GetControlCreateFunction(WString(registration.skinClassName), &function), S_OK);
        EXPECT_EQ(function, registration.create);
    }
    const StringArray& names = app->GetFrameworkControlClassNames();
    // The standard controls' names in the application's order, "LPanel" among them twice.
    ASSERT_EQ(names.GetCount(), 39);
    EXPECT_EQ(names[0], WString(u"LButton"));
    EXPECT_EQ(names[7], WString(u"LPanel"));
    EXPECT_EQ(names[33], WString(u"LScrollView"));
    EXPECT_EQ(names[34], WString(u"LDialog"));
    EXPECT_EQ(names[35], WString(u"LPanel"));
    EXPECT_EQ(names[38], WString(u"LMultiStateButton"));
    // The controls the converter's window is made of are among the registered classes.
    for (const char16_t* skinClass : {u"Framework.Panel", u"Framework.Label", u"Framework.Button", u"Framework.ScrollBar",
                                      u"Framework.ListBox", u"Framework.ListBoxItem", u"Framework.TextBox",
                                      u"Framework.ProgressBar", u"Framework.StatusBar", u"Framework.ToolTip"}) {
        ControlCreateFunction function = nullptr;
        EXPECT_EQ(factory->GetControlCreateFunction(WString(skinClass), &function), S_OK);
    }

    // Several skin class names make one class.
    const RCPtr<LRootWindow> dialog = app->CreateRootWindowByName(WString(u"mainControl"), true, true, true, true);
    const RCPtr<LRootWindow> panel = app->CreateRootWindowByName(WString(u"editor"), true, true, true, true);
    ASSERT_TRUE(dialog && panel);
    // The mainControl root is a dialog. The editor root is a scroll view but not a dialog, and it
    // points back to its own root window.
    EXPECT_NE(dynamic_cast<LDialog*>(dialog->GetRootControl().Get()), nullptr);
    EXPECT_NE(dynamic_cast<LScrollView*>(panel->GetRootControl().Get()), nullptr);
    EXPECT_EQ(dynamic_cast<LDialog*>(panel->GetRootControl().Get()), nullptr);
    EXPECT_EQ(panel->GetRootControl()->GetRootWindowRef().Get(), panel.Get());
}

// The window is built from the descriptor of the named skin, but the factory's current skin index
// stays 0. An unknown skin name or an unknown window name gives an empty pointer.
TEST_F(FrameworkAppTest, AWindowCanComeFromASkinOtherThanTheCurrentOne) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    const RCPtr<LRootWindow> window =
        app->CreateRootWindowFromSkin(WString(u"editor"), WString(u"Three"), true, true, true, true);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetRootControl()->GetDescriptor()->GetOwnerAppSkin()->GetName().GetFullName(), WString(u"Three"));
    EXPECT_EQ(factory->GetCurrentSkinIndex(), 0);
    EXPECT_FALSE(app->CreateRootWindowFromSkin(WString(u"editor"), WString(u"Four"), true, true, true, true));
    EXPECT_FALSE(app->CreateRootWindowFromSkin(WString(u"missing"), WString(u"Two"), true, true, true, true));
}

// label names the generated test case; stored is written only when hasSettingsFile is true;
// expected is the skin index after startup.
struct StoredSkinCase {
    const char* label;
    bool hasSettingsFile;
    int32_t stored;
    int32_t expected;
};

class StoredSkinIndex : public FrameworkAppTest, public ::testing::WithParamInterface<StoredSkinCase> {};

// With three skins loaded, a stored 7 is cut to the last index, 2, and -3 is raised to 0. Without
// a settings file the index is 0. Every case ends with a skin default font.
TEST_P(StoredSkinIndex, IsHeldToTheSkinsThatExist) {
    Load();
    if (GetParam().hasSettingsFile) {
        StoreSkinIndex(GetParam().stored);
    }
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    EXPECT_EQ(factory->GetCurrentSkinIndex(), GetParam().expected);
    EXPECT_TRUE(app->GetSkinDefaultFont());
}

INSTANTIATE_TEST_SUITE_P(Table, StoredSkinIndex,
                         ::testing::Values(StoredSkinCase{"NoSettingsFile", false, 0, 0},
                                           StoredSkinCase{"Stored", true, 1, 1},
                                           StoredSkinCase{"AboveTheLast", true, 7, 2},
                                           StoredSkinCase{"Negative", true, -3, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// With no skins, startup returns E_FAIL and sets no font. The class registrations made before the
// skin step are still in place, all 39 names of them.
TEST_F(FrameworkAppTest, WithoutSkinsStartupSkipsTheSkinAndReportsAFailure) {
    Load(0);
    EXPECT_EQ(app->RunApplicationStartup(), E_FAIL);
    EXPECT_FALSE(app->GetSkinDefaultFont());
    EXPECT_EQ(factory->GetCurrentSkinIndex(), 0);
    // The steps before the skin ran.
    ControlCreateFunction function = nullptr;
    EXPECT_EQ(factory->GetControlCreateFunction(WString(u"Framework.Dialog"), &function), S_OK);
    EXPECT_EQ(app->GetFrameworkControlClassNames().GetCount(), 39);
}

TEST_F(FrameworkAppTest, SetSkinRestylesTheWindowsStoresTheIndexAndKeepsTheFirstSkinsStrings) {
    Load();
    StoreSkinIndex(0);
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    OpenWindows(1);
    // Cleared here so that only the rectangles invalidated by the switch are left to check.
    windows[0]->invalidated.clear();
    const ConstRCPtr<LControlDescriptor> first = Window(0)->GetRootControl()->GetDescriptor();

    // The switch replaces the window's descriptor with the second skin's top-level descriptor,
    // sets that skin's default font and writes 1 back to the settings.
    EXPECT_EQ(app->SetSkin(1), S_OK);
    const ConstRCPtr<LControlDescriptor> second = factory->FindTopLevelDescriptor(WString(u"mainControl"), nullptr);
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_EQ(Window(0)->GetRootControl()->GetDescriptor().Get(), second.Get());
    // The whole client area is repainted, at the size the new skin gave the window.
    ASSERT_FALSE(windows[0]->invalidated.empty());
    EXPECT_EQ(windows[0]->invalidated.back(), windows[0]->GetClientRect());
    const RCPtr<LFont>& font = app->GetSkinDefaultFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFace(), WString(u"DejaVu Serif"));
    EXPECT_EQ(font->GetSize(), 11.0f);
    EXPECT_EQ(font->GetStyle(), 1);
    // Starting from -1 shows a missing write as a failure rather than as a stale 0.
    int32_t stored = -1;
    app->settings->GetInt(app->userSettings, WString(u"CurrentSkinIndex"), -1, stored);
    EXPECT_EQ(stored, 1);
    WString url;
    // The string table still answers with the first skin's support string after the switch to skin
    // 1.
    ASSERT_TRUE(app->GetSkinStringTable()->GetString(u"URL_SUPPORT", url));
    EXPECT_EQ(url, WString(u"https://one.example"));
}

// The skin editor edits the skins: a switch leaves its windows as they are.
TEST_F(FrameworkAppTest, SetSkinLeavesTheSkinEditorsWindowsAlone) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    OpenWindows(2);
    // A skin editor dialog made the root control of the second window is passed over by the
    // switch.
    const RCPtr<LAppEditDlg> editor(new LAppEditDlg(nullptr, WString(u"appEditor")));
    Window(1)->SetRootControl(editor);
    windows[0]->invalidated.clear();
    windows[1]->invalidated.clear();
    ASSERT_EQ(app->SetSkin(1), S_OK);
    EXPECT_FALSE(windows[0]->invalidated.empty()) << "the main window takes the new skin";
    EXPECT_TRUE(windows[1]->invalidated.empty()) << "the editor's window keeps its look";
    // Detached before TearDown drops the windows.
    Window(1)->SetRootControl(nullptr);
}

// SetStatusText and RefreshStatusText return E_FAIL both with no main window and with a main
// window but no status bar.
TEST_F(FrameworkAppTest, WithoutAMainWindowOrAStatusBarStatusTextsAreRefused) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    EXPECT_EQ(app->SetStatusText(WString(u"Busy"), true), E_FAIL);
    EXPECT_EQ(app->RefreshStatusText(false), E_FAIL);
    // A main window, but the framework's application names no status bar: the program's answers its own.
    OpenWindows(1);
    EXPECT_FALSE(app->GetStatusBar());
    EXPECT_EQ(app->SetStatusText(WString(u"Busy"), false), E_FAIL);
    EXPECT_EQ(app->RefreshStatusText(true), E_FAIL);
}

TEST_F(FrameworkAppTest, TheFirstSkinsHotKeysPostIntoTheNextIdlePassWhateverSkinIsCurrent) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    ASSERT_EQ(app->SetSkin(1), S_OK);
    LGlobalHotKeyManager* hotKeys = app->GetGlobalHotKeyManager();
    ASSERT_NE(hotKeys, nullptr);
    // After the switch to skin 1, Ctrl+F5 finds no notification among the registered hot keys.
    EXPECT_TRUE(hotKeys->hotKeys.FindNotification(KeyCode::FromText(WString(u"Ctrl+VKEY_F5"))).IsEmpty());
    // Subscribes the application to exit requests posted to the application center; without this
    // the posted request would never reach it.
    app->RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()), NID_APP_EXIT_REQ);

    // Alt+F4 only posts the request, so the flag stays unset until ProcessQueues drains the
    // center.
    EXPECT_EQ(hotKeys->ProcessKey(KeyCode::FromText(WString(u"Alt+VKEY_F4"))), S_OK);
    EXPECT_FALSE(app->IsExitRequested());
    app->ProcessQueues(true);
    EXPECT_TRUE(app->IsExitRequested());
}

// Shutdown releases the factory, the hot key manager and the clipboard. It keeps the list of class
// names and the skin default font.
TEST_F(FrameworkAppTest, ShutdownLetsGoOfTheFactoryHotKeysAndClipboard) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    EXPECT_EQ(app->Shutdown(), S_OK);
    EXPECT_EQ(app->GetControlFactory(), nullptr);
    EXPECT_EQ(app->GetGlobalHotKeyManager(), nullptr);
    EXPECT_FALSE(app->GetClipboard());
    EXPECT_EQ(app->GetFrameworkControlClassNames().GetCount(), 39);
    EXPECT_TRUE(app->GetSkinDefaultFont());
}

TEST_F(FrameworkAppTest, ExitRequestClosesEveryWindowButTheMainOneLastFirst) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    OpenWindows(3);
    const RCPtr<ClosingLog> closing(new ClosingLog());
    for (int i = 0; i < 3; ++i) {
        closing->Watch(Window(i)->GetRootControl(), "w" + std::to_string(i));
    }
    // The request sets the flag first, then asks the windows other than the first to close,
    // starting with the last one: w2, then w1.
    app->Receive(nullptr, LNotification::Create(NID_APP_EXIT_REQ));
    EXPECT_TRUE(app->IsExitRequested());
    EXPECT_EQ(closing->entries, (std::vector<std::string>{"w2 after exit flag", "w1 after exit flag"}));
    // The actual closes happen in the idle pass, in the same order; w0 is never closed.
    app->ProcessQueues(false);
    EXPECT_EQ(log, (std::vector<std::string>{"close w2", "close w1"}));
    // Unsubscribes the log from the dialogs before it is released.
    closing->UnregisterAllNotifications();
}

TEST_F(FrameworkAppTest, ExitRequestWithOnlyTheMainWindowOnlySetsTheFlag) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    OpenWindows(1);
    // With only the main window open, the request sets the flag and asks no window to close.
    app->Receive(nullptr, LNotification::Create(NID_APP_EXIT_REQ));
    app->ProcessQueues(false);
    EXPECT_TRUE(app->IsExitRequested());
    EXPECT_TRUE(log.empty());
}

class NotAnExitRequest : public FrameworkAppTest, public ::testing::WithParamInterface<const char16_t*> {};

// None of the listed notification names sets the flag, and no window is closed.
TEST_P(NotAnExitRequest, IsIgnored) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    OpenWindows(2);
    app->Receive(nullptr, LNotification::Create(GetParam()));
    app->ProcessQueues(false);
    EXPECT_FALSE(app->IsExitRequested());
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, NotAnExitRequest,
                         ::testing::Values(u"NID_APP_EXIT_REQUEST", u"nid_app_exit_req", u"NID_APP_EXIT"));

// AddRootWindow returns the new count, or 0 when the window is already listed. Removing an
// unlisted window gives -1. Removing first gives 1 here and leaves second at the head of the list.
TEST_F(FrameworkAppTest, RootWindowsAreListedOnceAndRemovedByIdentity) {
    Load();
    const RCPtr<LRootWindow> first(new LRootWindow());
    const RCPtr<LRootWindow> second(new LRootWindow());
    EXPECT_EQ(app->AddRootWindow(first), 1);
    EXPECT_EQ(app->AddRootWindow(second), 2);
    EXPECT_EQ(app->AddRootWindow(first), 0);
    EXPECT_EQ(app->RemoveRootWindow(RCPtr<LRootWindow>(new LRootWindow())), -1);
    EXPECT_EQ(app->RemoveRootWindow(first), 1);
    EXPECT_EQ(app->GetFirstRootWindow().Get(), second.Get());
}

TEST_F(FrameworkAppTest, TheIdlePassDrainsTheCentersAndRunsEveryWindowLastFirst) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    OpenWindows(3);
    // The exit request is posted to the center and the main window's own close is requested.
    // Neither takes effect before the idle pass.
    app->RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()), NID_APP_EXIT_REQ);
    GetApplicationCenter()->Post(LNotification::Create(NID_APP_EXIT_REQ));
    Window(0)->RequestClose(5);
    EXPECT_FALSE(app->IsExitRequested());
    // The pass drains the center, which closes w2 and then w1. It then runs the windows, which
    // ends w0's pending close last.
    app->ProcessQueues(true);
    EXPECT_TRUE(app->IsExitRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"close w2", "close w1", "close w0"}));
}

TEST_F(FrameworkAppTest, TheActiveWindowIsTheLastActiveOneAndAnswersForTheMouse) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    OpenWindows(3);
    // With no active window there is no active root window, and the cursor position does not come
    // from any double.
    EXPECT_FALSE(app->GetActiveRootWindow());
    EXPECT_EQ(app->GetCursorScreenPosition(), (PointL{7, 9}));
    windows[0]->active = true;
    windows[1]->active = true;
    windows[1]->buttons = IWindowOSServices::BUTTON_RIGHT;
    windows[1]->cursor = {3, 4};
    // Windows 0 and 1 are both active and the later one, Window(1), is chosen. Its buttons and
    // cursor answer for the mouse, and its point {3,4} is reported as {103,54}.
    EXPECT_EQ(app->GetActiveRootWindow().Get(), Window(1).Get());
    EXPECT_EQ(app->GetMouseButtons(), IWindowOSServices::BUTTON_RIGHT);
    EXPECT_EQ(app->GetCursorScreenPosition(), (PointL{103, 54}));
}

struct KeyButtonsCase {
    std::set<int32_t> keys;
    uint32_t buttons;
};

class ButtonsWithoutActiveWindow : public FrameworkAppTest, public ::testing::WithParamInterface<KeyButtonsCase> {};

// Without an active window the buttons are built from keysDown: key 1 gives bit 1, key 4 gives bit
// 2, key 2 gives bit 4. All three keys together give 7.
TEST_P(ButtonsWithoutActiveWindow, ComeFromTheKeyboardState) {
    Load();
    app->keysDown = GetParam().keys;
    EXPECT_EQ(app->GetMouseButtons(), GetParam().buttons);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonsWithoutActiveWindow,
                         ::testing::Values(KeyButtonsCase{{}, 0}, KeyButtonsCase{{1}, 1}, KeyButtonsCase{{4}, 2},
                                           KeyButtonsCase{{2}, 4}, KeyButtonsCase{{1, 2, 4}, 7}));

TEST_F(FrameworkAppTest, AnErrorOutOfTheMessageLoopIsShownAndEndsTheProgram) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    OpenWindows(1);
    app->RegisterNotification(ConstRCPtr<LNotificationDistributor>(GetApplicationCenter().Get()), NID_APP_EXIT_REQ);
    Platform::Testing::ScriptedMessageBoxService boxes;
    // The scripted service is installed only for this scope, so the box is recorded and never
    // shown.
    const Platform::ScopedMessageBoxService installed(boxes);
    app->messageLoop = [] { throw std::runtime_error("lost"); };
    // The window is painted once before the loop. The exception from the loop becomes one box
    // built from the framework's two startup error strings, and the exit flag is then set.
    app->RunApplication();
    EXPECT_EQ(windows[0]->redraws, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    WString text;
    WString caption;
    app->GetFrameworkStringTable()->GetString(u"STARTUP_ERROR", text);
    app->GetFrameworkStringTable()->GetString(u"STARTUP_ERROR_CAPTION", caption);
    EXPECT_EQ(boxes.shown()[0].text, std::u16string(text.View()));
    EXPECT_EQ(boxes.shown()[0].caption, std::u16string(caption.View()));
    EXPECT_EQ(boxes.shown()[0].type, 0x10u);
    EXPECT_TRUE(app->IsExitRequested());
}

// With no windows the loop still runs exactly once. There is no first paint, and a normal return
// leaves the exit flag unset.
TEST_F(FrameworkAppTest, WithoutWindowsTheLoopRunsWithoutAFirstPaint) {
    Load();
    int loops = 0;
    app->messageLoop = [&] { ++loops; };
    app->RunApplication();
    EXPECT_EQ(loops, 1);
    EXPECT_FALSE(app->IsExitRequested());
}

// Each item's ToString gives back its string in the same order, the empty string included. An
// empty array gives an empty result.
TEST_F(FrameworkAppTest, TaggableStringsShowTheirStringsInOrder) {
    StringArray strings;
    for (const char16_t* text : {u"alpha", u"beta", u""}) {
        strings.Add(WString(text));
    }
    const RCPtr<LRCPtrArray<LTaggableObject, 1, 0>> items = MakeTaggableStringArray(strings);
    ASSERT_EQ(items->GetCount(), 3);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*items)[i]->ToString(), strings[i]);
    }
    EXPECT_EQ(MakeTaggableStringArray(StringArray())->GetCount(), 0);
}

TEST_F(FrameworkAppTest, NewWindowsAreLaidOutAgainstTheReferenceWindowAtItsScale) {
    Load();
    ASSERT_EQ(app->RunApplicationStartup(), S_OK);
    const RCPtr<LLayoutDescriptor> layout =
        factory->FindTopLevelDescriptor(WString(u"mainControl"), nullptr)->GetLayout();
    RectL rect{1, 2, 3, 4};
    // With no window to measure against, the call fails and leaves the rectangle exactly as it was
    // given.
    EXPECT_EQ(ComputeRootWindowRect(layout, rect), E_FAIL);
    EXPECT_EQ(rect, (RectL{1, 2, 3, 4}));
    OpenWindows(1);
    // 144 DPI against the 96 DPI of the layout gives the scale of 1.5.
    windows[0]->dpi = {144.0f, 144.0f};
    ASSERT_EQ(ComputeRootWindowRect(layout, rect), S_OK);
    // Ten pixels from the screen's corner, 300 by 200 at 96 DPI, all scaled by 1.5.
    EXPECT_EQ(rect, (RectL{15, 15, 450, 300}));
}

}  // namespace
}  // namespace Orvo
