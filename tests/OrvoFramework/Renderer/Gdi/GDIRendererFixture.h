#pragma once
// A 2D renderer drawing into a small off-screen context, with a clock the test moves, and what the tests
// read back: pixels of the context's front surface and the box of everything drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "GDISurfacePixels.h"
#include "Renderer/Gdi/GDIRenderer.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo::GDIRendererTesting {

using namespace GDISurfacePixels;

// The box of the pixels that are not fully transparent; width 0 when there are none.
struct Box {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t count = 0;

    bool operator==(const Box& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ")";
}

inline Box InkedBox(const LGDIRendererOffscreenSurface& surface) {
    const Pair<int32_t, int32_t> size = surface.GetSize();
    int32_t left = size.first, top = size.second, right = -1, bottom = -1, count = 0;
    for (int32_t y = 0; y < size.second; ++y) {
        for (int32_t x = 0; x < size.first; ++x) {
            if ((PixelOf(surface, x, y) >> 24) != 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
                ++count;
            }
        }
    }
    return right < 0 ? Box{} : Box{left, top, right - left + 1, bottom - top + 1, count};
}

// A bitmap of its own pixels, each given by pixel(x, y) as straight 0xAARRGGBB.
inline ConstRCPtr<LBitmap> MakeBitmap(int32_t width, int32_t height,
                                      const std::function<uint32_t(int32_t, int32_t)>& pixel) {
    ConstRCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({width, height}, ColorF(0u));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            EXPECT_EQ(PG::BitmapSetPixel(bitmap->GetGdiplusBitmap(), x, y, pixel(x, y)), PG::Status::Ok);
        }
    }
    return bitmap;
}

// The application clock as the renderer reads it; tests move it.
inline uint32_t g_now = 1000;
inline uint32_t TestClock() { return g_now; }

class GDIRendererTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 40;
    static constexpr int32_t kHeight = 30;

    void SetUp() override {
        g_now = 1000;
        m_renderer = RCPtr<LGDIRenderer>(new LGDIRenderer(&TestClock));
        m_context = MakeContext({0, 0, kWidth, kHeight}, true);
    }

    RCPtr<LGDIRenderContextInfo> MakeContext(const RectL& viewport, bool offScreen) {
        ConstRCPtr<LRenderContextInfo> made;
        EXPECT_EQ(m_renderer->InitRenderContextInfo(viewport, nullptr, offScreen, made), S_OK);
        return RCPtr<LGDIRenderContextInfo>(made);
    }

    // A pass over the whole context, which starts on clear surfaces.
    void Start() {
        m_context->updateRegion.Clear();
        m_context->updateRegion.AddRect({0, 0, kWidth, kHeight});
        EXPECT_EQ(m_renderer->RenderStart(m_context), S_OK);
    }
    void Finish() { EXPECT_EQ(m_renderer->RenderFinish(m_context), S_OK); }

    const LGDIRendererOffscreenSurface& Front() const { return *m_context->GetFrontSurface(); }
    uint32_t Pixel(int32_t x, int32_t y) const { return PixelOf(Front(), x, y); }
    Box Inked() const { return InkedBox(Front()); }

    RCPtr<LGDIRenderer> m_renderer;
    RCPtr<LGDIRenderContextInfo> m_context;
};

}  // namespace Orvo::GDIRendererTesting
