/*
 * Checks that window-compatible bitmaps are refused for bad sizes, start out as premultiplied
 * transparent black, and that PresentImage lays the image over an opaque background colour into a
 * recording target. Presenting only happens when every rectangle lies wholly inside the image. The
 * PresentingAnImage fixture builds a 4 by 2 bitmap with two set pixels and a
 * RecordingPresentTarget that stores each present, and the tests inspect its presents list to see
 * what reached the window.
 */
#include "Platform/Graphics/WindowSurfaces.h"

#include <gtest/gtest.h>

#include <vector>

#include "DrawingCanvas.h"
#include "Platform/Graphics/ImageFunctions.h"
#include "Platform/Graphics/ShapeDrawing.h"
#include "support/RecordingPresentTarget.h"

namespace Platform::Graphics {
namespace {

// One row of the size table: the requested side lengths and the status
// CreateWindowCompatibleBitmap must return for them.
struct SizeCase {
    int32_t width, height;
    Status expected;
};

class WindowCompatibleBitmapSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowCompatibleBitmapSizes, AreRefusedBeforeAnyPixelsAreTaken) {
    const SizeCase c = GetParam();
    Image* made = nullptr;
    EXPECT_EQ(CreateWindowCompatibleBitmap(c.width, c.height, &made), c.expected);
    // Ownership is taken even when creation fails, so a bitmap wrongly returned with an error is
    // still freed; the next check ties a non-null result to Ok alone.
    ImagePtr bitmap(made);
    EXPECT_EQ(made != nullptr, c.expected == Status::Ok);
}

// Sides from 1 up to kMaxSurfaceSide are accepted. Zero, negative and one-past-the-limit sides are
// refused, and the last case asks for 600000000 squared pixels, which must be refused without
// allocating.
INSTANTIATE_TEST_SUITE_P(Table, WindowCompatibleBitmapSizes,
                         ::testing::Values(SizeCase{1, 1, Status::Ok}, SizeCase{kMaxSurfaceSide, 1, Status::Ok},
                                           SizeCase{0, 4, Status::InvalidParameter},
                                           SizeCase{4, -1, Status::InvalidParameter},
                                           SizeCase{kMaxSurfaceSide + 1, 1, Status::InvalidParameter},
                                           SizeCase{1, kMaxSurfaceSide + 1, Status::InvalidParameter},
                                           SizeCase{600000000, 600000000, Status::InvalidParameter}));

TEST(WindowCompatibleBitmap, IsPremultipliedAndStartsTransparentBlack) {
    Image* made = nullptr;
    ASSERT_EQ(CreateWindowCompatibleBitmap(3, 2, &made), Status::Ok);
    ImagePtr bitmap(made);
    EXPECT_EQ(bitmap->GetPixelFormat(), PixelFormat32bppPARGB);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(bitmap->ReadPixel(x, y), 0u);
        }
    }
    // A null output pointer is refused rather than written through.
    EXPECT_EQ(CreateWindowCompatibleBitmap(3, 2, nullptr), Status::InvalidParameter);
}

class PresentingAnImage : public ::testing::Test {
protected:
    // 4 by 2: an opaque red pixel at (0, 0), a half-transparent green one at (1, 0), the rest transparent.
    void SetUp() override {
        Image* made = nullptr;
        ASSERT_EQ(CreateWindowCompatibleBitmap(4, 2, &made), Status::Ok);
        m_bitmap.reset(made);
        ASSERT_EQ(BitmapSetPixel(made, 0, 0, 0xFFFF0000u), Status::Ok);
        ASSERT_EQ(BitmapSetPixel(made, 1, 0, 0x8000FF00u), Status::Ok);
    }

    ImagePtr m_bitmap;
    RecordingPresentTarget m_window;
};

TEST_F(PresentingAnImage, ShowsOpaquePixelsLaidOverTheBackground) {
    const std::vector<Rect> rects{{0, 0, 2, 1}, {3, 1, 1, 1}};
    // A fully transparent black background; its alpha is ignored, so uncovered pixels come out
    // opaque black.
    ASSERT_EQ(PresentImage(m_bitmap.get(), 0x00000000u, &m_window, rects), Status::Ok);
    ASSERT_EQ(m_window.presents.size(), 1u);
    const RecordingPresentTarget::Presented& shown = m_window.presents[0];
    EXPECT_EQ(shown.width, 4);
    EXPECT_EQ(shown.height, 2);
    ASSERT_EQ(shown.rects.size(), 2u);
    EXPECT_EQ(shown.rects[1].x, 3);
    EXPECT_EQ(shown.Pixel(0, 0), 0xFFFF0000u);
    // Traced: 0x8000FF00 has alpha 0x80, so over black the green channel becomes about 0xFF * 0x80
    // / 0xFF = 0x80 and alpha becomes opaque, giving roughly 0xFF008000; premultiplied rounding is
    // why the comparison is tolerant.
    EXPECT_TRUE(ColoursNear(shown.Pixel(1, 0), 0xFF008000u)) << "the background's alpha is not used";
    // Pixel (3, 1) is transparent in the image, so only the background colour shows there, made
    // opaque.
    EXPECT_EQ(shown.Pixel(3, 1), 0xFF000000u);
    EXPECT_EQ(m_bitmap->ReadPixel(3, 1), 0u) << "the image itself is unchanged";
}

TEST_F(PresentingAnImage, RefusesRectanglesNotWhollyInsideAndShowsNothing) {
    // Each bad rectangle breaks a different bound: it runs past the right edge, starts left of
    // zero, has zero width, or has an x whose sum with its width overflows int32.
    for (const Rect& bad : {Rect{3, 0, 2, 1}, Rect{-1, 0, 1, 1}, Rect{0, 0, 0, 1}, Rect{2147483647, 0, 1, 1}}) {
        const std::vector<Rect> rects{{0, 0, 1, 1}, bad};
        // A good first rectangle beside a bad one still fails the whole call, and nothing is
        // presented, as the check at the end shows.
        EXPECT_EQ(PresentImage(m_bitmap.get(), 0xFFFFFFFFu, &m_window, rects), Status::InvalidParameter);
    }
    EXPECT_EQ(PresentImage(nullptr, 0xFFFFFFFFu, &m_window, {}), Status::InvalidParameter);
    EXPECT_EQ(PresentImage(m_bitmap.get(), 0xFFFFFFFFu, nullptr, {}), Status::InvalidParameter);
    // An empty rectangle list succeeds without presenting anything.
    EXPECT_EQ(PresentImage(m_bitmap.get(), 0xFFFFFFFFu, &m_window, {}), Status::Ok) << "no rectangles: nothing to do";
    EXPECT_TRUE(m_window.presents.empty());
}

}  // namespace
}  // namespace Platform::Graphics
