// LListBox: selection levels, ranges, deselection with its anchor and caret rules, activation, the item
// flags and the notifications they send.
#include <algorithm>

#include "Controls/ListBox.h"

namespace Orvo {

// ---- Levels and flags ----

double LListBox::GetItemSelectionLevel(int32_t index) const {
    // An out-of-range index reads as level 0.0 instead of failing, so IsItemSelected(-1) and
    // IsItemSelected(count) are false. DeselectItem and MoveCaretAfterDeselect rely on this when
    // they probe index + 1 and index - 1 at the ends of the list.
    return index >= 0 && index < GetItemCount() ? GetItemRecord(index)->selectionLevel : 0.0;
}

// The threshold is inclusive: a level of 0.5 counts as selected and 0.49 does not.
// GetSelectedIndices, SetItemSelection and SelectExclusive all use the same cut.
bool LListBox::IsItemSelected(int32_t index) const { return GetItemSelectionLevel(index) >= 0.5; }

bool LListBox::IsItemAlternate(int32_t index) const {
    return index >= 0 && index < GetItemCount() && GetItemRecord(index)->alternate;
}

const ArrayBuffer<uint32_t>& LListBox::GetSelectedIndices() {
    // The member buffer is emptied and refilled on every call, so the returned reference reflects
    // only the latest scan and changes on the next call.
    selectedIndices.SetCount(0);
    for (int32_t i = 0, count = GetItemCount(); i < count; ++i) {
        if (GetItemRecord(i)->selectionLevel >= 0.5) {
            selectedIndices.Add(static_cast<uint32_t>(i));
        }
    }
    return selectedIndices;
}

ORVORESULT LListBox::SetItemSelection(int32_t index, double level) {
    if (index < 0 || index >= GetItemCount()) {
        return S_OK;
    }
    // Out-of-range levels are clamped, so 1.7 is stored as 1.0 and -0.2 as 0.0.
    level = std::clamp(level, 0.0, 1.0);
    ItemRecord* record = GetItemRecord(index);
    const bool was = record->selectionLevel >= 0.5;
    const bool now = level >= 0.5;
    // selectedCount moves only when the level crosses 0.5. Going from 0.6 to 0.8 leaves it
    // unchanged, while going from 0.6 to 0.3 lowers it by one.
    if (was != now) {
        selectedCount += now ? 1 : -1;
    }
    record->selectionLevel = level;
    int32_t row = -1;
    UpdateRowControl(index, row);
    return S_OK;
}

bool LListBox::SetItemAlternate(int32_t index, bool alternate) {
    if (index < 0 || index >= GetItemCount()) {
        return false;
    }
    GetItemRecord(index)->alternate = alternate;
    int32_t row = -1;
    UpdateRowControl(index, row);
    return true;
}

bool LListBox::SetItemSeparator(int32_t index, bool separator) {
    if (index < 0 || index >= GetItemCount()) {
        return false;
    }
    GetItemRecord(index)->separator = separator;
    int32_t row = -1;
    UpdateRowControl(index, row);
    return true;
}

ORVORESULT LListBox::SetItemHidden(int32_t index, bool hidden) {
    if (index < 0 || index >= GetItemCount()) {
        return E_INVALIDARG;
    }
    ItemRecord* record = GetItemRecord(index);
    // An unchanged flag returns S_FALSE before hiddenItemCount is touched, so repeated calls
    // cannot count the same item twice.
    if (record->hidden == hidden) {
        return S_FALSE;
    }
    record->hidden = hidden;
    hiddenItemCount += hidden ? 1 : -1;
    // Hiding an item also deselects it, which notifies only if it was selected. Showing an item
    // again does not restore its selection.
    if (hidden) {
        DeselectItem(index);
        if (index == topItemIndex) {
            EnsureItemVisible(index);
        }
    }
    return S_OK;
}

// ---- Ranges ----

int32_t LListBox::SelectItemRange(int32_t first, int32_t last, bool exclusive) {
    // The result is the first index, or the negative E_INVALIDARG. A negative last means a single
    // item; a last past the end is clamped, so with 10 items, first 3 and last 20 select 3 to 9.
    const int32_t count = GetItemCount();
    // A negative first is refused like one past the items, never used as an index.
    if (first < 0 || first >= count) {
        return E_INVALIDARG;
    }
    if (last < 0) {
        last = first;
    }
    last = std::min(last, count - 1);
    // Nothing would change here, so the method returns early and sends no notification: the single
    // item is already selected, and either the call adds to the selection or that item is the only
    // selected one.
    if (first == last && IsItemSelected(first) && (!exclusive || selectedCount == 1)) {
        EnsureItemVisible(first);
        return first;
    }
    anchor = first;
    caret = last;
    bool changed = false;
    if (exclusive) {
        SelectExclusive(std::min(first, last), std::max(first, last), changed);
    } else {
        // The walk runs toward last in either direction and stops on equality. For first 7 and
        // last 4 it visits 7, 6, 5, 4, and the caret ends on 4.
        const int32_t step = last < first ? -1 : 1;
        for (int32_t i = first;; i += step) {
            caret = i;
            if (!IsItemSelected(i)) {
                SetItemSelection(i, 1.0);
                changed = true;
            }
            if (i == last) {
                break;
            }
        }
    }
    EnsureItemVisible(caret);
    if (changed) {
        NotifySelectionChange();
    }
    return first;
}

void LListBox::SelectExclusive(int32_t low, int32_t high, bool& changed) {
    // Items in [low, high] end selected and all others end deselected. Only items whose state
    // differs are written. The flag is only ever set to true, so the caller must start it at
    // false.
    for (int32_t i = GetItemCount() - 1; i >= 0; --i) {
        const bool inside = i >= low && i <= high;
        const bool selected = GetItemRecord(i)->selectionLevel >= 0.5;
        if (selected != inside) {
            SetItemSelection(i, inside ? 1.0 : 0.0);
            changed = true;
        }
    }
}

// ---- Deselection ----

ORVORESULT LListBox::DeselectItem(int32_t index) {
    // An out-of-range index reads as unselected, so it returns S_FALSE like an already unselected
    // item.
    if (!IsItemSelected(index)) {
        return S_FALSE;
    }
    SetItemSelection(index, 0.0);
    if (selectedCount == 0) {
        anchor = caret = -1;
    } else if (index != caret && index == anchor) {
        if (IsItemSelected(index + 1)) {
            anchor = index + 1;
        } else if (IsItemSelected(index - 1)) {
            anchor = index - 1;
        } else {
            anchor = -1;
        }
    } else if (index == caret) {
        MoveCaretAfterDeselect(index);
    }
    NotifySelectionChange();
    return S_OK;
}

void LListBox::MoveCaretAfterDeselect(int32_t index) {
    int32_t neighbour = -1;
    // The caret moves to a selected neighbour, again preferring the next item. If the anchor sat
    // on the same item, it moves along with the caret.
    if (IsItemSelected(index + 1)) {
        neighbour = index + 1;
    } else if (IsItemSelected(index - 1)) {
        neighbour = index - 1;
    }
    if (neighbour >= 0) {
        if (anchor == caret) {
            anchor = neighbour;
        }
        caret = neighbour;
        return;
    }
    if (anchor >= 0 && anchor < GetItemCount() && anchor != index) {
        caret = anchor;
        return;
    }
    // If no neighbour is selected and the anchor is unusable, the caret falls back to the last
    // selected item. If the scan finds none, selectedCount is forced back to 0 so the counter
    // agrees with the records.
    const ArrayBuffer<uint32_t>& selected = GetSelectedIndices();
    if (selected.GetCount() == 0) {
        anchor = caret = -1;
        selectedCount = 0;
        return;
    }
    anchor = caret = static_cast<int32_t>(selected[static_cast<uint32_t>(selected.GetCount() - 1)]);
}

void LListBox::ClearSelection() {
    bool changed = false;
    for (int32_t i = GetItemCount() - 1; i >= 0; --i) {
        if (GetItemRecord(i)->selectionLevel >= 0.5) {
            SetItemSelection(i, 0.0);
            changed = true;
        }
    }
    // The anchor and caret are reset even when nothing was selected, but the notification is sent
    // only if some item actually changed.
    anchor = caret = -1;
    if (changed) {
        NotifySelectionChange();
    }
}

// ---- Notifications ----

void LListBox::OnSelectionChange() {}

bool LListBox::OnItemActivating() { return true; }

// The OnSelectionChange hook always runs. The notification is distributed only when the list is
// not in drop-down mode.
void LListBox::NotifySelectionChange() {
    OnSelectionChange();
    if (!dropDownMode) {
        Distribute(LNotification::Create(NID_SELECTION_CHANGE));
    }
}

void LListBox::ActivateItem(int32_t index) {
    if (index < 0 || index >= GetItemCount() || !IsItemSelectable(index)) {
        return;
    }
    // Holding a reference to itself keeps the control alive while the activation hook and
    // SetVisible run.
    const RCPtr<LControl> self(this);
    const bool go = OnItemActivating();
    // A false result from OnItemActivating stops both the hiding of the drop-down and the
    // notification. The notification also requires a parent.
    if (dropDownMode && go) {
        SetVisible(false);
    }
    if (parent && go) {
        Distribute(LNotification::Create(NID_ITEM_ACTIVATED));
    }
}

}  // namespace Orvo
