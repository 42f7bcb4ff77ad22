// Compiled into every program that links OrvoGLWindow, not into a library: from start-up, LRenderer::Create
// makes the OpenGL renderer, whose rendering contexts are the SDL2 OpenGL contexts of the program's windows.
// Programs without it carry no OpenGL library and get no OpenGL renderer.
#include "Platform/GL/WindowGLContext.h"
#include "Renderer/OpenGL/GLRenderer.h"
#include "Renderer/OpenGL/GLRendererFactory.h"

namespace {

// Both slots are constant-initialised, so they are there to be filled whatever the order of start-up.
const bool g_windowGLInstalled = [] {
    Orvo::SetGLRendererMaker(&Orvo::LGLRenderer::Make);
    Platform::GL::SetGLContextFactory(&Platform::GL::WindowGLContext::Factory);
    return true;
}();

}  // namespace
