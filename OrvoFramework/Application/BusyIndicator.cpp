/*
 * Implements a scoped wait indicator. Construction picks a root window through the control shell,
 * puts up the wait cursor while keeping the cursor it replaces, then pushes the status text at
 * once and runs an idle pass through the installed services. Destruction puts the kept cursor back
 * and defers a status-text refresh. The services pointer is held in an atomic and read at each
 * use.
 */
#include "Application/BusyIndicator.h"

#include <atomic>

#include "Application/BusyIndicatorServices.h"
#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"

namespace Orvo {
namespace {

std::atomic<IBusyIndicatorServices*> g_busyIndicatorServices{nullptr};

RCPtr<LRootWindow> FindRootWindowToMark() {
    IControlShellServices* shell = GetControlShell();
    if (shell == nullptr) {
        return nullptr;
    }
    RCPtr<LRootWindow> root = shell->GetActiveRootWindow();
    // Falls back to the first root window when none is active; if both are null, only the status
    // text changes.
    return root ? root : shell->GetFirstRootWindow();
}

}  // namespace

IBusyIndicatorServices* GetBusyIndicatorServices() { return g_busyIndicatorServices.load(); }

IBusyIndicatorServices* SetBusyIndicatorServices(IBusyIndicatorServices* services) {
    // The exchange returns the pointer that was installed before, so a caller can put it back
    // later.
    return g_busyIndicatorServices.exchange(services);
}

BusyIndicator::BusyIndicator(const char16_t* statusText) : m_rootWindow(FindRootWindowToMark()) {
    if (m_rootWindow) {
        m_previousCursor = m_rootWindow->SetCursor(GetApplicationCursor(WString(u"UI_CURSOR_WAIT")));
    }
    if (IBusyIndicatorServices* services = GetBusyIndicatorServices()) {
        services->SetStatusText(WString(statusText), true);
        services->ProcessQueues(true);
    }
}

BusyIndicator::~BusyIndicator() {
    try {
        if (m_rootWindow) {
            m_rootWindow->SetCursor(m_previousCursor);
        }
        if (IBusyIndicatorServices* services = GetBusyIndicatorServices()) {
            services->RefreshStatusText(false);
        }
        // Dropping the reference happens inside the try, so a throw while releasing the window is
        // caught too.
        m_rootWindow = nullptr;
    } catch (...) {
        // Runs while a long operation unwinds, perhaps on an exception: the cursor is not worth a crash.
    }
}

}  // namespace Orvo
