#pragma once
// A brush of the graphics library: what shapes are filled with. A solid colour, a linear gradient between
// two points that starts over past the second point, or an image tiled from the world origin.
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/GraphicsTypes.h"
#include "Platform/Graphics/Image.h"

namespace Platform::Graphics {

class Graphics;

class Brush {
public:
    enum class Kind { Solid, LinearGradient, Texture };

    // The brush takes over the pattern.
    Brush(Kind kind, cairo_pattern_t* pattern) : m_kind(kind), m_pattern(pattern) {}
    ~Brush() { cairo_pattern_destroy(m_pattern); }
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    Kind GetKind() const { return m_kind; }
    // Makes the brush cairo's source for drawing with the graphics' pixel centres and image filter.
    void SetAsSource(cairo_t* cr, const Graphics& graphics) const;

private:
    Kind m_kind;
    cairo_pattern_t* m_pattern;
};

// A brush of the straight colour 0xAARRGGBB.
Status CreateSolidFill(uint32_t argb, Brush** brush);
// A gradient from color1 at point1 to color2 at point2, repeated along the line beyond them. Only the Tile
// wrap mode is made (NotImplemented for the others); InvalidParameter when the two points are one.
Status CreateLineBrushI(const Point* point1, const Point* point2, uint32_t color1, uint32_t color2,
                        WrapMode wrapMode, Brush** brush);
// Tiles of the image's rectangle (x, y, width, height; whole pixels), repeated from the world origin. The
// brush keeps a copy, so the image may change or go afterwards. InvalidParameter for a rectangle that does
// not lie inside the image.
Status CreateTexture(Image* image, float x, float y, float width, float height, Brush** brush);
Status DeleteBrush(Brush* brush);

struct BrushDeleter {
    void operator()(Brush* brush) const { DeleteBrush(brush); }
};
using BrushPtr = std::unique_ptr<Brush, BrushDeleter>;

}  // namespace Platform::Graphics
