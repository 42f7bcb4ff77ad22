#pragma once
// The widths of the frame that the window manager draws around a window (title bar and borders), which the
// window's own size does not include. The window manager tells them a moment after it maps the window, and not
// at all when it draws no frame.
#include <SDL.h>

#include "Platform/Window/ScopedService.h"

namespace Platform {

struct FrameExtents {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

class IWindowFrameSource {
public:
    virtual ~IWindowFrameSource() = default;
    // The window's frame as the window manager has told it; false while it has told none.
    virtual bool GetFrameExtents(SDL_Window* window, FrameExtents& extents) = 0;
};

// The current frame source: the installed one, else SDL's.
IWindowFrameSource& GetWindowFrameSource();
// Installs a frame source (null puts SDL's back); returns the one installed before.
IWindowFrameSource* SetWindowFrameSource(IWindowFrameSource* source);
using ScopedWindowFrameSource = ScopedService<IWindowFrameSource, &SetWindowFrameSource>;

}  // namespace Platform
