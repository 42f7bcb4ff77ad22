// LDropDownControl: the open/close protocol of the mouse and the focus.
//
// A press on a control runs, in this order: the focus request (ending in SetFocus), the synchronous
// NID_MOUSE_DOWN, then the condition change that reports the left button down. SetFocus closes an open
// part and notes it; NID_MOUSE_DOWN turns that note into "keep closed"; the condition change then opens the
// part unless it is to be kept closed. So a press toggles the part.
#include "Controls/DropDownControl.h"

#include "ControlBase/ControlNotifications.h"
#include "Notification/ConditionsParam.h"
#include "Notification/PointParam.h"

namespace Orvo {

LDropDownControl::LDropDownControl(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LDropDownControl::~LDropDownControl() = default;

ORVORESULT LDropDownControl::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    m_notificationHandler = LNotificationHandler<LDropDownControl>::Create(this);
    m_notificationHandler->RegisterHandler(&LDropDownControl::OnMouseDown, ConstRCPtr<LNotificationDistributor>(this),
                                           NID_MOUSE_DOWN);
    return base;
}

ORVORESULT LDropDownControl::SetFocus(bool first) {
    const RCPtr<LControl> self(this);
    const ORVORESULT result = LControl::SetFocus(first);
    const bool wasOpen = IsDropDownOpen();
    if (wasOpen) {
        ShowDropDown(false);
    }
    // Set after closing: closing may hand the focus back here, and that nested call finds the part closed.
    openAtFocus = wasOpen;
    return result;
}

int LDropDownControl::OnMouseDown(const ConstRCPtr<LNotificationDistributor>&,
                                  const ConstRCPtr<LNotification>& notification) {
    // Only a left press goes on to open the part; a mark left by another button would swallow the next
    // left press instead.
    const auto* press = notification ? dynamic_cast<const LMouseButtonParam*>(notification->payload.Get()) : nullptr;
    if (openAtFocus && press != nullptr && press->button == LMouseButtonParam::kLeftButton) {
        keepClosed = true;
    }
    return 0;
}

void LDropDownControl::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LControl::ProcessConditionChange(changed);
    if (!changed) {
        return;
    }
    const bool leftPressBegan =
        (changed->conditions & CONDITION_LEFT_DOWN) != 0 && (changed->previousConditions & CONDITION_LEFT_DOWN) == 0;
    if (!leftPressBegan) {
        return;
    }
    if (keepClosed) {
        keepClosed = false;
        return;
    }
    const RCPtr<LControl> self(this);
    ShowDropDown(true);
}

void LDropDownControl::FocusDropDownPart(LControl& part) {
    if (!partFocusLent && part.IsNotFocusableFlag()) {
        partFocusLent = true;
        part.SetNotFocusable(false);
    }
    part.SetFocus(true);
}

void LDropDownControl::EndDropDownPartFocus(LControl& part) {
    if (partFocusLent) {
        partFocusLent = false;
        part.SetNotFocusable(true);
    }
}

ORVORESULT LDropDownControl::ProcessFocusLost() {
    const RCPtr<LControl> self(this);
    ShowDropDown(false);
    return LControl::ProcessFocusLost();
}

}  // namespace Orvo
