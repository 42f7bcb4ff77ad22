// Sorting of the multi-column list box: whole rows move together across the columns.
#include <algorithm>
#include <memory>

#include "Controls/MultiColumnListBox.h"
#include "Controls/Button.h"
#include "Notification/AutoNotificationDisabler.h"

namespace Orvo {

// The flag is set before PerformSort reads it, and PerformSort inverts it afterwards, so after
// SortByColumn(c, true) IsNextSortAscending(c) is false.
ORVORESULT LMultiColumnListBox::SortByColumn(int32_t column, bool ascending) {
    if (column < 0 || column >= GetColumnCount()) {
        return E_INVALIDARG;
    }
    sortAscending[static_cast<size_t>(column)] = ascending;
    return PerformSort(column);
}

// Header button h sorts column h. A sender that is none of the header buttons sorts nothing, and
// the result is 1 either way.
int LMultiColumnListBox::OnHeaderClick(const ConstRCPtr<LNotificationDistributor>& sender,
                                       const ConstRCPtr<LNotification>&) {
    for (size_t h = headerButtons.size(); h-- > 0;) {
        if (static_cast<const LNotificationDistributor*>(headerButtons[h].Get()) == sender.Get()) {
            PerformSort(static_cast<int32_t>(h));
            break;
        }
    }
    return 1;
}

// Builds order, where order[p] is the old index of the row that ends at position p. For example,
// texts "b", "a", "c" sorted ascending give entries a(1), b(0), c(2), so order is {1, 0, 2}.
std::vector<int32_t> LMultiColumnListBox::SortedOrder(int32_t column, bool ascending) const {
    struct Entry {
        int32_t index;
        WString text;
    };
    std::vector<Entry> entries;
    for (int32_t r = 0, count = GetItemCount(); r < count; ++r) {
        entries.push_back({r, GetItemText(column, r)});
    }
    // Stable, so that rows whose texts are equal keep their order.
    std::stable_sort(entries.begin(), entries.end(), [ascending](const Entry& a, const Entry& b) {
        // Descending swaps the operands instead of negating the result, so equal texts still
        // compare as not less and keep their old order in both directions.
        return ascending ? a.text.Compare(b.text, false) < 0 : b.text.Compare(a.text, false) < 0;
    });
    std::vector<int32_t> order;
    for (const Entry& entry : entries) {
        order.push_back(entry.index);
    }
    return order;
}

// order is taken by value because it is rewritten as records move. order[q] always holds the
// current position of the record that belongs at q. A trace with order {1,2,0}: at p=0, swapping 0
// and 1 gives [r1,r0,r2] and redirects order[2] to 1. At p=1, swapping 1 and 2 gives [r1,r2,r0].
// At p=2 nothing is left to move.
void LMultiColumnListBox::ApplyOrder(LListBox& list, std::vector<int32_t> order) {
    const size_t count = order.size();
    // where[r]: the position whose old index names the record that sits at r now.
    std::vector<size_t> where(count);
    for (size_t p = 0; p < count; ++p) {
        where[static_cast<size_t>(order[p])] = p;
    }
    for (size_t p = 0; p < count; ++p) {
        const int32_t from = order[p];
        const auto to = static_cast<int32_t>(p);
        if (from == to) {
            continue;
        }
        list.SwapItems(to, from);
        // The record that sat at to has just moved to from, so the entry that pointed at to (found
        // through where) now points at from.
        const size_t naming = where[p];
        order[naming] = from;
        where[static_cast<size_t>(from)] = naming;
    }
    // Rows are refreshed once, after every swap, rather than after each swap.
    list.RefreshRows(list.GetTopItemIndex());
}

// The flag flips and sortColumn is set even when there are no rows, so an empty table still
// alternates direction.
ORVORESULT LMultiColumnListBox::PerformSort(int32_t column) {
    if (column < 0 || column >= GetColumnCount()) {
        return E_INVALIDARG;
    }
    const bool ascending = sortAscending[static_cast<size_t>(column)];
    const std::vector<int32_t> order = SortedOrder(column, ascending);
    sortAscending[static_cast<size_t>(column)] = !ascending;
    sortColumn = column;
    if (order.empty()) {
        return S_OK;
    }
    // Old selected row indices are read from the sorted column alone, since the box mirrors each
    // column's selection into the others.
    std::vector<int32_t> selected;
    for (int32_t r = 0, count = static_cast<int32_t>(order.size()); r < count; ++r) {
        if (columns[static_cast<size_t>(column)]->IsItemSelected(r)) {
            selected.push_back(r);
        }
    }
    // The columns' selection changes while sorting are not the user's: the box keeps them to itself.
    std::vector<std::unique_ptr<CAutoNotificationDisabler<LMultiColumnListBox>>> quiet;
    for (size_t c = columns.size(); c-- > 0;) {
        quiet.push_back(std::make_unique<CAutoNotificationDisabler<LMultiColumnListBox>>(
            tableHandlers, ConstRCPtr<LNotificationDistributor>(columns[c].Get()), NID_SELECTION_CHANGE));
        columns[c]->ClearSelection();
    }
    for (size_t c = columns.size(); c-- > 0;) {
        ApplyOrder(*columns[c], order);
    }
    // New position row holds old row order[row]. If that old row was selected, the new position is
    // selected in every column, non-exclusively, so rows already reselected stay selected.
    for (int32_t row = static_cast<int32_t>(order.size()); row-- > 0;) {
        if (std::find(selected.begin(), selected.end(), order[static_cast<size_t>(row)]) == selected.end()) {
            continue;
        }
        for (size_t c = columns.size(); c-- > 0;) {
            columns[c]->SelectItemRange(row, -1, false);
        }
    }
    return S_OK;
}

}  // namespace Orvo
