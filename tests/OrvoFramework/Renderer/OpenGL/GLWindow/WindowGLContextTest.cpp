// The rendering context of a window, on SDL's off-screen video driver, which makes real OpenGL windows
// without a display.
#include "Platform/GL/WindowGLContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Platform::GL {
namespace {

class WindowGLContextTest : public ::testing::Test {
protected:
    // The video driver stays for the rest of the program, and so does the OpenGL library it loads (SDL would
    // unload it with the last window): unloaded, the OpenGL driver's own allocations would be reported as
    // leaks of an unknown module.
    static void SetUpTestSuite() {
        if (SDL_GetCurrentVideoDriver() == nullptr) {
            ASSERT_EQ(SDL_VideoInit("offscreen"), 0) << SDL_GetError();
            ASSERT_EQ(SDL_GL_LoadLibrary(nullptr), 0) << SDL_GetError();
        }
    }
    void TearDown() override {
        for (SDL_Window* window : m_windows) {
            SDL_DestroyWindow(window);
        }
    }

    SDL_Window* MakeWindow() {
        SDL_Window* window = SDL_CreateWindow("context", 0, 0, 32, 24, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        EXPECT_NE(window, nullptr) << SDL_GetError();
        m_windows.push_back(window);
        return window;
    }
    void DestroyWindow(SDL_Window* window) {
        std::erase(m_windows, window);
        SDL_DestroyWindow(window);
    }
    static std::unique_ptr<GLContext> MakeContext(SDL_Window* window) {
        GLContextFailure failure = GLContextFailure::None;
        std::unique_ptr<GLContext> context = WindowGLContext::Factory(window, 0, 0, failure);
        EXPECT_EQ(failure, GLContextFailure::None);
        return context;
    }

    std::vector<SDL_Window*> m_windows;
};

// A dialog's context may be let go after its window: it draws nothing more, and goes without touching the
// window.
TEST_F(WindowGLContextTest, ContextOutlivingItsWindowRefusesToDrawAndGoesSafely) {
    SDL_Window* window = MakeWindow();
    std::unique_ptr<GLContext> context = MakeContext(window);
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->MakeCurrent());
    EXPECT_TRUE(context->Present());

    DestroyWindow(window);
    EXPECT_FALSE(context->MakeCurrent());
    EXPECT_FALSE(context->Present());
    context.reset();
}

// The owner's context, current while a dialog's goes, stays current: what is let go next is deleted in it.
TEST_F(WindowGLContextTest, GoingContextLeavesTheCurrentOneCurrent) {
    SDL_Window* owner = MakeWindow();
    std::unique_ptr<GLContext> ownerContext = MakeContext(owner);
    ASSERT_TRUE(ownerContext);
    SDL_Window* dialog = MakeWindow();
    std::unique_ptr<GLContext> dialogContext = MakeContext(dialog);
    ASSERT_TRUE(dialogContext);

    ASSERT_TRUE(ownerContext->MakeCurrent());
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    dialogContext.reset();
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), owner);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), current);
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
}

}  // namespace
}  // namespace Platform::GL
