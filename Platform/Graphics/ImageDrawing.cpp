/*
 * Draws an image, or part of it, through a graphics: it wraps the touched pixels in a cairo
 * surface and fills the destination rectangle with that surface as a pattern. It also builds
 * opaque surfaces of images over a background. Each public draw runs CheckDraw, which validates
 * and records a status, then DrawPlaced, which finds the sampled region, makes its surface and
 * draws it inside graphics.Draw.
 */
#include "Platform/Graphics/ImageDrawing.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/ImageSurface.h"
#include "Platform/Graphics/PixelConversion.h"

namespace Platform::Graphics {

namespace {

struct Placement {
    RectF destination;
    RectF source;
};

// The whole pixels that the source rectangle touches, within the image; empty when it touches none.
Rect SampledRegion(const Image& image, const RectF& source) {
    // Sizes may be negative: min and max take the two edges in either order, and doubles keep
    // offset plus size exact. For example, source x 2.5 with width 3 on an image 5 wide gives left
    // 2 and right ceil(5.5) = 6, clipped to 5, so the region has x 2 and width 3.
    const double left = std::max(0.0, std::floor(std::min(double{source.x}, double{source.x} + source.width)));
    const double top = std::max(0.0, std::floor(std::min(double{source.y}, double{source.y} + source.height)));
    const double right = std::min(static_cast<double>(image.GetWidth()),
                                  std::ceil(std::max(double{source.x}, double{source.x} + source.width)));
    const double bottom = std::min(static_cast<double>(image.GetHeight()),
                                   std::ceil(std::max(double{source.y}, double{source.y} + source.height)));
    if (right <= left || bottom <= top) {
        return Rect{};
    }
    return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
                static_cast<int32_t>(bottom - top)};
}

// A surface of the region's premultiplied pixels. A premultiplied image is read in place, unless it is
// the one being drawn into, whose pixels would change under the reading.
Status CreateRegionSurface(const Graphics& graphics, const Image& image, const Rect& region,
                           cairo_surface_t** surface) {
    if (!image.IsPremultiplied() || graphics.GetTargetImage() == &image) {
        return CreateSurfaceFromImageRect(image, region, surface);
    }
    if (image.IsLocked()) {
        return Status::WrongState;
    }
    // The locked check guards only this in-place path, whose surface points at the image's memory
    // from the region's first pixel, using the image's stride.
    uint8_t* first = image.GetRow(region.y) + static_cast<ptrdiff_t>(region.x) * 4;
    *surface = cairo_image_surface_create_for_data(first, CAIRO_FORMAT_ARGB32, region.width, region.height,
                                                   image.GetStride());
    return StatusOfCairo(cairo_surface_status(*surface));
}

void FillWithImage(Graphics& graphics, cairo_t* cr, cairo_surface_t* surface, const Rect& region,
                   const Placement& placement) {
    const RectF& dst = placement.destination;
    const RectF& src = placement.source;
    const double sx = double{src.width} / dst.width;
    const double sy = double{src.height} / dst.height;
    cairo_matrix_t matrix;
    // Cairo's pattern matrix maps destination space into the region surface: u goes to src.x + (u
    // - dst.x) * sx - region.x. For example, dst x 10 with width 20, src x 4 with width 10 and
    // region x 4 give sx 0.5, so u = 10 maps to 0 and u = 30 maps to 10, the region's right edge.
    cairo_matrix_init(&matrix, sx, 0, 0, sy, src.x - region.x - dst.x * sx, src.y - region.y - dst.y * sy);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pattern, &matrix);
    // PAD repeats the edge pixels wherever the source rectangle reaches past the region.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, graphics.GetImageFilter());
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, dst.x, dst.y, dst.width, dst.height);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

Status DrawPlaced(Graphics& graphics, Image& image, const Placement& placement) {
    const Rect region = SampledRegion(image, placement.source);
    // Returning here, before any surface is made, also keeps FillWithImage from dividing by a zero
    // destination size.
    if (region.width == 0 || placement.destination.width == 0 || placement.destination.height == 0) {
        return graphics.Record(Status::Ok);
    }
    cairo_surface_t* surface = nullptr;
    const Status status = CreateRegionSurface(graphics, image, region, &surface);
    if (status != Status::Ok) {
        // A failed cairo create still leaves an error surface that must be destroyed, and
        // destroying null does nothing.
        cairo_surface_destroy(surface);
        return graphics.Record(status);
    }
    const Status drawn =
        graphics.Draw([&](cairo_t* cr) { FillWithImage(graphics, cr, surface, region, placement); });
    cairo_surface_destroy(surface);
    return drawn;
}

Status CheckDraw(Graphics* graphics, Image* image, const Placement& placement, Unit srcUnit) {
    // With no graphics there is nowhere to record the status.
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    const RectF& dst = placement.destination;
    const RectF& src = placement.source;
    // A zero source width or height would give a zero scale in the pattern matrix, which cairo
    // cannot invert.
    if (image == nullptr || !AreFinite({dst.x, dst.y, dst.width, dst.height, src.x, src.y, src.width, src.height}) ||
        src.width == 0 || src.height == 0) {
        return graphics->Record(Status::InvalidParameter);
    }
    return graphics->Record(srcUnit == Unit::Pixel ? Status::Ok : Status::NotImplemented);
}

RectF ToRectF(int32_t x, int32_t y, int32_t width, int32_t height) {
    return RectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

uint32_t FlattenPixel(uint32_t premultiplied, uint32_t background) {
    // Source-over on a premultiplied pixel: each channel is its own value plus the background's
    // value times the uncovered share, rounded. For example, 0x80400000 over white gives uncovered
    // 127, so red is 64 + 127 = 191 and green and blue are 127. The min keeps a channel that
    // exceeds its alpha within its byte.
    const uint32_t uncovered = 255 - (premultiplied >> 24);
    uint32_t result = 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const uint32_t below = (background >> shift) & 0xFF;
        const uint32_t channel = ((premultiplied >> shift) & 0xFF) + (below * uncovered + 127) / 255;
        result |= std::min(channel, 255u) << shift;
    }
    return result;
}

}  // namespace

Status DrawImageRectI(Graphics* graphics, Image* image, int32_t x, int32_t y, int32_t width, int32_t height) {
    // A null image yields an empty source, so no member is read through it; CheckDraw then rejects
    // the null image.
    const RectF whole = image ? ToRectF(0, 0, image->GetWidth(), image->GetHeight()) : RectF{};
    const Placement placement{ToRectF(x, y, width, height), whole};
    const Status status = CheckDraw(graphics, image, placement, Unit::Pixel);
    return status == Status::Ok ? DrawPlaced(*graphics, *image, placement) : status;
}

Status DrawImagePointRectI(Graphics* graphics, Image* image, int32_t x, int32_t y, int32_t srcx, int32_t srcy,
                           int32_t srcwidth, int32_t srcheight, Unit srcUnit) {
    // The destination takes the source's size, so the image is drawn one to one.
    const Placement placement{ToRectF(x, y, srcwidth, srcheight), ToRectF(srcx, srcy, srcwidth, srcheight)};
    const Status status = CheckDraw(graphics, image, placement, srcUnit);
    return status == Status::Ok ? DrawPlaced(*graphics, *image, placement) : status;
}

Status DrawImageRectRect(Graphics* graphics, Image* image, float dstx, float dsty, float dstwidth,
                         float dstheight, float srcx, float srcy, float srcwidth, float srcheight, Unit srcUnit) {
    const Placement placement{RectF{dstx, dsty, dstwidth, dstheight}, RectF{srcx, srcy, srcwidth, srcheight}};
    const Status status = CheckDraw(graphics, image, placement, srcUnit);
    return status == Status::Ok ? DrawPlaced(*graphics, *image, placement) : status;
}

Status CreateFlattenedSurface(Image* image, uint32_t background, cairo_surface_t** surface) {
    if (image == nullptr || surface == nullptr) {
        return Status::InvalidParameter;
    }
    cairo_surface_t* flat = nullptr;
    const Status status = CreateSurfaceFromImage(*image, &flat);
    if (status != Status::Ok) {
        return image->Record(status);
    }
    // Cairo needs a flush before its data is written directly and mark_dirty afterward, so that it
    // drops any copy it keeps of the old pixels.
    cairo_surface_flush(flat);
    unsigned char* data = cairo_image_surface_get_data(flat);
    const int stride = cairo_image_surface_get_stride(flat);
    for (int32_t y = 0; y < image->GetHeight(); ++y) {
        // Rows are stepped by the surface's own stride, which need not equal the image's.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < image->GetWidth(); ++x) {
            row[x] = FlattenPixel(row[x], background);
        }
    }
    cairo_surface_mark_dirty(flat);
    *surface = flat;
    return image->Record(Status::Ok);
}

}  // namespace Platform::Graphics
