#pragma once
// LGDIFontCache: the 2D renderer's fonts. It turns the framework's font keys into fonts of the graphics
// library with whole-pixel line metrics, each made once per (face, scaled size, style, unit) and kept for the
// cache's life, and answers the renderer's two measuring questions by the rule its text is drawn with
// (Platform::Graphics::MeasureTextLine and DrawTextLine share one). UI thread only; no lock.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Graphics/FontFunctions.h"
#include "Renderer/FontRenderer/Font.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LGDIFontCache {
public:
    // One made font. A face that names no installed family gets the default UI family, so its text is still
    // measured and drawn; font is null only for a size that makes no font (zero, negative, not finite), and
    // then every metric is 0.
    struct Entry {
        WString face;
        float size = 0;  // the LFont's size times the scale asked for
        int32_t style = 0;
        Platform::Graphics::Unit unit = Platform::Graphics::Unit::Point;
        Platform::Graphics::FontFamilyPtr family;  // null only when no font at all is installed
        Platform::Graphics::FontPtr font;
        int32_t lineHeight = 0;
        int32_t topOffset = 0;  // from the baseline up to the top of the cell: negative
        int32_t bottomOffset = 0;
    };

    // Reads the screen's horizontal resolution now, once. Text is measured at 96 dpi whatever it is, the
    // resolution the renderer draws at; the fonts of the controls grow with the screen's resolution instead.
    LGDIFontCache();
    explicit LGDIFontCache(int32_t screenDpi);
    LGDIFontCache(const LGDIFontCache&) = delete;
    LGDIFontCache& operator=(const LGDIFontCache&) = delete;

    // The entry for the font at its size times scale, in Unit::Pixel or Unit::Point, made when missing.
    // An entry keeps its address for the cache's life.
    const Entry& FindFont(const LFont& font, Platform::Graphics::Unit unit, float scale);

    // The font's line height and the offsets of its cell's top (negative) and bottom from the baseline, in
    // pixels, the size read as pixels. S_OK; E_INVALIDARG and zeros for a null font.
    ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                              int32_t& bottomOffset);
    // One line's box as layout uses it: x 0, y the top offset, the drawn width rounded up with room for
    // overhangs, and the line height. Empty for an empty text or a null font.
    RectF MeasureText(const WString& text, const ConstRCPtr<LFont>& font);

    int32_t GetScreenDpi() const { return m_screenDpi; }
    int32_t GetEntryCount() const { return static_cast<int32_t>(m_entries.size()); }

private:
    std::unique_ptr<Entry> MakeEntry(const LFont& font, Platform::Graphics::Unit unit, float scale) const;

    // Sorted by size, style, unit, then face by code unit, for binary search.
    std::vector<std::unique_ptr<Entry>> m_entries;
    int32_t m_screenDpi;
};

// Whole-pixel line metrics from a font's height at 72 dpi, its size in its unit and its family's design
// units, with ascent and descent rounded away from the baseline. No value divides by an empty em.
struct GDIFontLineMetrics {
    int32_t lineHeight = 0;
    int32_t topOffset = 0;
    int32_t bottomOffset = 0;
};
GDIFontLineMetrics ComputeGDIFontLineMetrics(float heightAt72Dpi, float size, uint16_t emHeight,
                                             uint16_t cellAscent, uint16_t cellDescent);

// The width reported for a line whose glyphs end at right, measured at screenDpi: brought to 96 dpi, rounded
// up to a whole pixel, plus 3 pixels of room when not empty.
float ComputeGDIMeasuredWidth(float right, int32_t screenDpi);

}  // namespace Orvo
