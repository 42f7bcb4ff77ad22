#pragma once
// Makes the SDL renderer through which a window's frames reach the screen. The frames are drawn in memory, so
// the software renderer copies them into the window's own surface where the video driver gives windows one
// (X11, SDL's dummy driver). SDL's Wayland driver gives none: there the renderer SDL has for the window (over
// the desktop's OpenGL) presents them instead. Tests install a source that fails, as a driver with neither does.
#include <SDL.h>

#include "Platform/Window/ScopedService.h"

namespace Platform {

class IWindowRendererSource {
public:
    virtual ~IWindowRendererSource() = default;
    // A renderer for the window; null, with the reason in SDL_GetError, when none can be made.
    virtual SDL_Renderer* CreateRenderer(SDL_Window* window) = 0;
};

// The current renderer source: the installed one, else SDL's.
IWindowRendererSource& GetWindowRendererSource();
// Installs a renderer source (null puts SDL's back); returns the one installed before.
IWindowRendererSource* SetWindowRendererSource(IWindowRendererSource* source);
using ScopedWindowRendererSource = ScopedService<IWindowRendererSource, &SetWindowRendererSource>;

}  // namespace Platform
