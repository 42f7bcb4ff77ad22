// LListBox: the row controls (creation from the template, the record push, the mapping between rows and
// items), the client extent and the list's own sizing.
#include <algorithm>
#include <cmath>

#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "Controls/ListBox.h"
#include "Controls/ListBoxItem.h"

namespace Orvo {

namespace {

// Two extents closer than this on both axes are the same.
constexpr double kExtentTolerance = 2.220446049250313e-15;

int32_t RoundToInt(double value) {
    return static_cast<int32_t>(std::clamp(std::round(value), static_cast<double>(INT32_MIN),
                                           static_cast<double>(INT32_MAX)));
}

}  // namespace

// ---- Rows and slots ----

RCPtr<LListBoxItem> LListBox::GetItemControl(int32_t slot) const {
    if (slot < 0 || slot >= GetRowCount()) {
        return nullptr;
    }
    const uint32_t child = rowSlots[static_cast<size_t>(slot)];
    if (child >= static_cast<uint32_t>(children.GetCount())) {
        return nullptr;
    }
    return RCPtr<LListBoxItem>(dynamic_cast<LListBoxItem*>(children.GetAt(child, CHILD_ORDER_CREATION).Get()));
}

RCPtr<LLayoutDescriptor> LListBox::MakeRowLayout() const {
    const RCPtr<LLayoutDescriptor>& templateLayout = templateDescriptor->GetLayout();
    RCPtr<LLayoutDescriptor> rowLayout = templateLayout ? templateLayout->Clone() : RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
    // Rows stay where they are when the list scrolls: scrolling changes what they show instead.
    rowLayout->yDocked = true;
    rowLayout->yPosition.anchor = 0.0f;
    rowLayout->yPosition.absOffset = 0.0;
    if (rowSlots.empty()) {
        rowLayout->yPosition.reference = POSITION_REFERENCE_PARENT_CLIENT;
        rowLayout->yPosition.referenceName = WString();
        rowLayout->yPosition.relOffset = 0.0f;
    } else {
        const RCPtr<LListBoxItem> previous = GetItemControl(GetRowCount() - 1);
        rowLayout->yPosition.reference = POSITION_REFERENCE_SIBLING;
        rowLayout->yPosition.referenceName = previous ? previous->GetName() : WString();
        rowLayout->yPosition.relOffset = 1.0f;
    }
    return rowLayout;
}

void LListBox::CreateRowControl() {
    IControlFactoryServices* factory = GetCurrentControlFactory();
    if (!templateDescriptor || factory == nullptr) {
        return;
    }
    RCPtr<LControlDescriptor> rowDescriptor = templateDescriptor->Clone(WString(u"ItemControl%d", GetRowCount() + 1));
    rowDescriptor->SetLayout(MakeRowLayout());
    const RCPtr<LControl> made = factory->CreateChildControl(ConstRCPtr<LControlDescriptor>(rowDescriptor), RCPtr<LControl>(this));
    const RCPtr<LListBoxItem> row(dynamic_cast<LListBoxItem*>(made.Get()));
    if (!row) {
        // A template of another class makes no rows.
        if (made) {
            made->Detach();
        }
        return;
    }
    if (row->HasEditor()) {
        editable = true;
        listHandlers->RegisterHandler(&LListBox::OnRowItemEdited, ConstRCPtr<LNotificationDistributor>(row), NID_ITEM_EDITED);
    }
    RegisterRowHandlers(row);
    row->SetUsesParentToolTip(true);
    const int32_t slot = GetRowCount();
    rowSlots.push_back(static_cast<uint32_t>(GetChildIndex(row.Get(), CHILD_ORDER_CREATION)));
    if (IsWidthContentDriven() && widestItemWidth > 0) {
        LPositionPlacement position{};
        LSizePlacement size{};
        if (SUCCEEDED(row->GetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size))) {
            position.anchor = 0.5f;
            position.reference = POSITION_REFERENCE_PARENT_CLIENT;
            position.relOffset = 0.5f;
            position.absOffset = 0.0;
            size.reference = SIZE_REFERENCE_SELF;
            size.absOffset = widestItemWidth;
            row->SetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size);
        }
    }
    const int32_t item = StepShownItems(topItemIndex, slot);
    int32_t shownIn = -1;
    if (item >= 0) {
        UpdateRowControl(item, shownIn);
    } else {
        row->SetItemRecord(ItemRecord{}, true);
        row->UpdateLook();
    }
    Distribute(LNotification::Create(NID_ITEM_CONTROL_CREATED, ConstRCPtr<LRefCountedObject>(row)));
}

ORVORESULT LListBox::FillRows() {
    if (fillingRows || applyingListDescriptor) {
        return S_FALSE;
    }
    if (!templateSet || !templateDescriptor) {
        return S_FALSE;
    }
    fillingRows = true;
    const double visibleBottom = GetLookClientRect(-1).height + scrollOffset.y;
    const auto lastRowBottom = [this]() {
        const RCPtr<LListBoxItem> last = GetItemControl(GetRowCount() - 1);
        return last ? last->GetRect().y + last->GetRect().height : 0.0;
    };
    double bottom = lastRowBottom();
    while (visibleBottom > bottom && GetRowCount() < kMaxFixedRows) {
        const int32_t before = GetRowCount();
        CreateRowControl();
        const double newBottom = lastRowBottom();
        // A row that adds no height would never cover the view.
        if (GetRowCount() == before || newBottom <= bottom) {
            break;
        }
        bottom = newBottom;
    }
    fillingRows = false;
    return S_OK;
}

ORVORESULT LListBox::UpdateRowControl(int32_t index, int32_t& row) {
    row = -1;
    if (index < topItemIndex || IsItemHidden(index)) {
        return S_FALSE;
    }
    const int32_t shown = CountShownItems(topItemIndex, index);
    if (shown >= GetRowCount()) {
        return S_FALSE;
    }
    row = shown;
    const RCPtr<LListBoxItem> control = GetItemControl(shown);
    if (!control) {
        return S_FALSE;
    }
    if (index < GetItemCount()) {
        // The row is enabled exactly when the record has data and is no separator (LListBoxItem::UpdateLook).
        control->SetItemRecord(*GetItemRecord(index), !pushWithoutRelayout);
    } else {
        control->SetEnabled(false);
    }
    return S_OK;
}

ORVORESULT LListBox::RefreshRows(int32_t from) {
    if (rowSlots.empty()) {
        return S_FALSE;
    }
    const int32_t count = GetItemCount();
    const int32_t shownFromTop = topItemIndex < count ? CountShownItems(topItemIndex, count) : 0;
    const int32_t lastSlot = std::min(shownFromTop, GetRowCount()) - 1;
    for (int32_t slot = lastSlot + 1; slot < GetRowCount(); ++slot) {
        if (const RCPtr<LListBoxItem> row = GetItemControl(slot)) {
            row->SetItemRecord(ItemRecord{}, true);
            row->UpdateLook();
        }
    }
    if (lastSlot < 0) {
        return S_FALSE;
    }
    const int32_t lastItem = StepShownItems(topItemIndex, lastSlot);
    ORVORESULT result = S_FALSE;
    for (int32_t i = std::max(from, topItemIndex); i <= lastItem; ++i) {
        int32_t row = -1;
        result = UpdateRowControl(i, row);
        if (result < 0) {
            break;
        }
    }
    return result;
}

// ---- Rows and items ----

int32_t LListBox::StepShownItems(int32_t start, int32_t n) const {
    const int32_t count = GetItemCount();
    if (start < 0 || n < 0) {
        return -1;
    }
    if (hiddenItemCount == 0) {
        const int64_t index = int64_t{start} + n;
        return index < count ? static_cast<int32_t>(index) : -1;
    }
    int32_t i = start;
    while (i < count && GetItemRecord(i)->hidden) {
        ++i;
    }
    for (int32_t step = 0; step < n && i < count; ++step) {
        ++i;
        while (i < count && GetItemRecord(i)->hidden) {
            ++i;
        }
    }
    return i < count ? i : -1;
}

int32_t LListBox::CountShownItems(int32_t from, int32_t to) const {
    from = std::max(from, 0);
    to = std::min(to, GetItemCount());
    if (to <= from) {
        return 0;
    }
    if (hiddenItemCount == 0) {
        return to - from;
    }
    int32_t shown = 0;
    for (int32_t i = from; i < to; ++i) {
        shown += GetItemRecord(i)->hidden ? 0 : 1;
    }
    return shown;
}

int32_t LListBox::GetRowOfItem(int32_t index) const {
    if (index < topItemIndex || index >= GetItemCount() || GetItemRecord(index)->hidden) {
        return -1;
    }
    const int32_t shown = CountShownItems(topItemIndex, index);
    return shown < GetRowCount() ? shown : -1;
}

int32_t LListBox::GetItemIndexOfRow(const LControl* row) const {
    int32_t slot = -1;
    for (int32_t s = GetRowCount() - 1; s >= 0; --s) {
        if (GetItemControl(s).Get() == row) {
            slot = s;
            break;
        }
    }
    if (slot < 0) {
        return -1;
    }
    const int32_t item = StepShownItems(topItemIndex, slot);
    // A slot past the items answers an index past them.
    return item >= 0 ? item : GetItemCount() + slot;
}

int32_t LListBox::GetItemIndexOfRowShown(const LControl* row) const {
    if (topItemIndex >= GetItemCount()) {
        return -1;
    }
    return GetItemIndexOfRow(row);
}

int32_t LListBox::GetItemIndexOfRowRecord(const LListBoxItem* row) const {
    const LTaggableObject* data = row != nullptr ? row->GetItemRecordCopy().data.Get() : nullptr;
    if (data == nullptr) {
        return -1;
    }
    const int32_t shown = GetItemIndexOfRowShown(row);
    if (shown >= 0 && shown < GetItemCount() && GetItemRecord(shown)->data.Get() == data) {
        return shown;
    }
    for (int32_t item = 0; item < GetItemCount(); ++item) {
        if (GetItemRecord(item)->data.Get() == data) {
            return item;
        }
    }
    return -1;
}

ORVORESULT LListBox::SetItemForcedHover(int32_t index, bool hover) {
    const RCPtr<LListBoxItem> row = GetItemControl(GetRowOfItem(index));
    if (!row) {
        return S_FALSE;
    }
    row->SetForcedHover(hover);
    return S_OK;
}

ORVORESULT LListBox::ShowItemLook(int32_t index, int32_t look) {
    const RCPtr<LListBoxItem> row = GetItemControl(GetRowOfItem(index));
    if (!row || look < 0 || look >= row->GetLookCount() || !row->GetLook(look)) {
        return S_FALSE;
    }
    return row->ShowLook(look);
}

// ---- Client extent and sizing ----

ORVORESULT LListBox::UpdateClientExtent() {
    if (bulkUpdate) {
        return S_FALSE;
    }
    const bool contentWidth = IsWidthContentDriven();
    const PointD extent{contentWidth ? static_cast<double>(widestItemWidth) : 0.0, static_cast<double>(GetItemsHeight())};
    if (std::fabs(extent.x - clientExtent.x) > kExtentTolerance || std::fabs(extent.y - clientExtent.y) > kExtentTolerance) {
        SetClientExtent(extent);
    }
    // A width not measured yet would make the rows vanish.
    if (!contentWidth || rowSlots.empty() || widestItemWidth <= 0 || rowWidthApplied == widestItemWidth) {
        return S_OK;
    }
    rowWidthApplied = widestItemWidth;
    for (int32_t slot = 0; slot < GetRowCount(); ++slot) {
        const RCPtr<LListBoxItem> row = GetItemControl(slot);
        LPositionPlacement position{};
        LSizePlacement size{};
        if (!row || FAILED(row->GetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size))) {
            continue;
        }
        position.anchor = 0.5f;
        position.reference = POSITION_REFERENCE_PARENT_CLIENT;
        position.referenceName = WString();
        position.relOffset = 0.5f;
        position.absOffset = 0.0;
        size.reference = SIZE_REFERENCE_SELF;
        size.absOffset = widestItemWidth;
        row->SetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size);
    }
    return S_OK;
}

ORVORESULT LListBox::FitHeightToItems(int32_t height) {
    if (bulkUpdate) {
        return S_FALSE;
    }
    const double topLevelHeight = GetTopLevelControl()->GetRect().height;
    const double nonClient = rect.height - GetLookClientRect(-1).height;
    const double fitted = std::min(static_cast<double>(height), std::max(topLevelHeight, static_cast<double>(rowHeight)));
    LPositionPlacement position{};
    LSizePlacement size{};
    if (FAILED(GetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size))) {
        return E_FAIL;
    }
    size.reference = SIZE_REFERENCE_SELF;
    size.absOffset = RoundToInt(fitted + nonClient);
    return SetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size);
}

ORVORESULT LListBox::FitWidthToContent(int32_t width) {
    LPositionPlacement position{};
    LSizePlacement size{};
    if (FAILED(GetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size))) {
        return E_FAIL;
    }
    size.reference = SIZE_REFERENCE_SELF;
    size.absOffset = RoundToInt(rect.width - GetLookClientRect(-1).width + width);
    return SetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size);
}

ORVORESULT LListBox::SnapHeightToRows() {
    const double nonClient = rect.height - GetLookClientRect(-1).height;
    const double r = rowHeight;
    const auto snap = [&](double height) { return nonClient + r * std::max(1.0, std::floor((height - nonClient) / r)); };
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    if (SUCCEEDED(GetAxisSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum))) {
        if (minimum.reference == SIZE_LIMIT_REFERENCE_SELF && minimum.absOffset > nonClient) {
            minimum.absOffset = snap(minimum.absOffset);
        }
        if (maximum.reference == SIZE_LIMIT_REFERENCE_SELF && maximum.absOffset > nonClient) {
            maximum.absOffset = snap(maximum.absOffset);
        }
        SetAxisSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum);
    }
    LPositionPlacement position{};
    LSizePlacement size{};
    if (FAILED(GetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size))) {
        return E_FAIL;
    }
    if (size.reference == SIZE_REFERENCE_SELF && size.absOffset > 0) {
        size.absOffset = snap(size.absOffset);
        return SetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size);
    }
    return S_OK;
}

// ---- Control-base overrides ----

void LListBox::EndClientAreaChange() {
    LScrollView::EndClientAreaChange();
    FillRows();
    if (GetItemCount() > 0) {
        EnsureItemVisible(std::min(topItemIndex, GetItemCount() - 1));
    }
}

void LListBox::InvalidateChildArea(const ConstRCPtr<LControl>& child) {
    LScrollView::InvalidateChildArea(child);
    FillRows();
}

void LListBox::ProcessChildLayoutChange(LControl* child, int32_t index) {
    if (!rowSlots.empty()) {
        // A removed row's slot goes; the rows created after the child moved down one place in the list.
        const auto removed = std::find(rowSlots.begin(), rowSlots.end(), static_cast<uint32_t>(index));
        if (removed != rowSlots.end()) {
            rowSlots.erase(removed);
        }
        for (uint32_t& entry : rowSlots) {
            if (entry > static_cast<uint32_t>(index)) {
                --entry;
            }
        }
    }
    LScrollView::ProcessChildLayoutChange(child, index);
}

}  // namespace Orvo
