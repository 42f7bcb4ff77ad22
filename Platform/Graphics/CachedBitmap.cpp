/*
 * Converts an image once into a cairo surface held by a CachedBitmap and draws that surface by
 * filling its rectangle inside Graphics::Draw. The bitmap owns the surface; the create path
 * destroys the surface itself when the wrapper cannot be allocated.
 */
#include "Platform/Graphics/CachedBitmap.h"

#include <new>

#include "Platform/Graphics/ImageSurface.h"

namespace Platform::Graphics {

Status CreateCachedBitmap(Image* image, Graphics* graphics, CachedBitmap** cachedBitmap) {
    if (image == nullptr || graphics == nullptr || cachedBitmap == nullptr) {
        return Status::InvalidParameter;
    }
    cairo_surface_t* surface = nullptr;
    Status status = CreateSurfaceFromImage(*image, &surface);
    if (status == Status::Ok) {
        *cachedBitmap = new (std::nothrow) CachedBitmap(surface);
        if (*cachedBitmap == nullptr) {
            cairo_surface_destroy(surface);
            status = Status::OutOfMemory;
        }
    }
    // Success and failure alike go through the image's Record.
    return image->Record(status);
}

Status DeleteCachedBitmap(CachedBitmap* cachedBitmap) {
    if (cachedBitmap == nullptr) {
        return Status::InvalidParameter;
    }
    delete cachedBitmap;
    return Status::Ok;
}

Status DrawCachedBitmap(Graphics* graphics, CachedBitmap* cachedBitmap, int32_t x, int32_t y) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    // With a valid graphics the error is passed through its Record; a null graphics can only be
    // answered directly.
    if (cachedBitmap == nullptr) {
        return graphics->Record(Status::InvalidParameter);
    }
    cairo_surface_t* surface = cachedBitmap->GetSurface();
    return graphics->Draw([&](cairo_t* cr) {
        cairo_set_source_surface(cr, surface, x, y);
        // Filled rather than painted, so that copying mode replaces only the bitmap's own rectangle.
        cairo_rectangle(cr, x, y, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
        cairo_fill(cr);
    });
}

}  // namespace Platform::Graphics
