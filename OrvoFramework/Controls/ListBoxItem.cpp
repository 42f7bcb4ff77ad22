// LListBoxItem: taking records, choosing the look, measuring the template row, and handing presses of a
// drop-down row to its list box.
#include "Controls/ListBoxItem.h"

#include "Utilities/Storage/ControlCharacters.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

namespace {

// Characters that reach above and below the line, so that the measured height holds any text.
constexpr char16_t kMeasureSample[] = u"{WXyg|}";
constexpr int32_t kDefaultRowHeight = 14;

const char* const kLookNames[LListBoxItem::LB_ITEM_LOOK_COUNT] = {
    "LB_ITEM_UNSELECTED",          "LB_ITEM_UNSELECTED_HOVER",   "LB_ITEM_UNSELECTED_PRESSED",
    "LB_ITEM_UNSELECTED_ALT",      "LB_ITEM_UNSELECTED_ALT_HOVER", "LB_ITEM_UNSELECTED_ALT_PRESSED",
    "LB_ITEM_UNSELECTED_DISABLED", "LB_ITEM_SELECTED",           "LB_ITEM_SELECTED_HOVER",
    "LB_ITEM_SELECTED_PRESSED",    "LB_ITEM_SELECTED_ALT",       "LB_ITEM_SELECTED_ALT_HOVER",
    "LB_ITEM_SELECTED_ALT_PRESSED", "LB_ITEM_SELECTED_DISABLED",
};

int32_t RoundToInt(double value) {
    return static_cast<int32_t>(std::clamp(std::round(value), static_cast<double>(INT32_MIN),
                                           static_cast<double>(INT32_MAX)));
}

}  // namespace

LListBoxItem::LListBoxItem(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LListBoxItem::~LListBoxItem() = default;

// ---- Records ----

ORVORESULT LListBoxItem::SetItemRecord(const LListBox::ItemRecord& newRecord, bool refresh) {
    const bool flagsChanged = newRecord.separator != record.separator || newRecord.alternate != record.alternate;
    const bool dataChanged = newRecord.data.Get() != record.data.Get();
    // Whether the row takes input follows whether it shows an item.
    const bool enablingChanged = static_cast<bool>(newRecord.data) != static_cast<bool>(record.data);
    if (dataChanged && !committing) {
        // The text typed for the item shown so far goes to that item as a focus loss would commit it, never to
        // the next one.
        SettleEditor(true);
    }
    const WString oldText = GetDisplayText();
    record = newRecord;
    // A changed level updates the look through ProcessValueChange.
    SetValue(record.selectionLevel);
    const WString newText = GetDisplayText();
    if (flagsChanged || enablingChanged) {
        UpdateLook();
    }
    if (flagsChanged && refresh && newText == oldText) {
        UpdatePlacement();
    }
    if (dataChanged && editor) {
        PrepareComboEditor();
        // Loading the new item's text never commits it.
        SetEditorText(newText);
    }
    SetTextAndRelayout(newText, refresh);
    return S_OK;
}

WString LListBoxItem::GetDisplayText() const {
    if (record.separator || !record.data) {
        return WString();
    }
    // A file name may hold a tab or a line break; the row shows a space for it, never a box of hex digits.
    return WithControlCharactersAsSpaces(record.data->ToString());
}

// ---- Looks ----

bool LListBoxItem::IsPressed() const {
    const int32_t flags = GetConditionFlags();
    return captured && (flags & (CONDITION_LEFT_DOWN | CONDITION_LEFT_DRAG)) != 0;
}

int32_t LListBoxItem::GetLookIndex() const {
    const bool selected = GetValue() >= 0.5;
    const bool alternate = record.alternate;
    if (record.separator) {
        return LB_ITEM_SELECTED_DISABLED;
    }
    if (!IsEnabled(true)) {
        return selected ? LB_ITEM_SELECTED_DISABLED : LB_ITEM_UNSELECTED_DISABLED;
    }
    const bool hovered = (GetConditionFlags() & CONDITION_HOVER_FOR_LOOKS) != 0;
    const bool pressed = IsPressed();
    if (pressed && hovered) {
        if (selected) {
            return alternate ? LB_ITEM_SELECTED_ALT_PRESSED : LB_ITEM_SELECTED_PRESSED;
        }
        return alternate ? LB_ITEM_UNSELECTED_ALT_PRESSED : LB_ITEM_UNSELECTED_PRESSED;
    }
    // Pressed and moved off: the hover look, until the pointer comes back.
    if (!pressed && (!hovered || captured)) {
        if (selected) {
            return alternate ? LB_ITEM_SELECTED_ALT : LB_ITEM_SELECTED;
        }
        return alternate ? LB_ITEM_UNSELECTED_ALT : LB_ITEM_UNSELECTED;
    }
    if (selected) {
        return alternate ? LB_ITEM_SELECTED_ALT_HOVER : LB_ITEM_SELECTED_HOVER;
    }
    return alternate ? LB_ITEM_UNSELECTED_ALT_HOVER : LB_ITEM_UNSELECTED_HOVER;
}

void LListBoxItem::UpdateLook() {
    const bool enable = record.data && !record.separator;
    if (IsEnabled(false) != enable) {
        // SetEnabled updates the conditions, which come back here with the new state.
        SetEnabled(enable);
    }
    ShowLook(GetLookIndex());
    Invalidate({0, 0, rect.width, rect.height}, !layout || layout->clip);
}

void LListBoxItem::ProcessValueChange() { UpdateLook(); }

void LListBoxItem::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    UpdateLook();
    if (changed) {
        UpdateEditorForFocus(*changed);
    }
}

WString LListBoxItem::GetLookIndexName(uint32_t index) {
    if (index < static_cast<uint32_t>(LB_ITEM_LOOK_COUNT)) {
        return WString(kLookNames[index]);
    }
    return LControl::GetLookIndexName(index);
}

// ---- Measuring ----

ORVORESULT LListBoxItem::MeasureRow(int32_t& paddingWidth, int32_t& measuredHeight) {
    const WString kept = text;
    SetTextAndRelayout(WString(), true);
    paddingWidth = RoundToInt(rect.width);
    SetTextAndRelayout(WString(kMeasureSample), true);
    measuredHeight = RoundToInt(rect.height);
    ORVORESULT result = S_OK;
    if (measuredHeight <= 0) {
        measuredHeight = kDefaultRowHeight;
        result = E_FAIL;
    }
    SetTextAndRelayout(kept, true);
    return result;
}

ORVORESULT LListBoxItem::SetSeparatorState(bool separator) {
    if (record.separator == separator) {
        return S_FALSE;
    }
    LListBox::ItemRecord changed = record;
    changed.separator = separator;
    return SetItemRecord(changed, true);
}

double LListBoxItem::GetSeparatorRowHeight() {
    const bool was = record.separator;
    SetSeparatorState(true);
    const double height = rect.height;
    SetSeparatorState(was);
    return height;
}

// ---- Text and tool tip ----

ORVORESULT LListBoxItem::SetText(const WString&) { return E_FAIL; }

WString LListBoxItem::GetToolTipText() const {
    if (const_cast<LListBoxItem*>(this)->IsTextTruncated()) {
        return text;
    }
    return LControl::GetToolTipText();
}

// ---- Mouse ----

ORVORESULT LListBoxItem::BeginMouseCapture(int32_t button, const PointL& point) {
    if (refuseNextCapture) {
        refuseNextCapture = false;
        return S_FALSE;
    }
    if (dropDownRow && parent) {
        const auto limit = [](double value) {
            return static_cast<int32_t>(std::clamp(std::round(value), static_cast<double>(INT32_MIN),
                                                   static_cast<double>(INT32_MAX)));
        };
        const RCPtr<LControl> list = parent;
        return list->BeginMouseCapture(button, PointL{limit(point.x + rect.x), limit(point.y + rect.y)});
    }
    if (editor && hasFocus) {
        // A press on the focused row opens its editor again. It opens in place: passing the focus away and
        // back would open, and on return validate, the editor of the next row.
        OpenEditor();
    }
    return LControl::BeginMouseCapture(button, point);
}

}  // namespace Orvo
