#pragma once
// The text half of the 2D graphics library, as the framework calls it: one line of UTF-16 text measured
// or drawn in a font, both by the rule of TextLine, so that what is measured is what is drawn. Line breaks
// are the caller's. Lines shaped lately are kept (ShapedLineCache), so measuring a line and drawing it
// shape it once. A length of -1 means the text ends at its first null character. Every function answers
// with a Status and never throws.
#include <cairo.h>

#include <cstdint>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/ImageTypes.h"
#include "Platform/Graphics/TextLine.h"

namespace Platform::Graphics {

// The box of the line's glyphs relative to its origin, at dpi dots per inch: x is the leading pad,
// width the advances (trailing spaces included), height the font's line height. An empty text gives an
// empty box at the origin.
Status MeasureTextLine(const Font* font, const char16_t* text, int32_t length, float dpi, RectF* bounds);

// Draws the line with its origin (the top left of its box, before the leading pad) at (x, y) into cr, in
// the colour 0xAARRGGBB (not premultiplied), rasterized in mode, with cr's transform and clip in effect.
Status DrawTextLine(cairo_t* cr, const Font* font, const char16_t* text, int32_t length, float dpi, float x, float y,
                    uint32_t argb, TextRasterMode mode);

// Draws the line as DrawTextLine does, with the graphics: at its resolution, rasterized by its text
// rendering hint, with its translation and clip; (x, y) is the line's origin in world coordinates.
Status DrawString(Graphics* graphics, const char16_t* text, int32_t length, const Font* font, float x, float y,
                  uint32_t argb);

}  // namespace Platform::Graphics
