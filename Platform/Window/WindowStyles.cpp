/*
 * Builds the native style bits for the main window and for secondary windows, and turns a style
 * into SDL window flags. The two builders are independent. The flags read only the sizing frame
 * and caption bits, so menu and box bits leave them unchanged.
 */
#include "Platform/Window/WindowStyles.h"

#include <SDL.h>

namespace Platform {

uint32_t MainWindowStyle(bool resizable, bool unlimitedSize) {
    uint32_t style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    if (resizable) {
        style |= WS_THICKFRAME;
        if (unlimitedSize) {
            style |= WS_MAXIMIZEBOX;
        }
    }
    return style;
}

uint32_t SecondaryWindowStyle(bool systemMenu, bool minimizeBox, bool maximizeBox, bool sizable) {
    uint32_t style = WS_POPUP | WS_CAPTION;
    if (systemMenu || minimizeBox || maximizeBox) {
        style |= WS_SYSMENU;
    }
    if (maximizeBox) {
        style |= WS_MAXIMIZEBOX;
    }
    if (minimizeBox) {
        style |= WS_MINIMIZEBOX;
    }
    if (sizable) {
        style |= WS_THICKFRAME;
    }
    return style;
}

uint32_t SdlWindowFlagsFromStyle(uint32_t style) {
    uint32_t flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if ((style & WS_THICKFRAME) != 0) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // WS_CAPTION is two bits; a style with only one of them still counts as captionless and gets a
    // borderless window.
    if ((style & WS_CAPTION) != WS_CAPTION) {
        flags |= SDL_WINDOW_BORDERLESS;
    }
    return flags;
}

}  // namespace Platform
