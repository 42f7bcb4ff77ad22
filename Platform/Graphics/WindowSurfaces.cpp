/*
 * Creates off-screen bitmaps in premultiplied ARGB, and presents chosen rectangles of one to an
 * IPresentTarget after flattening it over a background colour.
 */
#include "Platform/Graphics/WindowSurfaces.h"

#include <memory>

#include "Platform/Graphics/ImageDrawing.h"

namespace Platform::Graphics {

Status CreateWindowCompatibleBitmap(int32_t width, int32_t height, Image** bitmap) {
    if (bitmap == nullptr) {
        return Status::InvalidParameter;
    }
    // Refused before any memory is taken: cairo could not draw into a larger surface anyway.
    if (Image::ValidateSize(width, height) != Status::Ok || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        return Status::InvalidParameter;
    }
    std::unique_ptr<Image> made = Image::CreateOwned(width, height, PixelFormat32bppPARGB);
    if (!made) {
        return Status::OutOfMemory;
    }
    *bitmap = made.release();
    return Status::Ok;
}

Status PresentImage(Image* image, uint32_t background, IPresentTarget* target, std::span<const Rect> rects) {
    if (image == nullptr || target == nullptr) {
        return Status::InvalidParameter;
    }
    // Every rectangle is checked before anything is flattened, so one bad rectangle means nothing
    // is shown.
    for (const Rect& rect : rects) {
        if (!image->Contains(rect)) {
            return image->Record(Status::InvalidParameter);
        }
    }
    // An empty span succeeds without building the flattened surface.
    if (rects.empty()) {
        return image->Record(Status::Ok);
    }
    cairo_surface_t* frame = nullptr;
    const Status status = CreateFlattenedSurface(image, background, &frame);
    if (status != Status::Ok) {
        return status;
    }
    target->Present(frame, rects);
    // This call drops its own reference to the frame once Present returns.
    cairo_surface_destroy(frame);
    return image->Record(Status::Ok);
}

}  // namespace Platform::Graphics
