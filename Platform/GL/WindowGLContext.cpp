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

WindowGLContext::WindowGLContext(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {}

std::unique_ptr<GLContext> WindowGLContext::Factory(void* window, int32_t width, int32_t height,
                                                    GLContextFailure& failure) {
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window);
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
    std::unique_ptr<WindowGLContext> context(new WindowGLContext(sdlWindow, sdlContext));
    if (SDL_GL_MakeCurrent(sdlWindow, sdlContext) != 0) {
        failure = GLContextFailure::MakeCurrent;
        return nullptr;
    }
    int doubleBuffered = 0;
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered);
    context->m_doubleBuffered = doubleBuffered != 0;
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
    // The frame buffer belongs to this context and can only be deleted while it is current.
    if (SDL_GL_MakeCurrent(m_window, m_context) == 0) {
        m_frame.Release();
    }
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
}

bool WindowGLContext::MakeCurrent() {
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0) {
        return false;
    }
    m_frame.Bind();
    return true;
}

bool WindowGLContext::Present() {
    m_frame.CopyToDefault();
    if (m_doubleBuffered) {
        SDL_GL_SwapWindow(m_window);
    } else {
        glFlush();
    }
    return true;
}

bool WindowGLContext::Resize(int32_t width, int32_t height) {
    if (!m_frame.Create(width, height)) {
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

}  // namespace Platform::GL
