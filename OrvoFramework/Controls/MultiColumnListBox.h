#pragma once
// LMultiColumnListBox: a table made of ordinary list boxes, one per column (children "listboxNoScroll1",
// "listboxNoScroll2", ...), with optional header buttons ("buttonColumnHeader1", ...). Row n of the table
// is item n of every column. The box keeps the columns in step: row operations reach every column, the
// hover and the selection of one column are mirrored into the others, all columns scroll vertically
// together under the box's own scroll bars, and the columns' item notifications reach the box's listeners
// with the column index added. Column 0 holds the row count, the selection and the scroll position.
#include "Controls/ListBox.h"
#include "Controls/Panel.h"
#include "Notification/NotificationHandler.h"
#include "ObjectBase/Pair.h"
#include "Utilities/Storage/ArrayBuffer.h"
#include <vector>

namespace Orvo {

class LButton;

class LMultiColumnListBox : public LPanel {
public:
    // The text of a pair: the decimal column index.
    static WString SIndexToString(const int& value);
    // The payload of the item notifications passed on: (column index, item index), -1 where unknown.
    using IndexPair = LPair<int, int, &LMultiColumnListBox::SIndexToString, LTaggableObject>;

    LMultiColumnListBox(const RCPtr<LControl>& parent, const WString& name);
    ~LMultiColumnListBox() override;

    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;

    // ---- Columns and rows ----
    int32_t GetColumnCount() const { return static_cast<int32_t>(columns.size()); }
    // Null when there is no such column.
    RCPtr<LListBox> GetColumnListBox(int32_t column) const;
    // The item count of column 0; 0 without columns.
    int32_t GetItemCount() const;
    // The column's item; a null reference out of range.
    const RCPtr<LTaggableObject>& GetItem(int32_t column, int32_t row) const;
    // Empty out of range or for a null item.
    WString GetItemText(int32_t column, int32_t row) const;
    // -1 when the column does not exist.
    int32_t FindItem(const WString& text, int32_t column, bool caseSensitive) const;
    // Column 0's caret when it is a row, else -1.
    int32_t GetSelectedIndex() const;
    // Column 0's selected rows; empty without columns.
    const ArrayBuffer<uint32_t>& GetSelectedIndices();

    // One item per column. E_INVALIDARG for a row above the row count or a wrong item count; else the row.
    int32_t InsertRow(int32_t row, const std::vector<RCPtr<LTaggableObject>>& items);
    int32_t InsertStringRow(int32_t row, const std::vector<WString>& texts);
    // Appends a batch of rows given column by column (columnItems[c] holds column c's items of the new rows, in
    // row order): every column takes its items at once, so the table's extent changes once for the batch.
    // E_INVALIDARG, and nothing appended, without one list per column or with lists of unequal lengths; else
    // the index of the first new row.
    int32_t AppendRows(const std::vector<std::vector<RCPtr<LTaggableObject>>>& columnItems);
    // E_INVALIDARG for a row that does not exist or a wrong item count.
    ORVORESULT SetRow(int32_t row, const std::vector<RCPtr<LTaggableObject>>& items);
    // The new row count; E_INVALIDARG for a row that does not exist.
    int32_t RemoveRow(int32_t row);
    bool RemoveAllItems();
    int32_t SetRowCount(int32_t count);
    int32_t SelectItemRange(int32_t first, int32_t last, bool exclusive);
    bool SetRowAlternate(int32_t row, bool alternate);
    // E_INVALIDARG when the column has no header button.
    ORVORESULT SetColumnHeaderText(int32_t column, const WString& text);
    // ---- Sorting (MultiColumnListBoxSorting.cpp) ----
    // Sorts all rows by the column's text in the direction of its flag, then inverts the flag. Whole rows
    // move: every record of every column (data, selection, flags, a checked column's check and icon).
    // E_INVALIDARG for a column that does not exist; else 0.
    ORVORESULT PerformSort(int32_t column);
    // Sets the column's direction, then PerformSort.
    ORVORESULT SortByColumn(int32_t column, bool ascending);
    // The column of the last sort, -1 before the first.
    int32_t GetSortColumn() const { return sortColumn; }
    // The direction the column's next sort takes (its last sort went the other way); false for no column.
    bool IsNextSortAscending(int32_t column) const {
        return column >= 0 && column < GetColumnCount() && sortAscending[static_cast<size_t>(column)];
    }
    int OnHeaderClick(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);

    // (last column's right edge, column 0's extent height); 1 when unchanged, else 0 after telling listeners.
    ORVORESULT UpdateClientExtent();

    // ---- Overrides ----
    ORVORESULT Initialize() override;
    ORVORESULT InitializeComplete() override;
    void ScrollCachedArea(const PointD& oldOffset, const PointD& newOffset) override;
    void InvalidateChildArea(const ConstRCPtr<LControl>& child) override;
    RectD GetClientRect() override;

    // ---- Handlers of the columns' notifications ----
    int OnColumnHover(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int OnColumnSelection(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    int OnColumnItemNotification(const ConstRCPtr<LNotificationDistributor>& sender,
                                 const ConstRCPtr<LNotification>& notification);
    int OnColumnScroll(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int OnFirstColumnExtent(const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification);

private:
    // The column's index, searched from the last; -1 for a sender that is no column.
    int32_t ColumnOf(const LNotificationDistributor* sender) const;
    void TakeColumns();
    void TakeHeaderButtons();
    void RegisterColumnHandlers(const RCPtr<LListBox>& column, bool first);
    // Docks the control's vertical position, so that the box's own scrolling leaves it in place.
    static void DockVertically(LControl& control);
    // Where a column's skin leaves a size limit at zero: no maximum width or height, and at least one row
    // of height.
    void ApplyColumnSizeLimits();
    // Brings column c's selection of row in line with selected, without its notification reaching the box.
    void MirrorSelection(int32_t column, int32_t row, bool selected);
    void MirrorHover(int32_t from, const LItemConditionsParam& param);
    // After a scroll: the row of the item under the mouse is lit in every other column, and no other row.
    void MirrorHoverOfMouseOverRow();
    // The old row indices in their sorted order.
    std::vector<int32_t> SortedOrder(int32_t column, bool ascending) const;
    // Moves every record of the column to the position order gives it.
    static void ApplyOrder(LListBox& list, std::vector<int32_t> order);

    RCPtr<LNotificationHandler<LMultiColumnListBox>> tableHandlers;
    std::vector<RCPtr<LListBox>> columns;
    std::vector<RCPtr<LButton>> headerButtons;
    // Per column: whether its next sort is ascending.
    std::vector<bool> sortAscending;
    int32_t sortColumn = -1;
    ArrayBuffer<uint32_t> noSelection;
    // Set while a hover is mirrored into the other columns.
    bool mirroringHover = false;
    // Set while the box moves its columns one after the other.
    bool scrollingColumns = false;
};

}  // namespace Orvo
