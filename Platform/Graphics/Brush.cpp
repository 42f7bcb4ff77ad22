/*
 * Builds brushes as cairo patterns from the library's 0xAARRGGBB colours. Each Create function
 * checks its arguments and passes the new pattern to Adopt, which from then on either wraps it in
 * a Brush or destroys it, so no failure path keeps a stray pattern. SetAsSource sets the pattern's
 * matrix and, for textures, its filter on each use, because they come from the Graphics being
 * drawn on.
 */
#include "Platform/Graphics/Brush.h"

#include <cmath>
#include <new>

#include "Platform/Graphics/Graphics.h"
#include "Platform/Graphics/ImageSurface.h"

namespace Platform::Graphics {

namespace {

void AddStop(cairo_pattern_t* pattern, double offset, uint32_t argb) {
    // The shifts 16, 8, 0 and 24 pick the red, green, blue and alpha bytes of the colour, in the
    // order cairo takes them.
    cairo_pattern_add_color_stop_rgba(pattern, offset, ArgbChannel(argb, 16), ArgbChannel(argb, 8),
                                      ArgbChannel(argb, 0), ArgbChannel(argb, 24));
}

Status Adopt(Brush::Kind kind, cairo_pattern_t* pattern, Brush** brush) {
    // A cairo pattern that failed to be made still exists in an error state, so its status is
    // checked and the pattern is destroyed on every failure.
    const Status status = StatusOfCairo(cairo_pattern_status(pattern));
    if (status == Status::Ok) {
        *brush = new (std::nothrow) Brush(kind, pattern);
        if (*brush != nullptr) {
            return Status::Ok;
        }
    }
    cairo_pattern_destroy(pattern);
    return status == Status::Ok ? Status::OutOfMemory : status;
}

}  // namespace

void Brush::SetAsSource(cairo_t* cr, const Graphics& graphics) const {
    cairo_matrix_t matrix;
    if (m_kind == Kind::LinearGradient) {
        // A pixel takes the gradient's colour at its centre.
        const double centre = graphics.GetPixelCentre();
        // The pattern matrix maps user space into pattern space, so a user point u reads the
        // gradient at u - centre.
        cairo_matrix_init_translate(&matrix, -centre, -centre);
    } else {
        cairo_matrix_init_identity(&matrix);
    }
    cairo_pattern_set_matrix(m_pattern, &matrix);
    if (m_kind == Kind::Texture) {
        cairo_pattern_set_filter(m_pattern, graphics.GetImageFilter());
    }
    cairo_set_source(cr, m_pattern);
}

Status CreateSolidFill(uint32_t argb, Brush** brush) {
    if (brush == nullptr) {
        return Status::InvalidParameter;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_rgba(ArgbChannel(argb, 16), ArgbChannel(argb, 8),
                                                         ArgbChannel(argb, 0), ArgbChannel(argb, 24));
    return Adopt(Brush::Kind::Solid, pattern, brush);
}

Status CreateLineBrushI(const Point* point1, const Point* point2, uint32_t color1, uint32_t color2,
                        WrapMode wrapMode, Brush** brush) {
    if (point1 == nullptr || point2 == nullptr || brush == nullptr ||
        (point1->x == point2->x && point1->y == point2->y)) {
        return Status::InvalidParameter;
    }
    if (wrapMode != WrapMode::Tile) {
        return Status::NotImplemented;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_linear(point1->x, point1->y, point2->x, point2->y);
    AddStop(pattern, 0.0, color1);
    AddStop(pattern, 1.0, color2);
    // REPEAT makes the gradient start over past point2 and before point1, which is what Tile asks
    // for.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    return Adopt(Brush::Kind::LinearGradient, pattern, brush);
}

Status CreateTexture(Image* image, float x, float y, float width, float height, Brush** brush) {
    if (image == nullptr || brush == nullptr || !AreFinite({x, y, width, height})) {
        return Status::InvalidParameter;
    }
    // Rounded in double, so that a huge value is refused by the bounds check instead of overflowing.
    const double left = std::round(x), top = std::round(y);
    const double right = std::round(double{x} + width), bottom = std::round(double{y} + height);
    // Rounding comes before the check: x 1.4 with width 2.3 gives left 1 and right round(3.7) = 4,
    // a tile 3 pixels wide.
    if (left < 0 || top < 0 || right > image->GetWidth() || bottom > image->GetHeight()) {
        // Once the image is known, every result is passed through its Record and that value is
        // returned.
        return image->Record(Status::InvalidParameter);
    }
    const Rect rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
                    static_cast<int32_t>(bottom - top)};
    cairo_surface_t* tile = nullptr;
    const Status status = CreateSurfaceFromImageRect(*image, rect, &tile);
    if (status != Status::Ok) {
        return image->Record(status);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    // The pattern keeps its own reference to the surface, so the local reference is dropped here.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    return image->Record(Adopt(Brush::Kind::Texture, pattern, brush));
}

Status DeleteBrush(Brush* brush) {
    if (brush == nullptr) {
        return Status::InvalidParameter;
    }
    delete brush;
    return Status::Ok;
}

}  // namespace Platform::Graphics
