/*
 * Checks the conversions between straight and premultiplied ARGB words, and the copies between
 * images and cairo surfaces. CreateSurfaceFromImage must give a premultiplied ARGB32 copy of the
 * same size while the image keeps its straight colours. CopySurfaceToImage must turn a surface
 * back into straight pixels, but only for an image of equal size. A locked image is refused as a
 * drawing source.
 */
#include "Platform/Graphics/ImageSurface.h"

#include <gtest/gtest.h>

#include "Platform/Graphics/ImageFunctions.h"
#include "Platform/Graphics/PixelConversion.h"

namespace Platform::Graphics {
namespace {

struct Conversion {
    uint32_t straight;
    uint32_t premultiplied;
};

class PixelConversion : public ::testing::TestWithParam<Conversion> {};

// Each colour channel is scaled by alpha over 255 and rounded. In 0x80FF80FF, green 0x80 gives 128
// * 128 / 255 = 64.25, so 0x40, and red 0xFF gives 0x80.
TEST_P(PixelConversion, PremultipliesWithRounding) {
    EXPECT_EQ(PremultiplyPixel(GetParam().straight), GetParam().premultiplied);
}

// Cases whose colour survives the trip through premultiplied form unchanged.
INSTANTIATE_TEST_SUITE_P(Table, PixelConversion,
                         ::testing::Values(Conversion{0xFF123456u, 0xFF123456u}, Conversion{0x00FFFFFFu, 0u},
                                           Conversion{0x80FF0000u, 0x80800000u}, Conversion{0x80FF80FFu, 0x80804080u},
                                           Conversion{0x01FFFFFFu, 0x01010101u}));

TEST(PixelConversion, UnpremultiplyUndoesItAndHoldsBadValuesTo255) {
    // Unpremultiplying scales back by 255 over alpha, so 0x80 * 255 / 0x80 gives 0xFF. An alpha of
    // 0 makes the whole word 0. For 0x10FF0000, 0xFF * 255 / 0x10 would go far above 255.
    EXPECT_EQ(UnpremultiplyPixel(0x80800000u), 0x80FF0000u);
    EXPECT_EQ(UnpremultiplyPixel(0x01010101u), 0x01FFFFFFu);
    EXPECT_EQ(UnpremultiplyPixel(0x00112233u), 0u);
    EXPECT_EQ(UnpremultiplyPixel(0x10FF0000u), 0x10FF0000u) << "a channel above alpha is held to 255";
}

// Wraps the caller's array with a stride of four bytes per pixel. The tests below read results
// straight from the array, so they expect the image to use that buffer. A failed create leaves the
// pointer null, and the caller's ASSERT_TRUE then stops the test.
ImagePtr MakeImage(uint32_t* pixels, int32_t width, int32_t height) {
    Image* image = nullptr;
    EXPECT_EQ(CreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                    reinterpret_cast<uint8_t*>(pixels), &image),
              Status::Ok);
    return ImagePtr(image);
}

// Rows are found by the surface's stride, which may exceed width * 4. Each pixel is read as one
// native word of premultiplied ARGB.
uint32_t SurfacePixel(cairo_surface_t* surface, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

TEST(ImageSurface, DrawingSourceIsAPremultipliedCopy) {
    uint32_t pixels[] = {0x80FF0000u, 0xFF00FF00u, 0x00FFFFFFu, 0x40000000u};
    ImagePtr image = MakeImage(pixels, 2, 2);
    ASSERT_TRUE(image);
    cairo_surface_t* surface = nullptr;
    ASSERT_EQ(CreateSurfaceFromImage(*image, &surface), Status::Ok);
    EXPECT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 2);
    EXPECT_EQ(cairo_image_surface_get_height(surface), 2);
    EXPECT_EQ(SurfacePixel(surface, 0, 0), 0x80800000u);
    EXPECT_EQ(SurfacePixel(surface, 1, 0), 0xFF00FF00u);
    // A fully transparent pixel keeps no colour once premultiplied.
    EXPECT_EQ(SurfacePixel(surface, 0, 1), 0u);
    EXPECT_EQ(SurfacePixel(surface, 1, 1), 0x40000000u);
    EXPECT_EQ(pixels[0], 0x80FF0000u) << "the image keeps its straight colours";
    cairo_surface_destroy(surface);
}

TEST(ImageSurface, LockedImageIsNotDrawn) {
    uint32_t pixels[] = {0xFF000000u};
    ImagePtr image = MakeImage(pixels, 1, 1);
    ASSERT_TRUE(image);
    BitmapData data;
    ASSERT_EQ(BitmapLockBits(image.get(), nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), Status::Ok);
    cairo_surface_t* surface = nullptr;
    EXPECT_EQ(CreateSurfaceFromImage(*image, &surface), Status::WrongState);
    EXPECT_EQ(surface, nullptr);
    // The lock is released before the image is, so each lock is matched by its unlock.
    EXPECT_EQ(BitmapUnlockBits(image.get(), &data), Status::Ok);
}

TEST(ImageSurface, SurfaceBecomesStraightPixelsOfTheSameSize) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1.0, 0.0, 0.0, 0.5);
    // SOURCE replaces the transparent pixels instead of blending over them, so each stores
    // half-alpha red premultiplied. The copy must then give red back as 0xFF.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);

    uint32_t pixels[2] = {};
    ImagePtr image = MakeImage(pixels, 2, 1);
    ASSERT_TRUE(image);
    EXPECT_EQ(CopySurfaceToImage(surface, *image), Status::Ok);
    EXPECT_EQ(pixels[0] >> 24, 0x80u);
    EXPECT_EQ(pixels[0] & 0x00FFFFFFu, 0x00FF0000u);

    uint32_t wrongSize[4] = {};
    ImagePtr other = MakeImage(wrongSize, 2, 2);
    EXPECT_EQ(CopySurfaceToImage(surface, *other), Status::InvalidParameter);
    EXPECT_EQ(CopySurfaceToImage(nullptr, *other), Status::InvalidParameter);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace Platform::Graphics
