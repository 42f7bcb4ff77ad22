// LTextBox: which looks show (normal, hovered, focused, disabled, hint, selection) and the caret's drawing.
#include <algorithm>
#include <cmath>

#include "ControlBase/Looks/Look.h"
#include "Controls/TextBox.h"
#include "Renderer/Renderer.h"

namespace Orvo {

namespace {

// The overlap of two rectangles; empty (zero size) when they do not meet.
RectD Intersection(const RectD& a, const RectD& b) {
    // Chooses which of the text box's looks is shown and draws its caret. UpdateLook picks a base
    // look from the enabled, focus and hover state. When a selection is visible, it gives the
    // selection look the selection's rectangle and the base look everything else. With no focus,
    // no text and a hint, it hands over to ShowHint, which makes the same split for the hint text.
    // GetSelectionRect supplies the selection's visible rectangle clipped to the text area, and
    // RenderContent draws the caret as a one-pixel line in a color picked from the pixel under it.
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

RectRegion RegionOf(const RectD& area) {
    RectRegion region;
    region.AddDoubleRect(area.x, area.y, area.width, area.height);
    return region;
}

}  // namespace

bool LTextBox::HasLook(int32_t index) const {
    // Checks both the index range and an empty slot, so callers can test for looks the skin may
    // not define.
    return index >= 0 && index < looks.GetCount() && looks[static_cast<uint32_t>(index)];
}

void LTextBox::UpdateLook() {
    // A disabled box drops any region split before showing the disabled look.
    if (!IsEnabled(true)) {
        ClearLookRegions();
        ShowLook(LOOK_DISABLED);
        return;
    }
    const bool hot = hover || forcedHover || leftDrag;
    // The box's own context menu takes the focus while it shows; the selection it acts on stays in sight.
    const bool focused = hasFocus || containsFocus;
    // If ShowHint finds nothing to show it returns early, and the looks stay as they were.
    if (!focused && text.IsEmpty() && !hintText.IsEmpty()) {
        ShowHint();
        return;
    }
    const int32_t base = focused ? (hot ? LOOK_FOCUSED_HOVER : LOOK_FOCUSED) : (hot ? LOOK_HOVER : LOOK_NORMAL);
    const int32_t selectionLook = hot ? LOOK_SELECTION_HOVER : LOOK_SELECTION;
    const RectD selection = focused && selectionLength > 0 ? GetSelectionRect() : RectD{};
    // The split needs a non-empty rectangle and both looks. Otherwise the base look covers the
    // whole box.
    if (selection.width > 0 && selection.height > 0 && HasLook(selectionLook) && HasLook(base)) {
        SetLookRegion(selectionLook, RegionOf(selection));
        SetLookRegionExcluding(base, selectionLook);
        ShowLook(base);
        // The base look is limited to the area outside the selection, and the selection look is
        // weighted in fully over its own region.
        SetLookWeight(static_cast<uint32_t>(selectionLook), 1.0f, false);
        return;
    }
    ClearLookRegions();
    ShowLook(base);
}

void LTextBox::ShowHint() {
    const LLook* hint = HasLook(LOOK_HINT) ? looks[LOOK_HINT].Get() : nullptr;
    const RCPtr<LFontText>& block = hint ? hint->GetTextBlock() : RCPtr<LFontText>();
    // The hint needs a text block whose UpdateLayout does not return zero, plus a background look.
    if (!block || block->UpdateLayout() == 0 || !HasLook(LOOK_HINT_BACKGROUND)) {
        return;
    }
    const RectD area = GetTextArea();
    // The hint region spans the first line's width and the text area's full height.
    const RectD hintRect{area.x, area.y, static_cast<double>(block->GetLineRects()[0].width), area.height};
    SetLookRegion(LOOK_HINT, RegionOf(hintRect));
    SetLookRegionExcluding(LOOK_HINT_BACKGROUND, LOOK_HINT);
    ShowLook(LOOK_HINT_BACKGROUND);
    SetLookWeight(LOOK_HINT, 1.0f, false);
}

ORVORESULT LTextBox::UpdateHintLook() {
    if (hintText.IsEmpty() || !HasLook(LOOK_HINT)) {
        return S_FALSE;
    }
    looks[LOOK_HINT]->SetText(hintText);
    UpdateLook();
    return S_OK;
}

RectD LTextBox::GetSelectionRect() const {
    const int32_t length = GetTextLength();
    const int32_t first = selectionStart;
    const int32_t last = selectionStart + selectionLength - 1;
    // Start 2 with length 3 covers indexes 2 to 4. Both ends are allowed up to length itself.
    if (selectionLength <= 0 || first < 0 || first > length || last < 0 || last > length) {
        return {};
    }
    RectD selected = GetCharacterRect(first);
    if (last != first) {
        const RectD end = GetCharacterRect(last);
        // The rectangle runs from the first character's left edge to the last character's right
        // edge, on the first character's row and height.
        selected.width = end.x + end.width - selected.x;
    }
    // Character rectangles are in content coordinates. Subtracting the scroll offset puts them in
    // view coordinates before clipping.
    selected.x -= scrollOffset.x;
    selected.y -= scrollOffset.y;
    return Intersection(selected, GetTextArea());
}

ORVORESULT LTextBox::RenderContent(const ConstRCPtr<LRenderer>& renderer) {
    // Nothing is drawn unless the box has the focus and caretShown is set.
    if (!renderer || !hasFocus || !caretShown) {
        return S_OK;
    }
    const float x = static_cast<float>(caretRect.x - scrollOffset.x);
    const float top = static_cast<float>(caretRect.y - scrollOffset.y);
    const float bottom = static_cast<float>(caretRect.y + caretRect.height - scrollOffset.y);
    // The color is sampled at the caret's top end, rounded to the nearest pixel.
    const PointL probe{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(top))};
    const uint32_t under = GetColorAtPoint(probe, GetActiveLookIndex());
    const int32_t average =
        (static_cast<int32_t>((under >> 16) & 0xFF) + static_cast<int32_t>((under >> 8) & 0xFF) +
         static_cast<int32_t>(under & 0xFF)) / 3;
    // The three channels are averaged: for example 40, 60 and 80 give 60, which is at most 128, so
    // the first color is drawn. An average above 128 draws the second.
    const ColorF color(average <= 128 ? 0xFFFFFFFFu : 0xFF000000u);
    const_cast<LRenderer&>(*renderer).DrawLine({x, top}, {x, bottom}, color, 1.0f);
    return S_OK;
}

}  // namespace Orvo
