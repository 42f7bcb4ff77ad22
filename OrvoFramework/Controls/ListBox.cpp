// LListBox: construction, notifications, the creation phases, the row template, the fixed rows of a list
// without template, and the items of the string table.
#include "Controls/ListBox.h"

#include <algorithm>

#include "ControlBase/ControlConditionNotifications.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "Controls/ListBoxItem.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// The child name that Initialize, ApplyDescriptor and AddChild treat as the row template rather
// than as a shown row.
constexpr char16_t kTemplateName[] = u"templateItem";
// String table keys with this prefix become items: "ITEM.3" gives the text of item 3.
constexpr char16_t kItemKeyPrefix[] = u"ITEM.";
constexpr char16_t kFixedRowPrefix[] = u"item";

// The decimal number that is all of text (no sign, no blanks); -1 when text is no such number or it reaches
// limit.
int32_t ParseBoundedIndex(std::u16string_view text, int32_t limit) {
    // An empty rest gives -1, so a key of "ITEM." alone or a row name of "item" alone names
    // nothing.
    if (text.empty()) {
        return -1;
    }
    // The value is checked against limit after every digit, so it never exceeds limit * 10 + 9 and
    // the 64-bit sum cannot overflow. For limit 65536, "65535" gives 65535 but "65536" stops at
    // the fifth digit with -1. Leading zeros are accepted: "007" gives 7.
    int64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
        if (value >= limit) {
            return -1;
        }
    }
    // Here value is below limit, so it fits int32_t.
    return static_cast<int32_t>(value);
}

}  // namespace

RCPtr<LTaggableObject> MakeStringItem(const WString& text) { return RCPtr<LTaggableObject>(new LListBoxTextItem(text)); }

LListBox::LListBox(const RCPtr<LControl>& parent, const WString& name) : LScrollView(parent, name) {}

LListBox::~LListBox() = default;

// ---- Notifications ----

void LListBox::Receive(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification) {
    // Notifications that the list's own handler table does not take go on to the scroll view.
    if (!DispatchToHandlerTable<LListBox>(listHandlers, created, sender, notification)) {
        LScrollView::Receive(sender, notification);
    }
}

ORVORESULT LListBox::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                        const char16_t* identifier) {
    // listHandlers is null until Initialize has run, so an earlier unregistration only reaches the
    // base.
    if (listHandlers) {
        listHandlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LScrollView::RemoveRegistration(distributor, identifier);
}

// ---- Creation ----

ORVORESULT LListBox::Initialize() {
    // The handler table is made before anything below can register row handlers on it
    // (TakeFixedRows, AddChild's template path).
    listHandlers = LNotificationHandler<LListBox>::Create(this);
    const ORVORESULT result = LScrollView::Initialize();
    // On a negative result neither a template nor fixed rows are taken.
    if (result < 0) {
        return result;
    }
    // The list computes its extent itself, whatever the create parameters asked of the scroll view.
    SetAutoClientExtent(0, 0, 0);
    // A "templateItem" child that is not an LListBoxItem counts as absent, and the list falls back
    // to fixed rows.
    const RCPtr<LListBoxItem> templateRow = dynamic_cast<LListBoxItem*>(FindChild(WString(kTemplateName)).Get());
    if (templateRow) {
        TakeTemplate(templateRow);
        // String table items are loaded only for a list with a template; a list of fixed rows
        // takes its items from the rows.
        if (stringTable) {
            LoadItemsFromStringTable(ConstRCPtr<LStringTable>(stringTable));
        }
        FillRows();
    } else {
        TakeFixedRows();
    }
    return result;
}

void LListBox::TakeTemplate(const RCPtr<LListBoxItem>& templateRow) {
    // The descriptor is kept before the row leaves the tree. vStep is set after SetItemTemplate
    // because rowHeight is only measured there, so one scroll step moves by one row.
    templateDescriptor = templateRow->GetDescriptor();
    SetItemTemplate(templateRow);
    templateRow->Detach();
    vStepping = 1;
    vStep = rowHeight;
    UpdateScrollBars();
}

void LListBox::TakeFixedRows() {
    bool found = false;
    // The rows are searched from "item1" up and the search stops at the first missing number:
    // item1, item2, item4 gives two rows.
    for (int32_t n = 1; n <= kMaxFixedRows; ++n) {
        const RCPtr<LListBoxItem> row =
            dynamic_cast<LListBoxItem*>(FindChild(WString(u"item%d", n)).Get());
        if (!row) {
            break;
        }
        // Only the first row found is measured as the template; the others are assumed to share
        // its height.
        if (!found) {
            SetItemTemplate(row);
            vStepping = 1;
            vStep = rowHeight;
            found = true;
        }
        // The slot is the row's position in this loop, mapped to its child index.
        rowSlots.push_back(static_cast<uint32_t>(GetChildIndex(row.Get(), CHILD_ORDER_CREATION)));
        // The rows were placed while the list was being made; they are placed again in the list as it is.
        row->UpdatePlacement();
        // Each fixed row is appended as an item holding the row's text, so the rows show
        // themselves again once refreshed.
        const int32_t index = GetItemCount();
        InsertItemRecord(index);
        GetItemRecord(index)->data = MakeStringItem(row->GetText());
        RegisterRowHandlers(row);
    }
    // Without any fixed row the list stays empty and nothing is measured.
    if (!found) {
        return;
    }
    RefreshRows(0);
    RecalcWidestItemWidth();
    UpdateClientExtent();
    if (dropDownMode) {
        FitHeightToItems(GetItemsHeight());
    }
    // Sorting comes last, after the rows, widths and extent are set from the rows' order.
    if (sorted) {
        Sort();
    }
}

void LListBox::RegisterRowHandlers(const RCPtr<LListBoxItem>& row) {
    const ConstRCPtr<LNotificationDistributor> source(row);
    listHandlers->RegisterHandler(&LListBox::OnRowMouseDown, source, NID_MOUSE_DOWN);
    listHandlers->RegisterHandler(&LListBox::OnRowMouseUp, source, NID_MOUSE_UP);
    listHandlers->RegisterHandler(&LListBox::OnRowLeftDragChange, source, NID_LEFT_DRAG_CONDITION_CHANGE);
    listHandlers->RegisterHandler(&LListBox::OnRowHoverChange, source, NID_HOVER_CONDITION_CHANGE);
    // The row takes the list's current mode and threshold; SetDropDownMode and SetRowDragThreshold
    // pass later changes to the rows they find.
    row->SetDropDownRow(dropDownMode);
    row->SetDragThreshold(rowDragThreshold);
}

void LListBox::SetItemTemplate(const RCPtr<LListBoxItem>& row) {
    // A null row changes nothing, templateSet included.
    if (!row) {
        return;
    }
    // The sample text must not widen the list while the row is measured: the list keeps its width, without a
    // minimum, and gets its own placement back afterwards.
    LPositionPlacement position{};
    LSizePlacement size{};
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    // The width is pinned only when both the placement and the limits could be read; otherwise the
    // row is measured without pinning and nothing is restored.
    const bool placed = SUCCEEDED(GetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size)) &&
                        SUCCEEDED(GetAxisSizeLimits(LLayoutDescriptor::AXIS_X, minimum, maximum));
    const double widthBefore = rect.width;
    if (placed) {
        // While measuring, the minimum is zero and the width is fixed to its current pixel value.
        SetAxisSizeLimits(LLayoutDescriptor::AXIS_X, LSizeLimitPlacement{SIZE_LIMIT_REFERENCE_SELF, WString(), 0.0f, 0.0},
                          maximum);
        SetAxisPlacement(LLayoutDescriptor::AXIS_X, position,
                         LSizePlacement{SIZE_REFERENCE_SELF, WString(), 0.0f, widthBefore});
    }
    int32_t padding = 0;
    int32_t height = 0;
    row->MeasureRow(padding, height);
    if (placed) {
        RestoreWidthAfterMeasuring(position, size, minimum, maximum, widthBefore);
    }
    rowPaddingWidth = padding;
    // A measured height of 0 or less falls back to 14, the default of rowHeight.
    rowHeight = height > 0 ? height : 14;
    if (dropDownMode) {
        // The drop-down height covers at least one row: with no items and rows of 18 it is 18,
        // with 5 items 90.
        FitHeightToItems(std::max(GetItemCount(), 1) * rowHeight);
    }
    templateSet = true;
}

void LListBox::RestoreWidthAfterMeasuring(const LPositionPlacement& position, const LSizePlacement& size,
                                          LSizeLimitPlacement minimum, const LSizeLimitPlacement& maximum,
                                          double widthBefore) {
    // A list whose rows grow with their text keeps at least the width it had, since the rows now decide it.
    const bool noMinimum = minimum.reference == SIZE_LIMIT_REFERENCE_SELF && minimum.relOffset == 0.0f &&
                           minimum.absOffset <= 0.0;
    if (noMinimum && TemplateExpandsHorizontally()) {
        minimum.absOffset = widthBefore;
    }
    SetAxisSizeLimits(LLayoutDescriptor::AXIS_X, minimum, maximum);
    // The x size of the list's own descriptor wins over the saved size; the saved size is used
    // only without a descriptor layout.
    const ConstRCPtr<LLayoutDescriptor> own = descriptor ? descriptor->GetLayout() : nullptr;
    LSizePlacement ownSize = own ? own->xSize : size;
    if (own) {
        // The descriptor holds the size before scaling; placements are set as shown.
        ownSize.absOffset *= GetScaleFactor();
    }
    SetAxisPlacement(LLayoutDescriptor::AXIS_X, position, ownSize);
}

ORVORESULT LListBox::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    // The flag is raised only for the base call; templateDescriptor is cleared so that the skin
    // now applied decides the template.
    applyingListDescriptor = true;
    templateDescriptor = nullptr;
    const ORVORESULT result = LScrollView::ApplyDescriptor(controlDescriptor);
    applyingListDescriptor = false;
    // A skin applied again brings the template back as a child.
    if (created) {
        if (const RCPtr<LListBoxItem> templateRow =
                dynamic_cast<LListBoxItem*>(FindChild(WString(kTemplateName)).Get())) {
            TakeTemplate(templateRow);
        }
    }
    // The rows are filled and refreshed from the same top item, so the view keeps showing the
    // items it showed.
    FillRows();
    RefreshRows(topItemIndex);
    if (created) {
        RecalcWidestItemWidth();
    }
    return result;
}

ORVORESULT LListBox::AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& childDescriptor) {
    if (!child) {
        // A null child is accepted only for the template descriptor; any other null child is
        // E_FAIL.
        if (!childDescriptor || !(childDescriptor->GetName() == kTemplateName)) {
            return E_FAIL;
        }
        IControlFactoryServices* factory = GetCurrentControlFactory();
        if (factory == nullptr) {
            return E_FAIL;
        }
        templateDescriptor = childDescriptor;
        const RCPtr<LListBoxItem> templateRow =
            dynamic_cast<LListBoxItem*>(factory->CreateChildControl(childDescriptor, RCPtr<LControl>(this)).Get());
        if (templateRow) {
            // Whether the list is editable follows the template's editor.
            editable = templateRow->HasEditor();
            if (editable) {
                listHandlers->RegisterHandler(&LListBox::OnRowItemEdited, ConstRCPtr<LNotificationDistributor>(templateRow),
                                              NID_ITEM_EDITED);
            }
            SetItemTemplate(templateRow);
            templateRow->Detach();
        }
        // S_OK even when the factory made no LListBoxItem.
        return S_OK;
    }
    // Without a descriptor the child is not passed to the scroll view.
    if (!childDescriptor) {
        return S_OK;
    }
    if (dynamic_cast<LListBoxItem*>(child.Get()) != nullptr) {
        const int32_t slot = ParseFixedRowSlot(child->GetName());
        const int32_t childIndex = GetChildIndex(child.Get(), CHILD_ORDER_CREATION);
        // A control that is not a child yet has no index to record: its slot stays as it was.
        if (slot >= 0 && childIndex >= 0) {
            if (static_cast<size_t>(slot) >= rowSlots.size()) {
                // New slots are filled with this child's index first: with one slot and "item4"
                // (slot 3), slots 1 to 3 all get this index.
                rowSlots.resize(static_cast<size_t>(slot) + 1, static_cast<uint32_t>(childIndex));
            }
            rowSlots[static_cast<size_t>(slot)] = static_cast<uint32_t>(childIndex);
        }
    }
    return LScrollView::AddChild(child, childDescriptor);
}

int32_t LListBox::ParseFixedRowSlot(const WString& rowName) {
    const std::u16string_view view = rowName.View();
    constexpr std::u16string_view prefix(kFixedRowPrefix);
    // The name must be longer than the prefix, so "item" alone gives -1.
    if (view.size() <= prefix.size() || view.substr(0, prefix.size()) != prefix) {
        return -1;
    }
    // "item0" names no slot; numbers from 1 name slots from 0.
    const int32_t number = ParseBoundedIndex(view.substr(prefix.size()), kMaxFixedRows + 1);
    return number >= 1 ? number - 1 : -1;
}

int32_t LListBox::ParseStringTableItemIndex(const WString& key) {
    const std::u16string_view view = key.View();
    constexpr std::u16string_view prefix(kItemKeyPrefix);
    // "ITEM." alone passes here and gets -1 from the empty rest.
    if (view.size() < prefix.size() || view.substr(0, prefix.size()) != prefix) {
        return -1;
    }
    return ParseBoundedIndex(view.substr(prefix.size()), kMaxStringTableItems);
}

// ---- Items from the string table ----

ORVORESULT LListBox::LoadItemsFromStringTable(const ConstRCPtr<LStringTable>& table) {
    if (!table) {
        return E_INVALIDARG;
    }
    // The table's items replace all current items.
    RemoveAllItems();
    LStringTable::StringPairs pairs;
    table->GetAllStrings(pairs);
    std::vector<WString> texts;
    for (int32_t i = 0; i < pairs.GetCount(); ++i) {
        const Pair<WString, WString>& pair = pairs[static_cast<uint32_t>(i)];
        // Keys that do not read as an item number within bounds are ignored, so a skin cannot make the list
        // grow to an absurd size.
        const int32_t index = ParseStringTableItemIndex(pair.first);
        if (index < 0) {
            continue;
        }
        // Gaps become empty texts: keys "ITEM.0" and "ITEM.3" give four items, 1 and 2 empty.
        // "ITEM.2" and "ITEM.02" both name item 2; the later pair wins.
        if (static_cast<size_t>(index) >= texts.size()) {
            texts.resize(static_cast<size_t>(index) + 1);
        }
        texts[static_cast<size_t>(index)] = pair.second;
    }
    // During the bulk update, width and extent are not recomputed per item; that is done once
    // below.
    bulkUpdate = true;
    SetItemCount(static_cast<int32_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        SetItem(static_cast<int32_t>(i), MakeStringItem(texts[i]));
    }
    bulkUpdate = false;
    UpdateClientExtent();
    RecalcWidestItemWidth();
    if (dropDownMode) {
        FitHeightToItems(GetItemsHeight());
    }
    return S_OK;
}

// ---- Modes ----

ORVORESULT LListBox::SetDropDownMode(bool dropDown) {
    dropDownMode = dropDown;
    // Only existing rows are changed; slots without a control are skipped.
    for (int32_t slot = 0; slot < GetRowCount(); ++slot) {
        if (const RCPtr<LListBoxItem> row = GetItemControl(slot)) {
            row->SetDropDownRow(dropDown);
        }
    }
    return S_OK;
}

void LListBox::SetRowDragThreshold(int32_t pixels) {
    // A negative threshold is ignored, and neither the list nor the rows change.
    if (pixels < 0) {
        return;
    }
    rowDragThreshold = pixels;
    for (int32_t slot = 0; slot < GetRowCount(); ++slot) {
        if (const RCPtr<LListBoxItem> row = GetItemControl(slot)) {
            row->SetDragThreshold(pixels);
        }
    }
}

// Set by AddChild from the template's editor.
bool LListBox::IsEditable() const { return editable; }

}  // namespace Orvo
