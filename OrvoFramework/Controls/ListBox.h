#pragma once
// LListBox: the framework's list control, a scrolling, virtualised list of data items. Each item is a
// reference-counted object shown by its text form; the list keeps one small record per item and shows only
// as many as fit through a short array of row controls (LListBoxItem) cloned from its "templateItem" child.
// Scrolling changes which item the top row shows and pushes the records into the same rows again, so the
// cost of a scroll or an item change follows the number of rows, never the number of items.
//
// The checked list box, the multi-column list box, menus, the tree view and the converter's lists derive
// from it or hold it. Derived lists with longer records keep their own record store and override the record
// operations (GetItemRecord, InsertItemRecord, RemoveItemRecord, SwapItems, GetItemCount): everything here
// reaches the records only through them.
//
// The code is split by concern: ListBox.cpp (creation, template, string table), ListBoxItems.cpp (the item
// store, search, sort, widths), ListBoxSelection.cpp, ListBoxRows.cpp (rows and the client extent),
// ListBoxScrolling.cpp and ListBoxInput.cpp (the rows' notifications, keys and the drop-down mode).
#include <vector>

#include "ControlBase/ScrollView.h"
#include "Notification/ConditionsParam.h"
#include "ObjectBase/Wrapper.h"
#include "Utilities/Storage/ArrayBuffer.h"
#include "Utilities/Storage/LRCPtrArray.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LListBoxItem;
class LStringTable;

// Notifications of the list box, all distributed synchronously on the list box itself.
// The selection changed (never in drop-down mode); no payload.
ORVO_NOTIFICATION_ID(NID_SELECTION_CHANGE);
// An item was activated (Enter, or a click in drop-down mode); no payload: read the caret or the selection.
ORVO_NOTIFICATION_ID(NID_ITEM_ACTIVATED);
// A left press on a row carried the double-click flag; no payload.
ORVO_NOTIFICATION_ID(NID_ITEM_DOUBLE_CLICKED);
// A right press on a row that shows an item; LHolder<int> with the item index.
ORVO_NOTIFICATION_ID(NID_ITEM_RIGHT_CLICK);
// A row's editor committed a value: from the row with the text item, from the list with LHolder<int>.
ORVO_NOTIFICATION_ID(NID_ITEM_EDITED);
// A row control was made from the template; the payload is the row.
ORVO_NOTIFICATION_ID(NID_ITEM_CONTROL_CREATED);
// A row's hover or left-drag condition changed; LItemConditionsParam.
ORVO_NOTIFICATION_ID(NID_ITEM_HOVER_CONDITION_CHANGE);
ORVO_NOTIFICATION_ID(NID_ITEM_LEFT_DRAG_CONDITION_CHANGE);

// The text item of lists: one wide string whose ToString is the string.
using LListBoxTextItem = LWrapperStringable<WString, &StringToString, LTaggableObject>;
// A new text item holding text.
RCPtr<LTaggableObject> MakeStringItem(const WString& text);

class LListBox : public LScrollView {
public:
    // One item: its data (null shows an empty text), its selection level (selected from 0.5 on) and flags.
    struct ItemRecord {
        RCPtr<LTaggableObject> data;
        double selectionLevel = 0.0;
        // The row shows the alternate looks (striping, items with a submenu).
        bool alternate = false;
        // The row shows no text, is disabled and shows its separator look.
        bool separator = false;
        // The item takes no row and no height; scrolling and keyboard movement skip it. Changed only through
        // SetItemHidden, which keeps the count of hidden items that lets a list without any skip the walks.
        bool hidden = false;
    };
    using ItemArray = LRCPtrArray<LTaggableObject, 1, 0>;

    LListBox(const RCPtr<LControl>& parent, const WString& name);
    ~LListBox() override;

    // ---- Notifications ----
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;

    // ---- Operations that derived lists override (in this order) ----
    virtual int32_t GetItemCount() const;
    // Appends null items or removes from the end; the count, or the negated count the list ended with.
    virtual int32_t SetItemCount(int32_t count);
    // One text item per string, then SetItems.
    virtual ORVORESULT AssignItems(const StringArray& texts);
    // Replaces every item; E_INVALIDARG for null.
    virtual ORVORESULT SetItems(const ConstRCPtr<ItemArray>& items);
    // Whether the rows carry an in-place editor.
    bool IsEditable() const override;
    // The new count, E_INVALIDARG out of range.
    virtual int32_t RemoveItem(int32_t index);
    // 1 when already empty, E_FAIL when a record could not be erased, else 0.
    virtual ORVORESULT RemoveAllItems();
    virtual bool Sort();
    // Measures the template row: the padding width and the row height.
    virtual void SetItemTemplate(const RCPtr<LListBoxItem>& row);
    // Called before NID_SELECTION_CHANGE; nothing here.
    virtual void OnSelectionChange();
    // Called before NID_ITEM_ACTIVATED; false stops the activation.
    virtual bool OnItemActivating();
    // The item the row shows (past the last item: an index not below the count); -1 for no row of this list.
    virtual int32_t GetItemIndexOfRow(const LControl* row) const;
    // E_INVALIDARG out of range, 1 when unchanged, else 0. The caller refreshes rows and extent.
    virtual ORVORESULT SetItemHidden(int32_t index, bool hidden);
    // Makes one more row from the template.
    virtual void CreateRowControl();
    // Pushes the item's record into the row that shows it; row receives the slot or -1. 1 when the item has
    // no row.
    virtual ORVORESULT UpdateRowControl(int32_t index, int32_t& row);
    // The row slot showing the item, -1 when none does.
    virtual int32_t GetRowOfItem(int32_t index) const;
    // The pixel width of the item's row; 0 out of range or without rows.
    virtual int32_t MeasureItemWidth(int32_t index);
    // The height of the items that are not hidden.
    virtual int32_t GetItemsHeight() const;
    // Whether keyboard movement and activation may stop at the item; always true here.
    virtual bool IsItemSelectable(int32_t index) const;
    // Exchanges two whole records (valid indices only); 0.
    virtual ORVORESULT SwapItems(int32_t a, int32_t b);
    // Sorts count items from start by their text, ascending and ignoring letter case.
    virtual ORVORESULT SortItems(uint32_t start, uint32_t count);
    // The record, unchecked: valid indices only.
    virtual ItemRecord* GetItemRecord(int32_t index);
    const ItemRecord* GetItemRecord(int32_t index) const { return const_cast<LListBox*>(this)->GetItemRecord(index); }
    // Inserts an all-zero record (valid index or the count).
    virtual void InsertItemRecord(int32_t index);
    // Erases a record (valid index), moving the later ones down.
    virtual void RemoveItemRecord(int32_t index);

    // ---- Item access ----
    // The item's data; a null reference out of range.
    const RCPtr<LTaggableObject>& GetItem(int32_t index) const;
    // The item's text; empty for a null item or out of range.
    WString GetItemText(int32_t index) const;
    double GetItemSelectionLevel(int32_t index) const;
    bool IsItemSelected(int32_t index) const;
    bool IsItemAlternate(int32_t index) const;
    bool IsItemHidden(int32_t index) const;
    // The indices of the selected items, ascending, in a member array.
    const ArrayBuffer<uint32_t>& GetSelectedIndices();
    int32_t GetSelectedCount() const { return selectedCount; }
    int32_t GetAnchor() const { return anchor; }
    int32_t GetCaret() const { return caret; }
    int32_t GetTopItemIndex() const { return topItemIndex; }

    // ---- Insertion, replacement, removal ----
    // Inserts data at index (0 .. count); the index. The anchor and the caret do not move.
    int32_t InsertItem(int32_t index, const RCPtr<LTaggableObject>& data);
    // A text item at the end; its index.
    int32_t AddTextItem(const WString& text);
    // Appends the items in their order, ending as that many InsertItem calls at the end would, but refreshes
    // the rows, the widest width and the client extent once for the batch: the extent (and with it the scroll
    // bar and the layout) changes once, not once per item. The index of the first new item.
    int32_t AppendItems(const std::vector<RCPtr<LTaggableObject>>& items);
    // Replaces the data; nothing out of range. 0.
    ORVORESULT SetItem(int32_t index, const RCPtr<LTaggableObject>& data);
    // Stores data, level and flags as they are (the selected count is not adjusted); 0.
    ORVORESULT SetItemRecordValues(int32_t index, const RCPtr<LTaggableObject>& data, double level, bool alternate,
                                   bool separator);
    // Flag setters: false out of range.
    bool SetItemAlternate(int32_t index, bool alternate);
    bool SetItemSeparator(int32_t index, bool separator);
    // Stores the level and keeps the selected count; no notification. 0.
    ORVORESULT SetItemSelection(int32_t index, double level);

    // ---- Search ----
    // The last item whose text equals text, -1 when none.
    int32_t FindItem(const WString& text, bool caseSensitive) const;
    // Circular search after previous; selects the match alone. Its index, or -1.
    int32_t SelectItemWithText(const WString& text, int32_t previous, bool caseSensitive);

    // ---- Selection ----
    // Selects first..last (a negative last: first alone); E_INVALIDARG for a first outside the items.
    int32_t SelectItemRange(int32_t first, int32_t last, bool exclusive);
    // 1 when out of range or not selected; 0.
    ORVORESULT DeselectItem(int32_t index);
    void ClearSelection();
    void NotifySelectionChange();
    void ActivateItem(int32_t index);

    // ---- Modes ----
    // The list is the open part of a combo box or combo menu; the rows hand their presses to it. 0.
    ORVORESULT SetDropDownMode(bool dropDown);
    bool IsDropDownMode() const { return dropDownMode; }
    // Not used by the lists of this program, offered for lists that want them.
    void SetMultipleSelection(bool multiple) { multipleSelection = multiple; }
    bool IsMultipleSelection() const { return multipleSelection; }
    void SetSorted(bool sort) { sorted = sort; }
    // Every row gets this drag threshold.
    void SetRowDragThreshold(int32_t pixels);

    // ---- String table ----
    // The "ITEM.<n>" entries become the items; E_INVALIDARG for null.
    ORVORESULT LoadItemsFromStringTable(const ConstRCPtr<LStringTable>& table);

    // ---- Rows ----
    // The row control of a slot, null when there is no such slot.
    RCPtr<LListBoxItem> GetItemControl(int32_t slot) const;
    int32_t GetRowCount() const { return static_cast<int32_t>(rowSlots.size()); }
    int32_t GetRowHeight() const { return rowHeight; }
    int32_t GetRowPaddingWidth() const { return rowPaddingWidth; }
    // Measured when first asked while the width shapes nothing (see WidestWidthMatters).
    int32_t GetWidestItemWidth();
    // The item of a row, hidden items skipped after each step; -1 when the top index is past the items.
    int32_t GetItemIndexOfRowShown(const LControl* row) const;
    // The item whose record the row holds, wherever the items moved since it was pushed into the row; -1 when
    // that item has left the list.
    int32_t GetItemIndexOfRowRecord(const LListBoxItem* row) const;
    // Pushes the records from the item from on into their rows; the rows past the items get empty records.
    ORVORESULT RefreshRows(int32_t from);
    // Makes rows until the visible area is covered; 1 without a template.
    ORVORESULT FillRows();
    // The item under point (list coordinates), -1 when none.
    int32_t GetItemAtPoint(const PointD& point);
    // The rectangle of the row showing the item; all zero when not shown.
    RectD GetItemRect(int32_t index) const;
    int32_t GetFullyVisibleRowCount();
    // Before the rows are given other items: every open row editor commits to its own item or closes.
    void SettleRowEditors();
    // Scrolls so that the item is in view; E_INVALIDARG out of range, 1 when it cannot be shown.
    ORVORESULT EnsureItemVisible(int32_t index);
    // 1 when the item has no row.
    ORVORESULT SetItemForcedHover(int32_t index, bool hover);
    // 1 when the item has no row or the row no such look.
    ORVORESULT ShowItemLook(int32_t index, int32_t look);
    // The client extent from the widest width and the items' height; 1 during a bulk update.
    ORVORESULT UpdateClientExtent();
    ORVORESULT FitHeightToItems(int32_t height);
    ORVORESULT FitWidthToContent(int32_t width);
    ORVORESULT SnapHeightToRows();
    // Recomputes the widest item width over all items (not during a bulk update).
    void RecalcWidestItemWidth();

    // ---- Creation and control-base overrides ----
    ORVORESULT Initialize() override;
    ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) override;
    ORVORESULT AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& childDescriptor) override;
    void EndClientAreaChange() override;
    void ScrollCachedArea(const PointD& oldOffset, const PointD& newOffset) override;
    void InvalidateChildArea(const ConstRCPtr<LControl>& child) override;
    void ProcessChildLayoutChange(LControl* child, int32_t index) override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    void ProcessLeftButtonUp(const ConstRCPtr<LMouseButtonParam>& param) override;
    void ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) override;
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
    void ProcessScrollBarVisibilityChange(int32_t axis) override;

    // ---- Handlers of the rows' notifications ----
    int OnRowMouseDown(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int OnRowMouseUp(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int OnRowHoverChange(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    int OnRowLeftDragChange(const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification);
    int OnRowItemEdited(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);

    // Items, rows and indices read from skin names are held below these, whatever a skin says.
    static constexpr int32_t kMaxStringTableItems = 65536;
    static constexpr int32_t kMaxFixedRows = 4096;

protected:
    // Listens to the row's presses and conditions and gives it the list's drop-down flag and drag threshold.
    void RegisterRowHandlers(const RCPtr<LListBoxItem>& row);
    // The fixed rows "item1", "item2", ... of a list without template.
    void TakeFixedRows();
    // The template child: its descriptor is kept, it is measured and taken out of the tree.
    void TakeTemplate(const RCPtr<LListBoxItem>& templateRow);
    // After the items changed: the client extent, and in drop-down mode the height.
    void RefreshExtentAndHeight();
    // Pushes the item's record into its row when shown, and refreshes extent and height in drop-down mode.
    void RefreshItem(int32_t index);
    // Whether the list's width follows its widest item (absolute template width, or no template).
    bool IsWidthContentDriven() const;
    // Whether the template's font grows horizontally with its text.
    bool TemplateExpandsHorizontally() const;
    // After the template was measured: the width limits as they were (a minimum of the width before for rows
    // that grow with their text) and the x size of the list's own descriptor.
    void RestoreWidthAfterMeasuring(const LPositionPlacement& position, const LSizePlacement& size,
                                    LSizeLimitPlacement minimum, const LSizeLimitPlacement& maximum, double widthBefore);
    // Whether the widest width shapes the list now (its extent or its own width). When it does not, items
    // are not measured as they change: the width is measured when it is asked for.
    bool WidestWidthMatters() const { return IsWidthContentDriven() || TemplateExpandsHorizontally(); }
    // The n-th shown item from start (n = 0: start itself when shown); -1 past the end.
    int32_t StepShownItems(int32_t start, int32_t n) const;
    // The number of shown items in [from, to).
    int32_t CountShownItems(int32_t from, int32_t to) const;
    // The mouse-press hand-over after a selection scrolled the item into another row.
    void HandPressToRow(int32_t item, const LControl* pressedRow, int32_t button, const PointD& pointInList);
    // Passes a key to a scroll bar child; true when the child exists.
    bool GiveKeyToBar(const RCPtr<LControl>& bar, const ConstRCPtr<LKeyParam>& key);
    // Builds the payload of the item condition notifications.
    RCPtr<LItemConditionsParam> MakeItemConditions(LListBoxItem& row, const LConditionsParam& changed) const;
    // Takes "item<N>" apart; the slot N - 1, or -1 when the name does not name a usable slot.
    static int32_t ParseFixedRowSlot(const WString& rowName);
    // The number after "ITEM."; -1 when the rest does not read as a number in 0 .. kMaxStringTableItems - 1.
    static int32_t ParseStringTableItemIndex(const WString& key);
    // Text items for AssignItems.
    static RCPtr<ItemArray> MakeTextItems(const StringArray& texts);

    // ---- State ----
    RCPtr<LNotificationHandler<LListBox>> listHandlers;
    std::vector<ItemRecord> records;
    // Row slot -> the row's index among the children (creation order); slot 0 is the top row.
    std::vector<uint32_t> rowSlots;
    ConstRCPtr<LControlDescriptor> templateDescriptor;
    int32_t rowHeight = 14;
    int32_t rowPaddingWidth = 0;
    int32_t widestItemWidth = 0;
    // Items changed while the widest width shaped nothing: it is measured again when asked for.
    bool widestStale = false;
    int32_t topItemIndex = 0;
    int32_t anchor = -1;
    int32_t caret = -1;
    int32_t selectedCount = 0;
    // Kept by SetItemHidden: with no hidden item, shown positions are item indices.
    int32_t hiddenItemCount = 0;
    ArrayBuffer<uint32_t> selectedIndices;
    bool multipleSelection = false;
    int32_t selectionMode = 1;
    bool dropDownMode = false;
    bool sorted = false;
    bool editable = false;
    int32_t rowDragThreshold = 1;
    // With multiple selection: a plain press on a selected item selects it alone only on release.
    int32_t deferredPressItem = -1;
    bool bulkUpdate = false;
    // The widest width the rows of a content-driven list were last sized to.
    int32_t rowWidthApplied = -1;
    // Rows are pushed without re-laying out their text (SetItems on a list not displayed).
    bool pushWithoutRelayout = false;
    // Guards.
    bool fillingRows = false;
    bool applyingListDescriptor = false;
    bool templateSet = false;

private:
    // Selection steps.
    void SelectExclusive(int32_t low, int32_t high, bool& changed);
    // Rebuilds anchor and caret after the caret item was deselected.
    void MoveCaretAfterDeselect(int32_t index);
    // Keyboard steps: the next selectable item from caret in direction; -1 when none.
    int32_t FindSelectableFrom(int32_t start, int32_t step) const;
    void MoveSelectionByKey(int32_t step, bool extend);
    // Page Up and Down of a list without a vertical bar: the item a page of fully shown rows away, or the
    // first or last selectable one.
    void MoveSelectionByPage(int32_t direction);
    // Home and End of a list without a vertical bar.
    void SelectFirstOrLastByKey(bool lastOne);
    // Fixes anchor and caret after the record at index went.
    void AdjustAnchorAndCaretAfterRemoval(int32_t index);
    // The widest width changed: refresh the extent and, when the template expands, the list's width.
    void ApplyWidestItemWidth(int32_t width);
    // After the items first .. end - 1 were inserted: the rows, the widest width, the client extent (changed
    // once for the lot), the drop-down height and the order of a sorted list.
    void RefreshAfterInsertion(int32_t first, int32_t end);
    // The widest width and the client extent after the items first .. end - 1 came.
    void ApplyInsertedWidths(int32_t first, int32_t end);
    // The widest of all items' measured widths.
    int32_t MeasureWidestItem();
    // The layout's y placement of a new row: docked, under the previous row (or the client area's top).
    RCPtr<LLayoutDescriptor> MakeRowLayout() const;
    // The item that v shown items above the view stand for; 0 without items.
    int32_t ItemOfShownCount(uint32_t shown) const;
};

}  // namespace Orvo
