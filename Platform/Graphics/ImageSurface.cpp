/*
 * Moves pixels between images and cairo image surfaces in both directions. Rows are converted
 * between straight and premultiplied colour when the image holds straight colours, and copied as
 * they are when it is premultiplied. Both directions refuse a locked image with WrongState and
 * check every argument before writing a pixel.
 */
#include "Platform/Graphics/ImageSurface.h"

#include <cstring>

#include "Platform/Graphics/PixelConversion.h"

namespace Platform::Graphics {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

const uint32_t* SurfaceRow(cairo_surface_t* surface, int32_t y) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The surface's data plus y times its stride, with y widened to ptrdiff_t so that the product
    // is not computed in int.
    return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

uint32_t* ImageRow(const Image& image, int32_t y) { return reinterpret_cast<uint32_t*>(image.GetRow(y)); }

}  // namespace

Status StatusOfCairo(cairo_status_t status) {
    switch (status) {
        case CAIRO_STATUS_SUCCESS:
            return Status::Ok;
        case CAIRO_STATUS_NO_MEMORY:
            return Status::OutOfMemory;
        case CAIRO_STATUS_INVALID_SIZE:
        case CAIRO_STATUS_INVALID_STRIDE:
            return Status::InvalidParameter;
        default:
            return Status::GenericError;
    }
}

Status CreateSurfaceFromImage(const Image& image, cairo_surface_t** surface) {
    return CreateSurfaceFromImageRect(image, Rect{0, 0, image.GetWidth(), image.GetHeight()}, surface);
}

Status CreateSurfaceFromImageRect(const Image& image, const Rect& rect, cairo_surface_t** surface) {
    // The rectangle is checked before the lock, so a bad rectangle on a locked image answers
    // InvalidParameter; *surface is set only on success.
    if (surface == nullptr || !image.Contains(rect)) {
        return Status::InvalidParameter;
    }
    if (image.IsLocked()) {
        return Status::WrongState;
    }
    // On failure cairo returns an error surface, not null, so its status is read next and it is
    // destroyed as well.
    cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
    const Status status = StatusOfCairo(cairo_surface_status(made));
    if (status != Status::Ok) {
        cairo_surface_destroy(made);
        return status;
    }
    // Cairo needs a flush before its data is written directly and mark_dirty afterwards, so that
    // it drops anything cached from the old pixels.
    cairo_surface_flush(made);
    for (int32_t y = 0; y < rect.height; ++y) {
        // Example: for rect (2, 3, 4, 5), surface row 0 is read from image row 3, starting at
        // pixel 2 and running four pixels.
        const uint32_t* source = ImageRow(image, rect.y + y) + rect.x;
        uint32_t* target = const_cast<uint32_t*>(SurfaceRow(made, y));
        if (image.IsPremultiplied()) {
            std::memcpy(target, source, static_cast<size_t>(rect.width) * sizeof(uint32_t));
        } else {
            PremultiplyRow(source, target, rect.width);
        }
    }
    cairo_surface_mark_dirty(made);
    *surface = made;
    return Status::Ok;
}

Status CopySurfaceToImage(cairo_surface_t* surface, Image& image) {
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return Status::InvalidParameter;
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    // Only these two formats hold one 32-bit word per pixel, which is how the rows are read below.
    if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) ||
        cairo_image_surface_get_width(surface) != image.GetWidth() ||
        cairo_image_surface_get_height(surface) != image.GetHeight()) {
        return Status::InvalidParameter;
    }
    if (image.IsLocked()) {
        return Status::WrongState;
    }
    cairo_surface_flush(surface);
    for (int32_t y = 0; y < image.GetHeight(); ++y) {
        const uint32_t* source = SurfaceRow(surface, y);
        uint32_t* target = ImageRow(image, y);
        if (format == CAIRO_FORMAT_RGB24) {
            // The top byte of an RGB24 pixel is unused, not alpha.
            for (int32_t x = 0; x < image.GetWidth(); ++x) {
                target[x] = source[x] | kOpaque;
            }
        } else if (image.IsPremultiplied()) {
            std::memcpy(target, source, static_cast<size_t>(image.GetWidth()) * sizeof(uint32_t));
        } else {
            UnpremultiplyRow(source, target, image.GetWidth());
        }
    }
    return Status::Ok;
}

}  // namespace Platform::Graphics
