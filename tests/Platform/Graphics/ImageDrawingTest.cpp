/*
 * Checks how images are drawn onto DrawingCanvas surfaces: exact copies of source rectangles,
 * nearest and bilinear scaling, fractional placement, source rectangles reaching past the image,
 * drawing a bitmap into itself, alpha blending, refusal while the image is locked, cached copies,
 * and flattening onto a background. TightImage wraps a vector owned by the test in a bitmap with
 * no row padding, so reads past the pixels land outside the allocation. Results are read back
 * through Pixel and Inked, through BitmapGetPixel, or straight from the cairo surface's data.
 */
#include "Platform/Graphics/ImageDrawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "DrawingCanvas.h"
#include "Platform/Graphics/CachedBitmap.h"
#include "Platform/Graphics/ImageFunctions.h"
#include "Platform/Graphics/ShapeDrawing.h"

namespace Platform::Graphics {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// An image over exactly its pixels, so that any read past them is caught by the address sanitizer.
struct TightImage {
    // Height comes from integer division, so the value count must be a multiple of width; the
    // stride is exactly width × 4 bytes.
    explicit TightImage(std::vector<uint32_t> values, int32_t width)
        : pixels(std::move(values)) {
        const int32_t height = static_cast<int32_t>(pixels.size()) / width;
        Image* made = nullptr;
        EXPECT_EQ(CreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                        reinterpret_cast<uint8_t*>(pixels.data()), &made),
                  Status::Ok);
        // Members are destroyed in reverse order, so image goes before the pixels vector whose
        // memory it uses.
        image.reset(made);
    }
    // Tests may write here after creation and the bitmap sees it, as long as the vector is never
    // resized.
    std::vector<uint32_t> pixels;
    ImagePtr image;
};

TEST(ImageDrawing, UnscaledSourceRectangleIsCopiedExactly) {
    TightImage source({kRed, kGreen, kBlue, kWhite}, 2);
    DrawingCanvas canvas(5, 5);
    ASSERT_EQ(TranslateWorldTransform(canvas.graphics(), 1, 1, MatrixOrder::Append), Status::Ok);
    // The source rectangle is column 1, rows 0..1 (green over white), drawn at (1, 1) and moved by
    // the world translation to (2, 2), so exactly two pixels are inked.
    ASSERT_EQ(DrawImagePointRectI(canvas.graphics(), source.image.get(), 1, 1, 1, 0, 1, 2, Unit::Pixel), Status::Ok);
    EXPECT_EQ(canvas.Pixel(2, 2), kGreen);
    EXPECT_EQ(canvas.Pixel(2, 3), kWhite);
    EXPECT_EQ(canvas.Inked().count, 2);
}

TEST(ImageDrawing, NearestNeighbourRepeatsPixelsWhereBilinearBlends) {
    TightImage source({kRed, kBlue}, 2);
    // A 2 by 1 image stretched to 8 by 1 makes each source pixel 4 destination pixels wide.
    DrawingCanvas nearest(8, 1), bilinear(8, 1);
    ASSERT_EQ(SetInterpolationMode(nearest.graphics(), InterpolationMode::NearestNeighbor), Status::Ok);
    ASSERT_EQ(SetInterpolationMode(bilinear.graphics(), InterpolationMode::Bilinear), Status::Ok);
    for (DrawingCanvas* canvas : {&nearest, &bilinear}) {
        ASSERT_EQ(DrawImageRectI(canvas->graphics(), source.image.get(), 0, 0, 8, 1), Status::Ok);
    }
    // With nearest sampling, destination pixels 0..3 take red and 4..7 blue.
    EXPECT_EQ(nearest.Pixel(3, 0), kRed);
    EXPECT_EQ(nearest.Pixel(4, 0), kBlue);
    EXPECT_TRUE(ColoursNear(bilinear.Pixel(0, 0), kRed)) << "the edge holds its own colour";
    EXPECT_TRUE(ColoursNear(bilinear.Pixel(7, 0), kBlue));
    // Pixel 3's centre 3.5 maps to source x 0.875, which is 0.375 past the red pixel centre,
    // giving red about 255 × 0.625 ≈ 159 and blue about 255 × 0.375 ≈ 96, within the tolerance of
    // 3.
    EXPECT_TRUE(ColoursNear(bilinear.Pixel(3, 0), 0xFFA0005Fu, 3)) << "3.5 / 4 - 0.5 = 0.375 of the way";
    EXPECT_TRUE(ColoursNear(bilinear.Pixel(4, 0), 0xFF5F00A0u, 3));
}

TEST(ImageDrawing, FractionalDestinationIsPlacedAndScaled) {
    TightImage source({kRed}, 1);
    DrawingCanvas canvas(8, 8);
    // The destination is x 1..3.5 and y 2..5, so the top and height are exact while the
    // half-covered right column may or may not be inked.
    ASSERT_EQ(DrawImageRectRect(canvas.graphics(), source.image.get(), 1.0f, 2.0f, 2.5f, 3.0f, 0, 0, 1, 1,
                                Unit::Pixel),
              Status::Ok);
    const DrawingCanvas::Box box = canvas.Inked();
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.height, 3);
    EXPECT_GE(box.width, 2);
    EXPECT_LE(box.width, 3);
}

TEST(ImageDrawing, SourceRectangleReachingOutsideRepeatsTheEdge) {
    // 2 by 2: red green / blue white. Sanitizers watch that nothing outside is read.
    TightImage source({kRed, kGreen, kBlue, kWhite}, 2);
    DrawingCanvas canvas(4, 4);
    ASSERT_EQ(SetInterpolationMode(canvas.graphics(), InterpolationMode::NearestNeighbor), Status::Ok);
    // Source (-1, -1) is drawn at (0, 0), so canvas (x, y) reads source (x - 1, y - 1) with
    // coordinates clamped to the image: (0, 0) and (1, 1) read red, (2, 1) reads green, (3, 3)
    // white and (0, 3) blue.
    ASSERT_EQ(DrawImagePointRectI(canvas.graphics(), source.image.get(), 0, 0, -1, -1, 4, 4, Unit::Pixel),
              Status::Ok);
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    EXPECT_EQ(canvas.Pixel(1, 1), kRed);
    EXPECT_EQ(canvas.Pixel(2, 1), kGreen);
    EXPECT_EQ(canvas.Pixel(3, 3), kWhite);
    EXPECT_EQ(canvas.Pixel(0, 3), kBlue);

    DrawingCanvas far(4, 4);
    // The source rectangle starts far past the image, and the call still reports Ok.
    EXPECT_EQ(DrawImageRectRect(far.graphics(), source.image.get(), 0, 0, 4, 4, 1e9f, -5e8f, 3, 3, Unit::Pixel),
              Status::Ok);
    EXPECT_EQ(far.Inked().count, 0) << "a source wholly outside the image draws nothing";
}

TEST(ImageDrawing, SamplingStaysInsideTheSourceRectangle) {
    // The right half is drawn stretched with bilinear sampling: no red may bleed in from the left half.
    TightImage source({kRed, kBlue, kRed, kBlue}, 2);
    DrawingCanvas canvas(6, 6);
    // Column 1 (blue) is stretched to 6 by 6; blue at the left edge shows the bilinear filter took
    // no samples from column 0.
    ASSERT_EQ(DrawImageRectRect(canvas.graphics(), source.image.get(), 0, 0, 6, 6, 1, 0, 1, 2, Unit::Pixel),
              Status::Ok);
    EXPECT_EQ(canvas.Pixel(0, 3), kBlue);
    EXPECT_EQ(canvas.Pixel(5, 5), kBlue);
}

TEST(ImageDrawing, BitmapForDrawingCanBeDrawnIntoItselfShifted) {
    DrawingCanvas canvas(1, 1);
    Image* bitmap = nullptr;
    // The 1 by 1 canvas only serves as the graphics the new 4 by 4 bitmap is made for.
    ASSERT_EQ(CreateBitmapFromGraphics(4, 4, canvas.graphics(), &bitmap), Status::Ok);
    ImagePtr owned(bitmap);
    Graphics* graphics = nullptr;
    ASSERT_EQ(CreateGraphicsFromImage(bitmap, &graphics), Status::Ok);
    GraphicsPtr drawing(graphics);
    ASSERT_EQ(BitmapSetPixel(bitmap, 0, 0, kRed), Status::Ok);
    ASSERT_EQ(BitmapSetPixel(bitmap, 1, 0, kBlue), Status::Ok);
    // Drawing the bitmap onto itself one pixel to the right needs the source read before the
    // destination is written; otherwise pixel 2 would repeat red.
    ASSERT_EQ(DrawImagePointRectI(graphics, bitmap, 1, 0, 0, 0, 4, 4, Unit::Pixel), Status::Ok);
    uint32_t argb = 0;
    ASSERT_EQ(BitmapGetPixel(bitmap, 1, 0, &argb), Status::Ok);
    EXPECT_EQ(argb, kRed);
    ASSERT_EQ(BitmapGetPixel(bitmap, 2, 0, &argb), Status::Ok);
    EXPECT_EQ(argb, kBlue) << "read before it was overwritten";
}

TEST(ImageDrawing, TranslucentImageBlendsOverWhatIsThere) {
    TightImage source({0x80FF0000u}, 1);
    DrawingCanvas canvas(1, 1);
    ASSERT_EQ(GraphicsClear(canvas.graphics(), kBlue), Status::Ok);
    ASSERT_EQ(DrawImageRectI(canvas.graphics(), source.image.get(), 0, 0, 1, 1), Status::Ok);
    // Half-alpha red over blue gives red 255 × 128 / 255 = 0x80 and blue 255 × 127 / 255 = 0x7F,
    // alpha opaque.
    EXPECT_TRUE(ColoursNear(canvas.Pixel(0, 0), 0xFF80007Fu));
}

TEST(ImageDrawing, LockedImageIsNotDrawn) {
    TightImage source({kRed}, 1);
    BitmapData data;
    // The write lock stays held while drawing is tried and is ended at the test's close with the
    // same data record.
    ASSERT_EQ(BitmapLockBits(source.image.get(), nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data),
              Status::Ok);
    DrawingCanvas canvas(1, 1);
    EXPECT_EQ(DrawImageRectI(canvas.graphics(), source.image.get(), 0, 0, 1, 1), Status::WrongState);
    // The failing draw also records its status on the graphics.
    EXPECT_EQ(GetLastGraphicsStatus(canvas.graphics()), Status::WrongState);
    EXPECT_EQ(BitmapUnlockBits(source.image.get(), &data), Status::Ok);
}

TEST(CachedBitmap, IsACopyDrawnAtItsPosition) {
    TightImage source({kRed, 0x80FF0000u}, 2);
    DrawingCanvas canvas(5, 3);
    CachedBitmap* cached = nullptr;
    ASSERT_EQ(CreateCachedBitmap(source.image.get(), canvas.graphics(), &cached), Status::Ok);
    CachedBitmapPtr owned(cached);
    // The cached copy was taken at creation, so this write reaches only the source image.
    source.pixels[0] = kBlue;  // later changes do not reach the copy

    ASSERT_EQ(TranslateWorldTransform(canvas.graphics(), 1, 1, MatrixOrder::Append), Status::Ok);
    ASSERT_EQ(DrawCachedBitmap(canvas.graphics(), cached, 2, 1), Status::Ok);
    // The draw position (2, 1) plus the world translation (1, 1) puts the two pixels at (3, 2) and
    // (4, 2); the half-alpha red pixel reads 0x80800000 because red 0xFF scaled by alpha 0x80 is
    // 0x80.
    EXPECT_EQ(canvas.Pixel(3, 2), kRed);
    EXPECT_EQ(canvas.Pixel(4, 2), 0x80800000u) << "premultiplied on the surface";
    EXPECT_EQ(canvas.Inked().count, 2);
}

struct Flattening {
    uint32_t pixel;
    uint32_t background;
    uint32_t expected;
};

class FlattenOverBackground : public ::testing::TestWithParam<Flattening> {};

TEST_P(FlattenOverBackground, GivesOpaquePixels) {
    TightImage source({GetParam().pixel}, 1);
    cairo_surface_t* flat = nullptr;
    ASSERT_EQ(CreateFlattenedSurface(source.image.get(), GetParam().background, &flat), Status::Ok);
    // cairo requires a flush before its image data is read directly; the test owns the surface and
    // destroys it afterwards.
    cairo_surface_flush(flat);
    const uint32_t result = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(flat));
    EXPECT_TRUE(ColoursNear(result, GetParam().expected, 1));
    cairo_surface_destroy(flat);
}

// A pixel with alpha 0 gives the background whatever its colour bits; the background's own alpha
// is ignored, 0x00FFFFFF acting as white. Half-alpha red over white keeps red 0xFF and gives green
// and blue 0x7F; over black it gives red 0x80.
INSTANTIATE_TEST_SUITE_P(Table, FlattenOverBackground,
                         ::testing::Values(Flattening{0x00000000u, 0x00FFFFFFu, kWhite},
                                           Flattening{0x00123456u, 0x00FFFFFFu, kWhite},
                                           Flattening{kRed, 0x00FFFFFFu, kRed},
                                           Flattening{0x80FF0000u, 0x00FFFFFFu, 0xFFFF7F7Fu},
                                           Flattening{0x80FF0000u, 0xFF000000u, 0xFF800000u}));

}  // namespace
}  // namespace Platform::Graphics
