/*
 * Provides a cairo ARGB32 image surface with a Graphics created over it, plus helpers for pixel
 * tests. Pixel reads the surface's memory directly as 0xAARRGGBB words. Inked scans every pixel to
 * give the bounding box and count of non-zero pixels. SolidBrush, MakePen and ColoursNear build
 * the usual tools and compare colours within a tolerance.
 */
#pragma once
// A small off-screen ARGB32 surface with a graphics over it, for pixel checks of the drawing calls.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "Platform/Graphics/Brush.h"
#include "Platform/Graphics/GraphicsFunctions.h"
#include "Platform/Graphics/Pen.h"

namespace Platform::Graphics {

class DrawingCanvas {
public:
    // Uses EXPECT because a constructor cannot use ASSERT. If creation fails, graphics() returns
    // null.
    DrawingCanvas(int width, int height) : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
        Graphics* graphics = nullptr;
        EXPECT_EQ(CreateGraphicsFromSurface(m_surface, &graphics), Status::Ok);
        m_graphics.reset(graphics);
    }
    // Releases the canvas's reference to the surface; the graphics is released afterwards as a
    // member.
    ~DrawingCanvas() { cairo_surface_destroy(m_surface); }

    Graphics* graphics() const { return m_graphics.get(); }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }

    // The premultiplied pixel as 0xAARRGGBB.
    uint32_t Pixel(int x, int y) const {
        // Flushing makes cairo finish pending drawing into memory before it is read.
        cairo_surface_flush(m_surface);
        // Rows are found through the stride, because cairo may pad each row beyond width * 4
        // bytes.
        const unsigned char* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        // Cairo stores ARGB32 as native-endian 32-bit words, so a direct read yields 0xAARRGGBB.
        return reinterpret_cast<const uint32_t*>(row)[x];
    }

    // The bounding box of the pixels that are not transparent black; width 0 when there are none.
    struct Box {
        int left = 0, top = 0, width = 0, height = 0;
        // The number of inked pixels, which can be fewer than width * height.
        int count = 0;
    };
    Box Inked() const {
        // The bounds start inverted, with left at the width and right at -1, so the first inked
        // pixel sets all four. Pixels at (2, 3) and (4, 3) give left 2, top 3, width 3, height 1
        // and count 2.
        int left = width(), top = height(), right = -1, bottom = -1, count = 0;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (Pixel(x, y) != 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                    ++count;
                }
            }
        }
        // If right is still -1, nothing was inked, and an all-zero Box is returned.
        return right < 0 ? Box{} : Box{left, top, right - left + 1, bottom - top + 1, count};
    }

private:
    cairo_surface_t* m_surface;
    GraphicsPtr m_graphics;
};

// Uses EXPECT because the function returns a value; on failure the BrushPtr is null.
inline BrushPtr SolidBrush(uint32_t argb) {
    Brush* brush = nullptr;
    EXPECT_EQ(CreateSolidFill(argb, &brush), Status::Ok);
    return BrushPtr(brush);
}

// Same as SolidBrush: on failure the PenPtr is null.
inline PenPtr MakePen(uint32_t argb, float width) {
    Pen* pen = nullptr;
    EXPECT_EQ(CreatePen1(argb, width, Unit::World, &pen), Status::Ok);
    return PenPtr(pen);
}

// True when every channel of the two 0xAARRGGBB colours differs by at most tolerance.
inline ::testing::AssertionResult ColoursNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // Steps through the four bytes of each colour. For example, 0xFF800080 and 0xFF7F0081 differ
    // by at most 1 in every channel, so they pass at the default tolerance of 2.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Platform::Graphics
