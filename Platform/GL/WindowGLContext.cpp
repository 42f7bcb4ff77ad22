/*
 * Creates and drives an SDL OpenGL context for one window. The factory requests the surface
 * format, creates the context, makes it current, reads back whether double buffering was granted
 * and sizes the kept frame buffer. MakeCurrent binds that frame buffer for drawing, and Present
 * copies it to the default buffer before a swap or flush. Each operation first looks the window up
 * by its id.
 */
#include "Platform/GL/WindowGLContext.h"

namespace Platform::GL {

namespace {

// Colour only, double-buffered, with the fixed-function pipeline the renderer draws with.
void RequestSurfaceFormat() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // The windows one renderer draws share its textures and display lists with the context current then.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
}

}  // namespace

WindowGLContext::WindowGLContext(SDL_Window* window, SDL_GLContext context)
    : m_windowId(SDL_GetWindowID(window)), m_context(context) {}

SDL_Window* WindowGLContext::Window() const { return SDL_GetWindowFromID(m_windowId); }

std::unique_ptr<GLContext> WindowGLContext::Factory(void* window, int32_t width, int32_t height,
                                                    GLContextFailure& failure) {
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window);
    // A null window, or one made without SDL_WINDOW_OPENGL, is refused before any attribute is set
    // and reported as a format failure.
    if (sdlWindow == nullptr || (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL) == 0) {
        failure = GLContextFailure::ChooseFormat;
        return nullptr;
    }
    RequestSurfaceFormat();
    SDL_GLContext sdlContext = SDL_GL_CreateContext(sdlWindow);
    if (sdlContext == nullptr) {
        failure = GLContextFailure::CreateContext;
        return nullptr;
    }
    // Wrapped before being made current, so that any later failure deletes the SDL context through
    // the destructor.
    std::unique_ptr<WindowGLContext> context(new WindowGLContext(sdlWindow, sdlContext));
    if (SDL_GL_MakeCurrent(sdlWindow, sdlContext) != 0) {
        failure = GLContextFailure::MakeCurrent;
        return nullptr;
    }
    int doubleBuffered = 0;
    // Present chooses between a swap and a flush on this value read back from the context, not on
    // what RequestSurfaceFormat asked for.
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered);
    context->m_doubleBuffered = doubleBuffered != 0;
    // If either extent is not positive, both are replaced: (0, 600) becomes the whole drawable
    // size, not 600 rows of it.
    if (width <= 0 || height <= 0) {
        SDL_GL_GetDrawableSize(sdlWindow, &width, &height);
    }
    if (!KeptFrameBuffer::IsSupported() || !context->Resize(width, height)) {
        failure = GLContextFailure::FrameBuffer;
        return nullptr;
    }
    failure = GLContextFailure::None;
    return context;
}

WindowGLContext::~WindowGLContext() {
    // Another context current now stays current afterwards.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    // The frame buffer belongs to this context and can only be deleted while it is current; without its
    // window, the context takes it along when it goes.
    SDL_Window* window = Window();
    if (window != nullptr && SDL_GL_MakeCurrent(window, m_context) == 0) {
        m_frame.Release();
    } else {
        m_frame.Abandon();
    }
    SDL_GL_DeleteContext(m_context);
    // Nothing is restored when no context was current or when the deleted one was, so no context
    // is current afterwards in those cases.
    if (previous != nullptr && previous != m_context) {
        SDL_GL_MakeCurrent(previousWindow, previous);
    }
}

bool WindowGLContext::MakeCurrent() {
    SDL_Window* window = Window();
    if (window == nullptr || SDL_GL_MakeCurrent(window, m_context) != 0) {
        return false;
    }
    m_frame.Bind();
    return true;
}

bool WindowGLContext::Present() {
    SDL_Window* window = Window();
    if (window == nullptr) {
        return false;
    }
    m_frame.CopyToDefault();
    if (m_doubleBuffered) {
        SDL_GL_SwapWindow(window);
    } else {
        // A single-buffered window has no back buffer to swap, so the copied frame is only
        // flushed.
        glFlush();
    }
    return true;
}

bool WindowGLContext::Resize(int32_t width, int32_t height) {
    // Width and height keep their old values when the frame buffer cannot be made at the new size.
    if (!m_frame.Create(width, height)) {
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

}  // namespace Platform::GL
