// LRootWindow: how mouse and key events of the native window reach the controls, and who holds the
// capture, the focus and the hover.
#include <cmath>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "Notification/KeyParam.h"
#include "Notification/PointParam.h"

namespace Orvo {

namespace {

PointL RoundedPoint(const PointD& point) {
    return {static_cast<int32_t>(std::lround(point.x)), static_cast<int32_t>(std::lround(point.y))};
}

}  // namespace

// ---- Mouse ----

RCPtr<LControl> LRootWindow::FindControlAt(const PointL& point, PointL& found, bool updateHover) {
    RCPtr<LControl> control;
    if (m_rootControl) {
        const PointD origin = m_rootControl->GetPositionInRoot();
        const PointL local{point.x - static_cast<int32_t>(std::lround(origin.x)),
                           point.y - static_cast<int32_t>(std::lround(origin.y))};
        int32_t zOrder = INT32_MIN;
        const ConstRCPtr<LControl> hit = m_rootControl->FindControlAtPoint(local, true, found, zOrder);
        control = RCPtr<LControl>(hit.GetRaw());
    }
    if (updateHover) {
        SetMouseOverControl(control);
    }
    return control;
}

RCPtr<LControl> LRootWindow::FindMouseTarget(const PointL& point, PointL& local) {
    const RCPtr<LControl> hovered = FindControlAt(point, local, true);
    if (!m_captureControl) {
        return hovered;
    }
    // The capture owner takes every mouse event, wherever the mouse is.
    const RCPtr<LControl> owner = m_captureControl;
    const PointL origin = RoundedPoint(owner->GetPositionInRoot());
    local = {point.x - origin.x, point.y - origin.y};
    return owner;
}

void LRootWindow::OnMouseMove(const PointL& point, int32_t modifiers) {
    PointL local;
    if (const RCPtr<LControl> target = FindMouseTarget(point, local)) {
        target->DispatchMouseMove(LPointWithModifiersParam::Create(local.x, local.y, modifiers, 0));
    }
}

void LRootWindow::OnMouseDown(int32_t button, const PointL& point, int32_t modifiers, bool doubleClick) {
    PointL local;
    if (const RCPtr<LControl> target = FindMouseTarget(point, local)) {
        const int buttons = static_cast<int>(GetMouseButtons());
        target->DispatchMouseDown(
            LMouseButtonParam::Create(button, local.x, local.y, modifiers, doubleClick, buttons, 0));
    }
}

void LRootWindow::OnMouseUp(int32_t button, const PointL& point, int32_t modifiers) {
    PointL local;
    if (const RCPtr<LControl> target = FindMouseTarget(point, local)) {
        // The released button is no longer held, whatever the window still reports.
        const int buttons = static_cast<int>(GetMouseButtons()) & ~button;
        target->DispatchMouseUp(LMouseButtonParam::Create(button, local.x, local.y, modifiers, false, buttons, 0));
    }
}

ORVORESULT LRootWindow::OnMouseWheel(const PointL& point, int32_t modifiers, int32_t direction) {
    PointL local;
    const RCPtr<LControl> target = FindControlAt(point, local, true);
    if (!target) {
        return S_FALSE;
    }
    // The wheel parameter keeps window coordinates: the search may hit-test again with it.
    const ConstRCPtr<LMouseWheelParam> param(LMouseWheelParam::Create(point.x, point.y, modifiers, direction));
    return direction < 2 ? target->DispatchMouseWheel(param) : target->DispatchMouseHWheel(param);
}

// ---- Capture and hover ----

ORVORESULT LRootWindow::SetCaptureControl(const RCPtr<LControl>& control) {
    if (!control) {
        return E_INVALIDARG;
    }
    if (m_captureControl && m_captureControl.Get() != control.Get()) {
        const RCPtr<LControl> previous = m_captureControl;
        previous->EndMouseCapture();
    }
    m_captureControl = control;
    return S_OK;
}

ORVORESULT LRootWindow::ReleaseCaptureControl(const LControl*) {
    m_captureControl = nullptr;
    return S_OK;
}

void LRootWindow::SetMouseOverControl(const RCPtr<LControl>& control) {
    if (control.Get() == m_mouseOverControl.Get()) {
        return;
    }
    const RCPtr<LControl> previous = m_mouseOverControl;
    m_mouseOverControl = control;
    if (previous) {
        previous->DispatchMouseLeave();
    }
    if (control) {
        control->DispatchMouseEnter();
    }
    const RCPtr<LControl> owner = FindToolTipOwner(control);
    if (owner.Get() != m_toolTipOwner.Get()) {
        const RCPtr<LControl> previousOwner = m_toolTipOwner;
        m_toolTipOwner = owner;
        if (previousOwner) {
            previousOwner->ShowToolTip(false);
        }
        if (owner) {
            owner->ShowToolTip(true);
        }
    }
}

RCPtr<LControl> LRootWindow::FindToolTipOwner(const RCPtr<LControl>& control) {
    RCPtr<LControl> owner = control;
    while (owner && owner->GetToolTipText().IsEmpty() && owner->UsesParentToolTip() && owner->GetParent()) {
        owner = owner->GetParent();
    }
    return owner;
}

int32_t LRootWindow::SetCursor(int32_t cursor) {
    if (m_windowServices == nullptr) {
        return 0;
    }
    return m_windowServices->SetCursor(cursor != 0 ? cursor : GetApplicationCursor(WString(u"UI_CURSOR_ARROW")));
}

// ---- Keys and focus ----

void LRootWindow::OnKey(const KeyCode& key) {
    if (const RCPtr<LControl> focus = m_focusControl) {
        focus->DispatchKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(key, true)));
    }
}

void LRootWindow::SetFocusControl(const RCPtr<LControl>& control) { m_focusControl = control; }

void LRootWindow::ClearFocusControl() {
    if (m_focusControl) {
        m_lastFocusControl = m_focusControl;
    }
    m_focusControl = nullptr;
}

void LRootWindow::FocusNextWindow(const ConstRCPtr<LKeyParam>& key) {
    if (!key || !m_rootControl) {
        return;
    }
    const RCPtr<LControl> root = m_rootControl;
    const bool backward = (key->keyCode.code & KEYCODE_SHIFT) != 0;
    root->ProcessFocusLost();
    root->SetFocus(!backward);
}

void LRootWindow::DropInputControls() {
    m_captureControl = nullptr;
    m_focusControl = nullptr;
    m_lastFocusControl = nullptr;
    m_mouseOverControl = nullptr;
    m_toolTipOwner = nullptr;
}

}  // namespace Orvo
