#pragma once
// The OpenGL renderer drawing into an OSMesa surface and the 2D renderer drawing into an off-screen context
// of the same size, so that a test can draw one scene with both and compare the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "OrvoFramework/Renderer/Gdi/GDISurfacePixels.h"
#include "Platform/GL/OffscreenGLContext.h"
#include "Renderer/Gdi/GDIRenderer.h"
#include "Renderer/OpenGL/GLRenderer.h"

namespace Orvo::GLRendererTesting {

using Scene = std::function<void(LRenderer&)>;

// The box of the pixels that differ from the background, and how many do.
struct Ink {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
    int32_t count = 0;
};

inline int32_t ChannelDistance(uint32_t a, uint32_t b) {
    int32_t largest = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int32_t>((a >> shift) & 0xFF) -
                                             static_cast<int32_t>((b >> shift) & 0xFF)));
    }
    return largest;
}

class GLRendererTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 48;
    static constexpr int32_t kHeight = 32;

    void SetUp() override {
        m_previousFactory = Platform::GL::SetGLContextFactory(&Platform::GL::OffscreenGLContext::Factory);
        UseRenderer(ConstRCPtr<LFontRenderer>());
    }
    // A new OpenGL renderer with the font renderer (none: it draws no text) and a context over the surface.
    void UseRenderer(const ConstRCPtr<LFontRenderer>& fonts) {
        m_glContext = nullptr;
        m_gl = RCPtr<LGLRenderer>(new LGLRenderer(fonts, nullptr));
        m_glContext = MakeGLContext({0, 0, kWidth, kHeight});
    }
    void TearDown() override {
        m_glContext = nullptr;
        m_gl = nullptr;
        Platform::GL::SetGLContextFactory(m_previousFactory);
    }

    RCPtr<LGLRenderContextInfo> MakeGLContext(const RectL& viewport, bool offScreen = false) {
        ConstRCPtr<LRenderContextInfo> made;
        EXPECT_EQ(m_gl->InitRenderContextInfo(viewport, nullptr, offScreen, made), S_OK);
        return RCPtr<LGLRenderContextInfo>(made);
    }

    // One pass of the OpenGL renderer over its context.
    void DrawGL(const Scene& scene) {
        m_gl->RenderStart(m_glContext);
        scene(*m_gl);
        m_gl->RenderFinish(m_glContext);
    }

    // The same scene through a 2D renderer into a context of the same size.
    void DrawGDI(const Scene& scene) {
        m_gdi = RCPtr<LGDIRenderer>(new LGDIRenderer());
        ConstRCPtr<LRenderContextInfo> made;
        ASSERT_EQ(m_gdi->InitRenderContextInfo({0, 0, kWidth, kHeight}, nullptr, true, made), S_OK);
        m_gdiContext = RCPtr<LGDIRenderContextInfo>(made);
        m_gdiContext->updateRegion.AddRect({0, 0, kWidth, kHeight});
        m_gdi->RenderStart(m_gdiContext);
        scene(*m_gdi);
        m_gdi->RenderFinish(m_gdiContext);
    }

    Platform::GL::OffscreenGLContext& Surface() const {
        return dynamic_cast<Platform::GL::OffscreenGLContext&>(*m_gl->GetRenderingContext());
    }
    // The OpenGL surface's pixel as 0xAARRGGBB.
    uint32_t GLPixel(int32_t x, int32_t y) const {
        Surface().MakeCurrent();
        Surface().Present();
        return Surface().GetPixel(x, y);
    }
    uint32_t GDIPixel(int32_t x, int32_t y) const {
        return GDISurfacePixels::PixelOf(*m_gdiContext->GetFrontSurface(), x, y);
    }

    // How many pixels of the two drawings differ by more than the tolerance in a colour channel.
    int32_t CountDifferences(int32_t tolerance) const {
        Surface().MakeCurrent();
        Surface().Present();
        int32_t differences = 0;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                differences += ChannelDistance(Surface().GetPixel(x, y), GDIPixel(x, y)) > tolerance ? 1 : 0;
            }
        }
        return differences;
    }

    template <class Read>
    static Ink InkOf(Read read, uint32_t background) {
        Ink ink{kWidth, kHeight, -1, -1, 0};
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                if (ChannelDistance(read(x, y), background) > 64) {
                    ink.left = std::min(ink.left, x);
                    ink.top = std::min(ink.top, y);
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::max(ink.bottom, y);
                    ++ink.count;
                }
            }
        }
        return ink;
    }
    Ink GLInk(uint32_t background) const {
        Surface().MakeCurrent();
        Surface().Present();
        return InkOf([this](int32_t x, int32_t y) { return Surface().GetPixel(x, y); }, background);
    }
    Ink GDIInk(uint32_t background) const {
        return InkOf([this](int32_t x, int32_t y) { return GDIPixel(x, y); }, background);
    }

    Platform::GL::GLContextFactory m_previousFactory = nullptr;
    RCPtr<LGLRenderer> m_gl;
    RCPtr<LGLRenderContextInfo> m_glContext;
    RCPtr<LGDIRenderer> m_gdi;
    RCPtr<LGDIRenderContextInfo> m_gdiContext;
};

}  // namespace Orvo::GLRendererTesting
