/*
 * Checks the GDI+ off-screen surface that render contexts hand out as their front surface. The
 * tests cover its starting size and pixels, and how Resize turns sides below one into one. They
 * check that every Resize yields a cleared bitmap whose graphics keeps no earlier transform or
 * clip. They also check that a size too large to draw leaves the surface empty until a later
 * Resize succeeds. Pixels are read through the GDISurfacePixels helpers.
 */
#include "Renderer/Gdi/GDIRendererOffscreenSurface.h"

#include <gtest/gtest.h>

#include "GDISurfacePixels.h"
#include "Platform/Graphics/WindowSurfaces.h"

namespace Orvo {
namespace {

using namespace GDISurfacePixels;

// Every test here passes null as the third constructor argument.
RCPtr<LGDIRendererOffscreenSurface> MakeSurface(int32_t width, int32_t height) {
    return RCPtr<LGDIRendererOffscreenSurface>(new LGDIRendererOffscreenSurface(width, height, nullptr));
}

TEST(GDIRendererOffscreenSurface, StartsTransparentBlackAtItsSize) {
    RCPtr<LGDIRendererOffscreenSurface> surface = MakeSurface(5, 3);
    const Pair<int32_t, int32_t> size = surface->GetSize();
    EXPECT_EQ(size.first, 5);
    EXPECT_EQ(size.second, 3);
    ASSERT_NE(surface->GetGraphics(), nullptr);
    EXPECT_TRUE(IsAll(*surface, kTransparent));
}

struct SizeCase {
    int32_t width, height;
    int32_t expectedWidth, expectedHeight;
};

class SurfaceSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SurfaceSizes, SidesThatAreNotPositiveBecomeOne) {
    const SizeCase c = GetParam();
    RCPtr<LGDIRendererOffscreenSurface> surface = MakeSurface(7, 7);
    EXPECT_EQ(surface->Resize(c.width, c.height), S_OK);
    EXPECT_EQ(surface->GetSize().first, c.expectedWidth);
    EXPECT_EQ(surface->GetSize().second, c.expectedHeight);
    EXPECT_NE(surface->GetGraphics(), nullptr);
}

// Each case gives the requested sides, then the expected ones: 0 by 5 becomes 1 by 5, 6 by 0
// becomes 6 by 1 and -4 by -9 becomes 1 by 1, while 3 by 7 stays as asked.
INSTANTIATE_TEST_SUITE_P(Table, SurfaceSizes,
                         ::testing::Values(SizeCase{0, 5, 1, 5}, SizeCase{6, 0, 6, 1}, SizeCase{-4, -9, 1, 1},
                                           SizeCase{3, 7, 3, 7}));

TEST(GDIRendererOffscreenSurface, ResizeStartsOverOnAClearBitmapWithAFreshGraphics) {
    RCPtr<LGDIRendererOffscreenSurface> surface = MakeSurface(4, 4);
    PG::Graphics* old = surface->GetGraphics();
    // The translation maps world (-2, -2) to pixel (0, 0). The 1 by 1 clip, set afterwards in
    // world coordinates, lands on pixel (2, 2), so the 4 by 4 fill reddens that pixel alone.
    PG::TranslateWorldTransform(old, 2, 2, PG::MatrixOrder::Append);
    PG::SetClipRect(old, 0, 0, 1, 1, PG::CombineMode::Replace);
    Fill(old, kRed, -2, -2, 4, 4);
    ASSERT_EQ(PixelOf(*surface, 2, 2), kRed);
    ASSERT_EQ(PixelOf(*surface, 0, 0), kTransparent);

    ASSERT_EQ(surface->Resize(4, 4), S_OK);
    EXPECT_TRUE(IsAll(*surface, kTransparent)) << "same size, new pixels";
    Fill(surface->GetGraphics(), kBlue, 0, 0, 4, 4);
    EXPECT_TRUE(IsAll(*surface, kBlue)) << "neither the old translation nor the old clip carries over";
}

TEST(GDIRendererOffscreenSurface, ASizeTooLargeToDrawIsRefusedAndTheNextResizeRecovers) {
    // A side of 40000 is refused at construction, leaving a 0 by 0 surface with neither bitmap nor
    // graphics.
    RCPtr<LGDIRendererOffscreenSurface> surface = MakeSurface(40000, 2);
    EXPECT_EQ(surface->GetSize().first, 0);
    EXPECT_EQ(surface->GetSize().second, 0);
    EXPECT_EQ(surface->GetGraphics(), nullptr);
    EXPECT_EQ(surface->GetBitmap(), nullptr);

    EXPECT_EQ(surface->Resize(2, PG::kMaxSurfaceSide + 1), E_FAIL);
    EXPECT_EQ(surface->GetSize().first, 0);

    // A refused size does not stick: a drawable one afterwards builds the bitmap and graphics
    // again.
    EXPECT_EQ(surface->Resize(2, 2), S_OK);
    EXPECT_EQ(surface->GetSize().first, 2);
    EXPECT_NE(surface->GetGraphics(), nullptr);
}

}  // namespace
}  // namespace Orvo
