// The OpenGL renderer draws what the 2D renderer draws: the same scenes through both, pixel by pixel.
#include <gtest/gtest.h>

#include "GLRendererFixture.h"
#include "Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "Renderer/OpenGL/GLGlyphRenderer.h"
#include "Utilities/Graphics/Bitmap.h"
#include "support/FakeFrameworkApp.h"

namespace Orvo::GLRendererTesting {
namespace {

const ColorF kWhite(0xFFFFFFFFu);

ConstRCPtr<LBitmap> HalvesBitmap() {
    // Left half red, right half blue.
    ConstRCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({8, 8}, ColorF(0xFFFF0000u));
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 4; x < 8; ++x) {
            EXPECT_EQ(Platform::Graphics::BitmapSetPixel(bitmap->GetGdiplusBitmap(), x, y, 0xFF0000FFu),
                      Platform::Graphics::Status::Ok);
        }
    }
    return bitmap;
}

struct SceneCase {
    const char* name;
    Scene scene;
    // Pixels allowed to differ by more than the tolerance: edges that the two rasterizers or filters treat
    // apart.
    int32_t allowedDifferences;
};

std::ostream& operator<<(std::ostream& out, const SceneCase& scene) { return out << scene.name; }

class SameScene : public GLRendererTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SameScene, DrawsWhatThe2DRendererDraws) {
    DrawGL(GetParam().scene);
    DrawGDI(GetParam().scene);
    EXPECT_LE(CountDifferences(24), GetParam().allowedDifferences);
    // A scene that drew nothing would pass too; each one inks the middle.
    EXPECT_NE(GLPixel(20, 14), 0u);
}

const SceneCase kScenes[] = {
    {"Fills",
     [](LRenderer& r) {
         r.FillRect({0, 0, 48, 32}, kWhite, true);
         r.FillRect({4, 4, 20, 12}, ColorF(0xFFFF0000u), true);
         r.FillRect({14, 8, 20, 16}, ColorF(0x800000FFu), true);
         r.FillAndFrameRect({30, 2, 14, 10}, ColorF(0xFF00FF00u), ColorF(0u), 1.0f);
     },
     0},
    {"ClippedAndTranslatedFills",
     [](LRenderer& r) {
         r.FillRect({0, 0, 48, 32}, kWhite, true);
         r.PushClipRect({6, 4, 30, 20}, {0, 0, 20, 10}, nullptr, false);
         r.FillRect({-10, -10, 100, 100}, ColorF(0xFF008000u), true);
         r.PopRenderState();
         r.PushTranslation({10, 16});
         r.FillRect({0, 0, 12, 8}, ColorF(0xFF800080u), true);
         r.PopRenderState();
     },
     0},
    {"GradientAtItsOwnSize",
     [](LRenderer& r) {
         r.FillRect({0, 0, 48, 32}, kWhite, true);
         const ConstRCPtr<LBitmap> gradient = LBitmap::CreateGradientFilledBitmap(
             {40, 24}, ColorF(0xFFFF0000u), ColorF(0xFF0000FFu), {0, 0}, {40, 0}, false);
         r.DrawBitmap(gradient, {4, 4, 40, 24}, 0);
     },
     0},
    {"ImageStretched",
     [](LRenderer& r) {
         r.FillRect({0, 0, 48, 32}, kWhite, true);
         // Both sample the nearest pixel, but the 2D renderer takes pixel centres half a pixel apart: the
         // seam between the halves may land up to four columns apart at this scale, nowhere else.
         r.DrawBitmap(HalvesBitmap(), {2, 2, 40, 24}, 0);
     },
     4 * 24},
    {"ImageTiledAndCentred",
     [](LRenderer& r) {
         r.FillRect({0, 0, 48, 32}, kWhite, true);
         r.PushClipRect({0, 0, 48, 32}, {0, 0, 28, 20}, nullptr, true);
         r.DrawBitmap(HalvesBitmap(), {2, 2, 25, 17}, 1);
         r.PopRenderState();
         r.DrawBitmap(HalvesBitmap(), {30, 10, 16, 16}, 2);
     },
     0},
    {"ImageCentredLargerThanItsPlace",
     [](LRenderer& r) {
         r.FillRect({0, 0, 48, 32}, kWhite, true);
         // Only the middle of the image, where red meets blue, fits; nothing is drawn around the place.
         r.DrawBitmap(HalvesBitmap(), {18, 12, 4, 2}, 2);
         r.DrawBitmap(HalvesBitmap(), {30, 20, 16, 2}, 2);
     },
     0},
    {"ImageFitted",
     [](LRenderer& r) {
         r.FillRect({0, 0, 48, 32}, kWhite, true);
         // Square into a wide box: full height, centred across.
         r.DrawBitmap(HalvesBitmap(), {4, 2, 40, 24}, 3);
     },
     4 * 24},
    {"ColourRectList",
     [](LRenderer& r) {
         r.FillRect({0, 0, 48, 32}, kWhite, true);
         ColorRectListT<float> list;
         list.Add({0, 0, 10, 10}, 0xFFFF0000u);
         list.Add({5, 5, 10, 10}, 0xFF00FF00u);
         r.DrawColorRectList(list, {12, 8}, true);
     },
     0},
    {"FilledPolygon",
     [](LRenderer& r) {
         r.FillRect({0, 0, 48, 32}, kWhite, true);
         PolylineT<float> shape;
         for (const PointF point : {PointF{4, 4}, PointF{40, 4}, PointF{40, 28}, PointF{4, 28}}) {
             shape.AddPoint(point);
         }
         r.FillPolygon(shape, ColorF(0xFF0000FFu), {0, 0}, {1, 1}, true);
     },
     // Anti-aliased or not, the edges may fall either way.
     2 * (36 + 24)},
};

INSTANTIATE_TEST_SUITE_P(Scenes, SameScene, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneCase>& info) { return info.param.name; });

TEST_F(GLRendererTest, PolygonOutlineIsClosedAsThe2DRendererDrawsIt) {
    const Scene triangle = [](LRenderer& r) {
        r.FillRect({0, 0, 48, 32}, kWhite, true);
        PolylineT<float> points;
        for (const PointF point : {PointF{4.5f, 4.5f}, PointF{40.5f, 4.5f}, PointF{4.5f, 28.5f}}) {
            points.AddPoint(point);
        }
        r.DrawPolygon(points, ColorF(0xFF000000u), {0, 0}, {1, 1}, true);
    };
    DrawGL(triangle);
    DrawGDI(triangle);
    // The edge from the last point back to the first: the left side, x = 4.
    const int32_t x = 4;
    for (const int32_t y : {10, 16, 22}) {
        EXPECT_GT(ChannelDistance(GLPixel(x, y), 0xFFFFFFFFu), 64) << "y " << y;
        EXPECT_GT(ChannelDistance(GDIPixel(x, y), 0xFFFFFFFFu), 64) << "y " << y;
    }
}

// Text is laid out by two font engines: the ink lands in the same place and is cut by the clip alike, give
// or take a few pixels.
class GLRendererTextTest : public GLRendererTest {
protected:
    void SetUp() override {
        GLRendererTest::SetUp();
        UseRenderer(ConstRCPtr<LFontRenderer>(new LFreetypeFontRenderer(m_glyphs, m_glyphs)));
        // Fonts take their metrics from the OpenGL renderer, as in a program drawing with it.
        m_app.SetMeasurementRenderer(RCPtr<LMeasurementRenderer>(m_gl.Get()));
    }
    void TearDown() override {
        m_app.SetMeasurementRenderer(nullptr);
        GLRendererTest::TearDown();
        m_glyphs = nullptr;
    }

    // The texture name of the font's glyph atlas; kNoName before its first upload.
    GLuint AtlasTextureOf(const RCPtr<LFont>& font) {
        m_glyphs->BeginText(font, LGlyphProcessor::MODE_BOUNDS);
        const GLuint name = m_glyphs->GetCurrentAtlas()->name;
        m_glyphs->EndText();
        return name;
    }

    RCPtr<LGLGlyphRenderer> m_glyphs{new LGLGlyphRenderer()};


    // The row with the most ink, and how much: a stroke under or through the text spans it.
    template <class Read>
    std::pair<int32_t, int32_t> FullestRow(Read read) {
        std::pair<int32_t, int32_t> fullest{-1, 0};
        for (int32_t y = 0; y < kHeight; ++y) {
            int32_t count = 0;
            for (int32_t x = 0; x < kWidth; ++x) {
                count += ChannelDistance(read(x, y), 0xFFFFFFFFu) > 64 ? 1 : 0;
            }
            if (count > fullest.second) {
                fullest = {y, count};
            }
        }
        return fullest;
    }

    Testing::FakeFrameworkApp m_app;
};

TEST_F(GLRendererTextTest, TextInksWhereThe2DRendererInksIt) {
    const RCPtr<LFont> font = LFont::Create(WString(u"DejaVu Sans"), 12, LFont::STYLE_REGULAR);
    for (const bool clipped : {false, true}) {
        const Scene text = [&](LRenderer& r) {
            r.FillRect({0, 0, 48, 32}, kWhite, true);
            if (clipped) {
                r.PushClipRect({0, 0, 48, 32}, {0, 0, 20, 32}, nullptr, true);
            }
            r.DrawText(WString(u"Hxy"), font, {4, 6}, ColorF(0xFF000000u));
            if (clipped) {
                r.PopRenderState();
            }
        };
        DrawGL(text);
        DrawGDI(text);
        const Ink gl = GLInk(0xFFFFFFFFu);
        const Ink gdi = GDIInk(0xFFFFFFFFu);
        SCOPED_TRACE(clipped ? "clipped" : "whole");
        ASSERT_GT(gl.count, 20);
        // The 2D renderer pads a line's start a little.
        EXPECT_NEAR(gl.left, gdi.left, 4);
        EXPECT_NEAR(gl.top, gdi.top, 3);
        EXPECT_NEAR(gl.right, gdi.right, 3);
        EXPECT_NEAR(gl.bottom, gdi.bottom, 3);
        EXPECT_NEAR(gl.count, gdi.count, gdi.count / 2);
        if (clipped) {
            EXPECT_LE(gl.right, 19);
        }
    }
}

TEST_F(GLRendererTextTest, UnderlineAndStrikeoutAreDrawnWhereThe2DRendererDrawsThem) {
    // Upright strokes only: the one full row is the line the style adds.
    const WString text(u"IlIlIl");
    for (const int32_t style : {LFont::STYLE_UNDERLINE, LFont::STYLE_STRIKEOUT}) {
        SCOPED_TRACE(style);
        const RCPtr<LFont> font = LFont::Create(WString(u"DejaVu Sans"), 12, style);
        const Scene scene = [&](LRenderer& r) {
            r.FillRect({0, 0, 48, 32}, kWhite, true);
            r.DrawText(text, font, {4, 6}, ColorF(0xFF000000u));
        };
        DrawGL(scene);
        DrawGDI(scene);
        GLInk(0xFFFFFFFFu);  // presents the frame to read
        const auto gl = FullestRow([this](int32_t x, int32_t y) { return Surface().GetPixel(x, y); });
        const auto gdi = FullestRow([this](int32_t x, int32_t y) { return GDIPixel(x, y); });
        EXPECT_GE(gdi.second, 20);
        EXPECT_NEAR(gl.first, gdi.first, 1);
        EXPECT_NEAR(gl.second, gdi.second, 3);
    }
}

// Latin, Japanese and Korean in one line: each script's ink lands where the 2D renderer puts it.
TEST_F(GLRendererTextTest, TextInThreeScriptsInksWhereThe2DRendererInksIt) {
    const RCPtr<LFont> font = LFont::Create(WString(u"Arial"), 11, LFont::STYLE_REGULAR);
    const Scene scene = [&](LRenderer& r) {
        r.FillRect({0, 0, 48, 32}, kWhite, true);
        r.DrawText(WString(u"A日한"), font, {2, 8}, ColorF(0xFF000000u));
    };
    DrawGL(scene);
    DrawGDI(scene);
    const Ink gl = GLInk(0xFFFFFFFFu);
    const Ink gdi = GDIInk(0xFFFFFFFFu);
    ASSERT_GT(gdi.count, 60);
    EXPECT_NEAR(gl.left, gdi.left, 3);
    EXPECT_NEAR(gl.right, gdi.right, 3);
    EXPECT_NEAR(gl.top, gdi.top, 3);
    EXPECT_NEAR(gl.bottom, gdi.bottom, 3);
    EXPECT_NEAR(gl.count, gdi.count, gdi.count / 3);
}

// A second window drawn by the same renderer (a dialog) presents through a context of its own that shares
// the glyph atlas: text first drawn there, and new text, still show in the first window once it is gone.
TEST_F(GLRendererTextTest, DialogWindowDrawsThroughItsOwnContextAndLeavesTheGlyphsToTheOwner) {
    const RCPtr<LFont> font = LFont::Create(WString(u"DejaVu Sans"), 12, LFont::STYLE_REGULAR);
    int dialogWindow = 0;  // any window other than the renderer's own
    {
        ConstRCPtr<LRenderContextInfo> made;
        ASSERT_EQ(m_gl->InitRenderContextInfo({0, 0, kWidth, kHeight}, &dialogWindow, false, made), S_OK);
        const RCPtr<LGLRenderContextInfo> dialog(made);
        ASSERT_TRUE(dialog->presentContext);
        ASSERT_NE(dialog->presentContext, m_gl->GetRenderingContext());
        m_gl->RenderStart(dialog);
        m_gl->FillRect({0, 0, kWidth, kHeight}, kWhite, true);
        m_gl->DrawText(WString(u"Hxy"), font, {4, 6}, ColorF(0xFF000000u));
        m_gl->RenderFinish(dialog);
        auto& surface = dynamic_cast<Platform::GL::OffscreenGLContext&>(*dialog->presentContext);
        surface.MakeCurrent();
        surface.Present();
        EXPECT_GT(InkOf([&](int32_t x, int32_t y) { return surface.GetPixel(x, y); }, 0xFFFFFFFFu).count, 20);
    }
    const Scene text = [&](LRenderer& r) {
        r.FillRect({0, 0, 48, 32}, kWhite, true);
        r.DrawText(WString(u"Hxy"), font, {4, 6}, ColorF(0xFF000000u));
        r.DrawText(WString(u"W"), font, {30, 16}, ColorF(0xFF000000u));
    };
    DrawGL(text);
    DrawGDI(text);
    const Ink gl = GLInk(0xFFFFFFFFu);
    const Ink gdi = GDIInk(0xFFFFFFFFu);
    EXPECT_NEAR(gl.count, gdi.count, gdi.count / 2);
    EXPECT_NEAR(gl.right, gdi.right, 3);
}

// The atlas of text drawn in a dialog, let go once the dialog's context has gone (pushed out of the glyph
// cache by text measured in other fonts), takes its texture along.
TEST_F(GLRendererTextTest, GlyphAtlasLetGoAfterADialogsContextWentTakesItsTexture) {
    const RCPtr<LFont> font = LFont::Create(WString(u"DejaVu Sans"), 12, LFont::STYLE_REGULAR);
    int dialogWindow = 0;
    GLuint texture = LGLTexture::kNoName;
    {
        ConstRCPtr<LRenderContextInfo> made;
        ASSERT_EQ(m_gl->InitRenderContextInfo({0, 0, kWidth, kHeight}, &dialogWindow, false, made), S_OK);
        const RCPtr<LGLRenderContextInfo> dialog(made);
        m_gl->RenderStart(dialog);
        m_gl->DrawText(WString(u"Hxy"), font, {4, 6}, ColorF(0xFF000000u));
        m_gl->RenderFinish(dialog);
        texture = AtlasTextureOf(font);
        ASSERT_NE(texture, LGLTexture::kNoName);
    }
    for (int32_t i = 0; i < LGLGlyphRenderer::kFontCacheSize; ++i) {
        const float size = 20.0f + static_cast<float>(i);
        m_gl->MeasureText(WString(u"Other"), LFont::Create(WString(u"DejaVu Sans"), size, LFont::STYLE_REGULAR));
    }
    ASSERT_TRUE(m_gl->GetRenderingContext()->MakeCurrent());
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
}

TEST_F(GLRendererTextTest, MeasuresWithItsFontRenderer) {
    const RCPtr<LFont> font = LFont::Create(WString(u"DejaVu Sans"), 12, LFont::STYLE_REGULAR);
    const RectF measured = m_gl->MeasureText(WString(u"Hxy"), font);
    EXPECT_GT(measured.width, 10);
    EXPECT_GT(measured.height, 8);
    int32_t lineHeight = 0, top = 0, bottom = 0;
    EXPECT_EQ(m_gl->GetFontMetrics(font, lineHeight, top, bottom), S_OK);
    EXPECT_GT(lineHeight, 0);
}

}  // namespace
}  // namespace Orvo::GLRendererTesting
