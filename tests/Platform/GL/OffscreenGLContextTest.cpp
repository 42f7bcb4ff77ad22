/*
 * Tests OffscreenGLContext through the shared fixture. The tests cover drawing coordinates
 * measured from the top left, that Present keeps the drawn frame, and resizing. They also check
 * that destroying a context clears the current OSMesa context, and that the installed factory
 * hands back a current, single-buffered context.
 */
#include "Platform/GL/OffscreenGLContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/OffscreenGLFixture.h"

namespace Platform::GL {
namespace {

using OffscreenContext = OrvoTest::OffscreenGLFixture;

TEST_F(OffscreenContext, DrawsInWindowCoordinatesFromTheTopLeft) {
    FillRect(2, 3, 10, 5, 0xFFFF0000u);
    EXPECT_EQ(Pixel(2, 3), 0xFFFF0000u);
    EXPECT_EQ(Pixel(9, 4), 0xFFFF0000u);
    // FillRect takes exclusive end coordinates, so columns 2 to 9 and rows 3 to 4 are filled.
    EXPECT_EQ(Pixel(10, 4), 0xFF000000u);
    EXPECT_EQ(Pixel(2, 5), 0xFF000000u);
    // A pixel outside the surface reads as 0, unlike the opaque value of a pixel that was never
    // drawn.
    EXPECT_EQ(Pixel(kWidth, 0), 0u);
}

TEST_F(OffscreenContext, PresentKeepsTheFrame) {
    FillRect(0, 0, kWidth, kHeight, 0xFF0000FFu);
    ASSERT_TRUE(m_context->Present());
    FillRect(0, 0, 4, 4, 0xFF00FF00u);
    ASSERT_TRUE(m_context->Present());
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(Pixel(20, 20), 0xFF0000FFu);
}

TEST_F(OffscreenContext, ResizedSurfaceIsDrawnAtItsNewSize) {
    ASSERT_TRUE(m_context->Resize(100, 10));
    EXPECT_EQ(m_context->GetWidth(), 100);
    // The fixture's coordinate mapping must be set to the new size before drawing.
    UsePixelCoordinates(100, 10);
    FillRect(90, 0, 100, 10, 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(99, 9), 0xFFFFFFFFu);
}

TEST(OffscreenContextLifetime, ReleasesTheCurrentContextWithItself) {
    std::unique_ptr<OffscreenGLContext> context = OffscreenGLContext::Create(8, 8);
    ASSERT_TRUE(context);
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_NE(OSMesaGetCurrentContext(), nullptr);
    context.reset();
    EXPECT_EQ(OSMesaGetCurrentContext(), nullptr);
}

TEST(OffscreenContextFactory, InstalledFactoryMakesACurrentContext) {
    // The previous factory is restored before any assertion can end the test, so later tests see
    // it unchanged.
    const GLContextFactory previous = SetGLContextFactory(&OffscreenGLContext::Factory);
    // failure starts as something other than None, so the check below shows that the factory wrote
    // it.
    GLContextFailure failure = GLContextFailure::CreateContext;
    std::unique_ptr<GLContext> context = GetGLContextFactory()(nullptr, 16, 8, failure);
    SetGLContextFactory(previous);
    ASSERT_TRUE(context);
    EXPECT_EQ(failure, GLContextFailure::None);
    EXPECT_EQ(context->GetWidth(), 16);
    EXPECT_FALSE(context->IsDoubleBuffered());
    EXPECT_NE(OSMesaGetCurrentContext(), nullptr);
}

}  // namespace
}  // namespace Platform::GL
