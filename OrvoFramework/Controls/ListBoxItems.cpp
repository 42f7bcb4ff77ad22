// LListBox: the item store (records, insertion, replacement, removal, counts), text search, sorting and
// the measured item widths.
#include <algorithm>
#include <numeric>
#include <vector>

#include "ControlBase/Skin/FontDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/FrameworkAppServices.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"

namespace Orvo {

namespace {

// Equal texts: the same buffer, else the same characters (ASCII letter case ignored unless caseSensitive).
bool SameText(const WString& a, const WString& b, bool caseSensitive) {
    if (a.GetBuffer().Get() == b.GetBuffer().Get()) {
        return true;
    }
    return a.Compare(b, caseSensitive) == 0;
}

}  // namespace

// ---- Records ----

int32_t LListBox::GetItemCount() const { return static_cast<int32_t>(records.size()); }

LListBox::ItemRecord* LListBox::GetItemRecord(int32_t index) { return &records[static_cast<size_t>(index)]; }

void LListBox::InsertItemRecord(int32_t index) {
    records.insert(records.begin() + index, ItemRecord{});
}

void LListBox::RemoveItemRecord(int32_t index) { records.erase(records.begin() + index); }

ORVORESULT LListBox::SwapItems(int32_t a, int32_t b) {
    std::swap(*GetItemRecord(a), *GetItemRecord(b));
    return S_OK;
}

// ---- Item access ----

const RCPtr<LTaggableObject>& LListBox::GetItem(int32_t index) const {
    static const RCPtr<LTaggableObject>* none = new RCPtr<LTaggableObject>();
    if (index < 0 || index >= GetItemCount()) {
        return *none;
    }
    return GetItemRecord(index)->data;
}

WString LListBox::GetItemText(int32_t index) const {
    const RCPtr<LTaggableObject>& item = GetItem(index);
    return item ? item->ToString() : WString();
}

bool LListBox::IsItemHidden(int32_t index) const {
    return index >= 0 && index < GetItemCount() && GetItemRecord(index)->hidden;
}

int32_t LListBox::GetItemsHeight() const {
    if (hiddenItemCount == 0) {
        return GetItemCount() * rowHeight;
    }
    int32_t shown = 0;
    for (int32_t i = 0, count = GetItemCount(); i < count; ++i) {
        shown += GetItemRecord(i)->hidden ? 0 : 1;
    }
    return shown * rowHeight;
}

bool LListBox::IsItemSelectable(int32_t) const { return true; }

// ---- Insertion, replacement, removal ----

int32_t LListBox::InsertItem(int32_t index, const RCPtr<LTaggableObject>& data) {
    InsertItemRecord(index);
    GetItemRecord(index)->data = data;
    RefreshAfterInsertion(index, index + 1);
    return index;
}

int32_t LListBox::AddTextItem(const WString& text) { return InsertItem(GetItemCount(), MakeStringItem(text)); }

int32_t LListBox::AppendItems(const std::vector<RCPtr<LTaggableObject>>& items) {
    const int32_t first = GetItemCount();
    if (items.empty()) {
        return first;
    }
    for (const RCPtr<LTaggableObject>& data : items) {
        const int32_t index = GetItemCount();
        InsertItemRecord(index);
        GetItemRecord(index)->data = data;
    }
    RefreshAfterInsertion(first, GetItemCount());
    return first;
}

void LListBox::RefreshAfterInsertion(int32_t first, int32_t end) {
    FillRows();
    RefreshRows(first);
    if (!bulkUpdate) {
        ApplyInsertedWidths(first, end);
        if (dropDownMode) {
            FitHeightToItems(GetItemsHeight());
        }
    }
    if (sorted) {
        Sort();
    }
}

void LListBox::ApplyInsertedWidths(int32_t first, int32_t end) {
    if (!WidestWidthMatters()) {
        widestStale = true;
        UpdateClientExtent();
        return;
    }
    int32_t widest = 0;
    for (int32_t i = first; i < end; ++i) {
        widest = std::max(widest, MeasureItemWidth(i));
    }
    // A wider item brings the extent along with the width: the extent changes once for width and height.
    if (widest > widestItemWidth) {
        ApplyWidestItemWidth(widest);
    } else {
        UpdateClientExtent();
    }
}

ORVORESULT LListBox::SetItem(int32_t index, const RCPtr<LTaggableObject>& data) {
    if (index < 0 || index >= GetItemCount()) {
        return S_OK;
    }
    const bool measure = !bulkUpdate && WidestWidthMatters();
    const int32_t oldWidth = measure ? MeasureItemWidth(index) : 0;
    GetItemRecord(index)->data = data;
    RefreshItem(index);
    if (!measure) {
        widestStale = widestStale || !bulkUpdate;
        return S_OK;
    }
    const int32_t newWidth = MeasureItemWidth(index);
    // Only a narrower replacement of the widest item needs every item measured again.
    if (oldWidth >= widestItemWidth && newWidth < oldWidth) {
        RecalcWidestItemWidth();
    } else if (newWidth > widestItemWidth) {
        ApplyWidestItemWidth(newWidth);
    }
    return S_OK;
}

ORVORESULT LListBox::SetItemRecordValues(int32_t index, const RCPtr<LTaggableObject>& data, double level,
                                         bool alternate, bool separator) {
    if (index >= 0 && index < GetItemCount()) {
        ItemRecord* record = GetItemRecord(index);
        record->data = data;
        record->selectionLevel = level;
        record->alternate = alternate;
        record->separator = separator;
        RefreshItem(index);
    }
    return S_OK;
}

void LListBox::RefreshItem(int32_t index) {
    int32_t row = -1;
    UpdateRowControl(index, row);
    if (dropDownMode) {
        RefreshExtentAndHeight();
    }
}

void LListBox::RefreshExtentAndHeight() {
    UpdateClientExtent();
    if (dropDownMode) {
        FitHeightToItems(GetItemsHeight());
    }
}

int32_t LListBox::SetItemCount(int32_t count) {
    if (count < 0) {
        return E_INVALIDARG;
    }
    if (count == GetItemCount()) {
        return count;
    }
    bulkUpdate = true;
    while (GetItemCount() < count) {
        if (InsertItem(GetItemCount(), nullptr) < 0) {
            break;
        }
    }
    while (GetItemCount() > count) {
        if (RemoveItem(GetItemCount() - 1) < 0) {
            break;
        }
    }
    bulkUpdate = false;
    UpdateClientExtent();
    RecalcWidestItemWidth();
    if (dropDownMode) {
        FitHeightToItems(GetItemsHeight());
    }
    const int32_t reached = GetItemCount();
    return reached == count ? count : -reached;
}

ORVORESULT LListBox::AssignItems(const StringArray& texts) {
    return SetItems(ConstRCPtr<ItemArray>(MakeTextItems(texts)));
}

RCPtr<LListBox::ItemArray> LListBox::MakeTextItems(const StringArray& texts) {
    RCPtr<ItemArray> items(new ItemArray());
    for (int32_t i = 0; i < texts.GetCount(); ++i) {
        items->Add(MakeStringItem(texts[static_cast<uint32_t>(i)]));
    }
    return items;
}

ORVORESULT LListBox::SetItems(const ConstRCPtr<ItemArray>& items) {
    if (!items) {
        return E_INVALIDARG;
    }
    const int32_t count = items->GetCount();
    ORVORESULT result = SetItemCount(count);
    pushWithoutRelayout = !IsDisplayed(true);
    for (int32_t i = count - 1; i >= 0; --i) {
        result = SetItem(i, (*items)[static_cast<uint32_t>(i)]);
        if (result < 0) {
            break;
        }
    }
    pushWithoutRelayout = false;
    return result;
}

int32_t LListBox::RemoveItem(int32_t index) {
    if (index < 0 || index >= GetItemCount()) {
        return E_INVALIDARG;
    }
    const bool measure = !bulkUpdate && WidestWidthMatters();
    const int32_t width = measure ? MeasureItemWidth(index) : 0;
    DeselectItem(index);
    if (GetItemRecord(index)->hidden) {
        --hiddenItemCount;
    }
    RemoveItemRecord(index);
    AdjustAnchorAndCaretAfterRemoval(index);
    FillRows();
    RefreshRows(index);
    if (!bulkUpdate) {
        if (!measure) {
            widestStale = true;
        } else if (width >= widestItemWidth) {
            RecalcWidestItemWidth();
        }
        // The extent follows at once, so the view never scrolls over rows that are gone.
        RefreshExtentAndHeight();
    }
    const int32_t count = GetItemCount();
    if (count > 0 && !bulkUpdate) {
        EnsureItemVisible(std::min(topItemIndex, count - 1));
    }
    return count;
}

void LListBox::AdjustAnchorAndCaretAfterRemoval(int32_t index) {
    const bool belowAnchor = index < anchor;
    const bool belowCaret = index < caret;
    if (belowAnchor && belowCaret) {
        --anchor;
        --caret;
    } else if (belowAnchor || belowCaret) {
        anchor = -1;
        caret = -1;
    }
}

ORVORESULT LListBox::RemoveAllItems() {
    if (GetItemCount() == 0) {
        return S_FALSE;
    }
    SetScrollOffset({scrollOffset.x, 0.0});
    ClearSelection();
    for (int32_t i = GetItemCount() - 1; i >= 0; --i) {
        RemoveItemRecord(i);
    }
    anchor = caret = -1;
    selectedCount = 0;
    hiddenItemCount = 0;
    topItemIndex = 0;
    FillRows();
    RefreshRows(0);
    RecalcWidestItemWidth();
    RefreshExtentAndHeight();
    return GetItemCount() == 0 ? S_OK : E_FAIL;
}

// ---- Search ----

int32_t LListBox::FindItem(const WString& text, bool caseSensitive) const {
    for (int32_t i = GetItemCount() - 1; i >= 0; --i) {
        const RCPtr<LTaggableObject>& item = GetItemRecord(i)->data;
        if (item && SameText(item->ToString(), text, caseSensitive)) {
            return i;
        }
    }
    return -1;
}

int32_t LListBox::SelectItemWithText(const WString& text, int32_t previous, bool caseSensitive) {
    const int32_t count = GetItemCount();
    if (previous < -1 || previous >= count) {
        previous = -1;
    }
    // After previous to the end, then from the start up to and including previous.
    for (int32_t step = 1; step <= count; ++step) {
        const int32_t i = (previous + step) % count;
        const RCPtr<LTaggableObject>& item = GetItemRecord(i)->data;
        if (item && SameText(item->ToString(), text, caseSensitive)) {
            SelectItemRange(i, -1, true);
            return i;
        }
    }
    return -1;
}

// ---- Sorting ----

bool LListBox::Sort() { return SortItems(0, static_cast<uint32_t>(GetItemCount())) >= 0; }

ORVORESULT LListBox::SortItems(uint32_t start, uint32_t count) {
    if (count == 0) {
        return S_FALSE;
    }
    if (uint64_t{start} + count > static_cast<uint64_t>(GetItemCount())) {
        return E_INVALIDARG;
    }
    struct Entry {
        int32_t index;
        WString text;
    };
    std::vector<Entry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t index = static_cast<int32_t>(start + i);
        entries.push_back({index, GetItemText(index)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return !SameText(a.text, b.text, true) && a.text.Compare(b.text, false) < 0;
    });
    const auto newPosition = [&](int32_t old) {
        for (uint32_t p = 0; p < count; ++p) {
            if (entries[p].index == old) {
                return static_cast<int32_t>(start + p);
            }
        }
        return old;
    };
    const int32_t last = static_cast<int32_t>(start + count);
    if (anchor >= static_cast<int32_t>(start) && anchor < last) {
        anchor = newPosition(anchor);
    }
    if (caret >= static_cast<int32_t>(start) && caret < last) {
        caret = newPosition(caret);
    }
    // Apply the permutation by swaps; where[r] is the entry that names record r now.
    std::vector<uint32_t> where(count);
    for (uint32_t p = 0; p < count; ++p) {
        where[static_cast<uint32_t>(entries[p].index) - start] = p;
    }
    for (uint32_t p = 0; p < count; ++p) {
        const int32_t from = entries[p].index;
        const int32_t to = static_cast<int32_t>(start + p);
        if (from == to) {
            continue;
        }
        SwapItems(to, from);
        // The record that sat at p now sits at from: the entry naming p follows it.
        const uint32_t naming = where[p];
        entries[naming].index = from;
        where[static_cast<uint32_t>(from) - start] = naming;
    }
    RefreshRows(topItemIndex);
    if (caret >= 0 && caret < GetItemCount()) {
        EnsureItemVisible(caret);
    }
    return S_OK;
}

// ---- Widths ----

int32_t LListBox::MeasureItemWidth(int32_t index) {
    if (index < 0 || index >= GetItemCount() || rowSlots.empty()) {
        return 0;
    }
    float textWidth = 0.0f;
    const RCPtr<LMeasurementRenderer> renderer = GetCurrentMeasurementRenderer();
    const RCPtr<LListBoxItem> row = GetItemControl(0);
    if (renderer && row) {
        textWidth = renderer->MeasureText(GetItemText(index), row->GetFontRef()).width;
    }
    return static_cast<int32_t>(static_cast<float>(rowPaddingWidth) + textWidth + 0.5f);
}

void LListBox::RecalcWidestItemWidth() {
    if (bulkUpdate) {
        return;
    }
    if (!WidestWidthMatters()) {
        widestStale = true;
        return;
    }
    const int32_t widest = MeasureWidestItem();
    if (widest != widestItemWidth) {
        ApplyWidestItemWidth(widest);
    }
}

int32_t LListBox::MeasureWidestItem() {
    int32_t widest = 0;
    for (int32_t i = 0, count = GetItemCount(); i < count; ++i) {
        widest = std::max(widest, MeasureItemWidth(i));
    }
    widestStale = false;
    return widest;
}

int32_t LListBox::GetWidestItemWidth() {
    if (widestStale && !bulkUpdate) {
        widestItemWidth = MeasureWidestItem();
    }
    return widestItemWidth;
}

void LListBox::ApplyWidestItemWidth(int32_t width) {
    widestItemWidth = width;
    UpdateClientExtent();
    if (TemplateExpandsHorizontally()) {
        FitWidthToContent(widestItemWidth + static_cast<int32_t>(GetScrollBarThickness().x));
    }
}

bool LListBox::TemplateExpandsHorizontally() const {
    return templateDescriptor && templateDescriptor->GetFont() &&
           templateDescriptor->GetFont()->xOverflow == LFontDescriptor::OVERFLOW_EXPAND;
}

bool LListBox::IsWidthContentDriven() const {
    if (!templateDescriptor) {
        return true;
    }
    const RCPtr<LLayoutDescriptor>& templateLayout = templateDescriptor->GetLayout();
    return templateLayout && templateLayout->xSize.reference == SIZE_REFERENCE_SELF;
}

}  // namespace Orvo
