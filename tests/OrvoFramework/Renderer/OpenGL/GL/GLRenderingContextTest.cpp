/*
 * Tests GLRenderingContext::Create, which asks the installed Platform::GL context factory for a
 * context. With the off-screen factory, the context it makes is current and single-buffered, and
 * it is flagged swapCopy. When no factory is installed, or the factory reports a failure, Create
 * shows one OK message box with an exclamation icon. The box holds text for that failure followed
 * by driver advice, and then Create throws a runtime error naming the LGLRenderer constructor and
 * a line. InstalledFactory swaps the global factory for a scope and puts the previous one back
 * when it is destroyed.
 */
#include "Renderer/OpenGL/GLRenderingContext.h"

#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <string>

#include "Platform/GL/OffscreenGLContext.h"
#include "support/ScriptedMessageBoxService.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using Platform::GL::GLContextFactory;
using Platform::GL::GLContextFailure;

// Installs a context factory for the test's length.
class InstalledFactory {
public:
    // SetGLContextFactory returns the factory it replaced, and that one is kept so the destructor
    // can restore it.
    explicit InstalledFactory(GLContextFactory factory) : m_previous(Platform::GL::SetGLContextFactory(factory)) {}
    ~InstalledFactory() { Platform::GL::SetGLContextFactory(m_previous); }

private:
    GLContextFactory m_previous;
};

// Read by FailingFactory; each parameterised case sets it before installing that factory.
GLContextFailure g_failure = GLContextFailure::None;

// Always returns null and reports g_failure through the out parameter, so every case goes down
// Create's failure path.
std::unique_ptr<Platform::GL::GLContext> FailingFactory(void*, int32_t, int32_t, GLContextFailure& failure) {
    failure = g_failure;
    return nullptr;
}

TEST(GLRenderingContext, MadeContextIsCurrentAndKeepsItsFrames) {
    const InstalledFactory offscreen(&Platform::GL::OffscreenGLContext::Factory);
    const GLRenderingContext made = GLRenderingContext::Create(nullptr);
    ASSERT_TRUE(made.context);
    EXPECT_NE(OSMesaGetCurrentContext(), nullptr);
    EXPECT_FALSE(made.doubleBuffered);
    EXPECT_TRUE(made.swapCopy);
}

struct FailureCase {
    const char* name;
    bool factoryInstalled;
    GLContextFailure failure;
    const char16_t* text;
    int line;
};

class GLRenderingContextFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GLRenderingContextFailure, ShowsWhyAndRaisesFromTheRendererConstructor) {
    const FailureCase& failure = GetParam();
    g_failure = failure.failure;
    // nullptr installs no factory at all, which is the NoFactory case, and it expects the same
    // text as ChooseFormat.
    const InstalledFactory factory(failure.factoryInstalled ? &FailingFactory : nullptr);
    Platform::Testing::ScriptedMessageBoxService boxes;
    // Sends message boxes to the scripted service for this scope, so they are recorded for the
    // checks below and not displayed.
    const Platform::ScopedMessageBoxService scoped(boxes);
    EXPECT_EQ(OrvoTest::ThrownMessage([] { GLRenderingContext::Create(nullptr); }),
              "Runtime Error : Orvo::LGLRenderer::LGLRenderer : GLRenderer : Line " + std::to_string(failure.line));
    ASSERT_EQ(boxes.shown().size(), 1u);
    const auto& shown = boxes.shown().front();
    EXPECT_EQ(shown.owner, nullptr);
    EXPECT_EQ(shown.caption, u"OpenGL Error");
    EXPECT_EQ(shown.text, std::u16string(failure.text) +
                              u"Updating your video card driver, with the latest driver from the manufacturer of your "
                              u"video card, may solve this issue.");
    EXPECT_EQ(shown.type, Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
}

// Each case gives the test-name suffix, whether the failing factory is installed, the failure it
// reports, the expected text before the advice, and the line expected in the thrown message;
// NotCurrent and NoKeptFrame share a text but differ in line.
INSTANTIATE_TEST_SUITE_P(
    Table, GLRenderingContextFailure,
    ::testing::Values(FailureCase{"NoFactory", false, GLContextFailure::None, u"ChoosePixelFormat failed.", 146},
                      FailureCase{"NoFormat", true, GLContextFailure::ChooseFormat, u"ChoosePixelFormat failed.", 146},
                      FailureCase{"NoContext", true, GLContextFailure::CreateContext, u"wglCreateContext failed.", 173},
                      FailureCase{"NotCurrent", true, GLContextFailure::MakeCurrent, u"SetPixelFormat failed.", 163},
                      FailureCase{"NoKeptFrame", true, GLContextFailure::FrameBuffer, u"SetPixelFormat failed.", 249}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Orvo
