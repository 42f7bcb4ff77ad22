#pragma once
// LGlyphProcessor: what a font renderer hands its glyphs to, one at a time, at their pen positions. The
// processor keeps the glyphs it has seen per font, so that a font renderer only rasterizes a glyph the
// processor does not know yet, and it measures and draws the glyphs of a text.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Renderer/FontRenderer/Font.h"
#include "Utilities/Graphics/PixelBuffer.h"

namespace Orvo {

// A glyph's bitmap in pixels relative to its pen position, y growing downwards. Wide enough for any glyph
// an atlas can hold, so that large glyphs keep their true extent.
struct GlyphBox {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
};

// One character on its way from the font renderer to the glyph processor.
struct GlyphInfo {
    int32_t state = 0;      // the font renderer's own value; processors do not read it
    int32_t character = 0;  // the UTF-16 code unit, the glyph's key
    float penX = 0;         // pen position, relative to the text origin
    float penY = 0;
    GlyphBox box;
    int32_t advance = 0;  // low 16 bits: horizontal advance in 1/64 pixel (signed); high 16 bits: vertical
    int32_t glyphIndex = 0;
    ConstRCPtr<LPixelBuffer<uint8_t>> bitmap;  // coverage, one byte per pixel; only for a glyph not yet known
};

// Edges of the area a text covers, relative to its origin.
struct TextBounds {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class LGlyphProcessor : public virtual LRefCountedObject {
public:
    // Mode bits of BeginText.
    static constexpr int32_t MODE_BOUNDS = 2;  // collect the text's bounds
    static constexpr int32_t MODE_UPLOAD = 4;  // keep the glyph texture up to date as glyphs arrive
    static constexpr int32_t MODE_DRAW = 8;    // draw each glyph
    // The mode of measuring: bounds only, nothing drawn and no texture touched.
    static constexpr int32_t MODE_MEASURE = 3;
    // The mode of drawing a text.
    static constexpr int32_t MODE_RENDER = 15;

    // Answer bits of FindGlyph: what the font renderer must produce before PlaceGlyph.
    static constexpr int32_t NEED_INDEX = 1;
    static constexpr int32_t NEED_BOX = 2;
    static constexpr int32_t NEED_BITMAP = 4;
    static constexpr int32_t NEED_GLYPH = NEED_INDEX | NEED_BOX | NEED_BITMAP;

    // One glyph the processor keeps, under its character.
    struct SCachedGlyph {
        int32_t character = 0;  // 0: none
        int32_t glyphIndex = 0;
        GlyphBox box;
        int32_t advance = 0;
        uint16_t atlasX = 0;  // top-left pixel of the glyph in its atlas
        uint16_t atlasY = 0;

        static int32_t GetUniqueID(const SCachedGlyph& glyph) { return glyph.character; }
    };

    // Starts a text in the font; the bounds start empty.
    virtual void BeginText(const ConstRCPtr<LFont>& font, int32_t mode) = 0;
    virtual void EndText() = 0;
    // 0 when the glyph of the character is known (index, box and advance are then filled in), else the
    // NEED_ bits of what the caller must fill in before PlaceGlyph.
    virtual int32_t FindGlyph(GlyphInfo& glyph) = 0;
    // Keeps the glyph when the last FindGlyph did not know it, then measures and draws it as the mode says.
    virtual void PlaceGlyph(const GlyphInfo& glyph) = 0;
    // The bounds collected since BeginText.
    virtual TextBounds GetTextBounds() const = 0;
};

}  // namespace Orvo
