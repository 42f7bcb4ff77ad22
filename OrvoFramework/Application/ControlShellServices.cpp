/*
 * Holds the installed shell in an atomic pointer and gives the shell interface's optional members
 * their defaults: no root windows, the application's own clocks and no cursor. The free functions
 * read the installed shell on each call and fall back to the same application clock, or to cursor
 * 0, when none is installed, so callers need not check for a shell themselves.
 */
#include "Application/ControlShellServices.h"

#include <atomic>

#include "Application/RootWindow.h"
#include "ControlBase/FrameworkAppServices.h"

namespace Orvo {

namespace {
// The pointer is not owned: nothing here deletes the shell it holds.
std::atomic<IControlShellServices*> g_controlShell{nullptr};
}  // namespace

IControlShellServices* GetControlShell() { return g_controlShell.load(); }

// A shell without dialogs keeps no root windows and makes none.
void IControlShellServices::GetRootWindows(RCPtrArray<LRootWindow>&) {}

RCPtr<LRootWindow> IControlShellServices::CreateRootWindowByName(const WString&, bool, bool, bool, bool) { return nullptr; }

// The exchange hands back what was installed, so the installer can put it back later, as
// LFrameworkApp::UninstallServices does.
IControlShellServices* SetControlShell(IControlShellServices* shell) { return g_controlShell.exchange(shell); }

uint32_t IControlShellServices::GetMilliseconds() { return GetApplicationMilliseconds(); }

double IControlShellServices::GetElapsedSeconds() { return GetApplicationElapsedSeconds(); }

int32_t IControlShellServices::GetApplicationCursor(const WString&) { return 0; }

uint32_t GetShellMilliseconds() {
    IControlShellServices* shell = GetControlShell();
    return shell != nullptr ? shell->GetMilliseconds() : GetApplicationMilliseconds();
}

double GetShellElapsedSeconds() {
    IControlShellServices* shell = GetControlShell();
    return shell != nullptr ? shell->GetElapsedSeconds() : GetApplicationElapsedSeconds();
}

int32_t GetApplicationCursor(const WString& cursorName) {
    IControlShellServices* shell = GetControlShell();
    return shell != nullptr ? shell->GetApplicationCursor(cursorName) : 0;
}

}  // namespace Orvo
