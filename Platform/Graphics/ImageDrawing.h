#pragma once
// Images drawn by a graphics object, and images flattened for showing on screen. A source rectangle is
// sampled only inside the image and inside itself: where it reaches past the image's edge the edge pixels
// are repeated, and a source rectangle wholly outside the image draws nothing. Destinations may be
// fractional; a destination of no size draws nothing. Source rectangles are in pixels (Unit::Pixel; other
// units are NotImplemented). A locked image is not drawn (WrongState).
#include <cairo.h>

#include <cstdint>

#include "Platform/Graphics/Graphics.h"
#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageTypes.h"

namespace Platform::Graphics {

// The whole image stretched to the rectangle.
Status DrawImageRectI(Graphics* graphics, Image* image, int32_t x, int32_t y, int32_t width, int32_t height);
// The source rectangle of the image at its own size, its top left corner at (x, y).
Status DrawImagePointRectI(Graphics* graphics, Image* image, int32_t x, int32_t y, int32_t srcx, int32_t srcy,
                           int32_t srcwidth, int32_t srcheight, Unit srcUnit);
// The source rectangle of the image stretched to the destination rectangle, sampled by the graphics'
// interpolation mode.
Status DrawImageRectRect(Graphics* graphics, Image* image, float dstx, float dsty, float dstwidth,
                         float dstheight, float srcx, float srcy, float srcwidth, float srcheight, Unit srcUnit);

// A new opaque ARGB32 surface of the image laid over the background colour (its alpha is not used), for
// showing where nothing is behind the image; the caller destroys it.
Status CreateFlattenedSurface(Image* image, uint32_t background, cairo_surface_t** surface);

}  // namespace Platform::Graphics
