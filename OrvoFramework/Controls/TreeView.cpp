// The tree view: tree rows kept in depth-first order, expanders that show and hide subtrees.
#include "Controls/TreeView.h"

#include <algorithm>

#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Controls/TreeViewItem.h"

namespace Orvo {

// The handler table stays null until Initialize; CreateRowControl and SetCheckBoxesClickable skip
// their registrations while it is null.
LTreeView::LTreeView(const RCPtr<LControl>& parent, const WString& name) : LCheckedListBox(parent, name) {}

LTreeView::~LTreeView() = default;

// ---- Notifications ----

void LTreeView::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification) {
    // The tree's own handler table sees the notification first; whatever it does not handle goes
    // on to the checked list box.
    if (!DispatchToHandlerTable<LTreeView>(treeHandlers, created, sender, notification)) {
        LCheckedListBox::Receive(sender, notification);
    }
}

ORVORESULT LTreeView::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                         const char16_t* identifier) {
    // The table is null before Initialize. The pair is removed from the tree's table and from the
    // base class, so neither keeps a handler for it.
    if (treeHandlers) {
        treeHandlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LCheckedListBox::RemoveRegistration(distributor, identifier);
}

// ---- Creation ----

ORVORESULT LTreeView::Initialize() {
    // Rows may be made while the list initialises: the table has to exist before.
    treeHandlers = LNotificationHandler<LTreeView>::Create(this);
    return LCheckedListBox::Initialize();
}

void LTreeView::ProcessIdle() { UnregisterForIdle(); }

// ---- Records ----

int32_t LTreeView::GetItemCount() const { return static_cast<int32_t>(rows.size()); }

LTreeView::TreeRowRecord* LTreeView::GetRowRecord(int32_t row) { return &rows[static_cast<size_t>(row)]; }

// Both record getters return the tree's own record, so every list box and checked list box
// operation reads and writes the tree rows.
LListBox::ItemRecord* LTreeView::GetItemRecord(int32_t index) { return GetRowRecord(index); }

LCheckedListBox::CheckedItemRecord* LTreeView::GetCheckedItemRecord(int32_t index) { return GetRowRecord(index); }

bool LTreeView::Sort() { return false; }

ORVORESULT LTreeView::SwapItems(int32_t a, int32_t b) {
    std::swap(rows[static_cast<size_t>(a)], rows[static_cast<size_t>(b)]);
    return S_OK;
}

void LTreeView::InsertItemRecord(int32_t index) {
    TreeRowRecord record;
    // A sibling of the row it goes before keeps that row's subtree and its parent's subtree whole.
    record.parent = index < GetItemCount() ? rows[static_cast<size_t>(index)].parent : -1;
    rows.insert(rows.begin() + index, record);
    // The row that was at index and every row after it moved down one, so each parent index at or
    // above index grows by one. Example: rows A(-1), B(0), C(1); inserting at 1 gives the new row
    // parent 0, and C's parent 1 becomes 2.
    for (size_t i = static_cast<size_t>(index) + 1; i < rows.size(); ++i) {
        if (rows[i].parent >= index) {
            ++rows[i].parent;
        }
    }
}

void LTreeView::RemoveItemRecord(int32_t index) {
    if (index < 0 || index >= GetItemCount()) {
        return;
    }
    // The row leaves with its whole subtree, which is one contiguous block because the rows are in
    // depth-first order.
    const int32_t removed = GetDescendantCount(index) + 1;
    // The list box keeps counts of the selected and hidden items: the descendants leave both first.
    for (int32_t i = index + removed - 1; i > index; --i) {
        DeselectItem(i);
        SetItemHidden(i, false);
    }
    rows.erase(rows.begin() + index, rows.begin() + index + removed);
    // Parents above index lose the removed count, parents below keep theirs, and no remaining row
    // has a parent inside the removed block. Example: A(-1), B(0), C(1), D(0), E(3); removing B
    // removes B and C, and E's parent 3 becomes 1.
    for (size_t i = static_cast<size_t>(index); i < rows.size(); ++i) {
        if (rows[i].parent > index) {
            rows[i].parent -= removed;
        }
    }
    // Checked records may have left with the subtree, so the checked count is rebuilt.
    CountCheckedItems();
}

// ---- Tree structure ----

int32_t LTreeView::GetParentRow(int32_t row) const {
    return row >= 0 && row < GetItemCount() ? rows[static_cast<size_t>(row)].parent : -1;
}

int32_t LTreeView::GetRowDepth(int32_t row) const {
    int32_t depth = 0;
    // Walks the parent chain until -1. The walk ends because each parent index is below its
    // child's.
    for (int32_t parent = GetParentRow(row); parent >= 0; parent = GetParentRow(parent)) {
        ++depth;
    }
    return depth;
}

int32_t LTreeView::GetDescendantCount(int32_t row) const {
    if (row < 0 || row >= GetItemCount()) {
        return 0;
    }
    // The subtree ends at the first following row that is not deeper than this one. Each step
    // recomputes a depth by walking the parents.
    const int32_t depth = GetRowDepth(row);
    int32_t count = 0;
    while (row + count + 1 < GetItemCount() && GetRowDepth(row + count + 1) > depth) {
        ++count;
    }
    return count;
}

bool LTreeView::IsAncestorRow(int32_t a, int32_t b) const {
    if (a < 0 || a >= GetItemCount() || b < 0 || b >= GetItemCount()) {
        return false;
    }
    // Only b's ancestor chain is walked, so a row is never its own ancestor.
    for (int32_t parent = GetParentRow(b); parent >= 0; parent = GetParentRow(parent)) {
        if (parent == a) {
            return true;
        }
    }
    return false;
}

void LTreeView::UpdateDescendantVisibility(int32_t row) {
    // Descendants are contiguous, so the loop stops at the first row outside the subtree.
    for (int32_t i = row + 1; i < GetItemCount() && IsAncestorRow(row, i); ++i) {
        bool hidden = false;
        // Every ancestor up to the top level counts, not only those inside the subtree, so a row
        // stays hidden under any collapsed ancestor. The walk stops at the first collapsed one.
        for (int32_t parent = GetParentRow(i); parent >= 0 && !hidden; parent = GetParentRow(parent)) {
            hidden = !rows[static_cast<size_t>(parent)].checked;
        }
        SetItemHidden(i, hidden);
    }
}

int32_t LTreeView::MoveRow(int32_t row, int32_t newParent) {
    const int32_t count = GetItemCount();
    newParent = std::max(newParent, -1);
    // Each refused case returns the unchanged index. A negative parent has been clamped to -1, and
    // IsAncestorRow is false for it. Moving a row under its own descendant would make a cycle.
    if (row <= 0 || row >= count || row == newParent || newParent >= count || GetParentRow(row) == newParent ||
        IsAncestorRow(row, newParent)) {
        return row;
    }
    const int32_t size = GetDescendantCount(row) + 1;
    // The rows in their new order: old index of each.
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (i < row || i >= row + size) {
            order.push_back(i);
        }
    }
    // after is the old index of the first row past the new parent's subtree, or count for the end
    // of the list. The subtree goes in before that row; when find fails, it goes at the end.
    const int32_t after = newParent < 0 ? count : newParent + GetDescendantCount(newParent) + 1;
    const auto at = std::find(order.begin(), order.end(), after);
    std::vector<int32_t> subtree;
    for (int32_t i = row; i < row + size; ++i) {
        subtree.push_back(i);
    }
    const auto inserted = order.insert(at, subtree.begin(), subtree.end());
    // Example: A(-1), B(0), C(-1), D(2), moving B under C. order is 0,2,3; after is 4, so the
    // subtree goes to the end, giving order 0,2,3,1 and newIndex 3. D's parent becomes 1, and B's
    // becomes C's new index 1.
    const int32_t newIndex = static_cast<int32_t>(inserted - order.begin());
    // newIndexOf maps each old index to its new one and is used to renumber the parents and the
    // marks.
    std::vector<int32_t> newIndexOf(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        newIndexOf[static_cast<size_t>(order[static_cast<size_t>(i)])] = i;
    }
    std::vector<TreeRowRecord> moved;
    moved.reserve(rows.size());
    for (const int32_t old : order) {
        TreeRowRecord record = rows[static_cast<size_t>(old)];
        if (record.parent >= 0) {
            record.parent = newIndexOf[static_cast<size_t>(record.parent)];
        }
        moved.push_back(record);
    }
    // Only the moved row changes parent; its descendants keep theirs through the mapping.
    moved[static_cast<size_t>(newIndex)].parent = newParent < 0 ? -1 : newIndexOf[static_cast<size_t>(newParent)];
    rows.swap(moved);
    // The anchor and the caret stay on the rows they marked.
    for (int32_t* mark : {&anchor, &caret}) {
        if (*mark >= 0 && *mark < count) {
            *mark = newIndexOf[static_cast<size_t>(*mark)];
        }
    }
    // Under a parent, that parent is expanded so the moved row shows, and the parent's subtree
    // visibility is recomputed. At the top level nothing can hide the row itself, so only its
    // descendants are recomputed.
    if (newParent >= 0) {
        newParent = rows[static_cast<size_t>(newIndex)].parent;
        SetItemChecked(newParent, true);
        UpdateDescendantVisibility(newParent);
    } else {
        UpdateDescendantVisibility(newIndex);
        SetItemHidden(newIndex, false);
    }
    RefreshTree();
    return newIndex;
}

void LTreeView::ExpandRow(int32_t row) {
    if (row < 0 || row >= GetItemCount()) {
        return;
    }
    // The item's slot, or -1 when no row control shows the item now.
    const int32_t slot = GetRowOfItem(row);
    const RCPtr<LButton> checkBox = slot >= 0 ? GetRowCheckBox(ConstRCPtr<LControl>(GetItemControl(slot))) : RCPtr<LButton>();
    // A clickable, enabled expander is set instead of the record, so its value-change handler
    // updates the row, selects it and sends the notification. Otherwise the record, visibility and
    // rows are updated here.
    if (checkBox && AreCheckBoxesClickable() && checkBox->IsEnabled(false)) {
        checkBox->SetValue(1.0);
        return;
    }
    SetItemChecked(row, true);
    UpdateDescendantVisibility(row);
    RefreshTree();
}

void LTreeView::RefreshTree() {
    RefreshRows(0);
    RefreshExtentAndHeight();
}

// ---- Rows ----

RCPtr<LTreeViewItem> LTreeView::GetTreeRowControl(int32_t slot) const {
    // Null when the slot's control is not an LTreeViewItem.
    return RCPtr<LTreeViewItem>(dynamic_cast<LTreeViewItem*>(GetItemControl(slot).Get()));
}

void LTreeView::CreateRowControl() {
    const int32_t before = GetRowCount();
    LCheckedListBox::CreateRowControl();
    // Only a row the base actually added needs an expander handler, and only once the table
    // exists. The new row control is always the last slot.
    if (GetRowCount() == before || !treeHandlers) {
        return;
    }
    if (const RCPtr<LButton> checkBox = GetRowCheckBox(ConstRCPtr<LControl>(GetItemControl(GetRowCount() - 1)))) {
        RegisterExpanderHandler(checkBox);
    }
}

void LTreeView::SetCheckBoxesClickable(bool clickable) {
    LCheckedListBox::SetCheckBoxesClickable(clickable);
    // A mode switch leaves the old mode's registration behind. Becoming clickable removes the
    // left-click handler, and becoming unclickable removes the value-change handler, before the
    // current mode's handler is registered.
    for (int32_t slot = GetRowCount() - 1; slot >= 0 && treeHandlers; --slot) {
        if (const RCPtr<LButton> checkBox = GetRowCheckBox(ConstRCPtr<LControl>(GetItemControl(slot)))) {
            treeHandlers->UnregisterHandler(checkBox.Get(), clickable ? NID_LEFT_CLICK : NID_VALUE_CHANGE);
            RegisterExpanderHandler(checkBox);
        }
    }
}

void LTreeView::RegisterExpanderHandler(const RCPtr<LButton>& checkBox) {
    const ConstRCPtr<LNotificationDistributor> distributor(checkBox);
    // A clickable check box changes its own value, so the value change is what gets heard;
    // otherwise only the click is.
    if (AreCheckBoxesClickable()) {
        treeHandlers->RegisterHandler(&LTreeView::OnCheckBoxValueChange, distributor, NID_VALUE_CHANGE);
    } else {
        treeHandlers->RegisterHandler(&LTreeView::OnCheckBoxClick, distributor, NID_LEFT_CLICK);
    }
}

ORVORESULT LTreeView::UpdateRowControl(int32_t index, int32_t& row) {
    // The previous flag is saved and restored, so a nested update does not clear it for the outer
    // one. While it is set, the base writing the check state is not taken as someone expanding the
    // row.
    const bool wasUpdating = updatingRows;
    updatingRows = true;
    // The checked list shows the expanded state and the icon, read from the tree's rows.
    const ORVORESULT result = LCheckedListBox::UpdateRowControl(index, row);
    const RCPtr<LButton> checkBox =
        result >= 0 && row >= 0 ? GetRowCheckBox(ConstRCPtr<LControl>(GetItemControl(row))) : RCPtr<LButton>();
    if (checkBox && index < GetItemCount()) {
        // Only a row with children has a usable expander.
        checkBox->SetEnabled(GetDescendantCount(index) != 0);
        if (const RCPtr<LTreeViewItem> item = GetTreeRowControl(row)) {
            item->SetDepth(GetRowDepth(index));
        }
    }
    updatingRows = wasUpdating;
    return result;
}

// ---- Expander handlers ----

int32_t LTreeView::RowOfExpander(const ConstRCPtr<LNotificationDistributor>& sender, double& value) const {
    const auto* checkBox = dynamic_cast<const LControl*>(sender.GetRaw());
    // Changes made while rows are being written, and senders that are not controls, are ignored.
    if (updatingRows || checkBox == nullptr) {
        return -1;
    }
    value = checkBox->GetValue();
    // The check box's parent is the row control, which maps back to the item index. An index past
    // the item count gives -1.
    const int32_t index = GetItemIndexOfRow(checkBox->GetParent().Get());
    return index < GetItemCount() ? index : -1;
}

void LTreeView::ExpanderChanged(int32_t row, double value, const char16_t* notification) {
    UpdateDescendantVisibility(row);
    RefreshTree();
    // The row whose expander changed is selected.
    SelectItemRange(row, row, !IsMultipleSelection());
    // The parameter carries no data object, the row as its index, and the expander's value.
    Distribute(LNotification::Create(
        notification, ConstRCPtr<LRefCountedObject>(new LIndexedDataWithValueParam(ConstRCPtr<LRefCountedObject>(), row, value))));
}

int LTreeView::OnCheckBoxValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                     const ConstRCPtr<LNotification>&) {
    // Holds a reference to the tree while the handler runs, because distributing the notification
    // can run other code.
    const RCPtr<LControl> self(this);
    double value = 0.0;
    const int32_t row = RowOfExpander(sender, value);
    if (row < 0) {
        return 1;
    }
    // A value of 0.5 or more counts as expanded. The checked count is rebuilt only when the state
    // really changes.
    const bool checked = value >= 0.5;
    if (GetRowRecord(row)->checked != checked) {
        GetRowRecord(row)->checked = checked;
        CountCheckedItems();
    }
    ExpanderChanged(row, value, NID_ITEM_CHECK_CHANGE);
    return 1;
}

int LTreeView::OnCheckBoxClick(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>&) {
    const RCPtr<LControl> self(this);
    double value = 0.0;
    const int32_t row = RowOfExpander(sender, value);
    if (row < 0) {
        return 1;
    }
    // Same steps as the value-change handler, used for unclickable check boxes; only the
    // notification sent differs.
    const bool checked = value >= 0.5;
    if (GetRowRecord(row)->checked != checked) {
        GetRowRecord(row)->checked = checked;
        CountCheckedItems();
    }
    ExpanderChanged(row, value, NID_ITEM_CHECKBOX_CLICKED);
    return 1;
}

}  // namespace Orvo
