/*
 * Joins several single-column list boxes, the children "listboxNoScroll1", "listboxNoScroll2" and
 * so on, into one table, with optional header buttons "buttonColumnHeader1" onward. Row operations
 * go to every column from the last to the first, so column 0, whose extent decides the box's
 * height and scroll state, gets each change last. Handlers registered on each column mirror hover,
 * selection and vertical scroll offset into the others and send item notifications on with a
 * (column, item) pair. Initialize builds the handler table and takes the children, so it must run
 * before InitializeComplete and before any mirroring. The flags mirroringHover and
 * scrollingColumns keep mirrored changes from being mirrored again.
 */
#include "Controls/MultiColumnListBox.h"

#include <memory>

#include <cmath>
#include <string>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/LayoutDescriptor.h"
#include "Application/RootWindow.h"
#include "Controls/Button.h"
#include "Controls/ListBoxItem.h"
#include "Notification/AutoNotificationDisabler.h"
#include "ObjectBase/Holder.h"

namespace Orvo {

namespace {

// The condition bit of a hovered row.
constexpr int kRowHoverBit = 0x1000;
// Extents closer than this count as equal.
constexpr double kExtentTolerance = 2.220446049250313e-15;

// A null shared by reference, so GetItem can return a reference that outlives the call even for
// out-of-range indices.
const RCPtr<LTaggableObject>& NullItem() {
    static const RCPtr<LTaggableObject> null;
    return null;
}

// Appends the decimal number to the ASCII prefix: ("listboxNoScroll", 3) gives "listboxNoScroll3",
// the form of the child names the box looks up.
WString NumberedName(const char* format, int32_t number) {
    std::string name(format);
    name += std::to_string(number);
    return WString(name.c_str());
}

}  // namespace

WString LMultiColumnListBox::SIndexToString(const int& value) { return WString::FromInt64(value, 0); }

LMultiColumnListBox::LMultiColumnListBox(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LMultiColumnListBox::~LMultiColumnListBox() {
    sortAscending.clear();
    headerButtons.clear();
    columns.clear();
    tableHandlers = nullptr;
}

// A notification goes to the panel only when no entry of the box's own handler table handles it.
void LMultiColumnListBox::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                                  const ConstRCPtr<LNotification>& notification) {
    if (!DispatchToHandlerTable<LMultiColumnListBox>(tableHandlers, created, sender, notification)) {
        LPanel::Receive(sender, notification);
    }
}

// The entry is dropped from the box's handler table as well as from the panel, so neither keeps a
// handler for that distributor and identifier.
ORVORESULT LMultiColumnListBox::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                                   const char16_t* identifier) {
    if (tableHandlers) {
        tableHandlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LPanel::RemoveRegistration(distributor, identifier);
}

// ---- Creation ----

ORVORESULT LMultiColumnListBox::Initialize() {
    ORVORESULT result = LPanel::Initialize();
    // The table must exist before TakeColumns and TakeHeaderButtons register handlers in it.
    tableHandlers = LNotificationHandler<LMultiColumnListBox>::Create(this);
    TakeColumns();
    TakeHeaderButtons();
    // With header buttons, the result becomes 1 when their count equals the column count and 0
    // when it differs, for example 3 columns and 2 buttons gives 0. Without buttons the panel's
    // result stands.
    if (!headerButtons.empty()) {
        result = headerButtons.size() == columns.size() ? 1 : 0;
    }
    // One sort flag per column, all starting ascending.
    sortAscending.assign(columns.size(), true);
    SetAutoClientExtent(0, 0, 0);
    vStepping = 1;
    return result;
}

void LMultiColumnListBox::TakeColumns() {
    // Numbers start at 1, and the first name that is missing or not a list box ends the search:
    // with children 1, 2 and 4, only two columns are taken.
    for (int32_t n = 1;; ++n) {
        const RCPtr<LControl>& child = FindChild(NumberedName("listboxNoScroll", n));
        RCPtr<LListBox> column(dynamic_cast<LListBox*>(child.Get()));
        if (!column) {
            return;
        }
        columns.push_back(column);
        // Only the first column reports its extent changes, because its client extent gives the
        // table's height.
        RegisterColumnHandlers(column, n == 1);
        DockVertically(*column);
    }
}

// Taken like the columns, from 1 until the first gap. Each button's left click goes to
// OnHeaderClick.
void LMultiColumnListBox::TakeHeaderButtons() {
    for (int32_t n = 1;; ++n) {
        const RCPtr<LControl>& child = FindChild(NumberedName("buttonColumnHeader", n));
        RCPtr<LButton> button(dynamic_cast<LButton*>(child.Get()));
        if (!button) {
            return;
        }
        headerButtons.push_back(button);
        tableHandlers->RegisterHandler(&LMultiColumnListBox::OnHeaderClick,
                                       ConstRCPtr<LNotificationDistributor>(button.Get()), NID_LEFT_CLICK);
        DockVertically(*button);
    }
}

void LMultiColumnListBox::RegisterColumnHandlers(const RCPtr<LListBox>& column, bool first) {
    const ConstRCPtr<LNotificationDistributor> distributor(column.Get());
    tableHandlers->RegisterHandler(&LMultiColumnListBox::OnColumnHover, distributor, NID_ITEM_HOVER_CONDITION_CHANGE);
    tableHandlers->RegisterHandler(&LMultiColumnListBox::OnColumnSelection, distributor, NID_SELECTION_CHANGE);
    for (const char16_t* name : {NID_ITEM_ACTIVATED, NID_ITEM_DOUBLE_CLICKED, NID_ITEM_RIGHT_CLICK, NID_ITEM_EDITED}) {
        tableHandlers->RegisterHandler(&LMultiColumnListBox::OnColumnItemNotification, distributor, name);
    }
    // A column that scrolls itself (a key or a Tab bringing its item into view) takes the others along.
    tableHandlers->RegisterHandler(&LMultiColumnListBox::OnColumnScroll, distributor, NID_SCROLL_OFFSET_CHANGE);
    if (first) {
        tableHandlers->RegisterHandler(&LMultiColumnListBox::OnFirstColumnExtent, distributor, NID_CLIENT_EXTENT_CHANGE);
    }
}

// Sets axis 1 (vertical) to docked and keeps the rest of the placement. A control whose placement
// can't be read is left as it is.
void LMultiColumnListBox::DockVertically(LControl& control) {
    LPositionPlacement position{};
    LSizePlacement size{};
    if (SUCCEEDED(control.GetAxisPlacement(1, position, size))) {
        position.docked = true;
        control.SetAxisPlacement(1, position, size);
    }
}

ORVORESULT LMultiColumnListBox::InitializeComplete() {
    bool anyEditable = false;
    // Every column but column 0, from the last: a column that is not editable can't take focus.
    for (size_t c = columns.size(); c-- > 1;) {
        const bool editable = columns[c]->IsEditable();
        columns[c]->SetNotFocusable(!editable);
        anyEditable = anyEditable || editable;
    }
    // Column 0 is made focusable only when some other column is editable. Otherwise its focus
    // setting stays as it was.
    if (anyEditable && !columns.empty()) {
        columns[0]->SetNotFocusable(false);
    }
    if (!columns.empty()) {
        // One vertical scroll step is one row of column 0.
        vStep = columns[0]->GetRowHeight();
    }
    UpdateScrollBars();
    ApplyColumnSizeLimits();
    UpdateClientExtent();
    return S_OK;
}

// Reads each column's layout descriptor, and skips columns without one. A zero absolute x maximum
// sets the horizontal maximum limit's offsets to zero. A zero y minimum becomes one row height, so
// a column keeps room for at least one row. A zero y maximum sets the vertical maximum's offsets
// to zero.
void LMultiColumnListBox::ApplyColumnSizeLimits() {
    for (size_t c = columns.size(); c-- > 0;) {
        LListBox& column = *columns[c];
        const ConstRCPtr<LControlDescriptor>& descriptor = column.GetDescriptor();
        const LLayoutDescriptor* layout = descriptor ? descriptor.GetRaw()->GetLayout().Get() : nullptr;
        if (!layout) {
            continue;
        }
        LSizeLimitPlacement minimum{};
        LSizeLimitPlacement maximum{};
        if (layout->xMaxSize.absOffset == 0.0 && SUCCEEDED(column.GetAxisSizeLimits(0, minimum, maximum))) {
            maximum.relOffset = 0.0f;
            maximum.absOffset = 0.0;
            column.SetAxisSizeLimits(0, minimum, maximum);
        }
        const bool zeroMinimum = layout->yMinSize.absOffset == 0.0;
        const bool zeroMaximum = layout->yMaxSize.absOffset == 0.0;
        if ((zeroMinimum || zeroMaximum) && SUCCEEDED(column.GetAxisSizeLimits(1, minimum, maximum))) {
            if (zeroMinimum) {
                minimum.relOffset = 0.0f;
                minimum.absOffset = column.GetRowHeight();
            }
            if (zeroMaximum) {
                maximum.relOffset = 0.0f;
                maximum.absOffset = 0.0;
            }
            column.SetAxisSizeLimits(1, minimum, maximum);
        }
    }
}

// ---- Columns and rows ----

RCPtr<LListBox> LMultiColumnListBox::GetColumnListBox(int32_t column) const {
    return column >= 0 && column < GetColumnCount() ? columns[column] : RCPtr<LListBox>();
}

// Column 0's count stands for the table's, since the row operations change every column in step.
int32_t LMultiColumnListBox::GetItemCount() const { return columns.empty() ? 0 : columns[0]->GetItemCount(); }

const RCPtr<LTaggableObject>& LMultiColumnListBox::GetItem(int32_t column, int32_t row) const {
    if (column < 0 || column >= GetColumnCount() || row < 0 || row >= GetItemCount()) {
        return NullItem();
    }
    return columns[column]->GetItem(row);
}

WString LMultiColumnListBox::GetItemText(int32_t column, int32_t row) const {
    const RCPtr<LTaggableObject>& item = GetItem(column, row);
    return item ? item->ToString() : WString();
}

int32_t LMultiColumnListBox::FindItem(const WString& text, int32_t column, bool caseSensitive) const {
    const RCPtr<LListBox> list = GetColumnListBox(column);
    return list ? list->FindItem(text, caseSensitive) : -1;
}

int32_t LMultiColumnListBox::GetSelectedIndex() const {
    if (columns.empty()) {
        return -1;
    }
    // Column 0's caret counts as the selection only while it names an existing row; otherwise the
    // result is -1.
    const int32_t caret = columns[0]->GetCaret();
    return caret >= 0 && caret < GetItemCount() ? caret : -1;
}

const ArrayBuffer<uint32_t>& LMultiColumnListBox::GetSelectedIndices() {
    // With no columns the member noSelection is returned, so the reference stays valid.
    return columns.empty() ? noSelection : columns[0]->GetSelectedIndices();
}

int32_t LMultiColumnListBox::InsertRow(int32_t row, const std::vector<RCPtr<LTaggableObject>>& items) {
    // Needs one item per column. A row equal to the count appends.
    if (row < 0 || row > GetItemCount() || items.size() != columns.size() || columns.empty()) {
        return E_INVALIDARG;
    }
    int32_t result = S_OK;
    // Stops at the first column that fails and returns its error. On success the result is column
    // 0's InsertItem result.
    for (size_t c = columns.size(); c-- > 0;) {
        result = columns[c]->InsertItem(row, items[c]);
        if (result < 0) {
            return result;
        }
    }
    UpdateClientExtent();
    return result;
}

int32_t LMultiColumnListBox::InsertStringRow(int32_t row, const std::vector<WString>& texts) {
    std::vector<RCPtr<LTaggableObject>> items;
    for (const WString& text : texts) {
        // Each text becomes a string item. A count that differs from the column count is refused
        // by InsertRow.
        items.push_back(MakeStringItem(text));
    }
    return InsertRow(row, items);
}

int32_t LMultiColumnListBox::AppendRows(const std::vector<std::vector<RCPtr<LTaggableObject>>>& columnItems) {
    if (columns.empty() || columnItems.size() != columns.size()) {
        return E_INVALIDARG;
    }
    // Every column must get the same number of items, or nothing is appended.
    for (const std::vector<RCPtr<LTaggableObject>>& items : columnItems) {
        if (items.size() != columnItems[0].size()) {
            return E_INVALIDARG;
        }
    }
    const int32_t first = GetItemCount();
    // Column 0 last, as a single row goes: when its extent change reaches the box, every column has the rows.
    for (size_t c = columns.size(); c-- > 0;) {
        const int32_t result = columns[c]->AppendItems(columnItems[c]);
        if (result < 0) {
            return result;
        }
    }
    UpdateClientExtent();
    // The index of the first appended row: with 5 rows already, 5.
    return first;
}

// No extent update follows, since the row count stays the same.
ORVORESULT LMultiColumnListBox::SetRow(int32_t row, const std::vector<RCPtr<LTaggableObject>>& items) {
    if (row < 0 || row >= GetItemCount() || items.size() != columns.size()) {
        return E_INVALIDARG;
    }
    ORVORESULT result = S_OK;
    for (size_t c = columns.size(); c-- > 0;) {
        result = columns[c]->SetItem(row, items[c]);
        if (result < 0) {
            return result;
        }
    }
    return result;
}

int32_t LMultiColumnListBox::RemoveRow(int32_t row) {
    if (row < 0 || row >= GetItemCount()) {
        return E_INVALIDARG;
    }
    for (size_t c = columns.size(); c-- > 0;) {
        const int32_t result = columns[c]->RemoveItem(row);
        if (result < 0) {
            return result;
        }
    }
    UpdateClientExtent();
    // Gives the row count after the removal.
    return GetItemCount();
}

// True only when every column was emptied. It returns false at the first column that fails.
bool LMultiColumnListBox::RemoveAllItems() {
    ORVORESULT result = S_OK;
    for (size_t c = columns.size(); c-- > 0;) {
        result = columns[c]->RemoveAllItems();
        if (result < 0) {
            return false;
        }
    }
    return true;
}

// After a failure the loop breaks but the extent is still updated. The result is that of the
// failing column, or column 0's on success.
int32_t LMultiColumnListBox::SetRowCount(int32_t count) {
    int32_t result = 0;
    for (size_t c = columns.size(); c-- > 0;) {
        result = columns[c]->SetItemCount(count);
        if (result < 0) {
            break;
        }
    }
    UpdateClientExtent();
    return result;
}

int32_t LMultiColumnListBox::SelectItemRange(int32_t first, int32_t last, bool exclusive) {
    int32_t result = 0;
    for (size_t c = columns.size(); c-- > 0;) {
        result = columns[c]->SelectItemRange(first, last, exclusive);
        if (result < 0) {
            return result;
        }
    }
    return result;
}

// False as soon as one column refuses the row.
bool LMultiColumnListBox::SetRowAlternate(int32_t row, bool alternate) {
    bool result = false;
    for (size_t c = columns.size(); c-- > 0;) {
        result = columns[c]->SetItemAlternate(row, alternate);
        if (!result) {
            return false;
        }
    }
    return result;
}

ORVORESULT LMultiColumnListBox::SetColumnHeaderText(int32_t column, const WString& text) {
    // Header indices are checked against the buttons, which may number fewer than the columns.
    if (column < 0 || column >= static_cast<int32_t>(headerButtons.size())) {
        return E_INVALIDARG;
    }
    headerButtons[column]->SetText(text);
    return S_OK;
}

ORVORESULT LMultiColumnListBox::UpdateClientExtent() {
    if (columns.empty()) {
        return S_FALSE;
    }
    const RectD& last = columns.back()->GetRect();
    // The width reaches the right edge of the last column: at x = 200 with width 80 it is 280. The
    // height is column 0's client extent.
    const PointD extent{last.x + last.width, columns[0]->GetClientExtent().y};
    // A change within the tolerance on both axes counts as none: S_FALSE, and no notification.
    if (std::fabs(extent.x - clientExtent.x) < kExtentTolerance &&
        std::fabs(extent.y - clientExtent.y) < kExtentTolerance) {
        return S_FALSE;
    }
    clientExtent = extent;
    UpdateScrollState();
    Distribute(LNotification::Create(NID_CLIENT_EXTENT_CHANGE));
    return S_OK;
}

// ---- Scrolling and layout ----

void LMultiColumnListBox::ScrollCachedArea(const PointD& oldOffset, const PointD& newOffset) {
    if (!columns.empty() && tableHandlers) {
        // Each column's scroll notification is silenced until the end of this block, so
        // OnColumnScroll does not set the box's offset again while the columns follow it.
        std::vector<std::unique_ptr<CAutoNotificationDisabler<LMultiColumnListBox>>> quiet;
        for (const RCPtr<LListBox>& column : columns) {
            quiet.push_back(std::make_unique<CAutoNotificationDisabler<LMultiColumnListBox>>(
                tableHandlers, ConstRCPtr<LNotificationDistributor>(column.Get()), NID_SCROLL_OFFSET_CHANGE));
        }
        // Each column works out the hover of the row under the mouse as it moves, while the others may still
        // show the old rows: a hover mirrored then would light another file's row. It is mirrored once, below,
        // when every column shows the same rows.
        scrollingColumns = true;
        for (const RCPtr<LListBox>& column : columns) {
            // Each column keeps its own horizontal offset and takes the box's vertical one.
            column->SetScrollOffset(PointD{column->GetScrollOffset().x, newOffset.y});
        }
        scrollingColumns = false;
    }
    LPanel::ScrollCachedArea(oldOffset, newOffset);
    // Only a vertical scroll changes which row lies under the mouse.
    if (oldOffset.y != newOffset.y) {
        MirrorHoverOfMouseOverRow();
    }
}

// Walks up from the mouse-over control to the first list box row and finds its column and item
// index. Rows of the other columns showing that item get a forced hover, and every other row's
// forced hover is cleared. The hovered column keeps its own real hover. With the mouse over no
// row, from stays -1 and every forced hover is cleared.
void LMultiColumnListBox::MirrorHoverOfMouseOverRow() {
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    int32_t from = -1;
    int32_t item = -1;
    for (LControl* control = window ? window->GetMouseOverControl().Get() : nullptr; control != nullptr && from < 0;
         control = control->GetParent().Get()) {
        if (dynamic_cast<LListBoxItem*>(control) != nullptr) {
            from = ColumnOf(control->GetParent().Get());
            item = from >= 0 ? columns[static_cast<size_t>(from)]->GetItemIndexOfRow(control) : -1;
        }
    }
    const bool hoversAnItem = item >= 0 && item < GetItemCount();
    for (int32_t c = GetColumnCount(); c-- > 0;) {
        const LListBox& column = *columns[static_cast<size_t>(c)];
        for (int32_t slot = column.GetRowCount(); slot-- > 0;) {
            if (const RCPtr<LListBoxItem> row = column.GetItemControl(slot)) {
                row->SetForcedHover(hoversAnItem && c != from && column.GetItemIndexOfRow(row.Get()) == item);
            }
        }
    }
}

void LMultiColumnListBox::InvalidateChildArea(const ConstRCPtr<LControl>& child) {
    // Only the last column's change matters, because its right edge sets the extent's width.
    if (child && !columns.empty() && child->GetName() == NumberedName("listboxNoScroll", GetColumnCount())) {
        UpdateClientExtent();
    }
}

// Starts at column 0's top-left corner and spans the panel's width less the vertical scroll bar's
// thickness. Its height is column 0's client area. With no columns the rect is empty.
RectD LMultiColumnListBox::GetClientRect() {
    if (columns.empty()) {
        return RectD{};
    }
    const RectD own = LPanel::GetClientRect();
    const RectD& first = columns[0]->GetRect();
    return RectD{first.x, first.y, own.width - GetScrollBarThickness().x, columns[0]->GetClientRect().height};
}

int LMultiColumnListBox::OnColumnScroll(const ConstRCPtr<LNotificationDistributor>& sender,
                                        const ConstRCPtr<LNotification>&) {
    const int32_t column = ColumnOf(sender.Get());
    // Column 0 carries both offsets. Another column sets only the vertical one, and a sender that
    // is no column changes nothing. Returning 1 marks the notification handled.
    if (column == 0) {
        SetScrollOffset(columns[0]->GetScrollOffset());
    } else if (column > 0) {
        SetScrollOffset(PointD{GetScrollOffset().x, columns[static_cast<size_t>(column)]->GetScrollOffset().y});
    }
    return 1;
}

int LMultiColumnListBox::OnFirstColumnExtent(const ConstRCPtr<LNotificationDistributor>&,
                                             const ConstRCPtr<LNotification>&) {
    // An extent change may come with a new row height, so the step and the scroll bars are
    // refreshed first.
    vStep = columns[0]->GetRowHeight();
    UpdateScrollBars();
    UpdateClientExtent();
    return 1;
}

// ---- Mirroring ----

int32_t LMultiColumnListBox::ColumnOf(const LNotificationDistributor* sender) const {
    // The index of the column that is sender, or -1.
    for (int32_t c = GetColumnCount(); c-- > 0;) {
        if (static_cast<const LNotificationDistributor*>(columns[c].Get()) == sender) {
            return c;
        }
    }
    return -1;
}

int LMultiColumnListBox::OnColumnHover(const ConstRCPtr<LNotificationDistributor>& sender,
                                       const ConstRCPtr<LNotification>& notification) {
    const auto* param = dynamic_cast<const LItemConditionsParam*>(notification->payload.Get());
    const int32_t from = ColumnOf(sender.Get());
    // A row hovered by the mirroring reports its hover like a hovered one: it must not mirror back, or the
    // row under the mouse would keep a forced hover after the mouse left it.
    if (param && from >= 0 && !mirroringHover && !scrollingColumns) {
        mirroringHover = true;
        MirrorHover(from, *param);
        mirroringHover = false;
    }
    return 1;
}

void LMultiColumnListBox::MirrorHover(int32_t from, const LItemConditionsParam& param) {
    // Both bit sets are tested for the hover bit. On entering, the other columns' row is forced to
    // hover only when rowFlag is set. On leaving, the forced hover is cleared. While the hover
    // stays, the sender's look index is copied to the others.
    const bool before = (param.previousConditions & kRowHoverBit) != 0;
    const bool now = (param.conditions & kRowHoverBit) != 0;
    for (int32_t c = GetColumnCount(); c-- > 0;) {
        if (c == from) {
            continue;
        }
        if (now && !before) {
            if (param.rowFlag) {
                columns[c]->SetItemForcedHover(param.itemIndex, true);
            }
        } else if (before && !now) {
            columns[c]->SetItemForcedHover(param.itemIndex, false);
        } else if (before && now) {
            columns[c]->ShowItemLook(param.itemIndex, param.lookIndex);
        }
    }
}

int LMultiColumnListBox::OnColumnSelection(const ConstRCPtr<LNotificationDistributor>& sender,
                                           const ConstRCPtr<LNotification>&) {
    // A sender that is no list box returns without any box notification.
    const auto* list = dynamic_cast<const LListBox*>(sender.Get());
    if (!list) {
        return 1;
    }
    const int32_t from = ColumnOf(sender.Get());
    if (from >= 0) {
        // Every row of every other column is compared with the sender and changed only where they
        // differ. The box then sends one selection change of its own, whichever column started it.
        for (int32_t row = GetItemCount(); row-- > 0;) {
            const bool selected = list->IsItemSelected(row);
            for (int32_t c = GetColumnCount(); c-- > 0;) {
                if (c != from && columns[c]->IsItemSelected(row) != selected) {
                    MirrorSelection(c, row, selected);
                }
            }
        }
    }
    Distribute(LNotification::Create(NID_SELECTION_CHANGE));
    return 1;
}

void LMultiColumnListBox::MirrorSelection(int32_t column, int32_t row, bool selected) {
    LListBox& list = *columns[column];
    // The target column's selection notification is silenced for this call, so the mirrored change
    // does not run OnColumnSelection again.
    CAutoNotificationDisabler<LMultiColumnListBox> disabler(tableHandlers, ConstRCPtr<LNotificationDistributor>(&list),
                                                            NID_SELECTION_CHANGE);
    if (selected) {
        // A single-selection column 0 makes the selection exclusive. A last of -1 is passed with
        // the row.
        list.SelectItemRange(row, -1, !columns[0]->IsMultipleSelection());
    } else {
        list.DeselectItem(row);
    }
}

int LMultiColumnListBox::OnColumnItemNotification(const ConstRCPtr<LNotificationDistributor>& sender,
                                                  const ConstRCPtr<LNotification>& notification) {
    int item = -1;
    // An LHolder<int> payload gives the item index; any other payload leaves -1.
    if (const auto* holder = dynamic_cast<const LHolder<int>*>(notification->payload.Get())) {
        item = holder->Get();
    }
    int column = -1;
    for (int32_t c = 0; c < GetColumnCount(); ++c) {
        if (static_cast<const LNotificationDistributor*>(columns[c].Get()) == sender.Get()) {
            column = c;
            break;
        }
    }
    // Sent on under the same name with an IndexPair of (column, item). The column is -1 when the
    // sender is no column.
    Distribute(LNotification::Create(notification->name, ConstRCPtr<LRefCountedObject>(RCPtr<IndexPair>(new IndexPair(column, item)))));
    return 1;
}

}  // namespace Orvo
