#pragma once
// The window side of the graphics library: bitmaps in the format a window shows, which frames are drawn
// into off screen, and presenting such a bitmap to a window. Every function answers with a Status and never
// throws.
#include <cstdint>
#include <span>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageTypes.h"
#include "Platform/Graphics/PresentTarget.h"

namespace Platform::Graphics {

// Neither side of a surface drawn with cairo may pass this.
constexpr int32_t kMaxSurfaceSide = 32767;

// A new bitmap of the size in the format windows show (premultiplied ARGB32), starting transparent black.
// InvalidParameter for a side that is not positive or larger than kMaxSurfaceSide, OutOfMemory when its
// pixels cannot be had.
Status CreateWindowCompatibleBitmap(int32_t width, int32_t height, Image** bitmap);

// Shows the rectangles of the image in the target, laid over the background colour (alpha not used) so that
// the window gets opaque pixels. InvalidParameter for a null image or target or a rectangle that is empty or
// does not lie wholly inside the image; nothing is shown then.
Status PresentImage(Image* image, uint32_t background, IPresentTarget* target, std::span<const Rect> rects);

}  // namespace Platform::Graphics
