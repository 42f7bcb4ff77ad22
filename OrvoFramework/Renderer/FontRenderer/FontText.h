#pragma once
// LFontText: a block of text laid out in a box: a string, a font, a box size, two alignment factors and a
// wrap flag, from which it computes the text's lines and one rectangle per line. A look keeps one for its
// label and draws the lines at their rectangles; layout code asks it how tall the text is at a width and how
// wide its widest line is. Everything is measured through a measurement renderer, so one layout serves every
// renderer. Lines and rectangles are computed lazily and kept until a setter changes what they depend on.
// UI thread only.
#include <cstdint>

#include "ObjectBase/Pair.h"
#include "ObjectBase/RefCountedObject.h"
#include "Renderer/FontRenderer/Font.h"
#include "Renderer/MeasurementRenderer.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/StringArrayT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LFontText : public virtual LRefCountedObject {
public:
    LFontText(const WString& text, const ConstRCPtr<LFont>& font);
    ~LFontText() override;

    // The characters after which a wrapped line may end: space, the common dashes and hyphens, and the
    // fullwidth punctuation of East Asian text. Tab, CR and LF are not among them.
    static const Array<char16_t>& GetBreakCharacters();

    const WString& GetText() const { return m_text; }
    const ConstRCPtr<LFont>& GetFont() const { return m_font; }
    float GetHorizontalAlignment() const { return m_horizontalAlignment; }
    float GetVerticalAlignment() const { return m_verticalAlignment; }
    bool GetWrap() const { return m_wrap; }
    int32_t GetBoxWidth() const { return m_boxWidth; }
    int32_t GetBoxHeight() const { return m_boxHeight; }

    // Each setter forgets what the change makes stale: the text, font, wrap flag and box size the lines and
    // their rectangles; the alignment only the rectangles.
    void SetText(const WString& text);
    void SetFont(const ConstRCPtr<LFont>& font);
    void SetWrap(bool wrap);
    void SetBoxSize(int32_t width, int32_t height);
    // Factors of the free space: 0 puts the lines at the left (the block at the top), 1 at the right (the
    // bottom), values between proportionally.
    void SetAlignment(float horizontal, float vertical);

    // The lines and their rectangles (relative to the box) as last computed; empty until UpdateLayout.
    const StringArray& GetLines() const { return m_lines; }
    const Array<RectF>& GetLineRects() const { return m_lineRects; }

    // Computes the lines and their rectangles where they are stale; returns the number of lines.
    uint32_t UpdateLayout();
    // The height of the text at that width (wrapped when the wrap flag is set), without touching the kept
    // lines; 0 without a font.
    int32_t GetTextHeight(int32_t width) const;
    // The width of the widest paragraph, rounded up from a hundredth of a pixel; 0 without a font.
    int32_t GetWidestLineWidth() const;
    // The size of the union of the box origin and all line rectangles, after UpdateLayout.
    Pair<int32_t, int32_t> GetTextExtent();

    // The wrapped lines of the whole text at that width. Every line holds at least one character, even
    // where not even that one fits.
    void WrapLines(LMeasurementRenderer* renderer, int32_t width, StringArray& lines) const;
    // How many characters from the start of the text go on its first line at that width: after the last
    // break character that fits, else after the last character that fits; an opening bracket at the very
    // end of the fitting part goes to the next line. 0 when not even the first character fits.
    uint32_t FindLineBreak(LMeasurementRenderer* renderer, int32_t maxWidth, const WString& text) const;

private:
    // The text's paragraphs (split at "\n", empty ones kept), or its wrapped lines when the wrap flag is set.
    void ComputeLines(LMeasurementRenderer* renderer, int32_t width, StringArray& lines) const;
    void ComputeLineRects(LMeasurementRenderer* renderer);
    RectF Measure(LMeasurementRenderer* renderer, const WString& text) const;
    // The font's line height, 0 without a font or while the font's metrics are unknown.
    int32_t GetLayoutLineHeight() const;
    void ForgetLines();

    WString m_text;
    ConstRCPtr<LFont> m_font;
    float m_horizontalAlignment = 0.0f;
    float m_verticalAlignment = 0.0f;
    bool m_wrap = false;
    int32_t m_boxWidth = 0;
    int32_t m_boxHeight = 0;
    StringArray m_lines;
    Array<RectF> m_lineRects;
};

}  // namespace Orvo
