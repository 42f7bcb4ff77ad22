// A program that links the OpenGL window pieces draws with OpenGL without installing anything itself.
#include <gtest/gtest.h>

#include "Platform/GL/WindowGLContext.h"
#include "Renderer/OpenGL/GLRenderer.h"
#include "Renderer/OpenGL/GLRendererFactory.h"

namespace Orvo {
namespace {

TEST(WindowGLInstallation, LinkingTheWindowPiecesInstallsTheRendererAndTheWindowContexts) {
    EXPECT_EQ(GetGLRendererMaker(), &LGLRenderer::Make);
    EXPECT_EQ(Platform::GL::GetGLContextFactory(), &Platform::GL::WindowGLContext::Factory);
}

}  // namespace
}  // namespace Orvo
