/*
 * Sets cairo up from a pen's colour and width, and creates and deletes pens after checking their
 * arguments.
 */
#include "Platform/Graphics/Pen.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Platform/Graphics/Graphics.h"

namespace Platform::Graphics {

void Pen::ApplyTo(cairo_t* cr) const {
    SetSourceArgb(cr, m_argb);
    cairo_set_line_width(cr, std::max(1.0f, m_width));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

Status CreatePen1(uint32_t argb, float width, Unit unit, Pen** pen) {
    // A zero width is accepted, and ApplyTo still strokes it one pixel wide. The width is checked
    // before the unit, so a bad width wins over an unsupported unit.
    if (pen == nullptr || !std::isfinite(width) || width < 0) {
        return Status::InvalidParameter;
    }
    if (unit != Unit::World && unit != Unit::Pixel) {
        // World and pixels are one unit under a translation-only transform; others are not used.
        return Status::NotImplemented;
    }
    *pen = new (std::nothrow) Pen(argb, width);
    return *pen ? Status::Ok : Status::OutOfMemory;
}

Status DeletePen(Pen* pen) {
    if (pen == nullptr) {
        return Status::InvalidParameter;
    }
    delete pen;
    return Status::Ok;
}

}  // namespace Platform::Graphics
