/*
 * Tests the GDI render context's pair of off-screen surfaces. It covers creating them at the
 * viewport size, swapping them, and PrepareSurfaces deciding whether a pass keeps or clears them.
 * It also covers Present sending update rectangles to a recording window, and ShiftContent moving
 * pixels from the front surface onto the other one. Each test makes a context with the helpers
 * below, Fills into its current graphics, sets viewport or updateRegion directly, then calls one
 * of those methods and reads the front surface back. GetGraphics follows whichever surface is
 * front, so any SwapSurfaces changes where later Fills land.
 */
#include "Renderer/Gdi/GDIRenderContextInfo.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "GDISurfacePixels.h"
#include "Platform/Graphics/ImageDrawing.h"
#include "support/RecordingPresentTarget.h"

namespace Orvo {
namespace {

using namespace GDISurfacePixels;

// Create writes the new context into `made` through the base-class pointer, and it is wrapped as
// the GDI type for surface access. A failing Create is only recorded by EXPECT_EQ, so the helper
// still returns.
RCPtr<LGDIRenderContextInfo> MakeContext(const RectL& viewport, bool offScreen) {
    ConstRCPtr<LRenderContextInfo> made;
    EXPECT_EQ(LGDIRenderContextInfo::Create(viewport, nullptr, offScreen, made), S_OK);
    return RCPtr<LGDIRenderContextInfo>(made);
}

// Clears before adding, so a region left from an earlier Present or PrepareSurfaces call in the
// same test does not carry over.
void SetUpdateRegion(LRenderContextInfo& context, std::initializer_list<RectRegion::Rect> rects) {
    context.updateRegion.Clear();
    for (const RectRegion::Rect& rect : rects) {
        context.updateRegion.AddRect(rect);
    }
}

// Create overwrites the pointer it is given, so after the second call `first` is the only holder
// of the earlier context, which keeps its own offScreen flag.
TEST(GDIRenderContextInfo, CreateMakesBothSurfacesAtTheViewportSizeAndReplacesTheHeldContext) {
    ConstRCPtr<LRenderContextInfo> context;
    ASSERT_EQ(LGDIRenderContextInfo::Create({0, 0, 30, 20}, nullptr, true, context), S_OK);
    const ConstRCPtr<LRenderContextInfo> first = context;
    // A viewport of width 0 at (5, 5) still gets surfaces, 1 by 8 as the checks below show.
    ASSERT_EQ(LGDIRenderContextInfo::Create({5, 5, 0, 8}, nullptr, false, context), S_OK);
    EXPECT_FALSE(context == first);
    EXPECT_TRUE(first->offScreen);
    EXPECT_FALSE(context->offScreen);

    RCPtr<LGDIRenderContextInfo> gdi(context);
    EXPECT_EQ(gdi->GetFrontSurface()->GetSize().first, 1) << "a viewport of width 0 gives surfaces of width 1";
    EXPECT_EQ(gdi->GetFrontSurface()->GetSize().second, 8);
    // The context's graphics are the front surface's, which is why a Fill shows up on
    // GetFrontSurface.
    EXPECT_EQ(gdi->GetGraphics(), gdi->GetFrontSurface()->GetGraphics());
    // After the swap the other surface is front, so the height check also covers the back surface.
    gdi->SwapSurfaces();
    EXPECT_EQ(gdi->GetFrontSurface()->GetSize().second, 8) << "the back surface too";
    EXPECT_EQ(context->GetMaxSurfaceSize().first, 4096);
    EXPECT_EQ(context->GetMaxSurfaceSize().second, 4096);
}

// A swap changes the front surface and a second swap restores it, so SwapSurfaces exchanges one
// fixed pair rather than making surfaces.
TEST(GDIRenderContextInfo, SwapSurfacesExchangesFrontAndBack) {
    RCPtr<LGDIRenderContextInfo> context = MakeContext({0, 0, 4, 4}, true);
    const LGDIRendererOffscreenSurface* front = context->GetFrontSurface().Get();
    context->SwapSurfaces();
    EXPECT_NE(context->GetFrontSurface().Get(), front);
    context->SwapSurfaces();
    EXPECT_EQ(context->GetFrontSurface().Get(), front);
}

// Whether a render pass with this viewport and update region starts on new (clear) surfaces; the context
// was made 10 by 10 at (0, 0), with red drawn all over its front surface.
struct PrepareCase {
    const char* name;
    // Set just before PrepareSurfaces; both surfaces must end at its width and height.
    RectL viewport;
    // Added to the update region in order, with no Clear first.
    std::vector<RectRegion::Rect> region;
    // True when the front surface must come out fully transparent, false when the red must
    // survive.
    bool startsOver;
};

class PrepareSurfaces : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareSurfaces, NewSurfacesOnlyForANewSizeOrAWholeRepaint) {
    const PrepareCase& c = GetParam();
    RCPtr<LGDIRenderContextInfo> context = MakeContext({0, 0, 10, 10}, false);
    // Red everywhere marks the old frame: a kept surface stays all red, a new or cleared one is
    // all transparent.
    Fill(context->GetGraphics(), kRed, 0, 0, 10, 10);
    // Set directly with no call in between, so PrepareSurfaces alone sees the change of viewport.
    context->viewport = c.viewport;
    for (const RectRegion::Rect& rect : c.region) {
        context->updateRegion.AddRect(rect);
    }
    context->PrepareSurfaces();

    const LGDIRendererOffscreenSurface& front = *context->GetFrontSurface();
    EXPECT_EQ(front.GetSize().first, c.viewport.width);
    EXPECT_EQ(front.GetSize().second, c.viewport.height);
    EXPECT_EQ(IsAll(front, kTransparent), c.startsOver);
    EXPECT_EQ(IsAll(front, kRed), !c.startsOver);
    context->SwapSurfaces();
    EXPECT_EQ(context->GetFrontSurface()->GetSize().first, c.viewport.width) << "the back surface follows";
}

// Region rectangles are left, top, right, bottom. Only a single rectangle equal to the whole
// viewport, or a new size, starts over: MovedViewportWholeRect's {4, 3, 14, 13} is exactly the 10
// by 10 viewport at (4, 3), while MovedViewportOtherRect's {0, 0, 10, 10} is not.
// TwoRectsCoveringAll's two halves together cover the viewport yet keep the red. WindowGrew to 14
// by 12 starts over even with a 3 by 3 rectangle.
INSTANTIATE_TEST_SUITE_P(
    Table, PrepareSurfaces,
    ::testing::Values(PrepareCase{"WholeViewport", {0, 0, 10, 10}, {{0, 0, 10, 10}}, true},
                      PrepareCase{"OneSmallerRect", {0, 0, 10, 10}, {{2, 2, 6, 6}}, false},
                      PrepareCase{"NoRegion", {0, 0, 10, 10}, {}, false},
                      PrepareCase{"TwoRectsCoveringAll", {0, 0, 10, 10}, {{0, 0, 10, 5}, {0, 5, 10, 10}}, false},
                      PrepareCase{"WindowGrew", {0, 0, 14, 12}, {{0, 0, 3, 3}}, true},
                      PrepareCase{"MovedViewportWholeRect", {4, 3, 10, 10}, {{4, 3, 14, 13}}, true},
                      PrepareCase{"MovedViewportOtherRect", {4, 3, 10, 10}, {{0, 0, 10, 10}}, false}),
    [](const ::testing::TestParamInfo<PrepareCase>& info) { return info.param.name; });

// A surface kept by PrepareSurfaces still has its graphics reset. With the (3, 3) translation and
// the 1 by 1 clip left on, the blue fill could not cover all 8 by 8, so an all-blue surface shows
// both were dropped.
TEST(GDIRenderContextInfo, AKeptSurfaceStartsThePassWithoutTheLastPassTranslationAndClip) {
    RCPtr<LGDIRenderContextInfo> context = MakeContext({0, 0, 8, 8}, true);
    PG::Graphics* graphics = context->GetGraphics();
    PG::TranslateWorldTransform(graphics, 3, 3, PG::MatrixOrder::Append);
    PG::SetClipRect(graphics, 0, 0, 1, 1, PG::CombineMode::Replace);
    // A 2 by 2 region in an 8 by 8 viewport is no whole repaint, so the surface and its graphics
    // object are kept.
    SetUpdateRegion(*context, {{0, 0, 2, 2}});

    context->PrepareSurfaces();
    ASSERT_EQ(context->GetGraphics(), graphics) << "kept";
    Fill(graphics, kBlue, 0, 0, 8, 8);
    EXPECT_TRUE(IsAll(*context->GetFrontSurface(), kBlue));
}

// A whole-viewport region at an unchanged size clears in place: the same bitmap, no red left, and
// the old transform and clip no longer limit drawing.
TEST(GDIRenderContextInfo, AWholeRepaintKeepsTheBitmapButNoStateOfTheLastPass) {
    RCPtr<LGDIRenderContextInfo> context = MakeContext({0, 0, 8, 8}, false);
    // Taken before the pass so its identity can be compared afterwards.
    const PG::Image* bitmap = context->GetFrontSurface()->GetBitmap();
    PG::Graphics* graphics = context->GetGraphics();
    Fill(graphics, kRed, 0, 0, 8, 8);
    PG::TranslateWorldTransform(graphics, 3, 3, PG::MatrixOrder::Append);
    PG::SetClipRect(graphics, 0, 0, 1, 1, PG::CombineMode::Replace);
    SetUpdateRegion(*context, {{0, 0, 8, 8}});

    context->PrepareSurfaces();
    EXPECT_EQ(context->GetFrontSurface()->GetBitmap(), bitmap) << "no new window-sized bitmap";
    EXPECT_TRUE(IsAll(*context->GetFrontSurface(), kTransparent));
    Fill(context->GetGraphics(), kBlue, 0, 0, 8, 8);
    EXPECT_TRUE(IsAll(*context->GetFrontSurface(), kBlue)) << "no translation or clip left over";
}

// Contexts bound to a RecordingPresentTarget, which keeps each present's size, rectangles and
// pixels.
class Presenting : public ::testing::Test {
protected:
    // A 6 by 4 window context whose pass drew an opaque red square, a half-transparent blue one and left the
    // rest transparent.
    RCPtr<LGDIRenderContextInfo> DrawnContext(bool offScreen) {
        RCPtr<LGDIRenderContextInfo> context = MakeContext({0, 0, 6, 4}, offScreen);
        // Without a device context Present shows nothing, as a test below checks.
        context->deviceContext = m_window.AsDeviceContext();
        Fill(context->GetGraphics(), kRed, 0, 0, 2, 2);
        // Alpha 0x80 over pure blue, covering columns 2 and 3 of rows 0 and 1, beside the red
        // square.
        Fill(context->GetGraphics(), 0x800000FFu, 2, 0, 2, 2);
        return context;
    }

    PG::RecordingPresentTarget m_window;
};

TEST_F(Presenting, AWindowGetsTheUpdateRectanglesFlattenedOverWhite) {
    RCPtr<LGDIRenderContextInfo> context = DrawnContext(false);
    // {0, 0, 5, 2} spans the red and half-blue squares plus one transparent column; {1, 3, 2, 4}
    // is the single pixel at (1, 3).
    SetUpdateRegion(*context, {{0, 0, 5, 2}, {1, 3, 2, 4}});
    context->Present();

    ASSERT_EQ(m_window.presents.size(), 1u);
    const PG::RecordingPresentTarget::Presented& shown = m_window.presents[0];
    EXPECT_EQ(shown.width, 6);
    EXPECT_EQ(shown.height, 4);
    ASSERT_EQ(shown.rects.size(), 2u);
    // The order of the presented rectangles is not assumed: the wide one is searched for and the
    // narrow one recognised by its width of 1.
    bool sawWide = false;
    for (const PG::Rect& rect : shown.rects) {
        sawWide = sawWide || (rect.x == 0 && rect.y == 0 && rect.width == 5 && rect.height == 2);
        if (rect.width == 1) {
            EXPECT_EQ(rect.x, 1);
            EXPECT_EQ(rect.y, 3);
            EXPECT_EQ(rect.height, 1);
        }
    }
    EXPECT_TRUE(sawWide);
    EXPECT_EQ(shown.Pixel(0, 0), kRed);
    // Half blue over white keeps blue at 0xFF and leaves red and green at about half of white's
    // 0xFF, near 0x7F.
    EXPECT_TRUE(ColoursNear(shown.Pixel(2, 1), 0xFF7F7FFFu)) << "half blue over white";
    EXPECT_EQ(shown.Pixel(4, 1), kWhite) << "transparent shows white";
}

// Off-screen contexts are skipped for a whole-surface rectangle and for a small one alike.
TEST_F(Presenting, AnOffScreenContextIsNeverPresented) {
    RCPtr<LGDIRenderContextInfo> context = DrawnContext(true);
    for (const RectRegion::Rect& rect : {RectRegion::Rect{0, 0, 6, 4}, RectRegion::Rect{1, 1, 2, 2}}) {
        SetUpdateRegion(*context, {rect});
        context->Present();
    }
    EXPECT_TRUE(m_window.presents.empty());
}

TEST_F(Presenting, OnlyWhatTheSurfaceHoldsIsShown) {
    RCPtr<LGDIRenderContextInfo> context = DrawnContext(false);
    // Clipped to the 6 by 4 surface, {-3, 2, 20, 9} becomes x 0, y 2, 6 by 2, while {50, 50, 60,
    // 60} lies wholly outside and is dropped, leaving one rectangle.
    SetUpdateRegion(*context, {{-3, 2, 20, 9}, {50, 50, 60, 60}});
    context->Present();
    ASSERT_EQ(m_window.presents.size(), 1u);
    ASSERT_EQ(m_window.presents[0].rects.size(), 1u);
    const PG::Rect rect = m_window.presents[0].rects[0];
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 2);
    EXPECT_EQ(rect.width, 6);
    EXPECT_EQ(rect.height, 2);

    // A region entirely off the surface makes no present at all, so the count stays at one.
    SetUpdateRegion(*context, {{10, 10, 20, 20}});
    context->Present();
    EXPECT_EQ(m_window.presents.size(), 1u) << "nothing on the surface, nothing presented";
}

TEST_F(Presenting, WithoutADeviceContextOrABitmapNothingIsPresented) {
    RCPtr<LGDIRenderContextInfo> context = DrawnContext(false);
    context->deviceContext = nullptr;
    SetUpdateRegion(*context, {{0, 0, 6, 4}});
    context->Present();

    // Far wider than the 4096 the context reports as its maximum; such a context has null graphics
    // and presents nothing.
    RCPtr<LGDIRenderContextInfo> huge = MakeContext({0, 0, 40000, 3}, false);
    huge->deviceContext = m_window.AsDeviceContext();
    SetUpdateRegion(*huge, {{0, 0, 6, 3}});
    EXPECT_EQ(huge->GetGraphics(), nullptr) << "a viewport too large to draw gets no bitmap";
    huge->Present();
    EXPECT_TRUE(m_window.presents.empty());
}

TEST_F(Presenting, AfterTheWindowGrowsThePassDrawsAndShowsAtTheNewSize) {
    RCPtr<LGDIRenderContextInfo> context = DrawnContext(false);
    // Growing to 9 by 5 with a whole-area region makes new surfaces, so the present is at 9 by 5
    // and DrawnContext's red at (0, 0) shows white.
    context->viewport = {0, 0, 9, 5};
    SetUpdateRegion(*context, {{0, 0, 9, 5}});
    context->PrepareSurfaces();
    // (8, 4) is the bottom-right pixel, outside the old 6 by 4 surface.
    Fill(context->GetGraphics(), kGreen, 8, 4, 1, 1);
    context->Present();
    ASSERT_EQ(m_window.presents.size(), 1u);
    const PG::RecordingPresentTarget::Presented& shown = m_window.presents[0];
    EXPECT_EQ(shown.width, 9);
    EXPECT_EQ(shown.height, 5);
    EXPECT_EQ(shown.Pixel(8, 4), kGreen);
    EXPECT_EQ(shown.Pixel(0, 0), kWhite) << "the old frame is gone";
}

// An off-screen context of 20 by 20 with blue rows 0 to 9 and red rows 10 to 19.
class Shifting : public ::testing::Test {
protected:
    // FarOffsetsLeaveTheSurfaceTransparent calls this again itself to get fresh bands between
    // offsets.
    void SetUp() override {
        m_context = MakeContext({0, 0, 20, 20}, true);
        Fill(m_context->GetGraphics(), kBlue, 0, 0, 20, 10);
        Fill(m_context->GetGraphics(), kRed, 0, 10, 20, 10);
    }

    // Re-read on each call because ShiftContent makes the other surface front.
    const LGDIRendererOffscreenSurface& Front() const { return *m_context->GetFrontSurface(); }

    RCPtr<LGDIRenderContextInfo> m_context;
};

// Offset (0, -10) sends row y to row y - 10: red rows 10 to 19 become rows 0 to 9, and rows 10 to
// 19 have no source and come out transparent.
TEST_F(Shifting, UpByTenMovesTheContentAndLeavesTheBottomRowsTransparent) {
    ASSERT_EQ(m_context->ShiftContent({0, -10}), S_OK);
    for (int32_t y = 0; y < 20; ++y) {
        const uint32_t expected = y < 10 ? kRed : kTransparent;
        EXPECT_EQ(PixelOf(Front(), 0, y), expected) << "row " << y;
        EXPECT_EQ(PixelOf(Front(), 19, y), expected) << "row " << y;
    }
}

// Offset (3, -2) sends (x, y) to (x + 3, y - 2). Green (5, 12) lands at (8, 10), blue (0, 2) at
// (3, 0), and red (0, 10) at (3, 8). Columns 0 to 2 and rows 18 and 19 have no source.
TEST_F(Shifting, DiagonallyMovesEveryPixel) {
    Fill(m_context->GetGraphics(), kGreen, 5, 12, 1, 1);
    ASSERT_EQ(m_context->ShiftContent({3, -2}), S_OK);
    EXPECT_EQ(PixelOf(Front(), 8, 10), kGreen);
    EXPECT_EQ(PixelOf(Front(), 3, 0), kBlue);
    EXPECT_EQ(PixelOf(Front(), 3, 8), kRed);
    EXPECT_EQ(PixelOf(Front(), 2, 0), kTransparent) << "the uncovered left columns";
    EXPECT_EQ(PixelOf(Front(), 19, 18), kTransparent) << "the uncovered bottom rows";
    EXPECT_EQ(PixelOf(Front(), 19, 17), kRed);
}

// ShiftContent writes onto the back surface, which here holds green under a 4 by 4 clip and a (5,
// 5) translation. With (0, 10), blue rows 0 to 9 must land on rows 10 to 19 and rows 0 to 9 must
// be transparent, with no green and no offset.
TEST_F(Shifting, AStaleClipOrTranslationOfTheBackSurfaceKeepsNothingOld) {
    // The back surface was drawn in an earlier pass that left a clip and a translation on its graphics.
    m_context->SwapSurfaces();
    PG::Graphics* back = m_context->GetGraphics();
    Fill(back, kGreen, 0, 0, 20, 20);
    PG::SetClipRect(back, 0, 0, 4, 4, PG::CombineMode::Replace);
    PG::TranslateWorldTransform(back, 5, 5, PG::MatrixOrder::Append);
    // Swaps back so the blue-and-red surface is front again before the shift.
    m_context->SwapSurfaces();

    ASSERT_EQ(m_context->ShiftContent({0, 10}), S_OK);
    // The shift made the formerly back surface front, as its graphics pointer shows.
    ASSERT_EQ(m_context->GetGraphics(), back);
    for (int32_t y = 0; y < 20; ++y) {
        const uint32_t expected = y < 10 ? kTransparent : kBlue;
        EXPECT_EQ(PixelOf(Front(), 0, y), expected) << "row " << y;
        EXPECT_EQ(PixelOf(Front(), 15, y), expected) << "row " << y;
    }
}

// Swapping back after a shift finds the earlier front surface untouched: blue top, red bottom.
TEST_F(Shifting, TheOldContentStaysOnTheBackSurface) {
    ASSERT_EQ(m_context->ShiftContent({0, -10}), S_OK);
    m_context->SwapSurfaces();
    EXPECT_EQ(PixelOf(Front(), 0, 0), kBlue);
    EXPECT_EQ(PixelOf(Front(), 0, 19), kRed);
}

TEST_F(Shifting, FarOffsetsLeaveTheSurfaceTransparent) {
    // Offsets of a whole surface or more in either direction leave nothing to copy; the last pair
    // sits at the int32 limits and must also give a fully transparent surface.
    for (const PointL offset : {PointL{25, 0}, PointL{0, -20}, PointL{-2147483647, 2147483647}}) {
        SetUp();
        ASSERT_EQ(m_context->ShiftContent(offset), S_OK);
        EXPECT_TRUE(IsAll(Front(), kTransparent)) << offset.x << ", " << offset.y;
    }
}

// After growing from 20 by 20 to 30 by 24, the shift must use the new size on both sides: green
// (29, 23) shifted by (-1, -1) lands at (28, 22).
TEST_F(Shifting, AfterTheViewportGrowsBothSurfacesHaveTheNewSize) {
    ASSERT_EQ(m_context->ShiftContent({0, -10}), S_OK);
    m_context->viewport = {0, 0, 30, 24};
    SetUpdateRegion(*m_context, {{0, 0, 30, 24}});
    m_context->PrepareSurfaces();
    Fill(m_context->GetGraphics(), kGreen, 29, 23, 1, 1);

    ASSERT_EQ(m_context->ShiftContent({-1, -1}), S_OK);
    EXPECT_EQ(Front().GetSize().first, 30);
    EXPECT_EQ(Front().GetSize().second, 24);
    EXPECT_EQ(PixelOf(Front(), 28, 22), kGreen);
}

// A window context refuses with E_INVALIDARG and keeps its front surface; an off-screen context
// too wide for bitmaps returns E_FAIL.
TEST(GDIRenderContextInfoShift, IsRefusedForAWindowAndFailsWithoutBitmaps) {
    RCPtr<LGDIRenderContextInfo> window = MakeContext({0, 0, 4, 4}, false);
    const LGDIRendererOffscreenSurface* front = window->GetFrontSurface().Get();
    EXPECT_EQ(window->ShiftContent({1, 1}), E_INVALIDARG);
    EXPECT_EQ(window->GetFrontSurface().Get(), front) << "nothing swapped";

    RCPtr<LGDIRenderContextInfo> huge = MakeContext({0, 0, 40000, 4}, true);
    EXPECT_EQ(huge->ShiftContent({1, 1}), E_FAIL);
}

// A 3 by 3 red block at (2, 2) off screen is copied to (6, 0) of a window, so window pixels 6 to 8
// across and 0 to 2 down are red and their neighbours white.
TEST(GDIRenderContextInfoCopy, AnOffScreenContextDrawnIntoIsCopiedIntoAWindowFrame) {
    RCPtr<LGDIRenderContextInfo> offScreen = MakeContext({0, 0, 8, 8}, true);
    Fill(offScreen->GetGraphics(), kRed, 2, 2, 3, 3);
    // Present on an off-screen context leaves its front surface as drawn, and that bitmap is read
    // below.
    offScreen->Present();

    RCPtr<LGDIRenderContextInfo> window = MakeContext({0, 0, 10, 10}, false);
    PG::RecordingPresentTarget target;
    window->deviceContext = target.AsDeviceContext();
    // Destination point (6, 0), then the source rectangle at (2, 2), 3 by 3, in pixel units.
    ASSERT_EQ(PG::DrawImagePointRectI(window->GetGraphics(), offScreen->GetFrontSurface()->GetBitmap(), 6, 0, 2, 2, 3,
                                      3, PG::Unit::Pixel),
              PG::Status::Ok);
    SetUpdateRegion(*window, {{0, 0, 10, 10}});
    window->Present();

    ASSERT_EQ(target.presents.size(), 1u);
    const PG::RecordingPresentTarget::Presented& shown = target.presents[0];
    EXPECT_EQ(shown.Pixel(6, 0), kRed);
    EXPECT_EQ(shown.Pixel(8, 2), kRed);
    EXPECT_EQ(shown.Pixel(5, 0), kWhite);
    EXPECT_EQ(shown.Pixel(9, 3), kWhite);
}

}  // namespace
}  // namespace Orvo
