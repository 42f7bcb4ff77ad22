#include "Application/ControlShellServices.h"

#include <atomic>

namespace Orvo {

namespace {
std::atomic<IControlShellServices*> g_controlShell{nullptr};
}  // namespace

IControlShellServices* GetControlShell() { return g_controlShell.load(); }

IControlShellServices* SetControlShell(IControlShellServices* shell) { return g_controlShell.exchange(shell); }

}  // namespace Orvo
