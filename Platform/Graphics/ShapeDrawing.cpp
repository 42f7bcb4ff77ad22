/*
 * Free functions that fill and stroke rectangles, lines and paths on a Graphics by passing a cairo
 * callback to its Draw. Each public call first checks its inputs through CheckCall, which records
 * a bad argument on the graphics, and only then builds a path. Fills go straight to cairo_fill,
 * while strokes pass through Stroke, which shifts the path by the graphics' pixel centre. The
 * single-shape and integer variants convert their arguments and forward to the plural or float
 * versions, so each shape is checked in one place.
 */
#include "Platform/Graphics/ShapeDrawing.h"

#include <span>

namespace Platform::Graphics {

namespace {

// True only when all four fields are finite; a NaN or infinity in any one of them makes the
// rectangle invalid.
bool IsRectFinite(const RectF& rect) { return AreFinite({rect.x, rect.y, rect.width, rect.height}); }

// Used only when drawing: a rectangle with a zero or negative side passes the checks but adds
// nothing to the fill.
bool HasArea(const RectF& rect) { return rect.width > 0 && rect.height > 0; }

// Checks the objects of a drawing call; a bad argument is kept as the graphics' last status.
template <class Tool>
Status CheckCall(Graphics* graphics, Tool* tool, bool argumentsValid) {
    // A null graphics has nowhere to record a status, so InvalidParameter is returned without
    // Record.
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    return tool != nullptr && argumentsValid ? Status::Ok : graphics->Record(Status::InvalidParameter);
}

Status FillRects(Graphics* graphics, Brush* brush, std::span<const RectF> rects) {
    // All rectangles go into one path and are filled by a single cairo_fill, so the brush is set
    // once for the whole batch.
    return graphics->Draw([&](cairo_t* cr) {
        for (const RectF& rect : rects) {
            if (HasArea(rect)) {
                cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
            }
        }
        brush->SetAsSource(cr, *graphics);
        cairo_fill(cr);
    });
}

// Strokes what addPath lays down, moved so that a one-pixel line covers whole pixels.
template <class AddPath>
Status Stroke(Graphics* graphics, Pen* pen, AddPath&& addPath) {
    return graphics->Draw([&](cairo_t* cr) {
        // If the centre is 0.5, a one-pixel line from (0, 3) to (4, 3) is stroked along y = 3.5,
        // so it covers row 3 fully instead of half of rows 2 and 3.
        const double centre = graphics->GetPixelCentre();
        cairo_translate(cr, centre, centre);
        addPath(cr);
        pen->ApplyTo(cr);
        cairo_stroke(cr);
    });
}

}  // namespace

Status FillRectangle(Graphics* graphics, Brush* brush, float x, float y, float width, float height) {
    const RectF rect{x, y, width, height};
    return FillRectangles(graphics, brush, &rect, 1);
}

Status FillRectangleI(Graphics* graphics, Brush* brush, int32_t x, int32_t y, int32_t width, int32_t height) {
    const RectF rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                     static_cast<float>(height)};
    return FillRectangles(graphics, brush, &rect, 1);
}

Status FillRectangles(Graphics* graphics, Brush* brush, const RectF* rects, int32_t count) {
    // count must be positive, so zero rectangles is InvalidParameter rather than a no-op; the loop
    // stops at the first rectangle that is not finite.
    bool valid = rects != nullptr && count > 0;
    for (int32_t i = 0; valid && i < count; ++i) {
        valid = IsRectFinite(rects[i]);
    }
    const Status status = CheckCall(graphics, brush, valid);
    return status == Status::Ok ? FillRects(graphics, brush, std::span(rects, static_cast<size_t>(count))) : status;
}

Status DrawRectangle(Graphics* graphics, Pen* pen, float x, float y, float width, float height) {
    const RectF rect{x, y, width, height};
    const Status status = CheckCall(graphics, pen, IsRectFinite(rect));
    // Negative sides end the call with Ok and draw nothing.
    if (status != Status::Ok || width < 0 || height < 0) {
        return status;
    }
    return Stroke(graphics, pen, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, width, height); });
}

Status DrawRectangleI(Graphics* graphics, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height) {
    return DrawRectangle(graphics, pen, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height));
}

Status DrawLine(Graphics* graphics, Pen* pen, float x1, float y1, float x2, float y2) {
    const PointF points[] = {{x1, y1}, {x2, y2}};
    return DrawLines(graphics, pen, points, 2);
}

Status DrawLines(Graphics* graphics, Pen* pen, const PointF* points, int32_t count) {
    bool valid = points != nullptr && count >= 2;
    for (int32_t i = 0; valid && i < count; ++i) {
        valid = AreFinite({points[i].x, points[i].y});
    }
    const Status status = CheckCall(graphics, pen, valid);
    if (status != Status::Ok) {
        return status;
    }
    return Stroke(graphics, pen, [&](cairo_t* cr) {
        // With no current point, cairo treats the first cairo_line_to as a move, so the points
        // form one open polyline that starts at the first point.
        for (int32_t i = 0; i < count; ++i) {
            cairo_line_to(cr, points[i].x, points[i].y);
        }
    });
}

Status DrawPath(Graphics* graphics, Pen* pen, GraphicsPath* path) {
    const Status status = CheckCall(graphics, pen, path != nullptr);
    return status == Status::Ok ? Stroke(graphics, pen, [&](cairo_t* cr) { path->AppendTo(cr); }) : status;
}

Status FillPath(Graphics* graphics, Brush* brush, GraphicsPath* path) {
    const Status status = CheckCall(graphics, brush, path != nullptr);
    if (status != Status::Ok) {
        return status;
    }
    // Fills are not shifted by the pixel centre, so a path is filled at its own coordinates.
    return graphics->Draw([&](cairo_t* cr) {
        path->AppendTo(cr);
        // Alternate maps to even-odd; every other fill mode maps to nonzero winding.
        cairo_set_fill_rule(cr, path->GetFillMode() == FillMode::Alternate ? CAIRO_FILL_RULE_EVEN_ODD
                                                                           : CAIRO_FILL_RULE_WINDING);
        brush->SetAsSource(cr, *graphics);
        cairo_fill(cr);
    });
}

}  // namespace Platform::Graphics
