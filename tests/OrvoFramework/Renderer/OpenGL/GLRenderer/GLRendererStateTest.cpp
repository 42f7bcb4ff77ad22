// The OpenGL renderer's clip, replacing fills, bitmap errors, render-target copies and its creation.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "GLRendererFixture.h"
#include "ObjectBase/Exception.h"
#include "Renderer/OpenGL/GLRendererFactory.h"

namespace Orvo::GLRendererTesting {
namespace {

// Reads the scissor rectangle of the current context as x, y, width and height. Call it between
// RenderStart and RenderFinish, while the renderer's context is current.
std::array<GLint, 4> ScissorBox() {
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    return box;
}

// origin is the translation pushed before the clip, clip is in that translated space, and box is
// the expected scissor in OpenGL's bottom-up pixels.
struct ScissorCase {
    PointD origin;
    RectD clip;
    std::array<GLint, 4> box;
};

class ScissorFromClip : public GLRendererTest, public ::testing::WithParamInterface<ScissorCase> {};

// A 120 by 100 surface, so the scissor's y is 100 minus the clip's bottom edge after translation.
TEST_P(ScissorFromClip, FlipsTheClipAtTheOriginIntoTheSurface) {
    m_glContext = MakeGLContext({0, 0, 120, 100});
    m_gl->RenderStart(m_glContext);
    m_gl->PushTranslation(GetParam().origin);
    m_gl->SetClipRect(GetParam().clip);
    EXPECT_EQ(ScissorBox(), GetParam().box);
    m_gl->PopRenderState();
    m_gl->RenderFinish(m_glContext);
}

// For example, the clip {10, 20, 30, 40} has its bottom at 60 and gets y 100 - 60 = 40. Moved by
// (5, 5) it gets x 15 and y 100 - 65 = 35. The clip {-10, 80, 30, 40} spans x 0 to 20 and GL y -20
// to 20, which is cut to {0, 0, 20, 20}.
INSTANTIATE_TEST_SUITE_P(
    Table, ScissorFromClip,
    ::testing::Values(ScissorCase{{0, 0}, {10, 20, 30, 40}, {10, 40, 30, 40}},
                      ScissorCase{{5, 5}, {10, 20, 30, 40}, {15, 35, 30, 40}},
                      // Partly left of and below the surface: cut at its edges.
                      ScissorCase{{0, 0}, {-10, 80, 30, 40}, {0, 0, 20, 20}},
                      // Wholly left of or above it: one pixel just right of the surface.
                      ScissorCase{{0, 0}, {-50, 10, 30, 40}, {120, 0, 1, 1}},
                      ScissorCase{{0, 0}, {10, 100, 30, 40}, {120, 0, 1, 1}}));

// With the clip wholly off the surface, the red fill must leave both top corners white.
TEST_F(GLRendererTest, ClipLeftOfTheSurfaceDrawsNothing) {
    DrawGL([](LRenderer& r) {
        r.FillRect({0, 0, kWidth, kHeight}, ColorF(0xFFFFFFFFu), true);
        r.SetClipRect({-40, 0, 20, 20});
        r.FillRect({0, 0, kWidth, kHeight}, ColorF(0xFFFF0000u), true);
    });
    EXPECT_EQ(GLPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(GLPixel(kWidth - 1, 0), 0xFFFFFFFFu);
}

// The last FillRect argument false selects the replacing fill. It writes the colour and its alpha
// of 0x80 unblended, even outside the 10 by 10 clip. The next fill is clipped again.
TEST_F(GLRendererTest, ReplacingFillWritesTheColourAndKeepsTheClip) {
    const Scene scene = [](LRenderer& r) {
        r.FillRect({0, 0, kWidth, kHeight}, ColorF(0xFFFFFFFFu), true);
        r.SetClipRect({0, 0, 10, 10});
        r.FillRect({4, 4, 20, 20}, ColorF(0x80FF0000u), false);
        r.FillRect({0, 0, kWidth, kHeight}, ColorF(0xFF00FF00u), true);
    };
    DrawGL(scene);
    DrawGDI(scene);
    // Replaced, alpha included, beyond the clip as the 2D renderer does it ...
    EXPECT_EQ(GLPixel(20, 20), 0x80FF0000u);
    // The colour may differ from the 2D renderer's by 2 per channel, but the alpha must match
    // exactly.
    EXPECT_LE(ChannelDistance(GLPixel(20, 20), GDIPixel(20, 20)), 2);
    EXPECT_EQ(GLPixel(20, 20) >> 24, GDIPixel(20, 20) >> 24);
    // ... and the clip is back for what follows.
    EXPECT_EQ(GLPixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(GLPixel(30, 2), 0xFFFFFFFFu);
}

// Failures are thrown as std::exception with the result, function and place in the message. Resize
// type 7 is not one of the types 0 to 3 that the scenes use.
TEST_F(GLRendererTest, BitmapErrors) {
    const ConstRCPtr<LBitmap> bitmap = LBitmap::CreateFilledBitmap({10, 10}, ColorF(0xFFFF0000u));
    m_gl->RenderStart(m_glContext);
    try {
        m_gl->DrawBitmap(nullptr, {0, 0, 10, 10}, 0);
        ADD_FAILURE() << "a null bitmap was drawn";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(),
                     ("Failed Result : " + FormatResult(E_INVALIDARG) +
                      " : Orvo::LGLRenderer::DrawBitmap : GLRenderer : Line 1104")
                         .c_str());
    }
    try {
        m_gl->DrawBitmap(bitmap, {0, 0, 25, 25}, 7);
        ADD_FAILURE() << "an unknown resize type was drawn";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(),
                     "Logic Error : Invalid ResizeType passed to DrawBitmap! : Orvo::LGLRenderer::DrawBitmap : "
                     "GLRenderer : Line 1154");
    }
    // At its own size every type draws alike, an unknown one too.
    EXPECT_NO_THROW(m_gl->DrawBitmap(bitmap, {0, 0, 10, 10}, 7));
    m_gl->RenderFinish(m_glContext);
    EXPECT_EQ(GLPixel(5, 5), 0xFFFF0000u);
}

// The plain fixture installs no font renderer, so measuring gives an all-zero rectangle and text
// leaves no ink.
TEST_F(GLRendererTest, WithoutFontRendererMeasuresNothingAndDrawsNoText) {
    const RCPtr<LFont> font = LFont::Create(WString(u"DejaVu Sans"), 12, LFont::STYLE_REGULAR);
    const RectF measured = m_gl->MeasureText(WString(u"Text"), font);
    EXPECT_EQ(measured.x, 0);
    EXPECT_EQ(measured.y, 0);
    EXPECT_EQ(measured.width, 0);
    EXPECT_EQ(measured.height, 0);
    DrawGL([&](LRenderer& r) {
        r.FillRect({0, 0, kWidth, kHeight}, ColorF(0xFFFFFFFFu), true);
        r.DrawText(WString(u"Text"), font, {2, 2}, ColorF(0xFF000000u));
    });
    EXPECT_EQ(GLInk(0xFFFFFFFFu).count, 0);
}

// A null or on-screen source gives E_INVALIDARG. An off-screen source gives E_FAIL, since the
// renderer holds no pixels of it to copy.
TEST_F(GLRendererTest, CopiesOnlyFromOffScreenTargetsAndSaysItHasNoPixelsOfThem) {
    const RCPtr<LGLRenderContextInfo> offScreen = MakeGLContext({0, 0, 16, 16}, true);
    m_gl->RenderStart(m_glContext);
    EXPECT_EQ(m_gl->DrawRenderContextRect(nullptr, {0, 0}, {0, 0, 4, 4}), E_INVALIDARG);
    EXPECT_EQ(m_gl->DrawRenderContextRect(m_glContext, {0, 0}, {0, 0, 4, 4}), E_INVALIDARG);
    EXPECT_EQ(m_gl->DrawRenderContext(m_glContext, {0, 0}), E_INVALIDARG);
    EXPECT_EQ(m_gl->DrawRenderContextRect(offScreen, {0, 0}, {0, 0, 4, 4}), E_FAIL);
    EXPECT_EQ(m_gl->DrawRenderContext(offScreen, {0, 0}), E_FAIL);
    m_gl->RenderFinish(m_glContext);
}

// After RenderFinish on the inner target, the outer translation is back: the 4 by 4 fill lands at
// (10, 10), so (11, 11) is red and (1, 1) stays white.
TEST_F(GLRendererTest, NestedTargetsRestoreTheOuterViewportAndOrigin) {
    const RCPtr<LGLRenderContextInfo> inner = MakeGLContext({0, 0, 16, 16}, true);
    m_gl->RenderStart(m_glContext);
    m_gl->FillRect({0, 0, kWidth, kHeight}, ColorF(0xFFFFFFFFu), true);
    m_gl->PushTranslation({10, 10});
    m_gl->RenderStart(inner);
    m_gl->RenderFinish(inner);
    m_gl->FillRect({0, 0, 4, 4}, ColorF(0xFFFF0000u), true);
    m_gl->PopRenderState();
    m_gl->RenderFinish(m_glContext);
    EXPECT_EQ(GLPixel(11, 11), 0xFFFF0000u);
    EXPECT_EQ(GLPixel(1, 1), 0xFFFFFFFFu);
}

// The maker and the context factory a program installs at start-up; the renderer is the real one.
TEST(GLRendererCreation, CreateMakesTheOpenGLRendererOnceAProgramInstallsIt) {
    // Until a maker is installed, Create returns nothing for the OpenGL type. The old maker and
    // factory are kept so they can be put back at the end.
    EXPECT_FALSE(LRenderer::Create(LRenderer::RENDERER_OPENGL, nullptr));
    const GLRendererMaker previousMaker = SetGLRendererMaker(&LGLRenderer::Make);
    const Platform::GL::GLContextFactory previousFactory =
        Platform::GL::SetGLContextFactory(&Platform::GL::OffscreenGLContext::Factory);
    {
        // The inner scope releases the renderer and its contexts before the old factory and maker
        // are restored.
        const RCPtr<LRenderer> renderer = LRenderer::Create(LRenderer::RENDERER_OPENGL, nullptr);
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->GetRendererType(), LRenderer::RENDERER_OPENGL);
        const RCPtr<LFont> font = LFont::Create(WString(u"DejaVu Sans"), 12, LFont::STYLE_REGULAR);
        EXPECT_GT(renderer->MeasureText(WString(u"Text"), font).width, 0);

        ConstRCPtr<LRenderContextInfo> context;
        ASSERT_EQ(renderer->InitRenderContextInfo({0, 0, 8, 8}, nullptr, false, context), S_OK);
        renderer->RenderStart(context);
        renderer->FillRect({2, 2, 4, 4}, ColorF(0xFF00FF00u), true);
        renderer->RenderFinish(context);
        auto& surface = dynamic_cast<Platform::GL::OffscreenGLContext&>(
            *dynamic_cast<LGLRenderer&>(*renderer).GetRenderingContext());
        surface.MakeCurrent();
        surface.Present();
        EXPECT_EQ(surface.GetPixel(3, 3), 0xFF00FF00u);
        // Only the fill at 2 to 5 was drawn, so the surface's untouched corner reads 0.
        EXPECT_EQ(surface.GetPixel(0, 0), 0u);
    }
    Platform::GL::SetGLContextFactory(previousFactory);
    SetGLRendererMaker(previousMaker);
}

}  // namespace
}  // namespace Orvo::GLRendererTesting
