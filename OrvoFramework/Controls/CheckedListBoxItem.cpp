// The checked row: its check box is a passive part of the row.
#include "Controls/CheckedListBoxItem.h"

#include "Controls/Button.h"
#include "ControlBase/ControlConditionNotifications.h"
#include "Notification/ConditionsParam.h"
#include "ObjectBase/Exception.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {
namespace {

// A record counts as empty only when it has no data, a zero selection level and none of the
// alternate, separator or hidden flags; SetItemRecord uses this test to recognize a row that shows
// no item.
bool IsEmptyRecord(const LListBox::ItemRecord& record) {
    return !record.data && record.selectionLevel == 0.0 && !record.alternate && !record.separator && !record.hidden;
}

// Null when the row has no child "checkBox" or when that child is not an LButton.
RCPtr<LButton> CheckBoxOf(LControl& row) {
    return RCPtr<LButton>(dynamic_cast<LButton*>(row.FindChild(WString(u"checkBox")).Get()));
}

}  // namespace

LCheckedListBoxItem::LCheckedListBoxItem(const RCPtr<LControl>& parent, const WString& name)
    : LListBoxItem(parent, name) {}

LCheckedListBoxItem::~LCheckedListBoxItem() = default;

void LCheckedListBoxItem::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                                  const ConstRCPtr<LNotification>& notification) {
    // The row's own handler table is tried first; only a notification it reports as not handled
    // goes on to the list-box row base.
    if (!DispatchToHandlerTable<LCheckedListBoxItem>(rowHandlers, created, sender, notification)) {
        LListBoxItem::Receive(sender, notification);
    }
}

ORVORESULT LCheckedListBoxItem::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                                   const char16_t* identifier) {
    // rowHandlers stays null until Initialize, yet the base registration is still removed.
    if (rowHandlers) {
        rowHandlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LListBoxItem::RemoveRegistration(distributor, identifier);
}

ORVORESULT LCheckedListBoxItem::Initialize() {
    // The base's result is kept and returned at the end, so a base failure does not stop the check
    // box from being wired.
    const ORVORESULT result = LListBoxItem::Initialize();
    rowHandlers = LNotificationHandler<LCheckedListBoxItem>::Create(this);
    const RCPtr<LButton> checkBox = CheckBoxOf(*this);
    if (!checkBox) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    // Hover changes of the check box drive the row's forced hover through OnCheckBoxHoverChange.
    rowHandlers->RegisterHandler(&LCheckedListBoxItem::OnCheckBoxHoverChange,
                                 ConstRCPtr<LNotificationDistributor>(checkBox), NID_HOVER_CONDITION_CHANGE);
    // The check box can never hold the keyboard focus itself.
    checkBox->SetNotFocusable(true);
    return result;
}

int LCheckedListBoxItem::OnCheckBoxHoverChange(const ConstRCPtr<LNotificationDistributor>&,
                                               const ConstRCPtr<LNotification>& notification) {
    // A payload that is not a conditions parameter is ignored.
    const auto* changed = dynamic_cast<const LConditionsParam*>(notification->payload.GetRaw());
    if (changed != nullptr) {
        // The row looks hovered exactly while the pointer is over its check box.
        SetForcedHover((changed->conditions & CONDITION_HOVER) != 0);
    }
    return 0;
}

ORVORESULT LCheckedListBoxItem::SetItemRecord(const LListBox::ItemRecord& newRecord, bool refresh) {
    // The check box is only hidden here; a non-empty record does not make it visible again in this
    // method. The resize type 3 equals LCheckedListBox::kIconResizeType.
    if (IsEmptyRecord(newRecord)) {
        if (const RCPtr<LButton> checkBox = CheckBoxOf(*this)) {
            checkBox->SetBitmapForAllLooks(ConstRCPtr<LBitmap>(), 3, true);
            checkBox->SetVisible(false);
        }
    }
    return LListBoxItem::SetItemRecord(newRecord, refresh);
}

bool LCheckedListBoxItem::ShowRowLook(int32_t look, bool) {
    // A negative look is refused without touching the row; the flag is not used by this row.
    return look >= 0 && SUCCEEDED(SetLookWeight(static_cast<uint32_t>(look), 1.0f, true));
}

ORVORESULT LCheckedListBoxItem::ShowCheckBoxLook(int32_t look) {
    // Before creation nothing is touched and S_FALSE comes back; E_FAIL when the check box child
    // is missing.
    if (!created) {
        return S_FALSE;
    }
    const RCPtr<LButton> checkBox = CheckBoxOf(*this);
    return checkBox ? checkBox->ShowLook(look) : E_FAIL;
}

}  // namespace Orvo
