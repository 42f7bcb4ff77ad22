#pragma once
// A cached bitmap of the graphics library: a copy of an image already in the premultiplied form that
// surfaces are drawn with, so that drawing it again and again costs no conversion. It is drawn unscaled at
// whole-pixel positions and does not follow later changes of the image.
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "Platform/Graphics/Graphics.h"
#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/Image.h"

namespace Platform::Graphics {

class CachedBitmap {
public:
    // The cached bitmap takes over the surface.
    explicit CachedBitmap(cairo_surface_t* surface) : m_surface(surface) {}
    ~CachedBitmap() { cairo_surface_destroy(m_surface); }
    CachedBitmap(const CachedBitmap&) = delete;
    CachedBitmap& operator=(const CachedBitmap&) = delete;

    cairo_surface_t* GetSurface() const { return m_surface; }

private:
    cairo_surface_t* m_surface;
};

// A cached copy of the image for drawing with the graphics (which only vouches for the format).
Status CreateCachedBitmap(Image* image, Graphics* graphics, CachedBitmap** cachedBitmap);
Status DeleteCachedBitmap(CachedBitmap* cachedBitmap);
// Draws the copy with its top left corner at (x, y) in world coordinates.
Status DrawCachedBitmap(Graphics* graphics, CachedBitmap* cachedBitmap, int32_t x, int32_t y);

struct CachedBitmapDeleter {
    void operator()(CachedBitmap* cachedBitmap) const { DeleteCachedBitmap(cachedBitmap); }
};
using CachedBitmapPtr = std::unique_ptr<CachedBitmap, CachedBitmapDeleter>;

}  // namespace Platform::Graphics
