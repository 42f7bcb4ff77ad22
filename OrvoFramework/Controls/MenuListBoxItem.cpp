// The menu row: a checked row with a hot-key label.
#include "Controls/MenuListBoxItem.h"

#include "Controls/Label.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

LMenuListBoxItem::LMenuListBoxItem(const RCPtr<LControl>& parent, const WString& name)
    : LCheckedListBoxItem(parent, name) {}

LMenuListBoxItem::~LMenuListBoxItem() = default;

ORVORESULT LMenuListBoxItem::Initialize() {
    const ORVORESULT result = LCheckedListBoxItem::Initialize();
    // The popup measures its margin on this label and writes every hot-key text into it.
    if (!GetHotKeyLabel()) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return result;
}

RCPtr<LLabel> LMenuListBoxItem::GetHotKeyLabel() const {
    return RCPtr<LLabel>(dynamic_cast<LLabel*>(FindChild(WString(u"hotKeyLabel")).Get()));
}

void LMenuListBoxItem::SetItemEnabled(bool enabled) {
    itemEnabled = enabled;
    if (!enabled && IsEnabled(false)) {
        SetEnabled(false);
    } else if (enabled) {
        UpdateLook();
    }
}

void LMenuListBoxItem::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    if (itemEnabled) {
        LCheckedListBoxItem::ProcessConditionChange(changed);
        return;
    }
    // The list box row's own rule would enable a row that shows data again.
    if (IsEnabled(false)) {
        SetEnabled(false);
        return;
    }
    ShowLook(GetLookIndex());
}

}  // namespace Orvo
