#pragma once
// Drawing into and reading from the off-screen surfaces of GDI+ render contexts, for pixel checks; the
// brushes and colour comparison are those of the drawing tests.
#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/Graphics/DrawingCanvas.h"
#include "Platform/Graphics/ImageFunctions.h"
#include "Platform/Graphics/ShapeDrawing.h"
#include "Renderer/Gdi/GDIRendererOffscreenSurface.h"

namespace Orvo::GDISurfacePixels {

namespace PG = Platform::Graphics;
using PG::ColoursNear;

constexpr uint32_t kTransparent = 0x00000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Fills the rectangle, in the graphics' world coordinates, with the colour.
inline void Fill(PG::Graphics* graphics, uint32_t argb, int32_t x, int32_t y, int32_t width, int32_t height) {
    EXPECT_EQ(PG::FillRectangleI(graphics, PG::SolidBrush(argb).get(), x, y, width, height), PG::Status::Ok);
}

// The surface's pixel as straight 0xAARRGGBB.
inline uint32_t PixelOf(const LGDIRendererOffscreenSurface& surface, int32_t x, int32_t y) {
    uint32_t argb = 0xDEADBEEFu;
    EXPECT_EQ(PG::BitmapGetPixel(surface.GetBitmap(), x, y, &argb), PG::Status::Ok);
    return argb;
}

// Whether every pixel of the surface is the colour.
inline bool IsAll(const LGDIRendererOffscreenSurface& surface, uint32_t argb) {
    const Pair<int32_t, int32_t> size = surface.GetSize();
    for (int32_t y = 0; y < size.second; ++y) {
        for (int32_t x = 0; x < size.first; ++x) {
            if (PixelOf(surface, x, y) != argb) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace Orvo::GDISurfacePixels
