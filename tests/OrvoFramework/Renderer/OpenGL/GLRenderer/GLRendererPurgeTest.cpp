// Every five minutes, at the end of a pass, the OpenGL renderer lets go of the textures and display lists
// that nothing drew since its previous purge, and keeps the others.
#include <gtest/gtest.h>

#include "GLRendererFixture.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo::GLRendererTesting {
namespace {

uint32_t g_now = 1000;
uint32_t Now() { return g_now; }

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class GLRendererPurge : public GLRendererTest {
protected:
    void SetUp() override {
        GLRendererTest::SetUp();
        m_glContext = nullptr;
        m_gl = RCPtr<LGLRenderer>(new LGLRenderer(ConstRCPtr<LFontRenderer>(), nullptr, &Now));
        m_glContext = MakeGLContext({0, 0, kWidth, kHeight});
    }

    // A pass that draws nothing, so that only the purge at its end can change what is kept.
    void EmptyPass() {
        DrawGL([](LRenderer&) {});
    }

    // What the pixel shows after a pass that draws the bitmap at its own size over white.
    uint32_t DrawnBitmapPixel(const ConstRCPtr<LBitmap>& bitmap) {
        DrawGL([&](LRenderer& r) {
            r.FillRect({0, 0, kWidth, kHeight}, ColorF(kWhite), true);
            r.DrawBitmap(bitmap, {4, 4, 8, 8}, 0);
        });
        return GLPixel(8, 8);
    }

    // Whether a pass that draws the kept polyline over white inks the column at x.
    bool DrawnLineInks(const PolylineT<float>& line, int32_t x) {
        DrawGL([&](LRenderer& r) {
            r.FillRect({0, 0, kWidth, kHeight}, ColorF(kWhite), true);
            r.DrawPolyline(line, ColorF(0xFF000000u), {0, 0}, {1, 1}, true);
        });
        return ChannelDistance(GLPixel(x, 20), kWhite) > 64;
    }
};

void Repaint(const ConstRCPtr<LBitmap>& bitmap, uint32_t argb) {
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            ASSERT_EQ(Platform::Graphics::BitmapSetPixel(bitmap->GetGdiplusBitmap(), x, y, argb),
                      Platform::Graphics::Status::Ok);
        }
    }
}

// A horizontal line at y 20.5 from x 2 to the given end.
void SetLine(PolylineT<float>& line, float end) {
    if (line.GetCount() == 0) {
        line.AddPoint({2.0f, 20.5f});
        line.AddPoint({end, 20.5f});
    } else {
        line.SetPoint(1, {end, 20.5f});
    }
    // Changed behind the renderer's back: only a display list built anew shows it.
    line.ClearChanged();
}

TEST_F(GLRendererPurge, LetsGoOfWhatWasNotDrawnSinceThePreviousPurge) {
    const ConstRCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({8, 8}, ColorF(kRed));
    PolylineT<float> line;
    SetLine(line, 40.0f);
    ASSERT_EQ(DrawnBitmapPixel(bitmap), kRed);
    ASSERT_TRUE(DrawnLineInks(line, 30));
    Repaint(bitmap, kBlue);
    SetLine(line, 20.0f);

    // The first purge: both were drawn since the renderer began.
    g_now += LGLRenderer::kPurgeIntervalMs + 1;
    EmptyPass();
    EXPECT_EQ(DrawnBitmapPixel(bitmap), kRed) << "the kept texture, made before the bitmap changed";

    // Not yet five minutes after the first purge: nothing goes.
    g_now += LGLRenderer::kPurgeIntervalMs;
    EmptyPass();
    EXPECT_TRUE(DrawnLineInks(line, 30)) << "the kept display list";

    // The second purge: the texture was drawn since the first one, the display list too.
    g_now += 1;
    EmptyPass();
    EXPECT_EQ(DrawnBitmapPixel(bitmap), kRed);
    // The third purge: only the texture was drawn since the second one.
    g_now += LGLRenderer::kPurgeIntervalMs + 1;
    EmptyPass();
    EXPECT_EQ(DrawnBitmapPixel(bitmap), kRed) << "drawn within the period, kept";
    EXPECT_FALSE(DrawnLineInks(line, 30)) << "not drawn for a period: built again from the points";
    EXPECT_TRUE(DrawnLineInks(line, 10));

    // The fourth purge keeps the texture drawn after the third; the fifth lets it go, not drawn since.
    g_now += LGLRenderer::kPurgeIntervalMs + 1;
    EmptyPass();
    g_now += LGLRenderer::kPurgeIntervalMs + 1;
    EmptyPass();
    EXPECT_EQ(DrawnBitmapPixel(bitmap), kBlue) << "not drawn for a period: made again from the bitmap";
}

}  // namespace
}  // namespace Orvo::GLRendererTesting
