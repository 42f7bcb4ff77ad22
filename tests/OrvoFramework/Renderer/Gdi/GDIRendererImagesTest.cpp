// The 2D renderer's images and polylines, and the caches that keep what it built from them.
#include <gtest/gtest.h>

#include <string>

#include "GDIRendererFixture.h"
#include "Renderer/Gdi/GDIRenderer.h"
#include "support/ThrownMessage.h"

namespace Orvo {
namespace {

using namespace GDIRendererTesting;

// Used only to overwrite a source pixel, so a drawing made anew can be told from a kept one.
constexpr uint32_t kYellow = 0xFFFFFF00u;

// Four quadrants of 2 by 2: red, green above blue, white.
uint32_t Quadrants(int32_t x, int32_t y) {
    // For the 4 by 4 bitmap: (0..1, 0..1) red, (2..3, 0..1) green, (0..1, 2..3) blue and (2..3,
    // 2..3) white, so each corner of a drawing shows which part of the bitmap reached it.
    if (y < 2) {
        return x < 2 ? kRed : kGreen;
    }
    return x < 2 ? kBlue : kWhite;
}

// Every pixel of a 4 by 4 tile told apart.
uint32_t TilePixel(int32_t x, int32_t y) { return 0xFF000000u | uint32_t(x * 60) << 16 | uint32_t(y * 60) << 8; }

// Resize types 0 to 3 act as stretch, tile, center and fit in the tests below. Other values throw,
// except at a destination of the bitmap's own size.
class GDIRendererImages : public GDIRendererTest {
protected:
    void Draw(const ConstRCPtr<LBitmap>& bitmap, const RectL& destination, int32_t resizeType) {
        m_renderer->DrawBitmap(bitmap, destination, resizeType);
    }
};

// 4 by 4 stretched to 8 by 8 at (2, 1) gives 2 by 2 per source pixel, so corners (2, 1), (9, 1),
// (2, 8) and (9, 8) take the four quadrant colours, within 8 for filtering.
TEST_F(GDIRendererImages, StretchScalesTheWholeBitmapToTheDestination) {
    Start();
    Draw(MakeBitmap(4, 4, Quadrants), {2, 1, 8, 8}, 0);
    EXPECT_EQ(Inked(), (Box{2, 1, 8, 8}));
    EXPECT_TRUE(ColoursNear(Pixel(2, 1), kRed, 8));
    EXPECT_TRUE(ColoursNear(Pixel(9, 1), kGreen, 8));
    EXPECT_TRUE(ColoursNear(Pixel(2, 8), kBlue, 8));
    EXPECT_TRUE(ColoursNear(Pixel(9, 8), kWhite, 8));
}

TEST_F(GDIRendererImages, TilesRepeatFromTheDestinationCornerEitherWayTheyAreDrawn) {
    const ConstRCPtr<LBitmap> tile = MakeBitmap(4, 4, TilePixel);
    // Under three tiles across each tile is drawn alone; from three on one texture fills the destination.
    for (const RectL& destination : {RectL{3, 2, 10, 10}, RectL{3, 2, 16, 4}, RectL{3, 2, 30, 13}}) {
        Start();
        Draw(tile, destination, 1);
        // The inked box equals the destination, so tiles stop at its edge even where 10 or 13 is
        // not a multiple of 4.
        EXPECT_EQ(Inked(), (Box{3, 2, destination.width, destination.height}));
        for (int32_t y = 0; y < destination.height; ++y) {
            for (int32_t x = 0; x < destination.width; ++x) {
                // Pixels follow (x mod 4, y mod 4) counted from the destination corner (3, 2);
                // ASSERT stops at the first mismatch instead of reporting hundreds.
                ASSERT_TRUE(ColoursNear(Pixel(3 + x, 2 + y), TilePixel(x % 4, y % 4)))
                    << destination.width << " by " << destination.height << " at " << x << ", " << y;
            }
        }
        // Finish before the next Start, which begins on clear surfaces.
        Finish();
    }
}

// Center puts 4 by 4 in 8 by 8 at (8 - 4) / 2 = 2. In a 2 by 2 destination the middle of the
// bitmap, source (1, 1) to (2, 2), is kept, so red then white.
TEST_F(GDIRendererImages, CenterDrawsUnscaledInTheMiddleAndCropsWhatIsLarger) {
    Start();
    Draw(MakeBitmap(4, 4, Quadrants), {0, 0, 8, 8}, 2);
    EXPECT_EQ(Inked(), (Box{2, 2, 4, 4}));
    EXPECT_TRUE(ColoursNear(Pixel(2, 2), kRed));
    EXPECT_TRUE(ColoursNear(Pixel(5, 5), kWhite));
    Finish();

    Start();
    Draw(MakeBitmap(4, 4, Quadrants), {10, 10, 2, 2}, 2);
    EXPECT_EQ(Inked(), (Box{10, 10, 2, 2}));
    EXPECT_TRUE(ColoursNear(Pixel(10, 10), kRed)) << "the middle of the bitmap";
    EXPECT_TRUE(ColoursNear(Pixel(11, 11), kWhite));
}

// Fit scales 5 by 10 into 20 by 20 by min(20 / 5, 20 / 10) = 2, giving 10 by 20 centred at x 5. It
// scales 20 by 10 into 40 by 30 by min(2, 3) = 2, giving 40 by 20 centred at y 5.
TEST_F(GDIRendererImages, FitKeepsTheProportionsCentredAlongTheLongerSide) {
    const ConstRCPtr<LBitmap> tall = MakeBitmap(5, 10, [](int32_t, int32_t) { return kRed; });
    Start();
    Draw(tall, {0, 0, 20, 20}, 3);
    EXPECT_EQ(Inked(), (Box{5, 0, 10, 20}));
    Finish();
    Start();
    Draw(MakeBitmap(20, 10, [](int32_t, int32_t) { return kRed; }), {0, 0, 40, 30}, 3);
    EXPECT_EQ(Inked(), (Box{0, 5, 40, 20}));
}

// At a destination of the bitmap's own 4 by 4, every type, 7 included, draws it unscaled at (5,
// 6); (8, 9) is tile pixel (3, 3).
TEST_F(GDIRendererImages, EveryResizeTypeDrawsABitmapAtItsOwnSizeUnchanged) {
    const ConstRCPtr<LBitmap> bitmap = MakeBitmap(4, 4, TilePixel);
    for (const int32_t resizeType : {0, 1, 2, 3, 7}) {
        Start();
        Draw(bitmap, {5, 6, 4, 4}, resizeType);
        EXPECT_EQ(Inked(), (Box{5, 6, 4, 4})) << resizeType;
        EXPECT_TRUE(ColoursNear(Pixel(8, 9), TilePixel(3, 3))) << resizeType;
        Finish();
    }
}

// CreateSubBitmap(2, 2, 2, 2) takes the white bottom-right quadrant, so the stretched drawing is
// white at every corner.
TEST_F(GDIRendererImages, SubBitmapDrawsOnlyItsRectangleOfTheSheet) {
    const ConstRCPtr<LBitmap> sheet = MakeBitmap(4, 4, Quadrants);
    Start();
    Draw(sheet->CreateSubBitmap(2, 2, 2, 2), {0, 0, 4, 4}, 0);
    EXPECT_EQ(Inked(), (Box{0, 0, 4, 4}));
    EXPECT_TRUE(ColoursNear(Pixel(0, 0), kWhite));
    EXPECT_TRUE(ColoursNear(Pixel(3, 3), kWhite));
}

// A 16 by 1 red-to-blue ramp stretched to 32 by 4 keeps its end colours within 24, and its blue
// must never fall along row 2.
TEST_F(GDIRendererImages, GradientBitmapStretchesWithoutLosingItsRamp) {
    const ConstRCPtr<LBitmap> gradient =
        LBitmap::CreateGradientFilledBitmap({16, 1}, ColorF(kRed), ColorF(kBlue), {0, 0}, {16, 0}, false);
    Start();
    Draw(gradient, {0, 0, 32, 4}, 0);
    EXPECT_TRUE(ColoursNear(Pixel(0, 0), kRed, 24));
    EXPECT_TRUE(ColoursNear(Pixel(31, 3), kBlue, 24));
    int32_t previousBlue = -1;
    for (int32_t x = 0; x < 32; ++x) {
        // The low byte of 0xAARRGGBB is blue.
        const int32_t blue = static_cast<int32_t>(Pixel(x, 2) & 0xFF);
        EXPECT_GE(blue, previousBlue) << x;
        previousBlue = blue;
    }
}

// Zero width, negative height and a null bitmap each draw nothing; count is the number of pixels
// with any alpha.
TEST_F(GDIRendererImages, EmptyOrMissingBitmapsDrawNothing) {
    Start();
    const ConstRCPtr<LBitmap> bitmap = MakeBitmap(4, 4, Quadrants);
    Draw(bitmap, {0, 0, 0, 5}, 0);
    Draw(bitmap, {0, 0, 5, -3}, 1);
    Draw(nullptr, {0, 0, 5, 5}, 0);
    EXPECT_EQ(Inked().count, 0);
}

// Type 0 is drawn first at 8 by 8, then 7 and -1 at the same size throw the same message, and 4
// throws std::invalid_argument.
TEST_F(GDIRendererImages, UnknownResizeTypeThrowsEvenWhenTheSizeIsCached) {
    const ConstRCPtr<LBitmap> bitmap = MakeBitmap(4, 4, Quadrants);
    Start();
    Draw(bitmap, {0, 0, 8, 8}, 0);
    const std::string expected =
        "Invalid Argument : Invalid ResizeType passed to DrawBitmap. : Orvo::LGDIRenderer::DrawBitmap : "
        "OrvoFramework\\Renderer\\Gdi\\GDIRenderer : Line 558";
    EXPECT_EQ(OrvoTest::ThrownMessage([&] { Draw(bitmap, {0, 0, 8, 8}, 7); }), expected);
    EXPECT_EQ(OrvoTest::ThrownMessage([&] { Draw(bitmap, {0, 0, 8, 8}, -1); }), expected);
    EXPECT_THROW(Draw(bitmap, {0, 0, 8, 8}, 4), std::invalid_argument);
}

// ---- the bitmap cache

// Drawn at one size with two resize types, a bitmap shows each type's own rendering.
TEST_F(GDIRendererImages, CacheTellsResizeTypesApart) {
    const ConstRCPtr<LBitmap> bitmap = MakeBitmap(4, 4, Quadrants);
    Start();
    Draw(bitmap, {0, 0, 8, 8}, 0);
    Finish();
    Start();
    Draw(bitmap, {0, 0, 8, 8}, 2);
    // Centred 4 by 4 at (2, 2), not the stretch already kept for this bitmap and size.
    EXPECT_EQ(Inked(), (Box{2, 2, 4, 4})) << "centred, not the stretched rendering";
    Finish();
    Start();
    Draw(bitmap, {0, 0, 8, 8}, 1);
    // Tiled, (4, 0) is tile pixel (0, 0), red; the stretch would show green there and the centred
    // drawing nothing.
    EXPECT_TRUE(ColoursNear(Pixel(4, 0), kRed)) << "tiled";
    // One entry per resize type for the same bitmap and size.
    EXPECT_EQ(m_renderer->GetBitmapCache().GetCount(), 3);
}

TEST_F(GDIRendererImages, CacheKeepsARenderingPerSizeAndDrawsItFromTheCache) {
    const ConstRCPtr<LBitmap> bitmap = MakeBitmap(4, 4, Quadrants);
    Start();
    Draw(bitmap, {0, 0, 8, 8}, 0);
    // A second size, 4 by 8, makes a second entry.
    Draw(bitmap, {10, 0, 4, 8}, 0);
    EXPECT_EQ(m_renderer->GetBitmapCache().GetCount(), 2);
    // A rendering is not redone: a change of the pixels shows only once the rendering is let go.
    PG::BitmapSetPixel(bitmap->GetGdiplusBitmap(), 0, 0, kYellow);
    Finish();
    Start();
    Draw(bitmap, {0, 0, 8, 8}, 0);
    // Still red: the 8 by 8 rendering made before the yellow pixel is reused.
    EXPECT_TRUE(ColoursNear(Pixel(0, 0), kRed));
    EXPECT_EQ(m_renderer->GetBitmapCache().GetCount(), 2);
}

// A purge at the end of a pass lets go of the renderings not drawn since the previous purge.
TEST_F(GDIRendererImages, RenderingUnusedForAWholePurgePeriodIsMadeAgain) {
    const ConstRCPtr<LBitmap> bitmap = MakeBitmap(4, 4, Quadrants);
    const ConstRCPtr<LBitmap> other = MakeBitmap(4, 4, Quadrants);
    Start();
    Draw(bitmap, {0, 0, 8, 8}, 0);
    Draw(other, {0, 0, 8, 8}, 0);
    Finish();
    // Yellow at (0, 0) of both sources, so any drawing that shows yellow was rendered anew.
    PG::BitmapSetPixel(bitmap->GetGdiplusBitmap(), 0, 0, kYellow);
    PG::BitmapSetPixel(other->GetGdiplusBitmap(), 0, 0, kYellow);

    g_now += LGDIRenderer::kPurgeIntervalMs + 1;  // first purge: both were drawn since the renderer began
    // An empty pass, just to reach Finish once the clock has passed the interval.
    Start();
    Finish();
    Start();
    Draw(other, {0, 0, 8, 8}, 0);
    EXPECT_TRUE(ColoursNear(Pixel(0, 0), kRed)) << "kept through the first purge";
    Finish();
    g_now += LGDIRenderer::kPurgeIntervalMs + 1;  // second purge: only `other` was drawn since the first
    Start();
    Finish();

    Start();
    Draw(other, {0, 0, 8, 8}, 0);
    EXPECT_TRUE(ColoursNear(Pixel(0, 0), kRed)) << "drawn within the period, kept";
    // `bitmap` was last drawn before the first purge, so the second one let its rendering go.
    Draw(bitmap, {0, 0, 8, 8}, 0);
    EXPECT_TRUE(ColoursNear(Pixel(0, 0), kYellow)) << "unused for a period, rendered again";
}

// ---- polylines and the path cache

PolylineT<float> Polyline(std::initializer_list<PointF> points) {
    PolylineT<float> polyline;
    for (const PointF& point : points) {
        polyline.AddPoint(point);
    }
    return polyline;
}

class GDIRendererPaths : public GDIRendererTest {
protected:
    // Whether the pixel whose centre the point is was drawn.
    bool Inks(int32_t x, int32_t y) const { return (Pixel(x, y) >> 24) != 0; }
};

TEST_F(GDIRendererPaths, EachOperationDrawsItsOwnFigure) {
    // Around a square from (2, 2) to (12, 12), ending halfway up its left side.
    PolylineT<float> square = Polyline({{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 7}});
    // Each drawing call as a member pointer with one shared signature, plus the expected ink at
    // one probe per side.
    struct Case {
        const char* name;
        void (LRenderer::*draw)(const PolylineT<float>&, const ColorF&, const PointF&, const PointF&, bool);
        bool top, right, bottom, upperLeft, lowerLeft, inside;
    };
    const Case cases[] = {
        // Pairs of points: the top and the bottom; the fifth point starts nothing.
        {"LineList", &LRenderer::DrawLineList, true, false, true, false, false, false},
        {"Polyline", &LRenderer::DrawPolyline, true, true, true, false, true, false},
        {"Polygon", &LRenderer::DrawPolygon, true, true, true, true, true, false},
        // A fill covers whole pixels inside the outline: columns and rows 2 to 11.
        {"FillPolygon", &LRenderer::FillPolygon, true, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        Start();
        (m_renderer.Get()->*c.draw)(square, ColorF(kRed), {0, 0}, {1, 1}, true);
        // Probes sit mid-side: (7, 2) top, (12, 7) right, (7, 12) bottom, (2, 4) and (2, 10) on
        // the left above and below the end point (2, 7), and (7, 7) inside.
        EXPECT_EQ(Inks(7, 2), c.top) << c.name;
        EXPECT_EQ(Inks(12, 7), c.right) << c.name;
        EXPECT_EQ(Inks(7, 12), c.bottom) << c.name;
        EXPECT_EQ(Inks(2, 4), c.upperLeft) << c.name;
        EXPECT_EQ(Inks(2, 10), c.lowerLeft) << c.name;
        EXPECT_EQ(Inks(7, 7), c.inside) << c.name;
        Finish();
    }
    EXPECT_EQ(m_renderer->GetPathCache().GetCount(), 4) << "one kept path per operation";
}

// The 4 by 4 square at offset (10, 5) and scale (2, 1.5) fills 8 by 6 from (10, 5) without moving
// the context's origin. Reused at (1, 1) and scale 1, the kept path fills 4 by 4 again, so offset
// and scale apply at draw time.
TEST_F(GDIRendererPaths, OffsetAndScaleMoveTheDrawingNotThePolyline) {
    PolylineT<float> square = Polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    Start();
    m_renderer->FillPolygon(square, ColorF(kRed), {10, 5}, {2, 1.5f}, true);
    EXPECT_EQ(Inked(), (Box{10, 5, 8, 6}));
    EXPECT_EQ(m_context->state.origin.x, 0);
    Finish();
    Start();
    m_renderer->FillPolygon(square, ColorF(kRed), {1, 1}, {1, 1}, true);
    EXPECT_EQ(Inked(), (Box{1, 1, 4, 4})) << "the kept path is unscaled";
}

// Built by one operation, changed, rebuilt by another: the first operation's path must not be stale.
TEST_F(GDIRendererPaths, ChangedPolylineRebuildsThePathsOfEveryOperation) {
    PolylineT<float> line = Polyline({{2, 2}, {12, 2}, {12, 12}});
    Start();
    m_renderer->DrawPolyline(line, ColorF(kRed), {0, 0}, {1, 1}, true);
    m_renderer->DrawLineList(line, ColorF(kRed), {0, 0}, {1, 1}, true);
    Finish();

    // SetPoint marks the polyline changed; the new first segment runs along row 20 from x 2 to 30.
    line.SetPoint(0, {2, 20});
    line.SetPoint(1, {30, 20});
    Start();
    m_renderer->DrawLineList(line, ColorF(kRed), {0, 0}, {1, 1}, true);
    EXPECT_TRUE(Inks(20, 20));
    EXPECT_FALSE(Inks(7, 2)) << "the line list was rebuilt";
    Finish();
    Start();
    m_renderer->DrawPolyline(line, ColorF(kRed), {0, 0}, {1, 1}, true);
    EXPECT_FALSE(Inks(7, 2)) << "the polyline was rebuilt too";
    EXPECT_TRUE(Inks(20, 20));
    EXPECT_TRUE(Inks(21, 16)) << "from (30, 20) to (12, 12)";
}

// Drawn with keep false, then a point is moved and the changed mark cleared. The next draw shows
// the diagonal from (2, 2) to (12, 12) and not the old top edge, so nothing from the first draw is
// reused.
TEST_F(GDIRendererPaths, PathNotKeptIsLetGoAfterDrawing) {
    PolylineT<float> line = Polyline({{2, 2}, {12, 2}});
    Start();
    m_renderer->DrawPolyline(line, ColorF(kRed), {0, 0}, {1, 1}, false);
    EXPECT_TRUE(Inks(7, 2));
    Finish();
    // Moving a point without marking the polyline changed shows only on a path built anew.
    const_cast<PointF&>(line.GetPoint(1)) = {12, 12};
    line.ClearChanged();
    Start();
    m_renderer->DrawPolyline(line, ColorF(kRed), {0, 0}, {1, 1}, true);
    EXPECT_TRUE(Inks(7, 7));
    EXPECT_FALSE(Inks(7, 2));
}

}  // namespace
}  // namespace Orvo
