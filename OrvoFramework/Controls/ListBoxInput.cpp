// LListBox: what the rows' notifications do (presses, hover, left drag, edits), the keyboard, the list's
// own look by focus and enabled state, and the mouse in drop-down mode.
#include <algorithm>
#include <cmath>

#include "Application/RootWindow.h"
#include "Controls/ComboBox.h"
#include "Controls/ComboMenu.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"
#include "ObjectBase/Holder.h"

namespace Orvo {

namespace {

constexpr int kCtrlModifier = 0x01;
constexpr int kShiftModifier = 0x08;

// Key words of the keys the list takes (a pressed virtual key, its code in bits 16-23).
constexpr uint32_t kKeyUp = 0x20260000u;
constexpr uint32_t kKeyShiftUp = 0x22260000u;
constexpr uint32_t kKeyDown = 0x20280000u;
constexpr uint32_t kKeyShiftDown = 0x22280000u;
constexpr uint8_t kVkLeft = 0x25;
constexpr uint8_t kVkRight = 0x27;
constexpr uint8_t kVkPageUp = 0x21;
constexpr uint8_t kVkPageDown = 0x22;
constexpr uint8_t kVkHome = 0x24;
constexpr uint8_t kVkEnd = 0x23;
constexpr uint8_t kVkReturn = 0x0D;

bool IsKey(const KeyCode& key, uint8_t virtualKey) { return key == KeyCode::FromVirtualKey(virtualKey, 0); }

PointL Rounded(const PointD& point) {
    const auto limit = [](double v) {
        return static_cast<int32_t>(std::fmax(INT32_MIN, std::fmin(INT32_MAX, std::round(v))));
    };
    return {limit(point.x), limit(point.y)};
}

}  // namespace

// ---- Presses on rows ----

int LListBox::OnRowMouseDown(const ConstRCPtr<LNotificationDistributor>& sender,
                             const ConstRCPtr<LNotification>& notification) {
    const auto* param = dynamic_cast<const LMouseButtonParam*>(notification->payload.Get());
    const auto* row = dynamic_cast<const LControl*>(sender.Get());
    if (param == nullptr || row == nullptr || dropDownMode ||
        (param->button != LMouseButtonParam::kLeftButton && param->button != LMouseButtonParam::kRightButton)) {
        return 1;
    }
    const RCPtr<LControl> self(this);
    const int32_t item = GetItemIndexOfRow(row);
    const bool valid = item >= 0 && item < GetItemCount();
    const PointD pointInList = ConvertPointFrom(row, {static_cast<double>(param->x), static_cast<double>(param->y)});
    if (param->button == LMouseButtonParam::kRightButton) {
        if (valid && !param->doubleClick) {
            Distribute(LNotification::Create(NID_ITEM_RIGHT_CLICK, ConstRCPtr<LRefCountedObject>(LHolder<int>::Create(item))));
        }
        return 1;
    }
    if (!valid) {
        return 1;
    }
    deferredPressItem = -1;
    if (!multipleSelection) {
        SelectItemRange(item, item, true);
    } else if ((param->modifiers & kShiftModifier) != 0) {
        // Shift: the range from the anchor; with Ctrl too, added to what is selected.
        SelectItemRange(anchor >= 0 ? anchor : item, item, (param->modifiers & kCtrlModifier) == 0);
    } else if ((param->modifiers & kCtrlModifier) != 0) {
        if (IsItemSelected(item)) {
            DeselectItem(item);
        } else {
            SelectItemRange(item, item, false);
        }
    } else if (IsItemSelected(item) && selectedCount > 1) {
        // A press on a selected item may start a drag of the whole selection: it selects on release.
        deferredPressItem = item;
        caret = item;
    } else {
        SelectItemRange(item, item, true);
    }
    HandPressToRow(item, row, param->button, pointInList);
    if (param->doubleClick) {
        Distribute(LNotification::Create(NID_ITEM_DOUBLE_CLICKED));
    }
    return 1;
}

void LListBox::HandPressToRow(int32_t item, const LControl* pressedRow, int32_t button, const PointD& pointInList) {
    const RCPtr<LListBoxItem> shownIn = GetItemControl(GetRowOfItem(item));
    if (!shownIn || shownIn.Get() == pressedRow) {
        return;
    }
    // The selection scrolled the item into another row: that row takes over the press, and the focus the press
    // gave, so that an editor opens for the item that was pressed and not for the one scrolled under the mouse.
    auto* pressed = dynamic_cast<LListBoxItem*>(const_cast<LControl*>(pressedRow));
    if (pressed != nullptr) {
        pressed->RefuseNextCapture();
        if (pressed->HasFocus() && shownIn->AcceptsFocus()) {
            shownIn->SetFocus(true);
        }
    }
    shownIn->BeginMouseCapture(button, Rounded(shownIn->ConvertPointFrom(this, pointInList)));
    if (const RCPtr<LRootWindow> window = GetRootWindowRef()) {
        window->SetMouseOverControl(RCPtr<LControl>(shownIn));
    }
}

int LListBox::OnRowMouseUp(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) {
    const auto* param = dynamic_cast<const LMouseButtonParam*>(notification->payload.Get());
    const int32_t item = deferredPressItem;
    deferredPressItem = -1;
    if (param != nullptr && param->button == LMouseButtonParam::kLeftButton && item >= 0 && item < GetItemCount()) {
        SelectItemRange(item, item, true);
    }
    return 1;
}

// ---- Row conditions ----

RCPtr<LItemConditionsParam> LListBox::MakeItemConditions(LListBoxItem& row, const LConditionsParam& changed) const {
    const bool hovered = (changed.conditions & CONDITION_HOVER_FOR_LOOKS) != 0;
    return RCPtr<LItemConditionsParam>(new LItemConditionsParam(GetItemIndexOfRow(&row), row.GetActiveLookIndex(),
                                                                hovered, changed.previousConditions, changed.conditions,
                                                                changed.position.x, changed.position.y));
}

int LListBox::OnRowHoverChange(const ConstRCPtr<LNotificationDistributor>& sender,
                               const ConstRCPtr<LNotification>& notification) {
    auto* row = dynamic_cast<LListBoxItem*>(const_cast<LNotificationDistributor*>(sender.Get()));
    const auto* changed = dynamic_cast<const LConditionsParam*>(notification->payload.Get());
    if (row == nullptr || changed == nullptr || !row->IsEnabled(false)) {
        return 1;
    }
    const RCPtr<LControl> keep(row);
    const bool startsHover = (changed->conditions & ~changed->previousConditions & CONDITION_HOVER_FOR_LOOKS) != 0;
    if (dropDownMode && startsHover) {
        const int32_t item = GetItemIndexOfRow(row);
        if (item >= 0 && item < GetItemCount()) {
            SelectItemRange(item, item, true);
        }
    }
    Distribute(LNotification::Create(NID_ITEM_HOVER_CONDITION_CHANGE,
                                     ConstRCPtr<LRefCountedObject>(MakeItemConditions(*row, *changed))));
    return 1;
}

int LListBox::OnRowLeftDragChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                  const ConstRCPtr<LNotification>& notification) {
    auto* row = dynamic_cast<LListBoxItem*>(const_cast<LNotificationDistributor*>(sender.Get()));
    const auto* changed = dynamic_cast<const LConditionsParam*>(notification->payload.Get());
    if (row == nullptr || changed == nullptr || !row->IsEnabled(false)) {
        return 1;
    }
    Distribute(LNotification::Create(NID_ITEM_LEFT_DRAG_CONDITION_CHANGE,
                                     ConstRCPtr<LRefCountedObject>(MakeItemConditions(*row, *changed))));
    return 1;
}

// ---- Edits ----

int LListBox::OnRowItemEdited(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification) {
    auto* row = dynamic_cast<LListBoxItem*>(const_cast<LNotificationDistributor*>(sender.Get()));
    if (row == nullptr) {
        return 1;
    }
    const RCPtr<LControl> keep(row);
    // A row settles its editor before it takes another item, when the items may have moved under it already:
    // the edit goes to the item it was typed for, or nowhere once that item has left.
    const int32_t item = GetItemIndexOfRowRecord(row);
    if (item < 0) {
        return 1;
    }
    ItemRecord record = row->GetItemRecordCopy();
    const WString edited = notification->payload ? notification->payload->ToString() : WString();
    // A combo box's item that offers choices keeps them: only the choice it names changes.
    auto* choices = dynamic_cast<ItemArray*>(record.data.Get());
    if (row->HasComboEditor() && choices != nullptr) {
        choices->SetText(edited);
    } else {
        record.data = MakeStringItem(edited);
    }
    if (item == GetItemIndexOfRowShown(row)) {
        row->SetItemRecord(record, true);
    }
    GetItemRecord(item)->data = record.data;
    RefreshItem(item);
    Distribute(LNotification::Create(NID_ITEM_EDITED, ConstRCPtr<LRefCountedObject>(LHolder<int>::Create(item))));
    return 1;
}

// ---- Keyboard ----

int32_t LListBox::FindSelectableFrom(int32_t start, int32_t step) const {
    for (int32_t i = start; i >= 0 && i < GetItemCount(); i += step) {
        if (!GetItemRecord(i)->hidden && IsItemSelectable(i)) {
            return i;
        }
    }
    return -1;
}

void LListBox::MoveSelectionByKey(int32_t step, bool extend) {
    // Up needs a caret to start from; Down without one starts at the first item.
    if (caret < 0 && step < 0) {
        return;
    }
    const int32_t target = FindSelectableFrom(caret + step, step);
    if (target < 0) {
        return;
    }
    if (extend && multipleSelection && anchor >= 0) {
        SelectItemRange(anchor, target, false);
    } else {
        SelectItemRange(target, target, true);
    }
}

void LListBox::MoveSelectionByPage(int32_t direction) {
    const int32_t last = GetItemCount() - 1;
    if (last < 0) {
        return;
    }
    const int32_t page = std::max(1, GetFullyVisibleRowCount() - 1);
    const int32_t from = caret < 0 ? (direction > 0 ? 0 : last) : std::clamp(caret + direction * page, 0, last);
    int32_t target = FindSelectableFrom(from, direction);
    if (target < 0) {
        // Past the end: the nearest selectable item back.
        target = FindSelectableFrom(from, -direction);
    }
    if (target >= 0) {
        SelectItemRange(target, target, true);
    }
}

void LListBox::SelectFirstOrLastByKey(bool lastOne) {
    const int32_t target = lastOne ? FindSelectableFrom(GetItemCount() - 1, -1) : FindSelectableFrom(0, 1);
    if (target >= 0) {
        SelectItemRange(target, target, true);
    }
}

bool LListBox::GiveKeyToBar(const RCPtr<LControl>& bar, const ConstRCPtr<LKeyParam>& key) {
    if (!bar) {
        return false;
    }
    bar->DispatchKey(key);
    return true;
}

ORVORESULT LListBox::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    if (!key) {
        return S_FALSE;
    }
    const RCPtr<LControl> self(this);
    const KeyCode& code = key->keyCode;
    switch (code.code) {
        case kKeyUp:
            MoveSelectionByKey(-1, false);
            return S_OK;
        case kKeyShiftUp:
            MoveSelectionByKey(-1, true);
            return S_OK;
        case kKeyDown:
            MoveSelectionByKey(1, false);
            return S_OK;
        case kKeyShiftDown:
            MoveSelectionByKey(1, true);
            return S_OK;
        default:
            break;
    }
    if (IsKey(code, kVkLeft) || IsKey(code, kVkRight)) {
        GiveKeyToBar(hBar, key);
        return S_OK;
    }
    // A list without a bar of its own (a column of a table) moves the selection instead, which brings it
    // into view.
    if (IsKey(code, kVkPageUp) || IsKey(code, kVkPageDown)) {
        if (!GiveKeyToBar(vBar, key)) {
            MoveSelectionByPage(IsKey(code, kVkPageDown) ? 1 : -1);
        }
        return S_OK;
    }
    if (IsKey(code, kVkHome) || IsKey(code, kVkEnd)) {
        GiveKeyToBar(hBar, key);
        if (!GiveKeyToBar(vBar, key)) {
            SelectFirstOrLastByKey(IsKey(code, kVkEnd));
        }
        return S_OK;
    }
    if (IsKey(code, kVkReturn)) {
        if (caret >= 0) {
            ActivateItem(caret);
        }
        return S_OK;
    }
    return S_FALSE;
}

// ---- The list's own look ----

void LListBox::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LScrollView::ProcessConditionChange(changed);
    if (!changed || ((changed->previousConditions ^ changed->conditions) & (CONDITION_HAS_FOCUS | CONDITION_ENABLED)) == 0) {
        return;
    }
    int32_t look = !IsEnabled(true) ? 1 : HasFocus() ? 2 : 0;
    if (look >= looks.GetCount()) {
        look = 0;
    }
    if (look < looks.GetCount()) {
        ShowLook(look);
    }
}

void LListBox::ProcessScrollBarVisibilityChange(int32_t axis) {
    LScrollView::ProcessScrollBarVisibilityChange(axis);
    if (axis == 1 && TemplateExpandsHorizontally()) {
        FitWidthToContent(widestItemWidth + static_cast<int32_t>(GetScrollBarThickness().x));
    }
}

// ---- Drop-down mode ----

void LListBox::ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) {
    LScrollView::ProcessMouseMove(param);
    if (!dropDownMode || !param || !captured || !(leftDown || leftDrag)) {
        return;
    }
    const int32_t item = GetItemAtPoint({static_cast<double>(param->x), static_cast<double>(param->y)});
    if (item < 0) {
        ClearSelection();
    } else if (IsItemSelectable(item)) {
        SelectItemRange(item, item, true);
    }
}

void LListBox::ProcessLeftButtonUp(const ConstRCPtr<LMouseButtonParam>& param) {
    LScrollView::ProcessLeftButtonUp(param);
    if (!dropDownMode || !param) {
        return;
    }
    const int32_t item = GetItemAtPoint({static_cast<double>(param->x), static_cast<double>(param->y)});
    if (item >= 0 && parent) {
        ActivateItem(item);
        return;
    }
    // A press the list took over from its combo box or menu and released outside both closes the list.
    if (dynamic_cast<LComboBox*>(parent.Get()) != nullptr || dynamic_cast<LComboMenu*>(parent.Get()) != nullptr) {
        const PointD release{static_cast<double>(param->x), static_cast<double>(param->y)};
        const PointD inParent = parent->ConvertPointFrom(this, release);
        if (!parent->ContainsPoint(RoundPoint(inParent))) {
            SetVisible(false);
        }
    }
}

}  // namespace Orvo
