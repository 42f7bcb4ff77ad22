// LComboMenu: one top-level menu of the menu bar, opening its popup below itself.
#include "Controls/ComboMenu.h"

#include <algorithm>
#include <cmath>

#include "ControlBase/ControlConditionNotifications.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/ListBox.h"
#include "Controls/PopupMenu.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

namespace {

// Rounds to the nearest integer with halves away from zero, then clamps to the int32 range, and
// turns NaN into 0. For example, 2.5 gives 3, -2.5 gives -3, and 3e10 gives INT32_MAX.
int32_t RoundToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(std::round(value), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

}  // namespace

LComboMenu::LComboMenu(const RCPtr<LControl>& parent, const WString& name) : LDropDownControl(parent, name) {}

LComboMenu::~LComboMenu() = default;

// ---- Notifications ----

void LComboMenu::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification) {
    // The handlers in comboHandlers get the first chance. The base class receives the notification
    // only when none of them takes it.
    if (!DispatchToHandlerTable<LComboMenu>(comboHandlers, created, sender, notification)) {
        LDropDownControl::Receive(sender, notification);
    }
}

ORVORESULT LComboMenu::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                          const char16_t* identifier) {
    // comboHandlers stays null until Initialize, so a removal before then reaches only the base.
    if (comboHandlers) {
        comboHandlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LDropDownControl::RemoveRegistration(distributor, identifier);
}

ORVORESULT LComboMenu::ReleaseInternalReferences() {
    // Once the popup is dropped, IsDropDownOpen answers false and ShowDropDown returns E_FAIL.
    popup = nullptr;
    return LDropDownControl::ReleaseInternalReferences();
}

// ---- Creation ----

ORVORESULT LComboMenu::Initialize() {
    if (LDropDownControl::Initialize() < 0) {
        return E_FAIL;
    }
    // Because of the dynamic_cast, a child "popupMenu" that is not a popup menu counts as missing
    // and leads to the throw below.
    popup = RCPtr<LPopupMenu>(dynamic_cast<LPopupMenu*>(FindChild(WString(u"popupMenu")).Get()));
    if (!popup) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    comboHandlers = LNotificationHandler<LComboMenu>::Create(this);
    const ConstRCPtr<LNotificationDistributor> source(popup);
    // A visibility change of the popup refreshes the look, and an activated item closes the popup.
    comboHandlers->RegisterHandler(&LComboMenu::OnPopupVisibilityChange, source, NID_VISIBLITY_CONDITION_CHANGE);
    comboHandlers->RegisterHandler(&LComboMenu::OnPopupItemActivated, source, NID_ITEM_ACTIVATED);
    // Only the combo menu decides when its popup closes.
    popup->SetAutoClose(false);
    return S_OK;
}

ORVORESULT LComboMenu::InitializeComplete() {
    LDropDownControl::InitializeComplete();
    LPositionPlacement position{};
    LSizePlacement size{};
    // The skin's x offset of the popup is kept as the preferred offset for every opening. It stays
    // 0 when the placement cannot be read.
    if (popup && SUCCEEDED(popup->GetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size))) {
        popupOffsetX = position.absOffset;
    }
    return S_OK;
}

// ---- Drop-down part ----

bool LComboMenu::IsDropDownOpen() { return popup && popup->IsDisplayed(false); }

ORVORESULT LComboMenu::ShowDropDown(bool open) {
    if (!popup) {
        return E_FAIL;
    }
    const RCPtr<LControl> self(this);
    // shown keeps the popup referenced for the whole call, even if popup is reset meanwhile.
    const RCPtr<LPopupMenu> shown = popup;
    if (!open) {
        shown->SetVisible(false);
        ShowLookIfPresent(hover ? COMBO_MENU_HOVER : COMBO_MENU_NORMAL);
        return S_OK;
    }
    // The offset is recomputed on each opening and written back only when it differs from the
    // current placement.
    const double x = FitPopupOffsetX();
    LPositionPlacement position{};
    LSizePlacement size{};
    if (SUCCEEDED(shown->GetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size)) && position.absOffset != x) {
        position.absOffset = x;
        shown->SetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size);
    }
    // Showing refreshes the items' states.
    shown->SetVisible(true);
    shown->SetFocus(true);
    ShowLookIfPresent(COMBO_MENU_OPEN);
    // A capture starts only while the left button is still held. An opening by any other path
    // captures nothing. pressPoint is already in the popup's coordinates.
    if ((GetConditionFlags() & CONDITION_LEFT_DOWN) != 0) {
        // The popup takes over the held press: moving with the button down selects its rows.
        shown->BeginMouseCapture(1, PointL{RoundToInt32(pressPoint.x), RoundToInt32(pressPoint.y)});
    }
    return S_OK;
}

// popupOffsetX is mapped into the top-level control. If the popup's right edge fits, that offset
// stays. Otherwise the left edge goes to topWidth - popupWidth, never below 0, mapped back.
// Example: top width 800, popup width 200 at top x 700 gives 900 > 800, so the left edge goes to
// 600. A popup 1000 wide goes to 0.
double LComboMenu::FitPopupOffsetX() {
    const RCPtr<LControl> top = GetTopLevelControl();
    const double popupWidth = popup->GetRect().width;
    const PointD inTop = top->ConvertPointFrom(this, {popupOffsetX, 0.0});
    if (top->GetRect().width >= inTop.x + popupWidth) {
        return popupOffsetX;
    }
    const double fitted = std::max(top->GetRect().width - popupWidth, 0.0);
    return ConvertPointFrom(top.Get(), {fitted, 0.0}).x;
}

// ---- Looks and conditions ----

void LComboMenu::ShowLookIfPresent(int32_t index) {
    // An index past the skin's looks, or an empty slot, leaves the current look unchanged.
    if (index < looks.GetCount() && looks[static_cast<uint32_t>(index)]) {
        ShowLook(index);
    }
}

void LComboMenu::ShowStateLook() {
    // Open wins over hovered, and hovered wins over normal.
    ShowLookIfPresent(IsDropDownOpen() ? COMBO_MENU_OPEN : hover ? COMBO_MENU_HOVER : COMBO_MENU_NORMAL);
}

RCPtr<LComboMenu> LComboMenu::FindOpenSibling() {
    if (!parent) {
        return nullptr;
    }
    const ChildControlList& siblings = parent->GetChildren();
    // The scan runs from the last child to the first in creation order and returns the first open
    // one, which may be this control itself.
    for (int32_t i = siblings.GetCount() - 1; i >= 0; --i) {
        auto* menu = dynamic_cast<LComboMenu*>(siblings.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION).Get());
        if (menu != nullptr && menu->IsDropDownOpen()) {
            return RCPtr<LComboMenu>(menu);
        }
    }
    return nullptr;
}

void LComboMenu::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    const RCPtr<LControl> self(this);
    if (changed && IsEnabled(true)) {
        ShowStateLook();
        // True only when the hover bit changed and is now set, that is, when the pointer has just
        // entered.
        const bool hoverBegan = ((changed->previousConditions ^ changed->conditions) & CONDITION_HOVER) != 0 &&
                                (changed->conditions & CONDITION_HOVER) != 0;
        if (hoverBegan) {
            // Moving along the bar while a menu is open moves the open menu.
            const RCPtr<LComboMenu> open = FindOpenSibling();
            // Nothing moves when no sibling is open or when the open one is this control.
            if (open && open.Get() != this) {
                open->ShowDropDown(false);
                ShowDropDown(true);
            }
        }
    } else if (changed) {
        // A disabled control shows its disabled look and skips the hover handling.
        ShowLookIfPresent(COMBO_MENU_DISABLED);
    }
    // This is recorded only when the left button has just gone down, before the base handling
    // runs. The position is made relative to the popup's current origin.
    if (changed && popup && (changed->conditions & CONDITION_LEFT_DOWN) != 0 &&
        (changed->previousConditions & CONDITION_LEFT_DOWN) == 0) {
        pressPoint = {changed->position.x - popup->GetRect().x, changed->position.y - popup->GetRect().y};
    }
    LDropDownControl::ProcessConditionChange(changed);
}

// ---- Popup notifications ----

int LComboMenu::OnPopupVisibilityChange(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // This runs for both opening and closing of the popup.
    ShowStateLook();
    return 0;
}

int LComboMenu::OnPopupItemActivated(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    const RCPtr<LControl> self(this);
    if (popup) {
        popup->SetVisible(false);
    }
    // hover picks the closed look, just as closing through ShowDropDown does.
    ShowLookIfPresent(hover ? COMBO_MENU_HOVER : COMBO_MENU_NORMAL);
    return 1;
}

}  // namespace Orvo
