#pragma once
// The rendering context an OpenGL renderer draws with, made once for the renderer's window when the
// renderer is constructed, with the two facts about its surface that decide how frames are presented.
#include <memory>

#include "Platform/GL/GLContext.h"
#include "Renderer/RenderContextInfo.h"

namespace Orvo {

struct GLRenderingContext {
    std::shared_ptr<Platform::GL::GLContext> context;
    // The surface has a back buffer that presenting shows.
    bool doubleBuffered = true;
    // Presenting keeps the frame, so the next frame may redraw only part of it.
    bool swapCopy = true;

    // Makes the context for the window (null: an off-screen surface) through the installed context factory;
    // the new context is current. When it cannot be made, a message box without owner says why and advises
    // a driver update, and a Runtime Error is raised from the renderer's constructor.
    static GLRenderingContext Create(WindowHandle window);
};

}  // namespace Orvo
