// LComboBox: opening the list below or above the combo box, the looks, and the keys.
#include <algorithm>

#include "Application/RootWindow.h"
#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "Controls/ComboBox.h"
#include "Notification/ConditionsParam.h"
#include "System/KeyCode.h"

namespace Orvo {

namespace {

// What GetLookIndexName answers for each look, in look-index order.
constexpr const char16_t* kLookNames[LComboBox::COMBO_LOOK_COUNT] = {
    u"COMBO_CLOSED",
    u"COMBO_CLOSED_FOCUSED",
    u"COMBO_CLOSED_HOVER",
    u"COMBO_CLOSED_HOVER_FOCUSED",
    u"COMBO_OPEN_FOCUSED",
    u"COMBO_OPEN_HOVER_FOCUSED",
    u"COMBO_DISABLED",
};

// Pixels kept free between the open list and the window's top or bottom edge.
constexpr double kScreenMargin = 5.0;

constexpr uint8_t kDownKey = 0x28;
constexpr uint8_t kEnterKey = 0x0D;
constexpr uint8_t kEscapeKey = 0x1B;

bool IsPlainKey(const ConstRCPtr<LKeyParam>& key, uint8_t virtualKey) {
    return key && key->keyCode.code == KeyCode::FromVirtualKey(virtualKey, 0).code;
}

}  // namespace

// ---- Opening and closing ----

bool LComboBox::IsDropDownOpen() {
    return listBox && listBox->GetLayout() && listBox->GetLayout()->visible && listBox->GetRect().width > 0 &&
           listBox->GetRect().height > 0;
}

ORVORESULT LComboBox::ShowDropDown(bool open) {
    if (!listBox) {
        return E_FAIL;
    }
    const RCPtr<LControl> self(this);
    if (!open) {
        listBox->SetVisible(false);
        EndDropDownPartFocus(*listBox);
        return S_OK;
    }
    if (parent) {
        Distribute(LNotification::Create(NID_DROPDOWN_OPENING));
        PlaceDropDown();
        SelectItemOfText();
    }
    listBox->SetVisible(true);
    if (listBox->IsDropDownMode() && (GetConditionFlags() & CONDITION_LEFT_DOWN) != 0) {
        // The list takes over the held press, so that dragging into it and releasing picks an item.
        const PointD inList{pressPoint.x - listBox->GetRect().x, pressPoint.y - listBox->GetRect().y};
        listBox->BeginMouseCapture(1, RoundPoint(inList));
    }
    FocusDropDownPart(*listBox);
    return S_OK;
}

void LComboBox::PlaceDropDown() {
    const double top = GetPositionInRoot().y;
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    // The window's client area, read anew: the list must open inside it.
    const double limit = window ? window->GetScreenRect().height : 0.0;
    const double need = static_cast<double>(listBox->GetItemCount()) * listBox->GetRowHeight();
    const LControlDescriptor* listDescriptor = listBox->GetDescriptor().Get();
    const LLayoutDescriptor* skinLayout = listDescriptor ? listDescriptor->GetLayout().Get() : nullptr;
    const double maxSkin = skinLayout ? skinLayout->yMaxSize.absOffset : 0.0;
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    listBox->GetAxisSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum);
    const double maxNow = maximum.absOffset;
    const double above = top - kScreenMargin;
    const double below = limit - (top + rect.height) - kScreenMargin;

    bool down = false;
    if (maxNow == 0 || maxSkin <= 0 || (below < maxSkin && above < maxSkin)) {
        down = need <= below || above <= below;
    } else {
        down = maxSkin <= below;
    }
    const double room = down ? below : above;
    const bool fits = need <= room;
    if (maxSkin <= 0) {
        maximum.absOffset = fits ? 0.0 : room;
    } else {
        maximum.absOffset = std::min(room, maxSkin);
    }
    listBox->SetAxisSizeLimits(LLayoutDescriptor::AXIS_Y, minimum, maximum);

    LPositionPlacement position{};
    LSizePlacement size{};
    listBox->GetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size);
    position.reference = POSITION_REFERENCE_PARENT;
    position.referenceName = WString();
    position.docked = false;
    position.absOffset = 0;
    // Downwards the list's top meets the combo box's bottom edge; upwards its bottom meets the top edge.
    position.anchor = down ? 0.0f : 1.0f;
    position.relOffset = down ? 1.0f : 0.0f;
    size.absOffset = fits ? need : room;
    listBox->SetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size);
    listBox->SnapHeightToRows();
}

void LComboBox::SelectItemOfText() {
    const int32_t count = listBox->GetItemCount();
    if (count == 0) {
        return;
    }
    // The lowest item showing the combo text exactly, letter case included; item 0 when none does.
    int32_t match = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (listBox->GetItem(i) && listBox->GetItemText(i) == text) {
            match = i;
            break;
        }
    }
    listBox->SelectItemRange(match, -1, true);
    listBox->EnsureItemVisible(match);
}

// ---- Looks and conditions ----

ORVORESULT LComboBox::UpdateLook() {
    int32_t look = COMBO_DISABLED;
    if (IsEnabled(true)) {
        const bool hover = (GetConditionFlags() & CONDITION_HOVER_FOR_LOOKS) != 0;
        if (IsDropDownOpen()) {
            look = hover ? COMBO_OPEN_HOVER_FOCUSED : COMBO_OPEN_FOCUSED;
        } else {
            look = (hover ? COMBO_CLOSED_HOVER : COMBO_CLOSED) + (HasOrContainsFocus() ? 1 : 0);
        }
    }
    ShowLook(look);
    return S_OK;
}

void LComboBox::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    const bool leftPressBegan = changed && (changed->conditions & CONDITION_LEFT_DOWN) != 0 &&
                                (changed->previousConditions & CONDITION_LEFT_DOWN) == 0;
    if (leftPressBegan) {
        // Kept before the list opens: the list takes over this press at this point.
        pressPoint = {changed->position.x, changed->position.y};
    }
    LDropDownControl::ProcessConditionChange(changed);
    UpdateLook();
}

WString LComboBox::GetLookIndexName(uint32_t index) {
    if (index < COMBO_LOOK_COUNT) {
        return WString(kLookNames[index]);
    }
    return LDropDownControl::GetLookIndexName(index);
}

WString LComboBox::GetToolTipText() const {
    // Truncation is measured against the active look, which the const interface cannot reach.
    if (const_cast<LComboBox*>(this)->IsTextTruncated()) {
        return text;
    }
    return LDropDownControl::GetToolTipText();
}

// ---- Keys ----

ORVORESULT LComboBox::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    if (!IsDropDownOpen()) {
        if (IsPlainKey(key, kDownKey) || IsPlainKey(key, kEnterKey)) {
            ShowDropDown(true);
            return S_OK;
        }
    } else if (IsPlainKey(key, kEscapeKey)) {
        ShowDropDown(false);
        return S_OK;
    }
    return S_FALSE;
}

void LComboBox::ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) {
    if (!IsDropDownOpen()) {
        // The text box of an editable combo box holds the focus and passes on the keys it does not use:
        // Down opens the list there as it does on the combo box itself. Other keys take the usual way.
        if (IsPlainKey(key, kDownKey)) {
            ShowDropDown(true);
        } else {
            LDropDownControl::ProcessKeyEvent(key);
        }
        return;
    }
    // The open list has the focus: its keys come here, and none of them goes on to siblings or hot keys.
    if (IsPlainKey(key, kEscapeKey)) {
        ShowDropDown(false);
    }
}

}  // namespace Orvo
