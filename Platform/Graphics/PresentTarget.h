#pragma once
// What a window shows its frames through: the native window implements it over its back buffer (an SDL
// texture of format ARGB8888, which takes cairo's ARGB32 pixels as they are). A paint pass hands it to the
// drawing layer as the pass's device context, an untyped handle; the two functions below are the only
// conversions between them.
#include <cairo.h>

#include <span>

#include "Platform/Graphics/ImageTypes.h"

namespace Platform::Graphics {

class IPresentTarget {
public:
    virtual ~IPresentTarget() = default;

    // Shows the rectangles of the frame at the same places in the window. The frame is an opaque ARGB32
    // surface of the drawn size, valid only during the call; every rectangle lies inside it and none is
    // empty.
    virtual void Present(cairo_surface_t* frame, std::span<const Rect> rects) = 0;
};

inline void* ToDeviceContext(IPresentTarget* target) { return target; }
inline IPresentTarget* FromDeviceContext(void* deviceContext) { return static_cast<IPresentTarget*>(deviceContext); }

}  // namespace Platform::Graphics
