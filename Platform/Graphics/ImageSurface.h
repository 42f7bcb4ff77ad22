#pragma once
// The meeting point of images and cairo. Cairo draws into and from ARGB32 surfaces, whose colours are
// premultiplied by alpha; images keep straight colours. So an image is converted when it is drawn, and a
// surface when its pixels become an image's.
#include <cairo.h>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/Image.h"

namespace Platform::Graphics {

// The status that a failed cairo status stands for.
Status StatusOfCairo(cairo_status_t status);

// A new ARGB32 surface with a premultiplied copy of the image's pixels, for drawing the image; the caller
// destroys it. WrongState while the image is locked (its pixels may be half written).
Status CreateSurfaceFromImage(const Image& image, cairo_surface_t** surface);
// The same for a rectangle of the image, which must lie inside it (InvalidParameter otherwise).
Status CreateSurfaceFromImageRect(const Image& image, const Rect& rect, cairo_surface_t** surface);

// Replaces the image's pixels with the surface's, made straight. The surface must be ARGB32 (or RGB24,
// which reads as opaque) and of the image's size.
Status CopySurfaceToImage(cairo_surface_t* surface, Image& image);

}  // namespace Platform::Graphics
