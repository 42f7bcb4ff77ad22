// LListBox: vertical scrolling by whole rows, bringing an item into view, and the geometry of rows and
// points.
#include <algorithm>
#include <cmath>

#include "Application/RootWindow.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"

namespace Orvo {

int32_t LListBox::ItemOfShownCount(uint32_t shown) const {
    const int32_t count = GetItemCount();
    if (count == 0) {
        return 0;
    }
    if (hiddenItemCount == 0) {
        return static_cast<int32_t>(std::min<uint64_t>(shown, static_cast<uint64_t>(count - 1)));
    }
    const int32_t item = StepShownItems(0, static_cast<int32_t>(std::min<uint32_t>(shown, INT32_MAX)));
    if (item >= 0) {
        return item;
    }
    // Past the end: the last item that is shown.
    for (int32_t i = count - 1; i >= 0; --i) {
        if (!GetItemRecord(i)->hidden) {
            return i;
        }
    }
    return 0;
}

void LListBox::ScrollCachedArea(const PointD& oldOffset, const PointD& newOffset) {
    if (oldOffset.y != newOffset.y) {
        const double step = rowHeight > 0 ? rowHeight : 1;
        const double rows = std::max(0.0, std::trunc(newOffset.y / step));
        const int32_t top = ItemOfShownCount(static_cast<uint32_t>(std::min(rows, 4294967295.0)));
        if (top != topItemIndex) {
            SettleRowEditors();
            topItemIndex = top;
            RefreshRows(topItemIndex);
            // The row under the mouse shows another item now: its hover state is worked out again. The
            // hover is taken away and given back rather than the row hidden, which would move the focus.
            const RCPtr<LRootWindow> window = GetRootWindowRef();
            const RCPtr<LControl> over = window ? window->GetMouseOverControl() : nullptr;
            if (over && over->GetParent().Get() == this && dynamic_cast<LListBoxItem*>(over.Get()) != nullptr) {
                window->SetMouseOverControl(nullptr);
                PointL found;
                window->FindControlAt(window->GetCursorPosition(), found, true);
            }
        }
    }
    LScrollView::ScrollCachedArea(oldOffset, newOffset);
}

void LListBox::SettleRowEditors() {
    for (int32_t slot = 0; slot < GetRowCount(); ++slot) {
        if (const RCPtr<LListBoxItem> row = GetItemControl(slot)) {
            row->SettleEditor(true);
        }
    }
}

int32_t LListBox::GetFullyVisibleRowCount() {
    const double visibleBottom = scrollOffset.y + GetClientRect().height;
    int32_t rows = 0;
    for (int32_t slot = 0; slot < GetRowCount(); ++slot) {
        const RCPtr<LListBoxItem> row = GetItemControl(slot);
        if (!row || row->GetRect().y + row->GetRect().height > visibleBottom) {
            break;
        }
        ++rows;
    }
    return rows;
}

ORVORESULT LListBox::EnsureItemVisible(int32_t index) {
    const int32_t count = GetItemCount();
    if (index < 0 || index >= count) {
        return E_INVALIDARG;
    }
    if (GetItemRecord(index)->hidden) {
        int32_t nearest = -1;
        for (int32_t i = index - 1; i >= 0 && nearest < 0; --i) {
            nearest = GetItemRecord(i)->hidden ? -1 : i;
        }
        for (int32_t i = index + 1; i < count && nearest < 0; ++i) {
            nearest = GetItemRecord(i)->hidden ? -1 : i;
        }
        index = nearest;
    }
    if (index < 0 || rowSlots.empty()) {
        return S_FALSE;
    }
    const int32_t rows = std::max(1, GetFullyVisibleRowCount());
    const int32_t totalShown = CountShownItems(0, count);
    const int32_t lastTop = totalShown == 0 ? -1 : StepShownItems(0, std::max(0, totalShown - rows));
    int32_t last = StepShownItems(topItemIndex, rows - 1);
    if (last < 0) {
        last = count - 1;
    }
    if (index >= topItemIndex && index <= last && lastTop >= topItemIndex) {
        return S_OK;
    }
    int32_t newTop = lastTop;
    if (lastTop >= index) {
        if (index < topItemIndex) {
            newTop = index;
        } else {
            // The item ends up in the last fully visible row.
            const int32_t above = CountShownItems(0, index) - (rows - 1);
            newTop = StepShownItems(0, std::max(0, above));
        }
    }
    if (newTop < 0) {
        return S_FALSE;
    }
    const double y = static_cast<double>(CountShownItems(0, newTop)) * (rowHeight > 0 ? rowHeight : 1);
    if (newTop == topItemIndex && y == scrollOffset.y) {
        return S_OK;
    }
    // The mouse position re-sent by the scroll must not select by hover.
    const bool wasDropDown = dropDownMode;
    dropDownMode = false;
    SetScrollOffset({scrollOffset.x, y});
    dropDownMode = wasDropDown;
    return S_OK;
}

int32_t LListBox::GetItemAtPoint(const PointD& point) {
    const RectD client = GetLookClientRect(-1);
    if (point.x < client.x || point.y < client.y || point.x >= client.x + client.width ||
        point.y >= client.y + client.height) {
        return -1;
    }
    const double x = point.x - client.x + scrollOffset.x;
    const double y = point.y - client.y + scrollOffset.y;
    for (int32_t slot = 0; slot < GetRowCount(); ++slot) {
        const RCPtr<LListBoxItem> row = GetItemControl(slot);
        if (!row) {
            continue;
        }
        const RectD& r = row->GetRect();
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) {
            const int32_t item = topItemIndex + slot;
            return item < GetItemCount() ? item : -1;
        }
    }
    return -1;
}

RectD LListBox::GetItemRect(int32_t index) const {
    const RCPtr<LListBoxItem> row = GetItemControl(GetRowOfItem(index));
    return row ? row->GetRect() : RectD{0, 0, 0, 0};
}

}  // namespace Orvo
