#include "Application/ControlShellServices.h"

#include <atomic>

#include "Application/RootWindow.h"

namespace Orvo {

namespace {
std::atomic<IControlShellServices*> g_controlShell{nullptr};
}  // namespace

IControlShellServices* GetControlShell() { return g_controlShell.load(); }

// A shell without dialogs keeps no root windows and makes none.
void IControlShellServices::GetRootWindows(RCPtrArray<LRootWindow>&) {}

RCPtr<LRootWindow> IControlShellServices::CreateRootWindowByName(const WString&, bool, bool, bool, bool) { return nullptr; }

IControlShellServices* SetControlShell(IControlShellServices* shell) { return g_controlShell.exchange(shell); }

}  // namespace Orvo
