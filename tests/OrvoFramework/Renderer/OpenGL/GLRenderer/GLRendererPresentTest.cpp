// Presenting a window's frame: through the rendering context, which keeps the frame for the next pass.
#include <gtest/gtest.h>

#include <memory>

#include "GLRendererFixture.h"

namespace Orvo::GLRendererTesting {
namespace {

// An off-screen surface that says it is double-buffered, as a window's is, and counts its presents.
class DoubleBufferedSurface : public Platform::GL::GLContext {
public:
    // Static, so the count spans every surface Factory makes; each test resets it before building
    // its renderer.
    static inline int presents = 0;
    // The surface Factory made most recently; whoever took the returned pointer owns it.
    static inline DoubleBufferedSurface* last = nullptr;

    static std::unique_ptr<Platform::GL::GLContext> Factory(void*, int32_t width, int32_t height,
                                                            Platform::GL::GLContextFailure& failure) {
        auto made = std::make_unique<DoubleBufferedSurface>();
        made->inner = Platform::GL::OffscreenGLContext::Create(width, height);
        // A surface that cannot be created or made current reports CreateContext and returns null.
        if (!made->inner || !made->inner->MakeCurrent()) {
            failure = Platform::GL::GLContextFailure::CreateContext;
            return nullptr;
        }
        failure = Platform::GL::GLContextFailure::None;
        last = made.get();
        return made;
    }

    bool MakeCurrent() override { return inner->MakeCurrent(); }
    bool Present() override {
        ++presents;
        return inner->Present();
    }
    bool Resize(int32_t width, int32_t height) override { return inner->Resize(width, height); }
    int32_t GetWidth() const override { return inner->GetWidth(); }
    int32_t GetHeight() const override { return inner->GetHeight(); }
    // Claims double buffering, so the renderer sees a window-like context while the pixels still
    // live in an off-screen surface.
    bool IsDoubleBuffered() const override { return true; }

    std::unique_ptr<Platform::GL::OffscreenGLContext> inner;
};

TEST_F(GLRendererTest, PresentedFrameSurvivesIntoThePartialRedrawOfTheNext) {
    // TearDown restores the factory saved in SetUp, so this swap lasts only for the test.
    Platform::GL::SetGLContextFactory(&DoubleBufferedSurface::Factory);
    DoubleBufferedSurface::presents = 0;
    // Rebuilds the renderer so its context comes from the factory just installed.
    UseRenderer(ConstRCPtr<LFontRenderer>());
    DrawGL([](LRenderer& r) { r.FillRect({0, 0, kWidth, kHeight}, ColorF(0xFF0000FFu), true); });
    EXPECT_EQ(DoubleBufferedSurface::presents, 1);
    // The next pass repaints only a corner.
    DrawGL([](LRenderer& r) { r.FillRect({0, 0, 8, 8}, ColorF(0xFFFF0000u), true); });
    EXPECT_EQ(DoubleBufferedSurface::presents, 2);
    // The inner surface holds the frame; it is made current and presented before GetPixel, as the
    // fixture does when it reads pixels.
    Platform::GL::OffscreenGLContext& frame = *DoubleBufferedSurface::last->inner;
    frame.MakeCurrent();
    frame.Present();
    EXPECT_EQ(frame.GetPixel(2, 2), 0xFFFF0000u);
    // (30, 20) lies outside the 8 by 8 corner and keeps the first pass's blue, so the frame
    // survived the present.
    EXPECT_EQ(frame.GetPixel(30, 20), 0xFF0000FFu);
}

TEST_F(GLRendererTest, OffScreenTargetsAreNotPresented) {
    Platform::GL::SetGLContextFactory(&DoubleBufferedSurface::Factory);
    DoubleBufferedSurface::presents = 0;
    UseRenderer(ConstRCPtr<LFontRenderer>());
    // Replaces the fixture's window target with an off-screen one over the same viewport.
    m_glContext = MakeGLContext({0, 0, kWidth, kHeight}, true);
    DrawGL([](LRenderer& r) { r.FillRect({0, 0, 8, 8}, ColorF(0xFFFF0000u), true); });
    // Unlike a window target, the off-screen target ends its pass with no Present.
    EXPECT_EQ(DoubleBufferedSurface::presents, 0);
}

}  // namespace
}  // namespace Orvo::GLRendererTesting
