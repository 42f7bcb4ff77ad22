/*
 * The operating-system queries are answered from public fields that tests set: keysDown,
 * virtualScreen, systemCursor, settings and userSettings. After the framework's start-up runs, the
 * control classes in ownClasses are registered. Root windows are built from the skin without a
 * native window and added to the application's list. DropRootWindows undoes that.
 */
#include "support/StandInApplication.h"

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "System/FrameworkStringTable.h"

namespace Orvo::Testing {

RCPtr<StandInApplication> StandInApplication::Create(const RCPtr<LControlFactory>& factory) {
    return RCPtr<StandInApplication>(
        new StandInApplication(factory, Orvo::GetFrameworkStringTable(), NString("tessaly")));
}

ORVORESULT StandInApplication::RunApplicationStartup() {
    // A failed framework start-up is returned at once, and no control classes are registered.
    const ORVORESULT result = LFrameworkApp::RunApplicationStartup();
    if (FAILED(result)) {
        return result;
    }
    // The default Test.Field entry is written into ownClasses itself, so it stays there after
    // start-up.
    if (ownClasses.empty()) {
        ownClasses.push_back({u"Test.Field", &LControl::Create<LControl>});
    }
    for (const ControlRegistration& registration : ownClasses) {
        GetFactory()->RegisterControlClass(WString(registration.skinClassName), registration.create);
    }
    return S_OK;
}

ORVORESULT StandInApplication::GetKeyState(int32_t virtualKey, bool& down, bool& toggled) {
    // Only keys in keysDown count as down; toggled is always false.
    down = keysDown.count(virtualKey) > 0;
    toggled = false;
    return S_OK;
}

RCPtr<LRootWindow> StandInApplication::CreateRootWindow(const ConstRCPtr<LControlDescriptor>& descriptor, bool, bool,
                                                        bool, bool) {
    if (!descriptor || !GetFactory()) {
        return nullptr;
    }
    // Made as the native window makes it: the window targets its own queue, so its idle passes reach the
    // controls that wait for them (the status bar applies posted texts there).
    const RCPtr<LRootWindow> window = LRootWindow::Create(nullptr, nullptr);
    const RCPtr<LControl> control = GetFactory()->CreateControlAndInitialize(descriptor, window);
    if (!control) {
        return nullptr;
    }
    window->SetRootControl(control);
    AddRootWindow(window);
    return window;
}

ORVORESULT StandInApplication::CreateMainWindow(int32_t) {
    // Fails with E_FAIL when no root window comes back for the main control's name.
    return CreateRootWindowByName(GetMainControlName(), true, true, true, true) ? S_OK : E_FAIL;
}

void StandInApplication::DropRootWindows() {
    // The windows are walked from a separate array, because RemoveRootWindow changes the
    // application's own list.
    RCPtrArray<LRootWindow> windows;
    GetRootWindows(windows);
    for (int32_t i = 0; i < windows.GetCount(); ++i) {
        // Clearing the root control first means the window and control no longer hold each other
        // after removal.
        windows[static_cast<uint32_t>(i)]->SetRootControl(nullptr);
        RemoveRootWindow(windows[static_cast<uint32_t>(i)]);
    }
}

void StandInApplication::OpenUserSettings(const WString& path) {
    // Passes userSettings, the handle that GetSettingsFile(1) returns.
    settings->Open(path, GetSettingsVersionName(), GetApplicationName(), userSettings);
}

}  // namespace Orvo::Testing
