/*
 * Keeps a copy of each presented frame, with its size and rectangles, in presents, in call order.
 */
#include "support/RecordingPresentTarget.h"

#include <cstring>

namespace Platform::Graphics {

void RecordingPresentTarget::Present(cairo_surface_t* frame, std::span<const Rect> rects) {
    Presented presented;
    // Flushes pending drawing so that the memory read below holds the finished frame.
    cairo_surface_flush(frame);
    presented.width = cairo_image_surface_get_width(frame);
    presented.height = cairo_image_surface_get_height(frame);
    presented.rects.assign(rects.begin(), rects.end());
    presented.pixels.resize(static_cast<size_t>(presented.width) * presented.height);
    const unsigned char* data = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    for (int32_t y = 0; y < presented.height; ++y) {
        // Copies row by row because the surface stride can exceed width * 4 bytes; each row takes
        // width 32-bit pixels.
        std::memcpy(&presented.pixels[static_cast<size_t>(y) * presented.width], data + static_cast<ptrdiff_t>(y) * stride,
                    static_cast<size_t>(presented.width) * sizeof(uint32_t));
    }
    presents.push_back(std::move(presented));
}

}  // namespace Platform::Graphics
