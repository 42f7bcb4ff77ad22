/*
 * Supplies LFontRenderer's shared text measurement, built on the subclass's RenderText and the
 * glyph processor's bounds.
 */
#include "Renderer/FontRenderer/FontRenderer.h"

#include <algorithm>

namespace Orvo {

LFontRenderer::LFontRenderer(const ConstRCPtr<LGlyphProcessor>& owner, const ConstRCPtr<LGlyphProcessor>& glyphProcessor)
    : m_ownerProcessor(owner), m_glyphProcessor(glyphProcessor) {}

LFontRenderer::~LFontRenderer() {
    m_glyphProcessor = nullptr;
    m_ownerProcessor = nullptr;
}

RectF LFontRenderer::MeasureText(const WString& text, const ConstRCPtr<LFont>& font) {
    const int32_t laidOut = RenderText(text, font, m_glyphProcessor, 0, 0.0f, LGlyphProcessor::MODE_MEASURE);
    // A text that could not be laid out covers nothing: the processor still holds the last text's bounds.
    TextBounds bounds;
    if (laidOut > 0) {
        bounds = GetTextBounds();
    }
    if (font) {
        bounds.top = std::min(bounds.top, static_cast<float>(font->GetTopOffset()));
        bounds.bottom = std::max(bounds.bottom, static_cast<float>(font->GetBottomOffset()));
    }
    // Right is taken as inclusive: left 0 and right 49 give width 50. Example: a text top of -12
    // with a font top offset of -14 widens the top to -14.
    return {bounds.left, bounds.top, bounds.right + 1 - bounds.left, bounds.bottom - bounds.top};
}

TextBounds LFontRenderer::GetTextBounds() const {
    if (!m_glyphProcessor) {
        // Without a processor, value-initialized bounds are returned.
        return {};
    }
    return m_glyphProcessor->GetTextBounds();
}

}  // namespace Orvo
