#pragma once
// WindowGLContext: an SDL2 OpenGL context for a window made with SDL_WINDOW_OPENGL. Frames are drawn into a
// kept frame buffer and copied to the window's back buffer just before the swap, so each frame starts from
// the last one whatever the swap does to the back buffer. Programs that use it link libGL. The window is
// known by its id, so that a context whose window has gone fails to draw instead of touching freed memory.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/KeptFrameBuffer.h"

namespace Platform::GL {

class WindowGLContext : public GLContext {
public:
    // The GLContextFactory for windows: window is the SDL_Window*; a width or height that is not positive
    // takes the window's drawable size. The new context is current.
    static std::unique_ptr<GLContext> Factory(void* window, int32_t width, int32_t height,
                                              GLContextFailure& failure);
    ~WindowGLContext() override;

    bool MakeCurrent() override;
    bool Present() override;
    bool Resize(int32_t width, int32_t height) override;
    int32_t GetWidth() const override { return m_width; }
    int32_t GetHeight() const override { return m_height; }
    bool IsDoubleBuffered() const override { return m_doubleBuffered; }

private:
    WindowGLContext(SDL_Window* window, SDL_GLContext context);

    // The window, while it exists: a context may outlive the window it was made for.
    SDL_Window* Window() const;

    Uint32 m_windowId;
    SDL_GLContext m_context;
    KeptFrameBuffer m_frame;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_doubleBuffered = false;
};

}  // namespace Platform::GL
