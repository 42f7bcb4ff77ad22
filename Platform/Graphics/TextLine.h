#pragma once
// One line of text shaped with Pango (HarfBuzz shaping; characters the font lacks come from fontconfig's
// fallback fonts), and the one rule by which it is both measured and drawn: the glyphs start one leading
// pad to the right of the origin, the line is as wide as its advances (trailing spaces included), and the
// baseline lies the font's cell ascent below the origin. So the width measured for a line is the width
// its drawing takes. The text never breaks: line breaks are the caller's, a line feed is drawn as a glyph
// and a carriage return as nothing.
#include <cairo.h>

#include <memory>
#include <string_view>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/ImageTypes.h"

typedef struct _PangoLayout PangoLayout;

namespace Platform::Graphics {

// How glyphs are rasterized: antialiasing, and whether outlines are fitted to the pixel grid. It never
// changes where glyphs are placed.
struct TextRasterMode {
    cairo_antialias_t antialias = CAIRO_ANTIALIAS_GRAY;
    bool gridFit = true;
};

class TextLine {
public:
    // Shapes text in the font at dpi dots per inch. InvalidParameter for a dpi that is not positive and
    // finite, ValueOverflow for an em too large to draw.
    static Status Create(const Font& font, std::u16string_view text, float dpi, TextRasterMode mode,
                         std::unique_ptr<TextLine>& line);
    ~TextLine();

    // The glyphs' box relative to the origin: from the leading pad, as wide as the advances, as high
    // as a line of the font; empty at the origin for a line without characters.
    RectF GetBounds() const;

    // Draws the line with its origin at (x, y) in the colour 0xAARRGGBB, with cr's transform and clip.
    Status Draw(cairo_t* cr, float x, float y, uint32_t argb) const;

private:
    TextLine(PangoLayout* layout, float leadingPad, float ascent, float lineHeight);

    PangoLayout* m_layout;
    float m_leadingPad;
    float m_ascent;
    float m_lineHeight;
};

}  // namespace Platform::Graphics
