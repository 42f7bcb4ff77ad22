// The menu row: a checked row with a hot-key label.
#include "Controls/MenuListBoxItem.h"

#include <cmath>

#include "Controls/Label.h"
#include "ObjectBase/Exception.h"
#include "Renderer/Renderer.h"

namespace Orvo {

namespace {

// The line keeps this far from the row's ends; grey shows on light and dark menus alike.
constexpr double kSeparatorInset = 4.0;
constexpr uint32_t kSeparatorColor = 0xFF808080u;

}  // namespace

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

int32_t LMenuListBoxItem::GetLookIndex() const {
    return GetItemRecordCopy().separator ? LB_ITEM_UNSELECTED_DISABLED : LCheckedListBoxItem::GetLookIndex();
}

ORVORESULT LMenuListBoxItem::RenderContent(const ConstRCPtr<LRenderer>& renderer) {
    const RectD area = GetClientRect();
    if (!renderer || !GetItemRecordCopy().separator || area.width <= 2 * kSeparatorInset) {
        return S_OK;
    }
    const float y = static_cast<float>(std::floor(area.y + area.height / 2) + 0.5);
    const float left = static_cast<float>(area.x + kSeparatorInset);
    const float right = static_cast<float>(area.x + area.width - kSeparatorInset);
    const_cast<LRenderer&>(*renderer).DrawLine({left, y}, {right, y}, ColorF(kSeparatorColor), 1.0f);
    return S_OK;
}

}  // namespace Orvo
