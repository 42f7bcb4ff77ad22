// LTextBox: the caret, the selection, word boundaries, text geometry and scrolling to the caret.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Application/RootWindow.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/LookTextDescriptor.h"
#include "ControlBase/Looks/Look.h"
#include "Controls/TextBox.h"
#include "Renderer/FontRenderer/Font.h"
#include "Utilities/Storage/Utf16Characters.h"

namespace Orvo {

namespace {

// Held clamps a coordinate into ±2^23 (8388608); a width of 1e9, for instance, comes back as
// 8388608.
constexpr double kCoordinateLimit = 8388608.0;  // 2^23

double Held(double value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }

// std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
double RoundHalfAway(double value) { return std::round(value); }

}  // namespace

// ---- Caret ----

ORVORESULT LTextBox::SetCaretPosition(int32_t position, bool force) {
    // position may equal the length, which puts the caret after the last character.
    if (position < 0 || position > GetTextLength()) {
        return E_INVALIDARG;
    }
    // An unforced call to the same place only pulls the anchor back onto the caret when nothing is
    // selected, and returns 1 without redrawing.
    if (position == caret && !force) {
        if (selectionLength == 0) {
            anchor = caret;
        }
        return S_FALSE;
    }
    // moved is read before caret is written, so a forced call to the same place still refreshes
    // the caret, scrolls, restarts the blink and redraws, but answers 1.
    const bool moved = position != caret;
    caret = position;
    // While a selection exists the anchor stays put, so the fixed end that ExtendSelectionTo
    // restores is not overwritten.
    if (selectionLength == 0) {
        anchor = caret;
    }
    // The rectangle is updated first because ScrollToCaret reads caretRect.
    UpdateCaretRect();
    ScrollToCaret();
    RestartBlink();
    Invalidate({0, 0, rect.width, rect.height}, true);
    return moved ? S_OK : S_FALSE;
}

// The caret sits 1 unit left of the end of the text before it: with origin.x 4 and "abc" measuring
// 21, x is 24. Its height is the font's line height, with a negative value floored to 0, and 0
// without a font.
void LTextBox::UpdateCaretRect() {
    const PointD origin = GetTextOrigin();
    const std::u16string full = Text();
    const size_t count = static_cast<size_t>(std::clamp(caret, 0, static_cast<int32_t>(full.size())));
    caretRect.x = origin.x + MeasureWidth(full.substr(0, count)) - 1.0;
    caretRect.y = origin.y;
    caretRect.width = 1.0;
    caretRect.height = font ? static_cast<double>(std::max(font->GetLineHeight(), 0)) : 0.0;
}

// A selection that runs past the end is not shortened but emptied at min(start, length); with
// length 4, start 2 and length 5, it becomes (2, 0).
void LTextBox::ClampToText() {
    const int32_t length = GetTextLength();
    caret = std::clamp(caret, 0, length);
    anchor = std::clamp(anchor, 0, length);
    if (selectionStart > length || selectionStart + selectionLength > length) {
        StoreSelection(std::min(selectionStart, length), 0);
    }
}

// ---- Selection ----

void LTextBox::StoreSelection(int32_t start, int32_t length) {
    // Unchanged values skip UpdateLook.
    if (start == selectionStart && length == selectionLength) {
        return;
    }
    selectionStart = start;
    selectionLength = length;
    UpdateLook();
}

// first -1 clears whatever last is; (0, -1) selects all, even on empty text. Otherwise both ends
// must be indices inside the text, or nothing changes and the anchor keeps its value. The ends are
// inclusive: (5, 2) gives start 2, length 4. The caret does not move here.
void LTextBox::SetSelection(int32_t first, int32_t last) {
    const int32_t length = GetTextLength();
    if (first == -1) {
        anchor = 0;
        StoreSelection(0, 0);
        return;
    }
    if (first == 0 && last == -1) {
        anchor = 0;
        StoreSelection(0, length);
        return;
    }
    if (first < -1 || first >= length || last < 0 || last >= length) {
        return;
    }
    const int32_t start = std::min(first, last);
    anchor = start;
    StoreSelection(start, std::abs(first - last) + 1);
}

// The anchor goes to 0, not to the caret; SetText sets anchor = caret itself after calling this.
void LTextBox::ClearSelection() {
    anchor = 0;
    StoreSelection(0, 0);
}

// Anchor 2 and position 6 select (2, 5), which is start 2, length 4. Position 0 selects (0, 1).
// Equal values store an empty selection at that place.
void LTextBox::ExtendSelectionTo(int32_t position) {
    const int32_t fixed = anchor;
    const int32_t low = std::min(fixed, position);
    const int32_t count = std::abs(position - fixed);
    if (count > 0) {
        SetSelection(low, low + count - 1);
    } else {
        StoreSelection(low, 0);
    }
    // SetSelection put the anchor on the lower end; when position is below the anchor, the anchor
    // must stay on the upper end for the next extension.
    anchor = fixed;
    // An out-of-range position moves nothing; the selection above stands.
    SetCaretPosition(position, false);
}

// ---- Deleting ----

ORVORESULT LTextBox::DeleteRange(int32_t start, int32_t count) {
    // 1 comes back for read-only, for a negative start or count, for a range Remove refuses, and
    // when the text did not change (count 0). Only a real change moves the caret to start.
    if (readOnly) {
        return S_FALSE;
    }
    WString copy = text;
    if (start < 0 || count < 0 || !copy.Remove(static_cast<uint32_t>(start), static_cast<uint32_t>(count))) {
        return S_FALSE;
    }
    if (SetText(copy, false) != S_OK) {
        return S_FALSE;
    }
    SetCaretPosition(start, true);
    return S_OK;
}

// start is saved first because SetText clears the selection, which resets selectionStart to 0.
void LTextBox::DeleteSelection() {
    if (selectionLength <= 0) {
        return;
    }
    const int32_t start = selectionStart;
    WString copy = text;
    copy.Remove(static_cast<uint32_t>(start), static_cast<uint32_t>(selectionLength));
    if (SetText(copy, false) == S_OK) {
        SetCaretPosition(start, true);
    }
}

// ---- Words ----

int32_t LTextBox::FindNextWordStart() const {
    // Skips spaces, then one word, then spaces. In "ab  cd", caret 0 gives 4, caret 2 gives 6 (the
    // end), and any caret at or past the end gives the length.
    const std::u16string_view view = text.View();
    const int32_t length = static_cast<int32_t>(view.size());
    int32_t i = std::clamp(caret, 0, length);
    if (i >= length) {
        return length;
    }
    while (i < length && IsTextBoxSpace(view[static_cast<size_t>(i)])) {
        ++i;
    }
    while (i < length && !IsTextBoxSpace(view[static_cast<size_t>(i)])) {
        ++i;
    }
    while (i < length && IsTextBoxSpace(view[static_cast<size_t>(i)])) {
        ++i;
    }
    return i;
}

// Starts at the character before the caret, walks back over spaces, then over word characters, and
// stops at index 0 at the latest. In "ab  cd", caret 6 gives 4 and caret 4 gives 0.
int32_t LTextBox::FindPreviousWordStart() const {
    const std::u16string_view view = text.View();
    const int32_t length = static_cast<int32_t>(view.size());
    if (caret <= 0 || length == 0) {
        return 0;
    }
    int32_t i = std::min(caret, length) - 1;
    while (i > 0 && IsTextBoxSpace(view[static_cast<size_t>(i)])) {
        --i;
    }
    while (i > 0 && !IsTextBoxSpace(view[static_cast<size_t>(i)])) {
        --i;
    }
    // The word walk stops either on the space before the word, and this steps past it, or at index
    // 0 on the word's first character, which stays.
    if (IsTextBoxSpace(view[static_cast<size_t>(i)])) {
        ++i;
    }
    return i;
}

// ---- Geometry ----

double LTextBox::MeasureWidth(const std::u16string& part) const {
    // An empty part or no measurement renderer measures 0; parts are measured in the box's font.
    const RCPtr<LMeasurementRenderer> renderer = GetCurrentMeasurementRenderer();
    if (!renderer || part.empty()) {
        return 0.0;
    }
    return renderer->MeasureText(WString(std::u16string_view(part)), font).width;
}

// Without look 0 or its text placement, the area is the whole control. Otherwise each edge is a
// fraction of the size plus an offset scaled by the look: width 200, leftAbs 4, rightRel 1,
// rightAbs -4 and scale 1 give left 4, right 196, width 192.
RectD LTextBox::GetTextArea() const {
    const LLook* look = LookInSlot0();
    const LLookTextDescriptor* placement = look ? look->GetTextDescriptor().Get() : nullptr;
    if (placement == nullptr) {
        return {0, 0, rect.width, rect.height};
    }
    const TextLayoutRecord& layout = placement->textLayout;
    const double width = Held(rect.width);
    const double height = Held(rect.height);
    const double scale = look->GetScale();
    const double left = width * layout.leftRel + layout.leftAbs * scale;
    const double right = width * layout.rightRel + layout.rightAbs * scale;
    const double top = height * layout.topRel + layout.topAbs * scale;
    const double bottom = height * layout.bottomRel + layout.bottomAbs * scale;
    return {left, top, right - left, bottom - top};
}

// A layout that reports 0 lines counts as no layout.
bool LTextBox::GetFirstLineRect(RectF& line) const {
    const LLook* look = LookInSlot0();
    const RCPtr<LFontText>& block = look ? look->GetTextBlock() : RCPtr<LFontText>();
    if (!block || block->UpdateLayout() == 0) {
        return false;
    }
    line = block->GetLineRects()[0];
    return true;
}

PointD LTextBox::GetTextOrigin() const {
    const RectD area = GetTextArea();
    RectF line;
    if (!GetFirstLineRect(line)) {
        return {area.x, area.y};
    }
    return {area.x + line.x, area.y + line.y};
}

// index == length is allowed; it measures an empty character at the end of the text. x is the
// width of the text before index, and each value passes through Held.
RectD LTextBox::GetCharacterRect(int32_t index) const {
    const std::u16string full = Text();
    if (index < 0 || index > static_cast<int32_t>(full.size())) {
        return {};
    }
    const PointD origin = GetTextOrigin();
    const RCPtr<LMeasurementRenderer> renderer = GetCurrentMeasurementRenderer();
    const std::u16string single = full.substr(static_cast<size_t>(index), 1);
    const RectF measured = renderer ? renderer->MeasureText(WString(std::u16string_view(single)), font) : RectF{};
    const double x = origin.x + (index > 0 ? MeasureWidth(full.substr(0, static_cast<size_t>(index))) : 0.0);
    return {Held(x), Held(origin.y), Held(measured.width - 1.0), Held(measured.height)};
}

int32_t LTextBox::GetCharacterIndexAt(const PointD& point) const {
    const RectD area = GetTextArea();
    const double x = std::clamp(point.x, area.x, std::max(area.x, area.x + area.width)) + scrollOffset.x;
    const double y = std::clamp(point.y, area.y, std::max(area.y, area.y + area.height)) + scrollOffset.y;
    const LLook* look = LookInSlot0();
    const RCPtr<LFontText>& block = look ? look->GetTextBlock() : RCPtr<LFontText>();
    std::u16string lineText = Text();
    if (block && block->UpdateLayout() > 0) {
        const int32_t lines = block->GetLines().GetCount();
        const double firstBottom = area.y + block->GetLineRects()[0].height;
        int32_t index = 0;
        const int32_t lineHeight = font ? font->GetLineHeight() : 0;
        if (y > firstBottom && lineHeight > 0) {
            index = std::min(static_cast<int32_t>((y - firstBottom) / lineHeight) + 1, lines - 1);
        }
        lineText = std::u16string(block->GetLines()[static_cast<uint32_t>(index)].View());
    }
    // Bisection over the characters: each step measures one character rectangle.
    const int32_t length = static_cast<int32_t>(lineText.size());
    int32_t low = 0;
    int32_t high = length - 1;
    while (low <= high) {
        const int32_t mid = (low + high) / 2;
        const RectD box = GetCharacterRect(mid);
        if (x > box.x + box.width) {
            low = mid + 1;
        } else if (x < box.x) {
            high = mid - 1;
        } else {
            // A point over either half of a pair is a point over the whole character.
            return WholeCharacterIndex(lineText, x < box.x + box.width * 0.5 ? mid : mid + 1);
        }
    }
    // A point right of every box ends with low at the length, which returns the end; empty text
    // also returns 0 here.
    return low >= length ? length : 0;
}

// The 3-unit horizontal margin matches the one ScrollToCaret leaves right of the caret: an extent
// of 300 against an area width of 192 gives 111.
double LTextBox::GetTextScrollLimit(int32_t axis) const {
    const RectD area = GetTextArea();
    if (axis == 0) {
        return clientExtent.x > area.width ? clientExtent.x - area.width + 3.0 : 0.0;
    }
    return clientExtent.y > area.height ? clientExtent.y - area.height + 1.0 : 0.0;
}

// ---- Scrolling ----

void LTextBox::ScrollToCaret() {
    // scrollGuard is set inside SetScrollOffset, whose drag path reaches here again through
    // ExtendSelectionTo and SetCaretPosition.
    if ((!autoScrollHorizontal && !autoScrollVertical) || IsAutoScrolling(0) || IsAutoScrolling(1) || scrollGuard) {
        return;
    }
    // The vertical flag alone never scrolls.
    if (!autoScrollHorizontal) {
        return;
    }
    const RectD area = GetTextArea();
    // With area 4..196, offset 0 and caret x 250, the caret is past the right edge, so the offset
    // becomes 250 + 1 + 3 - 196 = 58, leaving 3 units after the caret.
    const double inView = caretRect.x - scrollOffset.x;
    double offset = 0.0;
    if (inView < area.x) {
        offset = std::max(0.0, caretRect.x - 3.0);
    } else if (inView + caretRect.width > area.x + area.width) {
        offset = caretRect.x + caretRect.width + 3.0 - (area.x + area.width);
    } else {
        return;
    }
    SetScrollOffset({offset, scrollOffset.y});
    UpdateCaretRect();
    UpdateLook();
}

PointD LTextBox::SetScrollOffset(const PointD& offset) {
    // Calls made while the guard is set keep the current offset.
    if (scrollGuard) {
        return scrollOffset;
    }
    scrollGuard = true;
    const PointD result = LScrollView::SetScrollOffset(offset);
    // Horizontal auto scrolling stops once either end of the scroll range is reached.
    if (IsAutoScrolling(0) && (scrollOffset.x <= 0.0 || scrollOffset.x >= GetTextScrollLimit(0))) {
        StopAutoScroll(0);
    }
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    // During a left drag, the cursor is taken from the top-level control's coordinates into the
    // box's own coordinates and rounded, and the selection is stretched to the character now under
    // it, so the selection keeps up with the scrolling text.
    if (leftDrag && window) {
        const PointL cursor = window->GetCursorPosition();
        const RCPtr<LControl> top = const_cast<LTextBox*>(this)->GetTopLevelControl();
        const PointD local = ConvertPointFrom(top.Get(), {static_cast<double>(cursor.x), static_cast<double>(cursor.y)});
        ExtendSelectionTo(GetCharacterIndexAt({RoundHalfAway(local.x), RoundHalfAway(local.y)}));
    } else {
        UpdateLook();
    }
    scrollGuard = false;
    return result;
}

}  // namespace Orvo
