#pragma once
// The framework application with the operating-system half answered as a test sets it: names, a language,
// the keyboard state, a virtual screen and system cursor, optional settings files, and root windows made
// from the skin without native windows. Everything framework-side runs through the real LFrameworkApp.
#include <functional>
#include <set>
#include <vector>

#include "Application/ControlRegistrations.h"
#include "Application/FrameworkApp.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "System/LIniFileManager.h"

namespace Orvo::Testing {

class StandInApplication : public LFrameworkApp {
public:
    // An application over factory with the framework's built-in strings.
    static RCPtr<StandInApplication> Create(const RCPtr<LControlFactory>& factory);

    WString GetCompanyName() override { return WString(u"Orvo"); }
    WString GetProductName() override { return WString(u"Tessaly"); }
    WString GetProductVersion() override { return WString(u"1.0.0"); }
    WString GetSettingsVersionName() override { return WString(u"1_0_0"); }
    WString GetApplicationName() override { return GetProductName(); }
    WString GetMainControlName() override { return WString(u"mainControl"); }
    int32_t GetLanguageId() override { return 9; }
    int32_t GetRendererType() override { return 1; }
    int32_t GetCursor(const WString&) override { return 0; }
    void ShowCursor(bool) override {}
    ORVORESULT SetCursorPos(int32_t, int32_t) override { return S_OK; }
    WString GetFolder(int32_t) override { return WString(); }
    ORVORESULT GetKeyState(int32_t virtualKey, bool& down, bool& toggled) override;
    ORVORESULT GetLocalTime(Platform::SystemTime& time) override {
        time = Platform::GetLocalClock().Now();
        return S_OK;
    }
    RectL GetVirtualScreenRect() override { return virtualScreen; }
    RCPtr<LIniFileManager> GetIniFileManager() override { return settings; }
    IniFileHandle GetSettingsFile(int32_t which) override { return which == 1 ? userSettings : nullptr; }
    // A root window (without a native window) holding the descriptor's control, added to the list.
    RCPtr<LRootWindow> CreateRootWindow(const ConstRCPtr<LControlDescriptor>& descriptor, bool sizable,
                                        bool systemMenu, bool minimizeBox, bool maximizeBox) override;
    ORVORESULT CreateMainWindow(int32_t rendererType) override;
    // The framework's start-up, then, as the program's application does, its own control classes.
    ORVORESULT RunApplicationStartup() override;
    void RunMessageLoop() override {
        if (messageLoop) {
            messageLoop();
        }
    }

    // Lets go of every root window and its tree (a root window and its root control hold each other).
    void DropRootWindows();
    // Opens a user settings file at path (through the real settings manager).
    void OpenUserSettings(const WString& path);

    std::set<int32_t> keysDown;
    RectL virtualScreen{0, 0, 1920, 1080};
    PointL systemCursor{7, 9};
    RCPtr<LIniFileManager> settings{new LIniFileManager()};
    IniFileHandle userSettings = nullptr;
    std::function<void()> messageLoop;
    // The application's own classes; the skin fixtures' "Test.Field" is a plain control unless a test
    // gives another.
    std::vector<ControlRegistration> ownClasses;

protected:
    using LFrameworkApp::LFrameworkApp;
    PointL GetSystemCursorPosition() override { return systemCursor; }
};

}  // namespace Orvo::Testing
