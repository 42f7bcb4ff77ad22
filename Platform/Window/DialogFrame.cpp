/*
 * Marks an SDL window's X11 frame as a dialog's by writing the _MOTIF_WM_HINTS property. Move and
 * close are always allowed; resize and the resize handle only when sizable. The minimise and
 * maximise bits are left out, so the window manager offers neither. Without the X11 video driver
 * the function compiles to nothing.
 */
#include "Platform/Window/DialogFrame.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Platform {

namespace {

// The Motif window-manager hints, as window managers read them: five longs.
constexpr unsigned long kHintFunctions = 1ul << 0;
constexpr unsigned long kHintDecorations = 1ul << 1;
constexpr unsigned long kFunctionResize = 1ul << 1;
constexpr unsigned long kFunctionMove = 1ul << 2;
constexpr unsigned long kFunctionClose = 1ul << 5;
constexpr unsigned long kDecorationBorder = 1ul << 1;
constexpr unsigned long kDecorationResizeHandle = 1ul << 2;
constexpr unsigned long kDecorationTitle = 1ul << 3;
constexpr unsigned long kDecorationMenu = 1ul << 4;

}  // namespace

void GiveDialogFrame(SDL_Window* window, bool sizable) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // A null window, missing window-manager info or a subsystem other than X11 leaves the window
    // as it is.
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    const Atom hintsAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // The five fields are flags, functions, decorations, input mode and status; the flags name
    // only the first two, so the last two stay 0.
    const unsigned long hints[5] = {
        kHintFunctions | kHintDecorations,
        kFunctionMove | kFunctionClose | (sizable ? kFunctionResize : 0ul),
        kDecorationBorder | kDecorationTitle | kDecorationMenu | (sizable ? kDecorationResizeHandle : 0ul),
        0,
        0,
    };
    // Format 32 data is passed as longs, hence the unsigned long array. XFlush sends the request
    // at once, so the hints are out before the window is shown.
    XChangeProperty(display, info.info.x11.window, hintsAtom, hintsAtom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    XFlush(display);
#else
    (void)window;
    (void)sizable;
#endif
}

}  // namespace Platform
