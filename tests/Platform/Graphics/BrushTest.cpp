/*
 * Exercises the two brush kinds through real fills on a canvas. A linear gradient made by the
 * Gradient helper in Tile mode repeats along its axis, follows the world transform, and refuses
 * one-point lines, null points and unsupported wrap modes. A texture brush copies a sub-rectangle
 * of an image and tiles it from the world origin. Its rectangle must lie wholly inside the image.
 */
#include "Platform/Graphics/Brush.h"

#include <gtest/gtest.h>

#include "DrawingCanvas.h"
#include "Platform/Graphics/ImageFunctions.h"
#include "Platform/Graphics/ShapeDrawing.h"

namespace Platform::Graphics {
namespace {

// Opaque ARGB colours; the gradients run from kRed to kBlue.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. On failure the returned BrushPtr is null.
BrushPtr Gradient(Point from, Point to, uint32_t first, uint32_t second) {
    Brush* brush = nullptr;
    EXPECT_EQ(CreateLineBrushI(&from, &to, first, second, WrapMode::Tile, &brush), Status::Ok);
    return BrushPtr(brush);
}

// The period is 10 pixels starting at x = 0. At x the colour weights red by 1 - x/10 and blue by
// x/10. At x = 9, red is 255 * 0.1 ≈ 0x1A and blue is 255 * 0.9 ≈ 0xE6.
TEST(LinearGradient, RunsFromTheFirstColourToTheSecondAndStartsOver) {
    DrawingCanvas canvas(25, 1);
    BrushPtr brush = Gradient({0, 0}, {10, 0}, kRed, kBlue);
    ASSERT_EQ(FillRectangleI(canvas.graphics(), brush.get(), 0, 0, 25, 1), Status::Ok);
    EXPECT_TRUE(ColoursNear(canvas.Pixel(0, 0), kRed));
    EXPECT_TRUE(ColoursNear(canvas.Pixel(5, 0), 0xFF800080u, 3)) << "half way";
    EXPECT_TRUE(ColoursNear(canvas.Pixel(9, 0), 0xFF1A00E6u, 3)) << "nine tenths of the way";
    EXPECT_TRUE(ColoursNear(canvas.Pixel(10, 0), kRed)) << "the next period starts with the first colour";
    EXPECT_TRUE(ColoursNear(canvas.Pixel(15, 0), 0xFF800080u, 3));
    EXPECT_TRUE(ColoursNear(canvas.Pixel(20, 0), kRed));
}

// The axis runs from y = 10 to y = 20. Tiling makes row 0 share the phase of row 10, so rows 5 and
// 15 are compared with each other rather than with a fixed colour.
TEST(LinearGradient, VerticalGradientRepeatsBeforeItsFirstPointToo) {
    DrawingCanvas canvas(1, 20);
    BrushPtr brush = Gradient({0, 10}, {0, 20}, kRed, kBlue);
    ASSERT_EQ(FillRectangleI(canvas.graphics(), brush.get(), 0, 0, 1, 20), Status::Ok);
    EXPECT_TRUE(ColoursNear(canvas.Pixel(0, 0), kRed));
    EXPECT_TRUE(ColoursNear(canvas.Pixel(0, 10), kRed));
    EXPECT_TRUE(ColoursNear(canvas.Pixel(0, 5), canvas.Pixel(0, 15), 1));
}

// The translation by 5 moves both the fill and the gradient's start. Device x = 5 is the
// gradient's origin, and x = 10 is half way.
TEST(LinearGradient, FollowsTheWorldTransform) {
    DrawingCanvas canvas(20, 1);
    BrushPtr brush = Gradient({0, 0}, {10, 0}, kRed, kBlue);
    ASSERT_EQ(TranslateWorldTransform(canvas.graphics(), 5, 0, MatrixOrder::Append), Status::Ok);
    ASSERT_EQ(FillRectangleI(canvas.graphics(), brush.get(), 0, 0, 15, 1), Status::Ok);
    EXPECT_TRUE(ColoursNear(canvas.Pixel(5, 0), kRed));
    EXPECT_TRUE(ColoursNear(canvas.Pixel(10, 0), 0xFF800080u, 3));
}

// Each refusal must leave the out value null.
TEST(LinearGradient, RefusesOnePointAndUnmadeWrapModes) {
    Brush* brush = nullptr;
    const Point point{3, 3}, other{4, 3};
    EXPECT_EQ(CreateLineBrushI(&point, &point, kRed, kBlue, WrapMode::Tile, &brush), Status::InvalidParameter);
    EXPECT_EQ(CreateLineBrushI(&point, &other, kRed, kBlue, WrapMode::Clamp, &brush), Status::NotImplemented);
    EXPECT_EQ(CreateLineBrushI(nullptr, &other, kRed, kBlue, WrapMode::Tile, &brush), Status::InvalidParameter);
    EXPECT_EQ(brush, nullptr);
}

// The source row has a stride of 16 bytes, that is 4 pixels of 4 bytes. Only pixels 1 and 2 form
// the tile.
TEST(TextureBrush, TilesItsRectangleFromTheWorldOrigin) {
    // A 2 by 1 tile taken from the middle of a 4 by 1 image: red, blue.
    uint32_t pixels[] = {0xFF00FF00u, kRed, kBlue, 0xFF00FF00u};
    Image* image = nullptr;
    ASSERT_EQ(CreateBitmapFromScan0(4, 1, 16, PixelFormat32bppARGB, reinterpret_cast<uint8_t*>(pixels), &image),
              Status::Ok);
    ImagePtr owned(image);
    Brush* brush = nullptr;
    ASSERT_EQ(CreateTexture(image, 1, 0, 2, 1, &brush), Status::Ok);
    BrushPtr texture(brush);
    owned.reset();  // the brush keeps its own copy

    DrawingCanvas canvas(6, 1);
    // The fill starts at x = 1, which lands on the second pixel of the tile counted from the
    // origin. Pixel 0 lies outside the fill and stays 0.
    ASSERT_EQ(FillRectangleI(canvas.graphics(), brush, 1, 0, 5, 1), Status::Ok);
    EXPECT_EQ(canvas.Pixel(0, 0), 0u);
    EXPECT_EQ(canvas.Pixel(1, 0), kBlue) << "tiles start at the origin, not at the rectangle";
    EXPECT_EQ(canvas.Pixel(2, 0), kRed);
    EXPECT_EQ(canvas.Pixel(3, 0), kBlue);
    EXPECT_EQ(canvas.Pixel(4, 0), kRed);
}

// For a 4 by 4 image, each call breaks one bound: 2 + 3 = 5 runs past the right edge, x is
// negative, the width is zero, and a width of 1e30 is too large.
TEST(TextureBrush, RectangleMustLieInsideTheImage) {
    Image* image = nullptr;
    ASSERT_EQ(CreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &image), Status::Ok);
    ImagePtr owned(image);
    Brush* brush = nullptr;
    EXPECT_EQ(CreateTexture(image, 2, 2, 3, 1, &brush), Status::InvalidParameter);
    EXPECT_EQ(CreateTexture(image, -1, 0, 2, 2, &brush), Status::InvalidParameter);
    EXPECT_EQ(CreateTexture(image, 0, 0, 0, 2, &brush), Status::InvalidParameter);
    EXPECT_EQ(CreateTexture(image, 0, 0, 1e30f, 2, &brush), Status::InvalidParameter);
    EXPECT_EQ(brush, nullptr);
}

}  // namespace
}  // namespace Platform::Graphics
