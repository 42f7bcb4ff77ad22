#pragma once
// A pen of the graphics library: the colour and width that lines and outlines are drawn with.
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/ImageTypes.h"

namespace Platform::Graphics {

class Pen {
public:
    Pen(uint32_t argb, float width) : m_argb(argb), m_width(width) {}

    uint32_t GetColor() const { return m_argb; }
    float GetWidth() const { return m_width; }
    // Sets cairo up to stroke with this pen: square joins of mitre, flat ends. A pen thinner than a pixel
    // still draws a line one pixel wide, as hard-edged drawing cannot show less.
    void ApplyTo(cairo_t* cr) const;

private:
    uint32_t m_argb;
    float m_width;
};

// A pen of the straight colour 0xAARRGGBB and the width in world units (or pixels, the same here).
// InvalidParameter for a negative or non-finite width.
Status CreatePen1(uint32_t argb, float width, Unit unit, Pen** pen);
Status DeletePen(Pen* pen);

struct PenDeleter {
    void operator()(Pen* pen) const { DeletePen(pen); }
};
using PenPtr = std::unique_ptr<Pen, PenDeleter>;

}  // namespace Platform::Graphics
