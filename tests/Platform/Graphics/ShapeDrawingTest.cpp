/*
 * Draws through the Graphics functions onto a DrawingCanvas and checks which pixels are inked,
 * using the box and count from Inked() and single pixels from Pixel(). The cases cover rectangle
 * fill and outline sizes, thin pens, the half pixel offset, world transforms, compositing mode and
 * stored modes. Drawing is also checked into images held straight and premultiplied, along with
 * the refusal to draw into a locked image.
 */
#include "Platform/Graphics/ShapeDrawing.h"

#include <gtest/gtest.h>

#include "DrawingCanvas.h"
#include "Platform/Graphics/ImageFunctions.h"

namespace Platform::Graphics {
namespace {

constexpr uint32_t kRed = 0xFFFF0000u;

TEST(ShapeDrawing, FilledRectangleCoversExactlyItsSize) {
    DrawingCanvas canvas(12, 12);
    BrushPtr brush = SolidBrush(kRed);
    // A 5 by 4 fill at (2, 3) covers columns 2 to 6 and rows 3 to 6, giving 20 pixels with no
    // partial ones.
    ASSERT_EQ(FillRectangleI(canvas.graphics(), brush.get(), 2, 3, 5, 4), Status::Ok);
    const DrawingCanvas::Box box = canvas.Inked();
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(box.width, 5);
    EXPECT_EQ(box.height, 4);
    EXPECT_EQ(box.count, 20);
    EXPECT_EQ(canvas.Pixel(2, 3), kRed) << "hard edges by default";
    EXPECT_EQ(canvas.Pixel(6, 6), kRed);
}

TEST(ShapeDrawing, OnePixelOutlineCoversOneMoreThanItsSize) {
    DrawingCanvas canvas(12, 12);
    PenPtr pen = MakePen(kRed, 1.0f);
    // With a one-pixel pen the right and bottom edges fall on x 7 and y 7, so columns 2 to 7 and
    // rows 3 to 7 are inked. The top and bottom rows hold 6 pixels each, and each side adds 3 more
    // between them, 18 in all.
    ASSERT_EQ(DrawRectangleI(canvas.graphics(), pen.get(), 2, 3, 5, 4), Status::Ok);
    const DrawingCanvas::Box box = canvas.Inked();
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(box.width, 6);
    EXPECT_EQ(box.height, 5);
    EXPECT_EQ(box.count, 2 * 6 + 2 * 3) << "only the border";
    EXPECT_EQ(canvas.Pixel(2, 3), kRed);
    EXPECT_EQ(canvas.Pixel(7, 7), kRed);
    EXPECT_EQ(canvas.Pixel(4, 5), 0u);
}

TEST(ShapeDrawing, ThinPenStillDrawsAWholePixelOnItsRow) {
    // Widths 0 and 0.5 still give a full one-pixel row, like width 1. The line from x 1 to 8 inks
    // columns 1 to 7.
    for (const float width : {0.0f, 0.5f, 1.0f}) {
        DrawingCanvas canvas(10, 5);
        PenPtr pen = MakePen(kRed, width);
        ASSERT_EQ(DrawLine(canvas.graphics(), pen.get(), 1, 2, 8, 2), Status::Ok);
        const DrawingCanvas::Box box = canvas.Inked();
        EXPECT_EQ(box.top, 2) << width;
        EXPECT_EQ(box.height, 1) << width;
        EXPECT_EQ(box.left, 1) << width;
        EXPECT_EQ(box.width, 7) << width << ": flat ends stop at the end point";
        EXPECT_EQ(canvas.Pixel(4, 2), kRed) << width;
    }
}

TEST(ShapeDrawing, HalfPixelOffsetMovesPixelCentresToTheMiddle) {
    DrawingCanvas canvas(10, 5);
    ASSERT_EQ(SetPixelOffsetMode(canvas.graphics(), PixelOffsetMode::Half), Status::Ok);
    PenPtr pen = MakePen(kRed, 2.0f);
    // The two-pixel pen spans y 1 to 3 around the line at y 2. With the half offset that covers
    // rows 1 and 2 exactly.
    ASSERT_EQ(DrawLine(canvas.graphics(), pen.get(), 0, 2, 10, 2), Status::Ok);
    const DrawingCanvas::Box box = canvas.Inked();
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.height, 2) << "a two-pixel line centred on the edge between rows 1 and 2";
}

TEST(ShapeDrawing, TranslationMovesWhatIsDrawn) {
    DrawingCanvas canvas(12, 12);
    BrushPtr brush = SolidBrush(kRed);
    // Translations add up whatever their order: 3 + 1 and 4 + 1 put the origin at (4, 5).
    ASSERT_EQ(TranslateWorldTransform(canvas.graphics(), 3, 4, MatrixOrder::Append), Status::Ok);
    ASSERT_EQ(TranslateWorldTransform(canvas.graphics(), 1, 1, MatrixOrder::Prepend), Status::Ok);
    ASSERT_EQ(FillRectangleI(canvas.graphics(), brush.get(), 0, 0, 2, 2), Status::Ok);
    EXPECT_EQ(canvas.Inked().left, 4);
    EXPECT_EQ(canvas.Inked().top, 5);

    Matrix matrix;
    ASSERT_EQ(GetWorldTransform(canvas.graphics(), &matrix), Status::Ok);
    // The elements are the 2 by 2 part followed by the x and y offsets.
    EXPECT_EQ(matrix.GetElements(), (Matrix::Elements{1, 0, 0, 1, 4, 5}));
    ASSERT_EQ(ResetWorldTransform(canvas.graphics()), Status::Ok);
    ASSERT_EQ(GetWorldTransform(canvas.graphics(), &matrix), Status::Ok);
    EXPECT_EQ(matrix.GetElements(), (Matrix::Elements{1, 0, 0, 1, 0, 0}));
}

TEST(ShapeDrawing, CopyingModeReplacesAlphaWhereBlendingKeepsWhatIsBelow) {
    DrawingCanvas canvas(4, 1);
    BrushPtr opaque = SolidBrush(kRed);
    BrushPtr clear = SolidBrush(0x00000000u);
    ASSERT_EQ(FillRectangleI(canvas.graphics(), opaque.get(), 0, 0, 4, 1), Status::Ok);
    // Under default blending a fully transparent colour changes nothing, so the red stays.
    ASSERT_EQ(FillRectangleI(canvas.graphics(), clear.get(), 0, 0, 2, 1), Status::Ok);
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);

    ASSERT_EQ(SetCompositingMode(canvas.graphics(), CompositingMode::SourceCopy), Status::Ok);
    ASSERT_EQ(FillRectangleI(canvas.graphics(), clear.get(), 0, 0, 2, 1), Status::Ok);
    EXPECT_EQ(canvas.Pixel(0, 0), 0u);
    EXPECT_EQ(canvas.Pixel(2, 0), kRed) << "outside the shape nothing is replaced";
}

TEST(ShapeDrawing, ModesAreKeptAndUnknownOnesRefused) {
    DrawingCanvas canvas(1, 1);
    Graphics* graphics = canvas.graphics();
    ASSERT_EQ(SetSmoothingMode(graphics, SmoothingMode::HighSpeed), Status::Ok);
    ASSERT_EQ(SetInterpolationMode(graphics, InterpolationMode::NearestNeighbor), Status::Ok);
    ASSERT_EQ(SetTextRenderingHint(graphics, TextRenderingHint::AntiAlias), Status::Ok);
    // Out-of-range values are refused without touching the mode already set. The last refusal is
    // what GetLastGraphicsStatus reports afterwards.
    EXPECT_EQ(SetSmoothingMode(graphics, static_cast<SmoothingMode>(9)), Status::InvalidParameter);
    EXPECT_EQ(SetInterpolationMode(graphics, static_cast<InterpolationMode>(-1)), Status::InvalidParameter);
    EXPECT_EQ(GetLastGraphicsStatus(graphics), Status::InvalidParameter);
    SmoothingMode smoothing{};
    InterpolationMode interpolation{};
    TextRenderingHint hint{};
    EXPECT_EQ(GetSmoothingMode(graphics, &smoothing), Status::Ok);
    EXPECT_EQ(GetInterpolationMode(graphics, &interpolation), Status::Ok);
    EXPECT_EQ(GetTextRenderingHint(graphics, &hint), Status::Ok);
    EXPECT_EQ(smoothing, SmoothingMode::HighSpeed);
    EXPECT_EQ(interpolation, InterpolationMode::NearestNeighbor);
    EXPECT_EQ(hint, TextRenderingHint::AntiAlias);
    float dpi = 0;
    EXPECT_EQ(GetDpiX(graphics, &dpi), Status::Ok);
    // The canvas reports 96 dots per inch.
    EXPECT_EQ(dpi, 96.0f);
}

TEST(ShapeDrawing, DrawingIntoAStraightImageKeepsItsColoursStraight) {
    Image* image = nullptr;
    ASSERT_EQ(CreateBitmapFromScan0(4, 1, 0, PixelFormat32bppARGB, nullptr, &image), Status::Ok);
    ImagePtr owned(image);
    ASSERT_EQ(BitmapSetPixel(image, 3, 0, 0xFF00FF00u), Status::Ok);
    Graphics* graphics = nullptr;
    ASSERT_EQ(CreateGraphicsFromImage(image, &graphics), Status::Ok);
    GraphicsPtr drawing(graphics);
    // Half-transparent red drawn over transparent pixels must read back as that straight colour,
    // within ColoursNear's tolerance.
    BrushPtr brush = SolidBrush(0x80FF0000u);
    ASSERT_EQ(FillRectangleI(graphics, brush.get(), 0, 0, 2, 1), Status::Ok);

    uint32_t argb = 0;
    ASSERT_EQ(BitmapGetPixel(image, 0, 0, &argb), Status::Ok);
    EXPECT_TRUE(ColoursNear(argb, 0x80FF0000u));
    ASSERT_EQ(BitmapGetPixel(image, 3, 0, &argb), Status::Ok);
    EXPECT_EQ(argb, 0xFF00FF00u) << "pixels set directly survive drawing";

    BitmapData data;
    ASSERT_EQ(BitmapLockBits(image, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), Status::Ok);
    // While the image is locked, even a fill that succeeded a moment ago returns WrongState.
    EXPECT_EQ(FillRectangleI(graphics, brush.get(), 0, 0, 2, 1), Status::WrongState) << "not while locked";
    EXPECT_EQ(BitmapUnlockBits(image, &data), Status::Ok);
}

TEST(ShapeDrawing, BitmapsForDrawingStartTransparentAndReadStraight) {
    DrawingCanvas canvas(1, 1);
    Image* bitmap = nullptr;
    ASSERT_EQ(CreateBitmapFromGraphics(3, 2, canvas.graphics(), &bitmap), Status::Ok);
    ImagePtr owned(bitmap);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppPARGB);
    // Starting at 1 shows that BitmapGetPixel really wrote the 0.
    uint32_t argb = 1;
    ASSERT_EQ(BitmapGetPixel(bitmap, 2, 1, &argb), Status::Ok);
    EXPECT_EQ(argb, 0u);

    Graphics* graphics = nullptr;
    ASSERT_EQ(CreateGraphicsFromImage(bitmap, &graphics), Status::Ok);
    GraphicsPtr drawing(graphics);
    BrushPtr brush = SolidBrush(0x80FF0000u);
    ASSERT_EQ(FillRectangleI(graphics, brush.get(), 0, 0, 1, 1), Status::Ok);
    ASSERT_EQ(BitmapGetPixel(bitmap, 0, 0, &argb), Status::Ok);
    EXPECT_TRUE(ColoursNear(argb, 0x80FF0000u));
    // The raw row holds the premultiplied word, so red 0xFF at alpha 0x80 is stored as 0x80.
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(bitmap->GetRow(0)), 0x80800000u) << "kept premultiplied";

    // Pixels set directly show in the next drawing, which blends over them.
    ASSERT_EQ(BitmapSetPixel(bitmap, 1, 0, 0xFF0000FFu), Status::Ok);
    // Half red over opaque blue works out as follows. Alpha is 0x80 + 0xFF * (1 - 128/255) = 0xFF,
    // red stays 0x80, and blue is 0xFF * 127 / 255 = 0x7F, giving 0xFF80007F.
    ASSERT_EQ(FillRectangleI(graphics, brush.get(), 1, 0, 1, 1), Status::Ok);
    ASSERT_EQ(BitmapGetPixel(bitmap, 1, 0, &argb), Status::Ok);
    EXPECT_TRUE(ColoursNear(argb, 0xFF80007Fu));
}

}  // namespace
}  // namespace Platform::Graphics
