#include "Renderer/FontRenderer/FontText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ControlBase/FrameworkAppServices.h"
#include "Utilities/Graphics/PointT.h"

namespace Orvo {

namespace {


const WString& ParagraphSeparator() {
    static const WString& separator = *new WString(u"\n");  // never destroyed, like the break list
    return separator;
}

bool IsContinuationWhitespace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// An opening bracket at the very end of the part that fits starts the next line rather than ending this one.
bool IsOpeningBracket(char16_t c) { return c == u'\uFF08' || c == u'[' || c == u'(' || c == u'{'; }

// The text after the first `count` characters, without the whitespace a continuation line starts with;
// a tail that is whitespace only is kept as it is, so trailing spaces are not lost.
WString ContinuationOf(const WString& text, uint32_t count) {
    const uint32_t length = text.GetLength();
    uint32_t start = count;
    while (start < length && IsContinuationWhitespace(text.GetString()[start])) {
        ++start;
    }
    return text.Mid(static_cast<int32_t>(start < length ? start : count));
}

// A measured width with a non-zero (or NaN) left edge folded in, as lines are placed from their left edge.
float FoldedWidth(const RectF& measured) {
    return measured.x != 0.0f ? measured.width + measured.x : measured.width;
}

// A float truncated toward zero to an integer, held to the 32-bit range (NaN gives 0).
int32_t TruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double held = std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(held);
}

// Extents are held to +-2^23, the range in which a float still counts whole pixels; NaN goes low.
double HoldExtent(float value) {
    constexpr double kLimit = 8388608.0;
    return std::isnan(value) ? -kLimit : std::clamp(static_cast<double>(value), -kLimit, kLimit);
}

Array<char16_t>& BreakCharacterList() {
    static Array<char16_t>& list = *new Array<char16_t>();  // never destroyed: lives until process exit
    return list;
}

void FillBreakCharacters(Array<char16_t>& list) {
    for (char16_t c : {u' ', u'\u2012', u'\u2013', u'\u2014', u'\u2E3A', u'\u2E3B', u'-', u'\u2010', u'\uFE63'}) {
        list.Add(c);
    }
    const char16_t fullwidthRanges[][2] = {{u'\uFF01', u'\uFF20'}, {u'\uFF3B', u'\uFF40'}, {u'\uFF5B', u'\uFF60'}};
    for (const auto& range : fullwidthRanges) {
        for (char16_t c = range[0]; c <= range[1]; ++c) {
            list.Add(c);
        }
    }
}

}  // namespace

LFontText::LFontText(const WString& text, const ConstRCPtr<LFont>& font) : m_text(text), m_font(font) {
    GetBreakCharacters();
}

LFontText::~LFontText() = default;

const Array<char16_t>& LFontText::GetBreakCharacters() {
    Array<char16_t>& list = BreakCharacterList();
    if (list.GetCount() == 0) {
        FillBreakCharacters(list);
    }
    return list;
}

void LFontText::ForgetLines() {
    m_lines.RemoveAll();
    m_lineRects.RemoveAll();
}

void LFontText::SetText(const WString& text) {
    if (text != m_text) {
        m_text = text;
        ForgetLines();
    }
}

void LFontText::SetFont(const ConstRCPtr<LFont>& font) {
    // Fonts are interned, so a different key is a different object.
    if (font.Get() != m_font.Get()) {
        m_font = font;
        ForgetLines();
    }
}

void LFontText::SetWrap(bool wrap) {
    if (wrap != m_wrap) {
        m_wrap = wrap;
        ForgetLines();
    }
}

void LFontText::SetBoxSize(int32_t width, int32_t height) {
    if (width != m_boxWidth || height != m_boxHeight) {
        m_boxWidth = width;
        m_boxHeight = height;
        ForgetLines();
    }
}

void LFontText::SetAlignment(float horizontal, float vertical) {
    if (horizontal != m_horizontalAlignment || vertical != m_verticalAlignment) {
        m_horizontalAlignment = horizontal;
        m_verticalAlignment = vertical;
        m_lineRects.RemoveAll();
    }
}

RectF LFontText::Measure(LMeasurementRenderer* renderer, const WString& text) const {
    return renderer ? renderer->MeasureText(text, m_font) : RectF{};
}

int32_t LFontText::GetLayoutLineHeight() const {
    // A font whose metrics are not known yet reports -1; laying lines out with it would stack them
    // upwards (or, counted unsigned, push them out of reach), so it counts as no height at all.
    return m_font ? std::max(m_font->GetLineHeight(), 0) : 0;
}

uint32_t LFontText::FindLineBreak(LMeasurementRenderer* renderer, int32_t maxWidth, const WString& text) const {
    const uint32_t length = text.GetLength();
    const float limit = static_cast<float>(maxWidth);
    const RectF whole = Measure(renderer, text);
    if (limit > whole.x + whole.width) {
        return length;
    }
    int32_t lastFitting = -1;
    for (uint32_t i = 0; i < length; ++i) {
        const RectF prefix = Measure(renderer, text.Mid(0, i + 1));
        if (prefix.x + prefix.width >= limit) {
            lastFitting = static_cast<int32_t>(i) - 1;
            break;
        }
    }
    const std::u16string_view fitting = text.View().substr(0, static_cast<size_t>(lastFitting + 1));
    const size_t lastBreak = fitting.find_last_of(GetBreakCharacters().GetData(), std::u16string_view::npos,
                                                  static_cast<size_t>(GetBreakCharacters().GetCount()));
    const int32_t breakAt = lastBreak == std::u16string_view::npos ? lastFitting : static_cast<int32_t>(lastBreak);
    if (breakAt < 0) {
        return 0;
    }
    if (breakAt == lastFitting && IsOpeningBracket(text.GetString()[breakAt])) {
        return static_cast<uint32_t>(breakAt);
    }
    return static_cast<uint32_t>(breakAt) + 1;
}

void LFontText::WrapLines(LMeasurementRenderer* renderer, int32_t width, StringArray& lines) const {
    lines.RemoveAll();
    StringArray paragraphs;
    m_text.SplitInto(paragraphs, ParagraphSeparator(), true);
    for (int32_t p = 0; p < paragraphs.GetCount(); ++p) {
        WString rest = paragraphs[static_cast<uint32_t>(p)];
        while (true) {
            // Where not even the first character fits, it goes on a line of its own: the text must move on.
            const uint32_t count = std::max(FindLineBreak(renderer, width, rest), rest.IsEmpty() ? 0u : 1u);
            if (count >= rest.GetLength()) {
                lines.Add(rest);
                break;
            }
            lines.Add(rest.Mid(0, count));
            rest = ContinuationOf(rest, count);
        }
    }
}

void LFontText::ComputeLines(LMeasurementRenderer* renderer, int32_t width, StringArray& lines) const {
    if (m_wrap) {
        WrapLines(renderer, width, lines);
    } else {
        m_text.SplitInto(lines, ParagraphSeparator(), true);
    }
}

void LFontText::ComputeLineRects(LMeasurementRenderer* renderer) {
    m_lineRects.RemoveAll();
    if (m_lines.GetCount() == 0) {
        m_lines.Add(WString());
    }
    // Signed and wide: a block taller than the box starts above it.
    const int64_t lineHeight = GetLayoutLineHeight();
    const int64_t blockHeight = lineHeight * m_lines.GetCount();
    const float top = (static_cast<float>(m_boxHeight) - static_cast<float>(blockHeight)) * m_verticalAlignment;
    for (int32_t i = 0; i < m_lines.GetCount(); ++i) {
        const RectF measured = Measure(renderer, m_lines[static_cast<uint32_t>(i)]);
        const float width = FoldedWidth(measured);
        RectF rect;
        rect.x = (static_cast<float>(m_boxWidth) - width) * m_horizontalAlignment;
        rect.y = static_cast<float>(lineHeight * i) + top;
        rect.width = width;
        rect.height = measured.height;
        m_lineRects.Add(rect);
    }
}

uint32_t LFontText::UpdateLayout() {
    const RCPtr<LMeasurementRenderer> measuring = GetCurrentMeasurementRenderer();
    LMeasurementRenderer* renderer = measuring.GetRaw();
    if (m_lines.GetCount() == 0) {
        ComputeLines(renderer, m_boxWidth, m_lines);
    }
    if (m_lineRects.GetCount() == 0) {
        ComputeLineRects(renderer);
    }
    return static_cast<uint32_t>(m_lineRects.GetCount());
}

int32_t LFontText::GetTextHeight(int32_t width) const {
    if (!m_font) {
        return 0;
    }
    StringArray lines;
    ComputeLines(GetCurrentMeasurementRenderer().GetRaw(), width, lines);
    return TruncateToInt(static_cast<double>(GetLayoutLineHeight()) * lines.GetCount());
}

int32_t LFontText::GetWidestLineWidth() const {
    if (!m_font) {
        return 0;
    }
    const RCPtr<LMeasurementRenderer> measuring = GetCurrentMeasurementRenderer();
    LMeasurementRenderer* renderer = measuring.GetRaw();
    StringArray paragraphs;
    m_text.SplitInto(paragraphs, ParagraphSeparator(), true);
    float widest = 0.0f;
    for (int32_t i = paragraphs.GetCount() - 1; i >= 0; --i) {
        widest = std::max(widest, FoldedWidth(Measure(renderer, paragraphs[static_cast<uint32_t>(i)])));
    }
    return TruncateToInt(static_cast<double>(widest) + 0.99);
}

Pair<int32_t, int32_t> LFontText::GetTextExtent() {
    UpdateLayout();
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    for (int32_t i = 0; i < m_lineRects.GetCount(); ++i) {
        const RectF& rect = m_lineRects[static_cast<uint32_t>(i)];
        left = std::min(left, rect.x);
        top = std::min(top, rect.y);
        right = std::max(right, rect.x + rect.width);
        bottom = std::max(bottom, rect.y + rect.height);
    }
    const PointL size = RoundPoint(HoldExtent(right - left), HoldExtent(bottom - top));
    return {size.x, size.y};
}

}  // namespace Orvo
