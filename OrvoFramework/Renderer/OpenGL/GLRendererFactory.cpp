/*
 * Stores the installed maker in one file-level pointer, read and swapped with no locking.
 */
#include "Renderer/OpenGL/GLRendererFactory.h"

namespace Orvo {

namespace {
GLRendererMaker g_maker = nullptr;
}  // namespace

GLRendererMaker GetGLRendererMaker() { return g_maker; }

GLRendererMaker SetGLRendererMaker(GLRendererMaker maker) {
    const GLRendererMaker previous = g_maker;
    g_maker = maker;
    return previous;
}

}  // namespace Orvo
