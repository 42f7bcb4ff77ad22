#pragma once
// A stand-in for a window's back buffer: it keeps what each present showed, the frame's size, the
// rectangles and a copy of the frame's pixels, so that tests can read what the window would show.
#include <cstdint>
#include <span>
#include <vector>

#include "Platform/Graphics/PresentTarget.h"

namespace Platform::Graphics {

class RecordingPresentTarget : public IPresentTarget {
public:
    struct Presented {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<Rect> rects;
        // 0xAARRGGBB, row by row.
        std::vector<uint32_t> pixels;

        uint32_t Pixel(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    };

    void Present(cairo_surface_t* frame, std::span<const Rect> rects) override;

    // The device context a paint pass hands out for this target.
    void* AsDeviceContext() { return ToDeviceContext(this); }

    std::vector<Presented> presents;
};

}  // namespace Platform::Graphics
