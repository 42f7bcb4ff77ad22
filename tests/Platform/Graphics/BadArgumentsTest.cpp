// Every drawing call answers a bad argument with a status and draws nothing; none crashes or reads past
// what it was given (the sanitizers watch).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "DrawingCanvas.h"
#include "Platform/Graphics/CachedBitmap.h"
#include "Platform/Graphics/ImageDrawing.h"
#include "Platform/Graphics/ImageFunctions.h"
#include "Platform/Graphics/ShapeDrawing.h"

namespace Platform::Graphics {
namespace {

// Non-finite values for the float overloads. Every row that passes one expects InvalidParameter,
// whether it lands in a coordinate, a size, a pen width or a scale factor.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The working objects the test body builds and lends to each row. They are owned by the test body,
// so a row only uses them. Rows that build their own objects ignore it.
struct Tools {
    Graphics* graphics;
    Brush* brush;
    Pen* pen;
    Image* image;
    GraphicsPath* path;
};

// One row of the table: a name for messages, the call to make, and the status it must return.
struct BadCall {
    const char* name;
    std::function<Status(const Tools&)> call;
    Status expected;
};

// Found by gtest through argument-dependent lookup, so a failing parameter is printed as the row's
// name rather than as raw bytes.
void PrintTo(const BadCall& call, std::ostream* out) { *out << call.name; }

class BadArguments : public ::testing::TestWithParam<BadCall> {};

// Each row differs from a working call only in its bad argument. Two things are checked: the
// status, and that the canvas stayed blank.
TEST_P(BadArguments, AreRefusedOrDrawNothing) {
    DrawingCanvas canvas(8, 8);
    BrushPtr brush = SolidBrush(0xFFFF0000u);
    PenPtr pen = MakePen(0xFFFF0000u, 1);
    // Raw pointers filled by the creators below, then handed at once to the owning pointers so
    // they are freed when the test returns.
    Image* image = nullptr;
    GraphicsPath* path = nullptr;
    // A 2 by 2 ARGB bitmap, with stride 0 and no pixel buffer passed in.
    ASSERT_EQ(CreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &image), Status::Ok);
    ASSERT_EQ(CreatePath(FillMode::Alternate, &path), Status::Ok);
    ImagePtr ownedImage(image);
    GraphicsPathPtr ownedPath(path);
    // One opaque pixel, so an image call that wrongly drew anything would leave ink on the canvas.
    ASSERT_EQ(BitmapSetPixel(image, 0, 0, 0xFFFF0000u), Status::Ok);

    // A fresh Tools is built for each run, so no row sees state left by another.
    EXPECT_EQ(GetParam().call(Tools{canvas.graphics(), brush.get(), pen.get(), image, path}), GetParam().expected);
    // This check holds for the Ok rows too: a negative width, a zero destination size, an empty
    // path and a huge source must all succeed while drawing nothing.
    EXPECT_EQ(canvas.Inked().count, 0);
}

// Rows expect Status::Ok where the argument is legal but leaves nothing to draw, and
// NotImplemented for the world-unit image source.
const BadCall kBadCalls[] = {
    {"fill without graphics", [](const Tools& t) { return FillRectangleI(nullptr, t.brush, 0, 0, 4, 4); },
     Status::InvalidParameter},
    {"fill without brush", [](const Tools& t) { return FillRectangleI(t.graphics, nullptr, 0, 0, 4, 4); },
     Status::InvalidParameter},
    {"fill at NaN", [](const Tools& t) { return FillRectangle(t.graphics, t.brush, kNaN, 0, 4, 4); },
     Status::InvalidParameter},
    {"fill of infinite width",
     [](const Tools& t) { return FillRectangle(t.graphics, t.brush, 0, 0, kInfinity, 4); }, Status::InvalidParameter},
    {"fill of negative width", [](const Tools& t) { return FillRectangleI(t.graphics, t.brush, 4, 0, -4, 4); },
     Status::Ok},
    {"fill of no rectangles", [](const Tools& t) { return FillRectangles(t.graphics, t.brush, nullptr, 3); },
     Status::InvalidParameter},
    {"fill of a negative count",
     [](const Tools& t) {
         // The rectangle itself is valid, so the refusal can come only from the count of -1.
         const RectF rect{0, 0, 4, 4};
         return FillRectangles(t.graphics, t.brush, &rect, -1);
     },
     Status::InvalidParameter},
    {"outline without pen", [](const Tools& t) { return DrawRectangleI(t.graphics, nullptr, 0, 0, 4, 4); },
     Status::InvalidParameter},
    {"outline of negative size", [](const Tools& t) { return DrawRectangleI(t.graphics, t.pen, 4, 4, -2, -2); },
     Status::Ok},
    {"line to NaN", [](const Tools& t) { return DrawLine(t.graphics, t.pen, 0, 0, 4, kNaN); },
     Status::InvalidParameter},
    {"lines through one point",
     [](const Tools& t) {
         // A single point gives DrawLines no segment to draw, and the call is refused.
         const PointF point{1, 1};
         return DrawLines(t.graphics, t.pen, &point, 1);
     },
     Status::InvalidParameter},
    {"path outline without path", [](const Tools& t) { return DrawPath(t.graphics, t.pen, nullptr); },
     Status::InvalidParameter},
    {"path fill without brush", [](const Tools& t) { return FillPath(t.graphics, nullptr, t.path); },
     Status::InvalidParameter},
    {"empty path", [](const Tools& t) { return FillPath(t.graphics, t.brush, t.path); }, Status::Ok},
    {"polygon of two points",
     [](const Tools& t) {
         // Only the shared path is touched here, so the canvas stays blank either way.
         const PointF points[] = {{0, 0}, {4, 4}};
         return AddPathPolygon(t.path, points, 2);
     },
     Status::InvalidParameter},
    {"path line to infinity", [](const Tools& t) { return AddPathLine(t.path, 0, 0, kInfinity, 0); },
     Status::InvalidParameter},
    {"image without image", [](const Tools& t) { return DrawImageRectI(t.graphics, nullptr, 0, 0, 4, 4); },
     Status::InvalidParameter},
    {"image into no size", [](const Tools& t) { return DrawImageRectI(t.graphics, t.image, 0, 0, 0, 4); },
     Status::Ok},
    {"image from no size",
     [](const Tools& t) { return DrawImageRectRect(t.graphics, t.image, 0, 0, 4, 4, 0, 0, 0, 2, Unit::Pixel); },
     Status::InvalidParameter},
    {"image to NaN",
     [](const Tools& t) { return DrawImageRectRect(t.graphics, t.image, kNaN, 0, 4, 4, 0, 0, 2, 2, Unit::Pixel); },
     Status::InvalidParameter},
    {"image source in world units",
     [](const Tools& t) { return DrawImagePointRectI(t.graphics, t.image, 0, 0, 0, 0, 2, 2, Unit::World); },
     Status::NotImplemented},
    {"image with a huge source",
     [](const Tools& t) {
         // On each axis the source runs from -2147483647 to -2147483647 + 2147483647 = 0. It
         // therefore misses the 2 by 2 image entirely, and the call succeeds with nothing drawn.
         return DrawImagePointRectI(t.graphics, t.image, 0, 0, -2147483647, -2147483647, 2147483647, 2147483647,
                                    Unit::Pixel);
     },
     Status::Ok},
    {"cached bitmap without bitmap", [](const Tools& t) { return DrawCachedBitmap(t.graphics, nullptr, 0, 0); },
     Status::InvalidParameter},
    {"clip at NaN", [](const Tools& t) { return SetClipRect(t.graphics, 0, kNaN, 2, 2, CombineMode::Replace); },
     Status::InvalidParameter},
    {"clip of unknown combination",
     [](const Tools& t) { return SetClipRect(t.graphics, 0, 0, 2, 2, static_cast<CombineMode>(5)); },
     Status::InvalidParameter},
    {"clip bounds into nothing", [](const Tools& t) { return GetClipBounds(t.graphics, nullptr); },
     Status::InvalidParameter},
    {"translation by infinity",
     [](const Tools& t) { return TranslateWorldTransform(t.graphics, kInfinity, 0, MatrixOrder::Append); },
     Status::InvalidParameter},
    {"translation in unknown order",
     [](const Tools& t) { return TranslateWorldTransform(t.graphics, 1, 0, static_cast<MatrixOrder>(7)); },
     Status::InvalidParameter},
    {"clear without graphics", [](const Tools&) { return GraphicsClear(nullptr, 0xFFFFFFFFu); },
     Status::InvalidParameter},
    {"pen of negative width",
     [](const Tools&) {
         // Rows that create objects use their own locals and need none of the tools.
         Pen* pen = nullptr;
         return CreatePen1(0xFF000000u, -1, Unit::World, &pen);
     },
     Status::InvalidParameter},
    {"pen of NaN width",
     [](const Tools&) {
         Pen* pen = nullptr;
         return CreatePen1(0xFF000000u, kNaN, Unit::World, &pen);
     },
     Status::InvalidParameter},
    {"bitmap of no width",
     [](const Tools& t) {
         // A width of 0 is refused before any bitmap is made.
         Image* bitmap = nullptr;
         return CreateBitmapFromGraphics(0, 5, t.graphics, &bitmap);
     },
     Status::InvalidParameter},
    {"bitmap of negative height",
     [](const Tools& t) {
         Image* bitmap = nullptr;
         return CreateBitmapFromGraphics(5, -3, t.graphics, &bitmap);
     },
     Status::InvalidParameter},
    {"bitmap without graphics",
     [](const Tools&) {
         Image* bitmap = nullptr;
         return CreateBitmapFromGraphics(5, 5, nullptr, &bitmap);
     },
     Status::InvalidParameter},
    {"graphics over a mask surface",
     [](const Tools&) {
         // An A8 surface holds only alpha, and the graphics creator refuses it. The status is kept
         // so the surface can be destroyed before returning.
         cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
         Graphics* graphics = nullptr;
         const Status status = CreateGraphicsFromSurface(mask, &graphics);
         cairo_surface_destroy(mask);
         return status;
     },
     Status::InvalidParameter},
    {"graphics over no surface",
     [](const Tools&) {
         // A null surface is refused.
         Graphics* graphics = nullptr;
         return CreateGraphicsFromSurface(nullptr, &graphics);
     },
     Status::InvalidParameter},
    {"matrix scaled by NaN",
     [](const Tools&) {
         // A default-constructed matrix; only the NaN scale factor is bad.
         Matrix matrix;
         return ScaleMatrix(&matrix, kNaN, 1, MatrixOrder::Prepend);
     },
     Status::InvalidParameter},
};

// ValuesIn runs AreRefusedOrDrawNothing once for each row of kBadCalls.
INSTANTIATE_TEST_SUITE_P(Table, BadArguments, ::testing::ValuesIn(kBadCalls));

}  // namespace
}  // namespace Platform::Graphics
