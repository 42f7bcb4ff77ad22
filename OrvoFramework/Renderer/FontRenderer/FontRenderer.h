#pragma once
// LFontRenderer: lays text out glyph by glyph for a renderer that cannot draw text through the system. It
// gives a font's metrics, measures a text and hands each glyph of a text to a glyph processor, which keeps,
// measures and draws the glyphs.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Renderer/FontRenderer/Font.h"
#include "Renderer/FontRenderer/GlyphProcessor.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LFontRenderer : public virtual LRefCountedObject {
public:
    // The owner is held for the renderer's life; the glyph processor is the one every operation uses (the
    // OpenGL renderer passes the same processor for both).
    LFontRenderer(const ConstRCPtr<LGlyphProcessor>& owner, const ConstRCPtr<LGlyphProcessor>& glyphProcessor);
    ~LFontRenderer() override;

    // The rectangle of one line of text relative to the pen start on the baseline, widened vertically to the
    // font's own top and bottom offsets.
    virtual RectF MeasureText(const WString& text, const ConstRCPtr<LFont>& font);
    // The font's line height and the offsets of the top and bottom of its text from the baseline (negative
    // above it), in pixels. E_FAIL, outputs untouched, when the font's size cannot be had.
    virtual ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                                      int32_t& bottomOffset) = 0;
    // Hands every glyph of the text to the processor, started with the mode bits (LGlyphProcessor::MODE_...).
    // startValue goes into each glyph's state; limit is not used. The number of characters gone through, 0
    // when the font's size cannot be had (the processor is then not called).
    virtual int32_t RenderText(const WString& text, const ConstRCPtr<LFont>& font,
                               const ConstRCPtr<LGlyphProcessor>& processor, int32_t startValue, float limit,
                               int32_t mode) = 0;
    // The glyph processor's bounds of the last text; all zero without a processor.
    virtual TextBounds GetTextBounds() const;

    const ConstRCPtr<LGlyphProcessor>& GetGlyphProcessor() const { return m_glyphProcessor; }

private:
    ConstRCPtr<LGlyphProcessor> m_ownerProcessor;
    ConstRCPtr<LGlyphProcessor> m_glyphProcessor;
};

}  // namespace Orvo
