#include "Platform/Window/X11ErrorFilter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <mutex>

namespace Platform {

namespace {

std::atomic<XErrorHandler> previousHandler{nullptr};

int FilterError(Display* display, XErrorEvent* error) {
    if (IsHarmlessX11Error(error->error_code, error->request_code)) {
        return 0;
    }
    const XErrorHandler previous = previousHandler.load();
    return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

bool IsHarmlessX11Error(int errorCode, int requestCode) { return errorCode == BadWindow && requestCode == X_SendEvent; }

void InstallX11ErrorFilter() {
    static std::once_flag installed;
    // Xlib hands back its default handler when none was set: it stays the one every other error goes to.
    std::call_once(installed, [] { previousHandler = XSetErrorHandler(&FilterError); });
}

}  // namespace Platform
