// The checked list box: check states and icons kept with the item records, mirrored into the rows.
#include "Controls/CheckedListBox.h"

#include <cmath>
#include <limits>
#include <typeinfo>

#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Looks/Look.h"
#include "ControlBase/Looks/VisualPart.h"
#include "ControlBase/Skin/DockedPart.h"
#include "ControlBase/Skin/NonClientList.h"
#include "Controls/Button.h"
#include "Controls/CheckedListBoxItem.h"

namespace Orvo {
namespace {

// Rounds half away from zero and saturates to the 32-bit range.
int32_t RoundToInt32(double value) {
    // std::round rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = std::round(value);
    // Written as "not at least" so that NaN also lands here and becomes 0. Anything below the
    // range saturates, for example -3e10 becomes the minimum.
    if (!(rounded >= static_cast<double>(std::numeric_limits<int32_t>::min()))) {
        return std::isnan(rounded) ? 0 : std::numeric_limits<int32_t>::min();
    }
    // The 32-bit maximum is exactly representable as a double, so the boundary itself saturates
    // too.
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(rounded);
}

}  // namespace

LCheckedListBox::LCheckedListBox(const RCPtr<LControl>& parent, const WString& name) : LListBox(parent, name) {}

LCheckedListBox::~LCheckedListBox() = default;

// ---- Notifications ----

void LCheckedListBox::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification) {
    // The check box handlers get the notification first. Only what they do not handle goes to the
    // list box.
    if (!DispatchToHandlerTable<LCheckedListBox>(checkHandlers, created, sender, notification)) {
        LListBox::Receive(sender, notification);
    }
}

ORVORESULT LCheckedListBox::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                               const char16_t* identifier) {
    if (checkHandlers) {
        // The registration is dropped from the check box table as well as from the list box's.
        checkHandlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LListBox::RemoveRegistration(distributor, identifier);
}

// ---- Creation ----

ORVORESULT LCheckedListBox::Initialize() {
    // Rows may be made while the list box initialises: the table has to exist before.
    checkHandlers = LNotificationHandler<LCheckedListBox>::Create(this);
    // The base result is returned only after the icon step, which runs whatever that result was.
    const ORVORESULT result = LListBox::Initialize();
    // Only the list itself reads icons from its fourth look; derived lists use that look otherwise.
    if (typeid(*this) == typeid(LCheckedListBox) && looks.GetCount() >= 4 && looks[3]) {
        // The check boxes turn read-only whenever the fourth look exists, even if it yields no
        // icons.
        TakeSharedIcons();
        SetCheckBoxesReadOnly(true);
    }
    return result;
}

void LCheckedListBox::TakeSharedIcons() {
    const RCPtr<LNonClientList>& icons = looks[3]->GetNonClientList();
    // A fourth look without a non-client list gives no icons.
    if (!icons) {
        return;
    }
    const ConstRCPtrArray<LVisualPart>& laidOut = looks[3]->GetNonClientParts();
    // Icons are collected in list order. A part without a bitmap is skipped, so later icons move
    // down one index.
    for (int32_t i = 0; i < icons->GetCount(); ++i) {
        // The look makes its parts when it is first laid out; before that they are made here.
        ConstRCPtr<LVisualPart> part = static_cast<uint32_t>(i) < laidOut.GetCount() ? laidOut[static_cast<uint32_t>(i)]
                                                                                     : ConstRCPtr<LVisualPart>();
        if (!part && icons->GetAt(i)) {
            part = LVisualPart::Create(icons->GetAt(i).GetRaw()->GetVisualPart());
        }
        if (part && part->GetBitmap()) {
            sharedIcons.push_back(part->GetBitmap());
        }
    }
}

// ---- Records ----

int32_t LCheckedListBox::GetItemCount() const { return static_cast<int32_t>(checkedRecords.size()); }

int32_t LCheckedListBox::SetItemCount(int32_t count) {
    // The count is taken again from the records, so checkedCount agrees with them whatever path
    // the base took.
    const int32_t result = LListBox::SetItemCount(count);
    CountCheckedItems();
    return result;
}

LCheckedListBox::CheckedItemRecord* LCheckedListBox::GetCheckedItemRecord(int32_t index) {
    // There is no range check. Every caller checks the index first.
    return &checkedRecords[static_cast<size_t>(index)];
}

// The base reaches the records through this, so it always works on the checked records.
LListBox::ItemRecord* LCheckedListBox::GetItemRecord(int32_t index) { return GetCheckedItemRecord(index); }

void LCheckedListBox::InsertItemRecord(int32_t index) {
    // checkedCount is not changed for the new record.
    checkedRecords.insert(checkedRecords.begin() + index, CheckedItemRecord{});
}

void LCheckedListBox::RemoveItemRecord(int32_t index) {
    // The count is kept in step before the record is removed.
    if (checkedRecords[static_cast<size_t>(index)].checked) {
        --checkedCount;
    }
    checkedRecords.erase(checkedRecords.begin() + index);
}

ORVORESULT LCheckedListBox::SwapItems(int32_t a, int32_t b) {
    // The check state and icon travel with the item and the count stays the same. No row is
    // refreshed here.
    std::swap(checkedRecords[static_cast<size_t>(a)], checkedRecords[static_cast<size_t>(b)]);
    return S_OK;
}

const LCheckedListBox::CheckedItemRecord& LCheckedListBox::CheckedRecordAt(int32_t index) const {
    // Derived lists keep their records elsewhere: every read goes through the overridable operation.
    return *const_cast<LCheckedListBox*>(this)->GetCheckedItemRecord(index);
}

void LCheckedListBox::CountCheckedItems() {
    checkedCount = 0;
    for (int32_t i = GetItemCount() - 1; i >= 0; --i) {
        if (CheckedRecordAt(i).checked) {
            ++checkedCount;
        }
    }
}

// ---- Check states and icons ----

bool LCheckedListBox::IsItemChecked(int32_t index) const {
    // An out-of-range index reads as unchecked.
    return index >= 0 && index < GetItemCount() && CheckedRecordAt(index).checked;
}

void LCheckedListBox::SetItemChecked(int32_t index, bool checked) {
    // Out of range or unchanged does nothing. A change is shown in the row but not distributed.
    if (index < 0 || index >= GetItemCount() || GetCheckedItemRecord(index)->checked == checked) {
        return;
    }
    GetCheckedItemRecord(index)->checked = checked;
    checkedCount += checked ? 1 : -1;
    // UpdateRowControl writes the row that shows the item; -1 stays when no row shows it.
    int32_t row = -1;
    UpdateRowControl(index, row);
}

ORVORESULT LCheckedListBox::SetItemIcon(int32_t index, const ConstRCPtr<LBitmap>& icon) {
    if (index < 0 || index >= GetItemCount()) {
        return E_FAIL;
    }
    // When shared icons exist, GetItemIcon ignores the stored icon.
    GetCheckedItemRecord(index)->icon = icon;
    int32_t row = -1;
    UpdateRowControl(index, row);
    return S_OK;
}

ConstRCPtr<LBitmap> LCheckedListBox::GetItemIcon(int32_t index) const {
    if (index < 0 || index >= GetItemCount()) {
        return {};
    }
    if (!sharedIcons.empty()) {
        // Shared icons cycle. With 3 icons, item 4 gets icon 1.
        return sharedIcons[static_cast<size_t>(index) % sharedIcons.size()];
    }
    return CheckedRecordAt(index).icon;
}

void LCheckedListBox::SetCheckBoxesReadOnly(bool newReadOnly) {
    // The value is stored so that rows made later get it in CreateRowControl.
    readOnly = newReadOnly;
    for (int32_t slot = GetRowCount() - 1; slot >= 0; --slot) {
        if (const RCPtr<LButton> checkBox = GetRowCheckBox(ConstRCPtr<LControl>(GetItemControl(slot)))) {
            checkBox->readOnly = newReadOnly;
        }
    }
}

ORVORESULT LCheckedListBox::GetCheckBoxSize(int32_t& width, int32_t& height) const {
    // 16 by 16 is written even when it fails. Otherwise the size is that of the first row's check
    // box, rounded.
    width = 16;
    height = 16;
    const RCPtr<LButton> checkBox = GetRowCheckBox(ConstRCPtr<LControl>(GetItemControl(0)));
    if (!checkBox) {
        return E_FAIL;
    }
    width = RoundToInt32(checkBox->GetRect().width);
    height = RoundToInt32(checkBox->GetRect().height);
    return S_OK;
}

RCPtr<LCheckedListBoxItem> LCheckedListBox::GetRowControl(int32_t slot) const {
    return RCPtr<LCheckedListBoxItem>(dynamic_cast<LCheckedListBoxItem*>(GetItemControl(slot).Get()));
}

RCPtr<LButton> LCheckedListBox::GetRowCheckBox(const ConstRCPtr<LControl>& row) {
    if (!row) {
        return {};
    }
    // A row without a "checkBox" button gives null.
    return RCPtr<LButton>(dynamic_cast<LButton*>(row.GetRaw()->FindChild(WString(u"checkBox")).Get()));
}

// ---- Clickable option ----

void LCheckedListBox::SetCheckBoxesClickable(bool newClickable) {
    // Setting the same mode again does nothing, so handlers are never registered twice.
    if (newClickable == clickable) {
        return;
    }
    clickable = newClickable;
    for (int32_t slot = GetRowCount() - 1; slot >= 0; --slot) {
        const RCPtr<LButton> checkBox = GetRowCheckBox(ConstRCPtr<LControl>(GetItemControl(slot)));
        if (!checkBox) {
            continue;
        }
        checkBox->SetAutoValueSet(clickable);
        const ConstRCPtr<LNotificationDistributor> distributor(checkBox);
        // The handler of the old mode is removed: NID_LEFT_CLICK when becoming clickable,
        // NID_VALUE_CHANGE otherwise.
        UnregisterNotification(distributor, clickable ? NID_LEFT_CLICK : NID_VALUE_CHANGE);
        RegisterCheckBoxHandler(checkBox);
    }
}

void LCheckedListBox::RegisterCheckBoxHandler(const RCPtr<LButton>& checkBox) {
    const ConstRCPtr<LNotificationDistributor> distributor(checkBox);
    // A clickable check box sets its own value, so the list follows its value change. Otherwise
    // the list listens for clicks and leaves the value to its listeners.
    if (clickable) {
        checkHandlers->RegisterHandler(&LCheckedListBox::OnCheckBoxValueChange, distributor, NID_VALUE_CHANGE);
    } else {
        checkHandlers->RegisterHandler(&LCheckedListBox::OnCheckBoxClick, distributor, NID_LEFT_CLICK);
    }
}

// ---- Rows ----

void LCheckedListBox::CreateRowControl() {
    const int32_t before = GetRowCount();
    LListBox::CreateRowControl();
    // Nothing is done when the base made no row, or when the handler table does not exist yet.
    if (GetRowCount() == before || !checkHandlers) {
        return;
    }
    // The new row is the last one.
    const RCPtr<LButton> checkBox = GetRowCheckBox(ConstRCPtr<LControl>(GetItemControl(GetRowCount() - 1)));
    if (!checkBox) {
        return;
    }
    checkBox->readOnly = readOnly;
    checkBox->SetAutoValueSet(clickable);
    RegisterCheckBoxHandler(checkBox);
}

ORVORESULT LCheckedListBox::UpdateRowControl(int32_t index, int32_t& row) {
    const ORVORESULT result = LListBox::UpdateRowControl(index, row);
    // A failure, or an item not shown in any row, leaves the check box alone.
    if (result < 0 || row < 0) {
        return result;
    }
    const RCPtr<LButton> checkBox = GetRowCheckBox(ConstRCPtr<LControl>(GetItemControl(row)));
    if (!checkBox) {
        return result;
    }
    if (index < GetItemCount()) {
        SetCheckBoxValue(*checkBox, GetCheckedItemRecord(index)->checked ? 1.0 : 0.0);
        SetCheckBoxIcon(*checkBox, GetItemIcon(index));
        checkBox->SetVisible(true);
    } else {
        SetCheckBoxValue(*checkBox, 0.0);
        SetCheckBoxIcon(*checkBox, {});
        checkBox->SetVisible(false);
    }
    return result;
}

void LCheckedListBox::SetCheckBoxValue(LButton& checkBox, double value) {
    // The flag keeps OnCheckBoxValueChange from treating the list's own writes as user changes.
    // The old value is restored so that nested calls keep it set.
    const bool wasSetting = settingCheckBox;
    settingCheckBox = true;
    checkBox.SetValue(value);
    settingCheckBox = wasSetting;
}

void LCheckedListBox::SetCheckBoxIcon(LButton& checkBox, const ConstRCPtr<LBitmap>& icon) {
    checkBox.SetBitmapForAllLooks(icon, kIconResizeType, true);
}

// ---- Check box handlers ----

int32_t LCheckedListBox::ItemOfCheckBox(const ConstRCPtr<LNotificationDistributor>& sender, double& value) const {
    const auto* checkBox = dynamic_cast<const LControl*>(sender.GetRaw());
    // A sender that is not a control stands for no item.
    if (checkBox == nullptr) {
        return -1;
    }
    value = checkBox->GetValue();
    // The check box's parent is the row, and the row gives the item index.
    const int32_t index = GetItemIndexOfRow(checkBox->GetParent().Get());
    // A row past the items shows no item: its check box stands for nothing.
    return index < GetItemCount() ? index : -1;
}

void LCheckedListBox::ReportCheckBox(int32_t index, double value, const char16_t* notification) {
    // The item is selected before the listeners hear of the change.
    SelectItemRange(index, index, !IsMultipleSelection());
    // The payload carries the item index and the check box value.
    Distribute(LNotification::Create(
        notification, ConstRCPtr<LRefCountedObject>(new LIndexedDataWithValueParam(ConstRCPtr<LRefCountedObject>(), index, value))));
}

int LCheckedListBox::OnCheckBoxValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                           const ConstRCPtr<LNotification>&) {
    if (settingCheckBox) {
        return 1;
    }
    const RCPtr<LControl> self(this);
    double value = 0.0;
    const int32_t index = ItemOfCheckBox(sender, value);
    if (index < 0) {
        return 1;
    }
    // A value of 0.5 or more counts as checked. The count changes by one, and only when the state
    // really changes.
    const bool checked = value >= 0.5;
    CheckedItemRecord* record = GetCheckedItemRecord(index);
    if (record->checked != checked) {
        record->checked = checked;
        checkedCount += checked ? 1 : -1;
    }
    // The notification goes out even when the record already agreed.
    ReportCheckBox(index, value, NID_ITEM_CHECK_CHANGE);
    return 1;
}

int LCheckedListBox::OnCheckBoxClick(const ConstRCPtr<LNotificationDistributor>& sender,
                                     const ConstRCPtr<LNotification>&) {
    const RCPtr<LControl> self(this);
    double value = 0.0;
    const int32_t index = ItemOfCheckBox(sender, value);
    if (index < 0) {
        return 1;
    }
    // The click changed nothing: the listener decides whether it checks the item.
    const bool checked = value >= 0.5;
    // If the check box value disagrees with the record, the record follows and the count is taken
    // again from all records.
    if (GetCheckedItemRecord(index)->checked != checked) {
        GetCheckedItemRecord(index)->checked = checked;
        CountCheckedItems();
    }
    // Sent as NID_ITEM_CHECKBOX_CLICKED, so that the listener can decide whether to check the
    // item.
    ReportCheckBox(index, value, NID_ITEM_CHECKBOX_CLICKED);
    return 1;
}

}  // namespace Orvo
