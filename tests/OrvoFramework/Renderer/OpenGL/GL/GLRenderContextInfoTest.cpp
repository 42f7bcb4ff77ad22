/*
 * Tests LGLRenderContextInfo, the render target that shares ownership of a
 * Platform::GL::GLContext. The tests cover its largest surface size, presenting through
 * SwapBuffers, making the context current, keeping the frame across a present, and letting go of
 * the context. CountingContext forwards every call to the fixture's OSMesa surface and counts
 * Present calls, so a test can see whether SwapBuffers reached the context. A target built with no
 * context fails SwapBuffers and MakeCurrent. With no GL context current, it reports a zero largest
 * size.
 */
#include "Renderer/OpenGL/GLRenderContextInfo.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "support/OffscreenGLFixture.h"

namespace Orvo {
namespace {

// A rendering context that counts its presents, over the test's OSMesa surface.
class CountingContext : public Platform::GL::GLContext {
public:
    // Holds a reference only, so the fixture's context must outlive this wrapper.
    explicit CountingContext(Platform::GL::GLContext& surface) : m_surface(surface) {}
    bool MakeCurrent() override { return m_surface.MakeCurrent(); }
    bool Present() override {
        ++presents;
        return m_surface.Present();
    }
    bool Resize(int32_t width, int32_t height) override { return m_surface.Resize(width, height); }
    int32_t GetWidth() const override { return m_surface.GetWidth(); }
    int32_t GetHeight() const override { return m_surface.GetHeight(); }
    // Reports single buffering whatever the wrapped surface is.
    bool IsDoubleBuffered() const override { return false; }

    int presents = 0;

private:
    Platform::GL::GLContext& m_surface;
};

class GLRenderContextInfoTest : public OrvoTest::OffscreenGLFixture {
protected:
    // Each call replaces m_counting with a fresh counter, so presents starts again at zero for
    // every target made.
    RCPtr<LGLRenderContextInfo> MakeTarget(bool offScreen) {
        m_counting = std::make_shared<CountingContext>(*m_context);
        return RCPtr<LGLRenderContextInfo>(
            new LGLRenderContextInfo({0, 0, kWidth, kHeight}, nullptr, offScreen, m_counting));
    }

    std::shared_ptr<CountingContext> m_counting;
};

TEST_F(GLRenderContextInfoTest, LargestSurfaceIsTheContextsViewportLimit) {
    GLint limit[2] = {0, 0};
    // GL_MAX_VIEWPORT_DIMS writes the width limit and then the height limit.
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limit);
    ASSERT_GT(limit[0], 0);
    const RCPtr<LGLRenderContextInfo> target = MakeTarget(false);
    EXPECT_EQ(target->GetMaxSurfaceSize().first, limit[0]);
    EXPECT_EQ(target->GetMaxSurfaceSize().second, limit[1]);
}

TEST_F(GLRenderContextInfoTest, OnlyWindowTargetsPresent) {
    const RCPtr<LGLRenderContextInfo> window = MakeTarget(false);
    EXPECT_EQ(window->SwapBuffers(), S_OK);
    EXPECT_EQ(m_counting->presents, 1);
    const RCPtr<LGLRenderContextInfo> surface = MakeTarget(true);
    EXPECT_EQ(surface->SwapBuffers(), S_OK);
    // Zero because the second MakeTarget made a new counter, and the off-screen target returns
    // S_OK without presenting.
    EXPECT_EQ(m_counting->presents, 0);
    const RCPtr<LGLRenderContextInfo> orphan(new LGLRenderContextInfo({0, 0, 8, 8}, nullptr, false, nullptr));
    EXPECT_EQ(orphan->SwapBuffers(), E_FAIL);
}

TEST_F(GLRenderContextInfoTest, RenderPassMakesTheContextCurrent) {
    const RCPtr<LGLRenderContextInfo> window = MakeTarget(false);
    // Releases the current OSMesa context so that the following MakeCurrent has a visible effect.
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    ASSERT_EQ(OSMesaGetCurrentContext(), nullptr);
    EXPECT_TRUE(window->MakeCurrent());
    EXPECT_NE(OSMesaGetCurrentContext(), nullptr);
    const RCPtr<LGLRenderContextInfo> orphan(new LGLRenderContextInfo({0, 0, 8, 8}, nullptr, false, nullptr));
    EXPECT_FALSE(orphan->MakeCurrent());
}

TEST_F(GLRenderContextInfoTest, FrameSurvivesAPresentForAPartialRedraw) {
    const RCPtr<LGLRenderContextInfo> window = MakeTarget(false);
    FillRect(0, 0, kWidth, kHeight, 0xFF0000FFu);
    ASSERT_EQ(window->SwapBuffers(), S_OK);
    FillRect(0, 0, 8, 8, 0xFFFF0000u);
    ASSERT_EQ(window->SwapBuffers(), S_OK);
    // The corner from the second pass sits over the first pass's full blue fill, so Present did
    // not discard the frame.
    EXPECT_EQ(Pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(Pixel(30, 30), 0xFF0000FFu);
}

TEST_F(GLRenderContextInfoTest, TargetReleasesItsHoldOnTheContext) {
    RCPtr<LGLRenderContextInfo> target = MakeTarget(false);
    const std::weak_ptr<CountingContext> held = m_counting;
    // Drops the test's own reference so that only the target keeps the counter alive; clearing the
    // target then expires the weak pointer.
    m_counting.reset();
    EXPECT_FALSE(held.expired());
    target = nullptr;
    EXPECT_TRUE(held.expired());
}

// A plain TEST without the fixture, so no OSMesa context is current, and the largest size comes
// back as 0 by 0.
TEST(GLRenderContextInfoWithoutContext, LargestSurfaceIsZero) {
    ASSERT_EQ(OSMesaGetCurrentContext(), nullptr);
    const RCPtr<LGLRenderContextInfo> target(new LGLRenderContextInfo({0, 0, 8, 8}, nullptr, true, nullptr));
    EXPECT_EQ(target->GetMaxSurfaceSize().first, 0);
    EXPECT_EQ(target->GetMaxSurfaceSize().second, 0);
}

}  // namespace
}  // namespace Orvo
