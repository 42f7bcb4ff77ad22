/*
 * Keeps the dialog-owner provider in a function-local static and turns an SDL window into its X11
 * id through SDL's window-manager info.
 */
#include "Platform/Window/DialogOwner.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <utility>

namespace Platform {

namespace {

// UI thread only, as the dialogs are.
DialogOwnerProvider& InstalledProvider() {
    static DialogOwnerProvider provider;
    return provider;
}

}  // namespace

DialogOwnerProvider SetDialogOwnerProvider(DialogOwnerProvider provider) {
    // The old provider is moved out before the new one goes in, so the caller gets it back and can
    // restore it later.
    DialogOwnerProvider previous = std::move(InstalledProvider());
    InstalledProvider() = std::move(provider);
    return previous;
}

SDL_Window* GetDialogOwner() {
    const DialogOwnerProvider& provider = InstalledProvider();
    // An empty provider gives null.
    return provider ? provider() : nullptr;
}

unsigned long X11WindowIdOf(SDL_Window* window) {
    if (window == nullptr) {
        return 0;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // When SDL cannot report the window-manager info, the id is 0.
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) {
        return 0;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    // A build without the X11 driver, or a window on another subsystem, gives 0.
    if (info.subsystem == SDL_SYSWM_X11) {
        return static_cast<unsigned long>(info.info.x11.window);
    }
#endif
    return 0;
}

}  // namespace Platform
