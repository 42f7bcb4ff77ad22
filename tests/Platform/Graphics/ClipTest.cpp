/*
 * Checks clip rectangles on a 16 by 16 canvas. SetClipRect maps its world rectangle to device
 * pixels when it is called, and later transform changes leave the clip in place. Intersect narrows
 * the clip, Replace discards it, and ResetClip opens the whole target. GraphicsClear wipes the
 * whole surface and resets the clip while keeping the transform. The fixture fills far beyond the
 * canvas, so the ink always shows exactly the clip.
 */
#include <gtest/gtest.h>

#include "DrawingCanvas.h"
#include "Platform/Graphics/ShapeDrawing.h"

namespace Platform::Graphics {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u;

class Clip : public ::testing::Test {
protected:
    // A rectangle from -50 to 50 covers the 16 by 16 canvas under every translation used here, so
    // only the clip bounds the ink.
    Status FillAll() { return FillRectangleI(m_canvas.graphics(), m_brush.get(), -50, -50, 100, 100); }

    DrawingCanvas m_canvas{16, 16};
    BrushPtr m_brush = SolidBrush(kRed);
};

// The clip is set while the translation is (2, 3), so world (1, 1, 4, 5) becomes device (3, 4, 4,
// 5). Resetting the transform and translating by (7, 7) afterwards does not move it.
TEST_F(Clip, StaysInDevicePixelsWhenTheTransformChangesLater) {
    Graphics* graphics = m_canvas.graphics();
    ASSERT_EQ(TranslateWorldTransform(graphics, 2, 3, MatrixOrder::Append), Status::Ok);
    ASSERT_EQ(SetClipRect(graphics, 1, 1, 4, 5, CombineMode::Replace), Status::Ok);
    ASSERT_EQ(ResetWorldTransform(graphics), Status::Ok);
    ASSERT_EQ(TranslateWorldTransform(graphics, 7, 7, MatrixOrder::Append), Status::Ok);
    ASSERT_EQ(FillAll(), Status::Ok);
    const DrawingCanvas::Box box = m_canvas.Inked();
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 4);
    EXPECT_EQ(box.width, 4);
    EXPECT_EQ(box.height, 5);

    RectF bounds;
    ASSERT_EQ(GetClipBounds(graphics, &bounds), Status::Ok);
    // Device 3 - 7 = -4 and 4 - 7 = -3 under the current translation of (7, 7).
    EXPECT_EQ(bounds.x, -4.0f) << "reported in the world coordinates of now";
    EXPECT_EQ(bounds.y, -3.0f);
    EXPECT_EQ(bounds.width, 4.0f);
    EXPECT_EQ(bounds.height, 5.0f);
}

// The first two clips meet at x 4 to 8 and y 2 to 8, giving the box 4, 2, 4, 6.
TEST_F(Clip, IntersectNarrowsAndResetOpensAgain) {
    Graphics* graphics = m_canvas.graphics();
    ASSERT_EQ(SetClipRect(graphics, 0, 0, 8, 8, CombineMode::Replace), Status::Ok);
    ASSERT_EQ(SetClipRect(graphics, 4, 2, 10, 10, CombineMode::Intersect), Status::Ok);
    ASSERT_EQ(FillAll(), Status::Ok);
    DrawingCanvas::Box box = m_canvas.Inked();
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.width, 4);
    EXPECT_EQ(box.height, 6);

    ASSERT_EQ(SetClipRect(graphics, 20, 20, 2, 2, CombineMode::Intersect), Status::Ok);
    RectF bounds;
    ASSERT_EQ(GetClipBounds(graphics, &bounds), Status::Ok);
    // Only the product is tested, so a zero width or a zero height both pass.
    EXPECT_EQ(bounds.width * bounds.height, 0.0f) << "clips that do not meet leave nothing";

    ASSERT_EQ(ResetClip(graphics), Status::Ok);
    ASSERT_EQ(FillAll(), Status::Ok);
    EXPECT_EQ(m_canvas.Inked().count, 16 * 16);
    ASSERT_EQ(GetClipBounds(graphics, &bounds), Status::Ok);
    EXPECT_EQ(bounds.width, 16.0f) << "no clip: the whole target";
}

// After Replace only the 3 by 3 square at (10, 10) remains, so 9 pixels are inked.
TEST_F(Clip, ReplaceDropsTheEarlierClip) {
    Graphics* graphics = m_canvas.graphics();
    ASSERT_EQ(SetClipRect(graphics, 0, 0, 2, 2, CombineMode::Replace), Status::Ok);
    ASSERT_EQ(SetClipRect(graphics, 10, 10, 3, 3, CombineMode::Replace), Status::Ok);
    ASSERT_EQ(FillAll(), Status::Ok);
    EXPECT_EQ(m_canvas.Inked().left, 10);
    EXPECT_EQ(m_canvas.Inked().count, 9);
}

// The canvas starts fully red. Under a translation of (0, -10), the clip at world (0, 10) is
// device (0, 0, 4, 4).
TEST_F(Clip, ClearResetsTheClipOfAShiftedSurface) {
    Graphics* graphics = m_canvas.graphics();
    ASSERT_EQ(FillAll(), Status::Ok);
    // A graphics left clipped and translated by earlier drawing, as a reused surface is.
    ASSERT_EQ(TranslateWorldTransform(graphics, 0, -10, MatrixOrder::Append), Status::Ok);
    ASSERT_EQ(SetClipRect(graphics, 0, 10, 4, 4, CombineMode::Replace), Status::Ok);
    ASSERT_EQ(GraphicsClear(graphics, 0x00000000u), Status::Ok);
    EXPECT_EQ(m_canvas.Inked().count, 0) << "the whole surface is cleared, not only the clip";

    // World y = 10 maps to device 0 under the kept translation. A surviving 4 by 4 clip would have
    // allowed only 16 pixels instead of 96.
    ASSERT_EQ(FillRectangleI(graphics, m_brush.get(), 0, 10, 16, 6), Status::Ok);
    EXPECT_EQ(m_canvas.Inked().count, 16 * 6) << "the clip stays reset; the translation stays";
    EXPECT_EQ(m_canvas.Inked().top, 0);

    ASSERT_EQ(GraphicsClear(graphics, 0xFF102030u), Status::Ok);
    // The colour is opaque, so its premultiplied form equals itself. Pixel (15, 15) lies outside
    // the former clip.
    EXPECT_EQ(m_canvas.Pixel(15, 15), 0xFF102030u);
}

}  // namespace
}  // namespace Platform::Graphics
