// LCheckedComboBox: the check box's summary and icon, and the looks of a combo box with checked items.
#include "Controls/CheckedComboBox.h"

#include "Controls/Button.h"
#include "Controls/CheckedListBox.h"
#include "Controls/MultiStateButton.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

LCheckedComboBox::LCheckedComboBox(const RCPtr<LControl>& parent, const WString& name) : LComboBox(parent, name) {}

LCheckedComboBox::~LCheckedComboBox() = default;

RCPtr<LButton> LCheckedComboBox::GetCheckBox() const {
    // A "checkBox" child that is not a button gives null.
    return RCPtr<LButton>(dynamic_cast<LButton*>(FindChild(WString(u"checkBox")).Get()));
}

bool LCheckedComboBox::HasMultiStateCheckBox() const {
    return dynamic_cast<LMultiStateButton*>(FindChild(WString(u"checkBox")).Get()) != nullptr;
}

bool LCheckedComboBox::HasThreeStateCheckBox() const {
    const auto* button = dynamic_cast<LMultiStateButton*>(FindChild(WString(u"checkBox")).Get());
    // A multi-state button counts as three-state when its top normalized value maps to 2, meaning
    // states 0, 1 and 2.
    return button != nullptr && button->NormalizedToRealValue(1.0) == 2.0;
}

PointL LCheckedComboBox::GetCheckBoxSize() const {
    // 16 by 16 stays the answer when there is no list. The list also writes 16 by 16 when it has
    // no rows.
    PointL size{16, 16};
    if (checkedList) {
        checkedList->GetCheckBoxSize(size.x, size.y);
    }
    return size;
}

// ---- Creation ----

ORVORESULT LCheckedComboBox::Initialize() {
    // The list is found before the combo box's creation runs, so overrides such as UpdateLook and
    // SetItemCount find it if that creation reaches them.
    checkedList = RCPtr<LCheckedListBox>(dynamic_cast<LCheckedListBox*>(FindChild(WString(u"listBox")).Get()));
    if (FAILED(LComboBox::Initialize())) {
        return E_FAIL;
    }
    if (!checkedList) {
        // A list without check boxes is no list of this combo box: it counts as missing.
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    const RCPtr<LButton> checkBox = GetCheckBox();
    if (checkBox) {
        // The check box shows the combo box's tooltip.
        checkBox->SetUsesParentToolTip(true);
    }
    checkedList->SetDropDownMode(true);
    // Shared icons mean icon mode. The read-only check box shows only its off or on look and lets
    // the pointer through.
    if (checkedList->GetSharedIconCount() > 0) {
        iconMode = true;
        if (checkBox) {
            checkBox->readOnly = true;
        }
    }
    m_notificationHandler = LNotificationHandler<LCheckedComboBox>::Create(this);
    // Check changes made in the list arrive at OnItemCheckChange.
    m_notificationHandler->RegisterHandler(&LCheckedComboBox::OnItemCheckChange,
                                           ConstRCPtr<LNotificationDistributor>(checkedList), NID_ITEM_CHECK_CHANGE);
    return S_OK;
}

ORVORESULT LCheckedComboBox::InitializeComplete() {
    // The icon is shown before the combo box finishes its own creation.
    ShowItemIcon(GetSelectedIndex());
    return LComboBox::InitializeComplete();
}

// ---- Items and selection ----

ORVORESULT LCheckedComboBox::SetItemCount(int32_t count) {
    const ORVORESULT result = LComboBox::SetItemCount(count);
    UpdateLook();
    return result;
}

int32_t LCheckedComboBox::SetSelectedIndex(int32_t index) {
    // For an invalid index, the icon is cleared and the check box value is left alone. The index
    // is still passed on to the combo box.
    const bool valid = checkedList && index >= 0 && index < checkedList->GetItemCount();
    ShowItemIcon(valid ? index : -1);
    if (const RCPtr<LButton> checkBox = GetCheckBox(); checkBox && valid) {
        checkBox->SetValue(checkedList->IsItemChecked(index) ? 1.0 : 0.0);
    }
    return LComboBox::SetSelectedIndex(index);
}

void LCheckedComboBox::ShowItemIcon(int32_t index) {
    const RCPtr<LButton> checkBox = GetCheckBox();
    if (!checkBox) {
        return;
    }
    // The icon is null for a negative index. In icon mode, the list cycles its shared icons.
    const ConstRCPtr<LBitmap> icon = checkedList && index >= 0 ? checkedList->GetItemIcon(index) : ConstRCPtr<LBitmap>();
    checkBox->SetBitmapForAllLooks(icon, 0, true);
}

// ---- Check states ----

void LCheckedComboBox::ShowCheckedSummary(int32_t checked) {
    // Only a three-state check box shows the summary.
    if (!HasThreeStateCheckBox()) {
        return;
    }
    const int32_t count = checkedList->GetItemCount();
    // For example, 2 of 5 checked gives 0.5, 5 of 5 gives 1, and none gives 0. An empty list gives
    // 0.
    GetCheckBox()->SetValue(checked == 0 ? 0.0 : (checked == count ? 1.0 : 0.5));
}

int LCheckedComboBox::OnItemCheckChange(const ConstRCPtr<LNotificationDistributor>&,
                                        const ConstRCPtr<LNotification>& notification) {
    // The combo box holds a reference to itself, since Distribute may reach listeners.
    const RCPtr<LControl> self(this);
    const int32_t checked = checkedList->GetCheckedCount();
    ShowCheckedSummary(checked);
    // A count of 0 or 1 after the change may have crossed between none and some checked, so the
    // look set may switch. A multi-state check box always refreshes.
    if (checked <= 1 || HasMultiStateCheckBox()) {
        UpdateLook();
    }
    // The list's notification is passed on unchanged to the combo box's own listeners.
    Distribute(notification);
    return 1;
}

void LCheckedComboBox::SetItemChecked(int32_t index, bool checked) {
    if (!checkedList) {
        return;
    }
    const int32_t before = checkedList->GetCheckedCount();
    checkedList->SetItemChecked(index, checked);
    const int32_t after = checkedList->GetCheckedCount();
    // An out-of-range index or an unchanged state leaves the count the same and ends here, with no
    // notification.
    if (after == before) {
        return;
    }
    ShowCheckedSummary(after);
    const int32_t count = checkedList->GetItemCount();
    // The look set switches when the count leaves or reaches zero. A multi-state check box also
    // refreshes when the count reaches or leaves all items.
    if (before == 0 || after == 0 || (HasMultiStateCheckBox() && (before == count || after == count))) {
        UpdateLook();
    }
}

// ---- Looks ----

ORVORESULT LCheckedComboBox::UpdateLook() {
    // 13 is the disabled look 6 plus the offset. While closed, it is 7, plus 2 for hover, plus 1
    // for focus. For example, closed, hovered and focused gives 10, and with nothing checked 10 -
    // 7 = 3.
    int32_t look = 13;
    if (IsEnabled(true)) {
        look = IsDropDownOpen() ? (IsHovered() ? 12 : 11) : 7 + (IsHovered() ? 2 : 0) + (HasOrContainsFocus() ? 1 : 0);
    }
    // A missing list counts as nothing checked.
    if (!checkedList || checkedList->GetCheckedCount() == 0) {
        look -= CHECKED_LOOK_OFFSET;
    }
    return ShowLook(look);
}

}  // namespace Orvo
