/*
 * Tests the GDI+ renderer through the GDIRendererTest fixture, which supplies a renderer, an
 * off-screen context and the Start, Finish, Pixel and Inked helpers. Table cases fix which pixels
 * each shape covers, and check that a clip pushed and popped leaves every drawing operation
 * unchanged. Single tests cover how clips combine with translations, fills without blending,
 * colour rect lists, passes and their nesting, presenting window contexts, and copying between
 * off-screen contexts. The last test builds the renderer through LRenderer::Create and draws into
 * a context it made itself.
 */
#include "Renderer/Gdi/GDIRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GDIRendererFixture.h"
#include "support/RecordingPresentTarget.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using namespace GDIRendererTesting;

// ColorF forms of the helper colours, for the renderer calls that take a ColorF.
const ColorF kRedF(kRed);
const ColorF kBlueF(kBlue);

// ---- the pixel rules

struct ShapeCase {
    const char* name;
    std::function<void(LRenderer&)> draw;
    // The bounding box of the inked pixels; count is checked apart from it, so a hollow frame and
    // a filled rectangle with the same box are told apart.
    Box inked;
    int32_t count;  // pixels drawn
};

class GDIRendererShapes : public GDIRendererTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(GDIRendererShapes, CoverTheDesignedPixels) {
    Start();
    GetParam().draw(*m_renderer);
    const Box inked = Inked();
    EXPECT_EQ(inked, GetParam().inked);
    EXPECT_EQ(inked.count, GetParam().count);
}

// For the 6 by 4 rectangle at (2, 3), the fill covers 24 pixels, the frame's 7 by 5 outline covers
// 2 * 7 + 2 * 3 = 20, and fill plus frame covers all 35. The line from x 1 to x 11 inks x 1 to 10,
// 10 pixels without its end point.
INSTANTIATE_TEST_SUITE_P(
    Table, GDIRendererShapes,
    ::testing::Values(
        ShapeCase{"FilledRectangleIsExactlyItsSize", [](LRenderer& r) { r.FillRect({2, 3, 6, 4}, kRedF, true); },
                  {2, 3, 6, 4}, 24},
        // A one-pixel pen runs through the centres of the edge pixels: (w + 1) by (h + 1), hollow.
        ShapeCase{"OnePixelFrameCoversOneMoreEachWay", [](LRenderer& r) { r.DrawRect({2, 3, 6, 4}, kRedF, 1.0f); },
                  {2, 3, 7, 5}, 2 * 7 + 2 * 3},
        ShapeCase{"FillAndFrameFillsInsideTheFrame",
                  [](LRenderer& r) { r.FillAndFrameRect({2, 3, 6, 4}, kBlueF, kRedF, 1.0f); }, {2, 3, 7, 5}, 35},
        ShapeCase{"TransparentFillAndFrameDrawNothing",
                  [](LRenderer& r) { r.FillAndFrameRect({2, 3, 6, 4}, ColorF(0x00FF0000u), ColorF(0u), 1.0f); },
                  {}, 0},
        ShapeCase{"HorizontalLineIsHardEdged",
                  [](LRenderer& r) { r.DrawLine({1, 5}, {11, 5}, kRedF, 1.0f); }, {1, 5, 10, 1}, 10},
        ShapeCase{"TranslationMovesDrawing",
                  [](LRenderer& r) {
                      // The translation (10.4, 5.5) puts the 3 by 2 fill on x 10 to 12 and y 6 to
                      // 7. After the pop the 1 by 1 fill lands at the origin, giving 6 + 1 = 7
                      // pixels inside the box from (0, 0), 13 wide and 8 high.
                      r.PushTranslation({10.4, 5.5});
                      r.FillRect({0, 0, 3, 2}, kRedF, true);
                      r.PopRenderState();
                      r.FillRect({0, 0, 1, 1}, kRedF, true);
                  },
                  {0, 0, 13, 8}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Four points with sharp turns, shared by the line list, polyline and polygon cases.
PolylineT<float> Zigzag() {
    PolylineT<float> points;
    for (const PointF& point : {PointF{3, 3}, PointF{20, 6}, PointF{8, 18}, PointF{30, 22}}) {
        points.AddPoint(point);
    }
    return points;
}

struct DrawCase {
    const char* name;
    std::function<void(LRenderer&)> draw;
};

// Prints a case as its name in gtest's messages.
void PrintTo(const DrawCase& drawCase, std::ostream* out) { *out << drawCase.name; }

// A clip pushed and popped leaves the context clipping nothing again: each operation draws as it drew before.
class GDIRendererAfterAClip : public GDIRendererTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    // The whole surface read row by row, so that two runs can be compared pixel for pixel.
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    }
};

TEST_P(GDIRendererAfterAClip, DrawsTheSamePixels) {
    Start();
    GetParam().draw(*m_renderer);
    const std::vector<uint32_t> unclipped = Pixels();
    Finish();
    // The reference run must ink something, or an operation that draws nothing would match
    // trivially.
    ASSERT_GT(Inked().count, 0);

    for (const bool intersect : {true, false}) {
        Start();
        // Both the intersecting and the replacing push are tried, each popped before drawing, so
        // each run must equal the unclipped reference.
        m_renderer->PushClipRect({4, 4, 10, 10}, {0, 0, 10, 10}, nullptr, intersect);
        m_renderer->PopRenderState();
        GetParam().draw(*m_renderer);
        EXPECT_EQ(Pixels(), unclipped) << (intersect ? "intersected" : "replaced");
        Finish();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GDIRendererAfterAClip,
    ::testing::Values(
        DrawCase{"DrawRect", [](LRenderer& r) { r.DrawRect({2, 3, 26, 14}, kRedF, 1.0f); }},
        DrawCase{"FillRect", [](LRenderer& r) { r.FillRect({2, 3, 26, 14}, kRedF, true); }},
        DrawCase{"FillAndFrameRect", [](LRenderer& r) { r.FillAndFrameRect({2, 3, 26, 14}, kBlueF, kRedF, 1.0f); }},
        DrawCase{"FrameOfFillAndFrameRect",
                 [](LRenderer& r) { r.FillAndFrameRect({2, 3, 26, 14}, ColorF(0u), kRedF, 1.0f); }},
        DrawCase{"DrawLine", [](LRenderer& r) { r.DrawLine({1, 5}, {31, 25}, kRedF, 1.0f); }},
        DrawCase{"DrawColorRectList",
                  [](LRenderer& r) {
                      ColorRectListT<float> list;
                      list.Add({1, 1, 20, 12}, kRed);
                      r.DrawColorRectList(list, {2, 2}, false);
                  }},
        DrawCase{"DrawLineList", [](LRenderer& r) { r.DrawLineList(Zigzag(), kRedF, {0, 0}, {1, 1}, false); }},
        DrawCase{"DrawPolyline", [](LRenderer& r) { r.DrawPolyline(Zigzag(), kRedF, {0, 0}, {1, 1}, false); }},
        DrawCase{"DrawPolygon", [](LRenderer& r) { r.DrawPolygon(Zigzag(), kRedF, {0, 0}, {1, 1}, false); }},
        DrawCase{"FillPolygon", [](LRenderer& r) { r.FillPolygon(Zigzag(), kRedF, {0, 0}, {1, 1}, false); }},
        DrawCase{"DrawText",
                  [](LRenderer& r) {
                      r.DrawText(WString(u"Wave"), LFont::Create(WString(u"Arial"), 11, LFont::STYLE_REGULAR), {2, 6},
                                 kBlueF);
                  }},
        DrawCase{"DrawBitmap",
                  [](LRenderer& r) {
                      // A 6 by 6 checkerboard of red and blue drawn into a 24 by 18 destination.
                      r.DrawBitmap(MakeBitmap(6, 6, [](int32_t x, int32_t y) { return (x + y) % 2 ? kRed : kBlue; }),
                                   {3, 3, 24, 18}, 1);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GDIRendererTest, AClipPoppedInsideATranslationClipsNothingEither) {
    Start();
    m_renderer->PushTranslation({5, 4});
    m_renderer->PushClipRect({2, 2, 4, 4}, {2, 2, 4, 4}, nullptr, true);
    m_renderer->PopRenderState();
    // With the translation (5, 4), the frame given at (-3, -2) starts at (2, 2), and its one-pixel
    // outline of 30 by 20 spans 31 by 21.
    m_renderer->DrawRect({-3, -2, 30, 20}, kRedF, 1.0f);
    m_renderer->PopRenderState();
    EXPECT_EQ(Inked(), (Box{2, 2, 31, 21}));
}

TEST_F(GDIRendererTest, ClipStaysPutOnTheSurfaceUnderLaterTranslationsAndPopsAway) {
    Start();
    m_renderer->PushClipRect({5, 5, 10, 8}, {5, 5, 10, 8}, nullptr, true);
    // A translation pushed after the clip moves drawing but not the clip, so the oversized fill
    // inks exactly the clip's 10 by 8 box.
    m_renderer->PushTranslation({-20, 7});
    m_renderer->FillRect({-50, -50, 200, 200}, kRedF, true);
    EXPECT_EQ(Inked(), (Box{5, 5, 10, 8}));

    m_renderer->PopRenderState();
    m_renderer->PopRenderState();
    // With both states popped, a fill outside the old clip reaches the surface again, while (4,
    // 5), just left of the old clip, was never filled.
    m_renderer->FillRect({30, 20, 2, 2}, kBlueF, true);
    EXPECT_TRUE(ColoursNear(Pixel(31, 21), kBlue)) << "the popped clip no longer applies";
    EXPECT_EQ(Pixel(4, 5), kTransparent);
}

// Without intersect the frame's position is in context coordinates and the clip in the new local ones: the
// root window clips an overlay control so, with its parent's content origin as the frame.
TEST_F(GDIRendererTest, ClipPushedWithoutIntersectLiesInTheNewLocalCoordinates) {
    Start();
    m_renderer->PushTranslation({3, 3});
    // The frame (10, 8) replaces the origin instead of adding to the translation (3, 3), so origin
    // x reads 10, not 13. The clip (2, 1, 5, 4) lies in the new local coordinates, which gives the
    // surface box (12, 9, 5, 4).
    m_renderer->PushClipRect({10, 8, 100, 100}, {2, 1, 5, 4}, nullptr, false);
    EXPECT_EQ(m_context->state.origin.x, 10);
    m_renderer->FillRect({-50, -50, 200, 200}, kRedF, true);
    EXPECT_EQ(Inked(), (Box{12, 9, 5, 4}));
    m_renderer->PopRenderState();
    m_renderer->PopRenderState();
}

TEST_F(GDIRendererTest, FillWithoutBlendReplacesSurfacePixelsIgnoringOriginAndClip) {
    Start();
    m_renderer->FillRect({0, 0, kWidth, kHeight}, kRedF, true);
    m_renderer->PushClipRect({10, 10, 5, 5}, {10, 10, 5, 5}, nullptr, true);
    // Without blending, the transparent fill clears surface pixels (2, 3) to (5, 4) although they
    // lie outside the pushed clip. (6, 4), just right of the fill, and (12, 13), inside the clip,
    // keep their red.
    m_renderer->FillRect({2, 3, 4, 2}, ColorF(0x00000000u), false);
    EXPECT_EQ(Pixel(2, 3), kTransparent) << "surface pixels, not those under the origin";
    EXPECT_EQ(Pixel(5, 4), kTransparent);
    EXPECT_TRUE(ColoursNear(Pixel(6, 4), kRed));
    EXPECT_TRUE(ColoursNear(Pixel(12, 13), kRed));
    // The half-alpha white replaces the red beneath instead of mixing with it.
    m_renderer->FillRect({0, 0, 1, 1}, ColorF(0x80FFFFFFu), false);
    EXPECT_TRUE(ColoursNear(Pixel(0, 0), 0x80FFFFFFu)) << "alpha is written as given";
    m_renderer->PopRenderState();
}

TEST_F(GDIRendererTest, ColorRectListIsScaledRoundedAndDrawnLastFirst) {
    Start();
    ColorRectListT<float> list;
    list.Add({1.25f, 0, 1, 1}, kBlue);
    list.Add({0, 0, 4, 1}, kRed);
    // Scale (2, 1) doubles x, so the red (0, 0, 4, 1) becomes (0, 0, 8, 1). Drawing last first
    // paints the red, added second, before the blue, which therefore ends up on top.
    list.SetScale(2, 1);
    m_renderer->DrawColorRectList(list, {0, 2}, false);
    // (1.25, 0, 1, 1) becomes (3, 0, 2, 1) and lies over the red one, moved down by 2.
    EXPECT_EQ(Inked(), (Box{0, 2, 8, 1}));
    EXPECT_TRUE(ColoursNear(Pixel(2, 2), kRed));
    EXPECT_TRUE(ColoursNear(Pixel(3, 2), kBlue));
    EXPECT_TRUE(ColoursNear(Pixel(4, 2), kBlue));
    EXPECT_TRUE(ColoursNear(Pixel(5, 2), kRed));
    EXPECT_EQ(m_context->state.origin.y, 0) << "the offset is taken back";
}

// ---- render passes

TEST_F(GDIRendererTest, DrawingOutsideAPassDoesNothingButDrawBitmapThrows) {
    // No pass has been started, so these calls must leave the surface untouched.
    m_renderer->FillRect({0, 0, 5, 5}, kRedF, true);
    m_renderer->DrawRect({0, 0, 5, 5}, kRedF, 1.0f);
    m_renderer->DrawText(WString(u"x"), LFont::Create(WString(u"Arial"), 10, 0), {0, 0}, kRedF);
    EXPECT_EQ(Inked().count, 0);
    const ConstRCPtr<LBitmap> bitmap = MakeBitmap(2, 2, [](int32_t, int32_t) { return kRed; });
    // DrawBitmap outside a pass throws instead; the expected message names the method and its
    // source file.
    EXPECT_EQ(OrvoTest::ThrownMessage([&] { m_renderer->DrawBitmap(bitmap, {0, 0, 2, 2}, 0); }),
              "Runtime Error : Orvo::LGDIRenderer::DrawBitmap : OrvoFramework\\Renderer\\Gdi\\GDIRenderer : "
              "Line 567");
}

// A context whose state lies away from its origin when its pass starts (a nested pass inside a translated
// and clipped control) draws where its state says from the first call.
TEST_F(GDIRendererTest, PassStartsWithTheContextsOriginAndClipAtAnyDepth) {
    // A pass on a second context is started first, so the fixture's pass below runs nested inside
    // it.
    const RCPtr<LGDIRenderContextInfo> outer = MakeContext({0, 0, 10, 10}, true);
    ASSERT_EQ(m_renderer->RenderStart(outer), S_OK);
    // The state is set before Start, and the clip (0, 0, 3, 3) is local to the origin (5, 4), so
    // the oversized fill inks exactly (5, 4, 3, 3).
    m_context->state.origin = {5, 4};
    m_context->state.clipRect = {0, 0, 3, 3};
    Start();
    m_renderer->FillRect({-10, -10, 30, 30}, kRedF, true);
    EXPECT_EQ(Inked(), (Box{5, 4, 3, 3}));
    Finish();
    // The outer pass is still open and finishes normally after the nested one.
    EXPECT_EQ(m_renderer->RenderFinish(outer), S_OK);
}

TEST_F(GDIRendererTest, MismatchedFinishThrowsAndTheRunningPassGoesOn) {
    const RCPtr<LGDIRenderContextInfo> other = MakeContext({0, 0, 10, 10}, true);
    Start();
    // Finishing a context that is not the running one throws and leaves the running pass current.
    EXPECT_THROW(m_renderer->RenderFinish(other), std::runtime_error);
    m_renderer->FillRect({1, 1, 2, 2}, kRedF, true);
    EXPECT_EQ(Inked(), (Box{1, 1, 2, 2}));
    Finish();
    // After the matching Finish no pass is left open.
    EXPECT_EQ(m_renderer->GetContextDepth(), 0);
}

TEST_F(GDIRendererTest, NestedPassReturnsToTheOuterContext) {
    const RCPtr<LGDIRenderContextInfo> inner = MakeContext({0, 0, 10, 10}, true);
    Start();
    ASSERT_EQ(m_renderer->RenderStart(inner), S_OK);
    // The blue fill goes to the inner context's surface; once the inner pass finishes, the red
    // fill goes back to the fixture's surface.
    m_renderer->FillRect({0, 0, 2, 2}, kBlueF, true);
    ASSERT_EQ(m_renderer->RenderFinish(inner), S_OK);
    m_renderer->FillRect({6, 6, 2, 2}, kRedF, true);
    EXPECT_EQ(Inked(), (Box{6, 6, 2, 2}));
    EXPECT_EQ(InkedBox(*inner->GetFrontSurface()), (Box{0, 0, 2, 2}));
    Finish();
}

TEST_F(GDIRendererTest, WindowContextIsPresentedOverWhiteOffScreenNever) {
    Platform::Graphics::RecordingPresentTarget target;
    const RCPtr<LGDIRenderContextInfo> window = MakeContext({0, 0, 8, 6}, false);
    // The window context gets the recording target's device context and a full update region, so
    // finishing its pass presents once.
    window->deviceContext = target.AsDeviceContext();
    window->updateRegion.AddRect({0, 0, 8, 6});
    ASSERT_EQ(m_renderer->RenderStart(window), S_OK);
    m_renderer->FillRect({1, 1, 2, 2}, kRedF, true);
    ASSERT_EQ(m_renderer->RenderFinish(window), S_OK);
    ASSERT_EQ(target.presents.size(), 1u);
    EXPECT_TRUE(ColoursNear(target.presents[0].Pixel(1, 1), kRed));
    // Pixels left undrawn are presented white, not transparent.
    EXPECT_EQ(target.presents[0].Pixel(5, 5), kWhite);

    // Even with a device context, finishing the off-screen pass presents nothing further.
    m_context->deviceContext = target.AsDeviceContext();
    Start();
    Finish();
    EXPECT_EQ(target.presents.size(), 1u);
}

// ---- copying between contexts

TEST_F(GDIRendererTest, ShiftingAnOffScreenContextMovesItsContentAndClearsTheRest) {
    Start();
    m_renderer->FillRect({0, 0, kWidth, kHeight}, kRedF, true);
    m_renderer->FillRect({0, 10, kWidth, 5}, kBlueF, true);
    // A clip and a translation left on the surface must not keep stale pixels or move the shift.
    m_renderer->PushClipRect({10, 20, 5, 5}, {10, 20, 5, 5}, nullptr, true);
    // Shifting the context onto itself by (0, -10) moves the blue band from rows 10 to 14 up to
    // rows 0 to 4, with red following below. The rows checked at 20 and 29 come out cleared.
    ASSERT_EQ(m_renderer->DrawRenderContext(m_context, {0, -10}), S_OK);
    EXPECT_TRUE(ColoursNear(Pixel(20, 0), kBlue));
    EXPECT_TRUE(ColoursNear(Pixel(20, 5), kRed));
    EXPECT_TRUE(ColoursNear(Pixel(39, 19), kRed));
    for (const int32_t y : {20, 29}) {
        EXPECT_EQ(Pixel(20, y), kTransparent) << y;
    }
    // The pass goes on drawing by its state, translated and clipped, on the new front surface.
    m_renderer->FillRect({-50, -50, 200, 200}, kBlueF, true);
    // The shifted content fills rows 0 to 19, and the blue fill is held to the clip (10, 20, 5,
    // 5), so the inked box ends at row 24, 25 high.
    EXPECT_EQ(Inked(), (Box{0, 0, kWidth, 25}));
    EXPECT_TRUE(ColoursNear(Pixel(12, 22), kBlue));
    EXPECT_EQ(Pixel(20, 22), kTransparent);
    EXPECT_TRUE(ColoursNear(Pixel(20, 7), kRed));
    m_renderer->PopRenderState();
    Finish();
}

TEST_F(GDIRendererTest, ContextCopiesTakeOnlyOffScreenContexts) {
    const RCPtr<LGDIRenderContextInfo> source = MakeContext({0, 0, 6, 6}, true);
    const RCPtr<LGDIRenderContextInfo> window = MakeContext({0, 0, 6, 6}, false);
    ASSERT_EQ(m_renderer->RenderStart(source), S_OK);
    m_renderer->FillRect({0, 0, 6, 6}, kBlueF, true);
    m_renderer->FillRect({2, 2, 2, 2}, kRedF, true);
    ASSERT_EQ(m_renderer->RenderFinish(source), S_OK);

    Start();
    m_renderer->PushTranslation({10, 10});
    // The source area (2, 2, 3, 3) lands at (1, 1) plus the translation (10, 10), that is (11, 11,
    // 3, 3). Its first pixel is the source's red (2, 2) and its last the blue (4, 4).
    ASSERT_EQ(m_renderer->DrawRenderContextRect(source, {1, 1}, {2, 2, 3, 3}), S_OK);
    m_renderer->PopRenderState();
    EXPECT_EQ(Inked(), (Box{11, 11, 3, 3}));
    EXPECT_TRUE(ColoursNear(Pixel(11, 11), kRed));
    EXPECT_TRUE(ColoursNear(Pixel(13, 13), kBlue));
    // Window contexts and a null context are refused with E_INVALIDARG by both copy calls.
    EXPECT_EQ(m_renderer->DrawRenderContextRect(window, {0, 0}, {0, 0, 2, 2}), E_INVALIDARG);
    EXPECT_EQ(m_renderer->DrawRenderContext(window, {0, 1}), E_INVALIDARG);
    EXPECT_EQ(m_renderer->DrawRenderContext(nullptr, {0, 1}), E_INVALIDARG);
    Finish();
}

// ---- made through the factory, drawing into a real off-screen context

TEST(GDIRendererCreate, TypeOneMakesTheRendererThatDrawsIntoItsOwnContexts) {
    // RENDERER_GDIPLUS yields a renderer reporting type 1, whose off-screen context here is 60 by
    // 30 with a maximum surface side of 4096.
    const RCPtr<LRenderer> renderer = LRenderer::Create(LRenderer::RENDERER_GDIPLUS, nullptr);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->GetRendererType(), 1);
    ConstRCPtr<LRenderContextInfo> context;
    ASSERT_EQ(renderer->InitRenderContextInfo({0, 0, 60, 30}, nullptr, true, context), S_OK);
    EXPECT_EQ(context->GetMaxSurfaceSize().first, 4096);

    const RCPtr<LFont> font = LFont::Create(WString(u"Arial"), 10, LFont::STYLE_REGULAR);
    const ConstRCPtr<LBitmap> bitmap = MakeBitmap(2, 2, [](int32_t, int32_t) { return kGreen; });
    ASSERT_EQ(renderer->RenderStart(context), S_OK);
    renderer->FillRect({0, 0, 60, 30}, ColorF(kWhite), true);
    // The 2 by 2 green bitmap is stretched over (50, 20, 8, 8), which covers the checked pixel
    // (55, 25).
    renderer->DrawBitmap(bitmap, {50, 20, 8, 8}, 1);
    renderer->DrawText(WString(u"Hi"), font, {2, 2}, ColorF(0xFF000000u));
    ASSERT_EQ(renderer->RenderFinish(context), S_OK);

    const LGDIRendererOffscreenSurface& front = *RCPtr<LGDIRenderContextInfo>(context)->GetFrontSurface();
    EXPECT_TRUE(ColoursNear(PixelOf(front, 55, 25), kGreen));
    EXPECT_TRUE(ColoursNear(PixelOf(front, 40, 25), kWhite));
    // Counts pixels in the text corner whose low byte, the blue of 0xAARRGGBB, is below 0x80; the
    // white background has none, so more than 10 means black text was drawn.
    int32_t dark = 0;
    for (int32_t y = 0; y < 20; ++y) {
        for (int32_t x = 0; x < 30; ++x) {
            dark += (PixelOf(front, x, y) & 0xFF) < 0x80 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 10) << "the text was drawn";
    EXPECT_GT(renderer->MeasureText(WString(u"Hi"), font).width, 0);
}

}  // namespace
}  // namespace Orvo
