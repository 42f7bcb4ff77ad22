#pragma once
// GLContext: an OpenGL rendering context together with the surface it draws into, a window's or one in
// memory. The renderer makes it current before it draws and presents each finished frame. A frame's pixels
// stay in the surface after presenting, so that the next paint pass may redraw only part of it.
#include <cstdint>
#include <memory>

namespace Platform::GL {

class GLContext {
public:
    virtual ~GLContext() = default;

    // Makes this context current on the calling thread, drawing into its surface; false when the system
    // refuses.
    virtual bool MakeCurrent() = 0;
    // Shows what has been drawn since the last present; the surface keeps it.
    virtual bool Present() = 0;
    // Sets the surface's size; its pixels are undefined afterwards. False when the surface cannot be made.
    virtual bool Resize(int32_t width, int32_t height) = 0;
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    // Whether the context draws into a back buffer that presenting shows.
    virtual bool IsDoubleBuffered() const = 0;
};

// Why a context could not be made.
enum class GLContextFailure {
    None,
    ChooseFormat,   // no surface format with the requested buffers
    CreateContext,  // the system refused the rendering context
    MakeCurrent,    // the new context could not be made current
    FrameBuffer,    // the context cannot keep a frame between presents
};

// Makes the rendering context of a renderer: for a window (an SDL_Window* made with SDL_WINDOW_OPENGL) or,
// with a null window, an off-screen surface of the size. Null, with the reason in failure, when it cannot.
using GLContextFactory = std::unique_ptr<GLContext> (*)(void* window, int32_t width, int32_t height,
                                                         GLContextFailure& failure);

// The factory the program has installed; null until one is. A program picks the factory of the OpenGL
// library it links (see CMakeLists.txt). Returns the previous one.
GLContextFactory GetGLContextFactory();
GLContextFactory SetGLContextFactory(GLContextFactory factory);

}  // namespace Platform::GL
