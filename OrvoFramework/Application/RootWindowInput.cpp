// LRootWindow: how mouse and key events of the native window reach the controls, and who holds the
// capture, the focus and the hover.
#include <cmath>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "Notification/KeyParam.h"
#include "Notification/PointParam.h"
#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/VirtualKeys.h"
#include "System/KeyCode.h"

namespace Orvo {

namespace {

// Only the three single-bit button values 1, 2 and 4 are sent to controls as down and up; any
// other value is still recorded in the pressed-button bits.
bool IsMouseButton(int32_t button) { return button == 1 || button == 2 || button == 4; }

}  // namespace

// ---- Mouse ----

RCPtr<LControl> LRootWindow::FindControlAt(const PointL& point, PointL& found, bool updateHover) {
    // Reset first, so a caller gets (0, 0) when there is no root control or nothing is hit.
    found = {0, 0};
    RCPtr<LControl> control;
    if (m_rootControl) {
        const PointL local = PointInControl(m_rootControl, point);
        // The hit-test's z-order accumulator starts at the lowest int32_t value.
        int32_t zOrder = INT32_MIN;
        const ConstRCPtr<LControl> hit = m_rootControl->FindControlAtPoint(local, true, found, zOrder);
        control = RCPtr<LControl>(hit.GetRaw());
    }
    // With updateHover, a miss also clears the hover, since the null control is passed on.
    if (updateHover) {
        SetMouseOverControl(control);
    }
    return control;
}

// Control positions are fractional while event points are whole pixels, so the root-relative
// origin is rounded to the nearest pixel: origin (10.6, 3.4) turns window point (50, 20) into (39,
// 17).
PointL LRootWindow::PointInControl(const RCPtr<LControl>& control, const PointL& point) const {
    const PointD origin = control->GetPositionInRoot();
    return {point.x - static_cast<int32_t>(std::lround(origin.x)), point.y - static_cast<int32_t>(std::lround(origin.y))};
}

RCPtr<LControl> LRootWindow::FindPressTarget(const PointL& point, PointL& local) {
    // The capture owner gets every press wherever the mouse is, and the hover is then left as it
    // is.
    if (const RCPtr<LControl> owner = m_captureControl) {
        local = PointInControl(owner, point);
        return owner;
    }
    return FindControlAt(point, local, true);
}

bool LRootWindow::IsActiveWindow() const { return m_windowServices != nullptr && m_windowServices->IsActive(); }

void LRootWindow::HideToolTip() {
    if (const RCPtr<LControl> owner = m_toolTipOwner) {
        owner->ShowToolTip(false);
    }
}

void LRootWindow::DispatchMouseButton(int32_t kind, int32_t button, int32_t modifiers, const PointL& point,
                                      int32_t pointerIndex) {
    // Inactive windows drop button events entirely, including the pressed-button bits.
    if (!IsActiveWindow()) {
        return;
    }
    // The control under the press must be the mouse-over control when the press arrives.
    if (point != GetCursorPosition()) {
        DispatchMouseMove(point, modifiers, pointerIndex);
    }
    HideToolTip();
    // Only pointers 0 to kPointerCount - 1 have pressed-button bits; other pointers are dispatched
    // but not recorded.
    const bool recorded = pointerIndex >= 0 && pointerIndex < kPointerCount;
    PointL local;
    if (kind == MOUSE_RELEASE) {
        if (recorded) {
            m_pressedButtons[static_cast<size_t>(pointerIndex)] &= ~button;
        }
        const RCPtr<LControl> owner = m_captureControl;
        // Without a capture owner a release reaches no control: only the control holding the
        // capture is told of it.
        if (!owner || !IsMouseButton(button)) {
            return;
        }
        local = PointInControl(owner, point);
        // The released button is no longer held, whatever the window still reports.
        const int buttons = static_cast<int>(GetMouseButtons()) & ~button;
        // The release reports whether the press of the same button was a double click, and then
        // forgets it.
        const bool doubleClick = (m_doubleClickButtons & button) != 0;
        m_doubleClickButtons &= ~button;
        owner->DispatchMouseUp(
            LMouseButtonParam::Create(button, local.x, local.y, modifiers, doubleClick, buttons, pointerIndex));
        return;
    }
    // A double click is not recorded as a press in the pressed-button bits; only a plain press is.
    if (kind == MOUSE_PRESS && recorded) {
        m_pressedButtons[static_cast<size_t>(pointerIndex)] |= button;
    }
    const RCPtr<LControl> target = FindPressTarget(point, local);
    if (!target) {
        return;
    }
    const bool doubleClick = kind == MOUSE_DOUBLE_CLICK;
    const ConstRCPtr<LMouseButtonParam> param(LMouseButtonParam::Create(
        button, local.x, local.y, modifiers, doubleClick, static_cast<int>(GetMouseButtons()), pointerIndex));
    // Each press sets or clears the button's bit, so the later release knows which kind of press
    // it ends.
    if (doubleClick) {
        m_doubleClickButtons |= button;
    } else {
        m_doubleClickButtons &= ~button;
    }
    // Other buttons still look up the target, which updates the hover, but they are not sent on.
    if (IsMouseButton(button)) {
        target->DispatchMouseDown(param);
    }
}

void LRootWindow::DispatchMouseMove(const PointL& point, int32_t modifiers, int32_t pointerIndex) {
    if (!IsActiveWindow()) {
        return;
    }
    PointL local;
    // The hit-test runs even under capture so the hover is updated; SetMouseOverControl then keeps
    // only the capture owner as hovered.
    RCPtr<LControl> target = FindControlAt(point, local, true);
    if (const RCPtr<LControl> owner = m_captureControl) {
        target = owner;
        local = PointInControl(owner, point);
    }
    if (target) {
        target->DispatchMouseMove(LPointWithModifiersParam::Create(local.x, local.y, modifiers, pointerIndex));
    }
}

// Native mouse input always comes in as pointer 0.
void LRootWindow::OnMouseDown(int32_t button, const PointL& point, int32_t modifiers, bool doubleClick) {
    DispatchMouseButton(doubleClick ? MOUSE_DOUBLE_CLICK : MOUSE_PRESS, button, modifiers, point, 0);
}

void LRootWindow::OnMouseUp(int32_t button, const PointL& point, int32_t modifiers) {
    DispatchMouseButton(MOUSE_RELEASE, button, modifiers, point, 0);
}

ORVORESULT LRootWindow::DispatchMouseWheel(const PointL& point, int32_t modifiers, int32_t direction) {
    // S_FALSE tells the caller that no control took the step.
    if (!IsActiveWindow()) {
        return S_FALSE;
    }
    HideToolTip();
    PointL local;
    const RCPtr<LControl> target = m_captureControl ? m_captureControl : FindControlAt(point, local, true);
    if (!target) {
        return S_FALSE;
    }
    // The wheel parameter keeps window coordinates: the search may hit-test again with it.
    const ConstRCPtr<LMouseWheelParam> param(LMouseWheelParam::Create(point.x, point.y, modifiers, direction));
    // Directions below 2 go to the vertical handler, and all others go to the horizontal one.
    const bool vertical = direction < 2;
    const auto offer = [&](const RCPtr<LControl>& control) {
        return vertical ? control->DispatchMouseWheel(param) : control->DispatchMouseHWheel(param);
    };
    ORVORESULT result = offer(target);
    // A step that neither the control under the mouse nor its parents took goes to the focus control; the
    // control that just refused it is not asked twice.
    const RCPtr<LControl> focus = m_focusControl;
    if (result == S_FALSE && focus && focus.Get() != target.Get()) {
        result = offer(focus);
    }
    return result;
}

// ---- Hover and tool tips ----

ORVORESULT LRootWindow::SetMouseOverControl(const RCPtr<LControl>& control) {
    // While a control holds the capture, only it can be under the mouse.
    const RCPtr<LControl> hovered = (m_captureControl && control.Get() != m_captureControl.Get()) ? nullptr : control;
    // Setting the same control again does nothing, and the tool tip is left alone too.
    if (hovered.Get() == m_mouseOverControl.Get()) {
        return S_OK;
    }
    RCPtr<LControl> owner;
    // No tool tip is shown while a control holds the capture, nor for a chain that ends in a
    // control with no text.
    if (hovered && !m_captureControl) {
        owner = FindToolTipOwner(hovered);
        if (owner && owner->GetToolTipText().IsEmpty()) {
            owner = nullptr;
        }
    }
    // The old tip is hidden before the new one shows, so two tips never show at once.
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
    // The field is set before the leave and enter calls, so their handlers already see the new
    // hover.
    const RCPtr<LControl> previous = m_mouseOverControl;
    m_mouseOverControl = hovered;
    // A control that left the tree meanwhile is only forgotten.
    if (previous && previous->GetRootWindowRef()) {
        previous->DispatchMouseLeave();
    }
    if (hovered) {
        hovered->DispatchMouseEnter();
    }
    return S_OK;
}

RCPtr<LControl> LRootWindow::FindToolTipOwner(const RCPtr<LControl>& control) {
    RCPtr<LControl> owner = control;
    // Walks up while the control has no text of its own, defers to its parent and has a parent; it
    // may stop at a control without text, which SetMouseOverControl then drops.
    while (owner && owner->GetToolTipText().IsEmpty() && owner->UsesParentToolTip() && owner->GetParent()) {
        owner = owner->GetParent();
    }
    return owner;
}

void LRootWindow::CancelMouseState() {
    // Clearing the hover also hides any tool tip, since no owner is found for null.
    SetMouseOverControl(nullptr);
    if (const RCPtr<LControl> root = m_rootControl; root && root->HasOrContainsFocus()) {
        // When the focus is anywhere in the tree, it is moved onto the root, and the root is then
        // told that it lost it.
        root->SetFocus(true);
        root->ProcessFocusLost();
    }
}

// ---- Capture ----

ORVORESULT LRootWindow::SetCaptureControl(const RCPtr<LControl>& control) {
    // A null control is refused, and the current capture stays.
    if (!control) {
        return E_INVALIDARG;
    }
    // A control taking the capture again keeps its press state: only another owner is told to end it.
    if (m_captureControl && m_captureControl.Get() != control.Get()) {
        // Held in a local so the previous owner stays alive while EndMouseCapture runs.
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

void LRootWindow::CancelCapture() {
    // Leaves m_captureControl as it is; it only asks the owner to end its capture.
    if (const RCPtr<LControl> owner = m_captureControl) {
        owner->EndMouseCapture();
    }
}

// ---- Keys and focus ----

void LRootWindow::DispatchKey(const ConstRCPtr<LKeyParam>& key) {
    // Any key hides the tool tip, even one that then goes nowhere because there is no focus
    // control or the key is null.
    HideToolTip();
    if (const RCPtr<LControl> focus = m_focusControl; focus && key) {
        focus->DispatchKey(key);
    }
}

void LRootWindow::OnKey(const KeyCode& key) { DispatchKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(key, true))); }

void LRootWindow::SetFocusControl(const RCPtr<LControl>& control) { m_focusControl = control; }

void LRootWindow::ClearFocusControl() {
    // A second clear keeps the control remembered by the first, because the field is null by then.
    if (m_focusControl) {
        m_lastFocusControl = m_focusControl;
    }
    m_focusControl = nullptr;
}

void LRootWindow::RestoreFocus() {
    // The remembered control is restored only when nothing has the focus and it still belongs to
    // this window.
    const RCPtr<LControl> saved = m_focusControl ? nullptr : m_lastFocusControl;
    if (saved && saved->GetRootWindowRef().Get() == this) {
        saved->SetFocus(true);
    }
    // The remembered control may take the focus no more (disabled meanwhile): without a focus control the
    // window's keys, Alt+F4 among them, would go nowhere.
    if (const RCPtr<LControl> root = m_rootControl; root && !m_focusControl) {
        root->SetFocus(true);
    }
}

void LRootWindow::FocusNextWindow(const ConstRCPtr<LKeyParam>& key) {
    // Modal windows and inactive ones do not pass the focus on.
    if (!key || !m_rootControl || !IsActiveWindow() || m_windowServices->IsModal()) {
        return;
    }
    const bool backward = (key->keyCode.code & KEYCODE_SHIFT) != 0;
    RCPtrArray<LRootWindow> windows;
    if (IControlShellServices* shell = GetControlShell()) {
        shell->GetRootWindows(windows);
    }
    const int32_t count = windows.GetCount();
    // With no other window the focus goes round within this window: the root loses it and gets it
    // back, with true for forward and false for Shift.
    if (count <= 1) {
        const RCPtr<LControl> root = m_rootControl;
        root->ProcessFocusLost();
        root->SetFocus(!backward);
        return;
    }
    // Searched from the end; when this window is not in the list, index ends at -1, so forward
    // picks the first window and backward the last.
    int32_t index = count - 1;
    while (index >= 0 && windows[static_cast<uint32_t>(index)].Get() != this) {
        --index;
    }
    // Wraps at both ends: with 3 windows, forward from index 2 gives 3, which becomes 0.
    int32_t next = backward ? index - 1 : index + 1;
    if (next < 0) {
        next = count - 1;
    } else if (next >= count) {
        next = 0;
    }
    const RCPtr<LRootWindow>& other = windows[static_cast<uint32_t>(next)];
    IWindowOSServices* services = other ? other->m_windowServices : nullptr;
    // A window that is already active is not asked to take the focus.
    if (services != nullptr && !services->IsActive()) {
        services->SetFocus();
    }
}

void LRootWindow::DropInputControls() {
    // Clears the references without any leave, capture-end or focus-lost call.
    m_focusControl = nullptr;
    m_lastFocusControl = nullptr;
    m_mouseOverControl = nullptr;
    m_captureControl = nullptr;
    m_dropTargetControl = nullptr;
}

// ---- State queries ----

int32_t LRootWindow::GetKeyboardModifiers() const {
    // Each of the three keys adds its own bit, so the result can hold any combination of them.
    Platform::IKeyboardState& keyboard = Platform::GetKeyboardState();
    return (keyboard.IsVirtualKeyDown(Platform::VK_CONTROL) ? 0x1 : 0) |
           (keyboard.IsVirtualKeyDown(Platform::VK_SHIFT) ? 0x8 : 0) |
           (keyboard.IsVirtualKeyDown(Platform::VK_MENU) ? 0x40 : 0);
}

uint32_t LRootWindow::GetMouseButtons() const {
    // With no native window, no buttons are down.
    if (m_windowServices == nullptr) {
        return 0;
    }
    if (m_windowServices->IsActive()) {
        return m_windowServices->GetMouseButtons();
    }
    // An inactive window answers with the buttons the active one sees.
    IControlShellServices* shell = GetControlShell();
    // The active window is asked only when it is another window; otherwise the answer is 0.
    const RCPtr<LRootWindow> active = shell != nullptr ? shell->GetActiveRootWindow() : nullptr;
    if (active && active.Get() != this && active->m_windowServices != nullptr) {
        return active->m_windowServices->GetMouseButtons();
    }
    return 0;
}

PointL LRootWindow::GetCursorPosition() const {
    if (m_windowServices == nullptr) {
        return {};
    }
    IControlShellServices* shell = GetControlShell();
    // Without a shell, the window's own answer is used even when it is inactive; otherwise the
    // shell's screen position is mapped into this window's client area.
    if (m_windowServices->IsActive() || shell == nullptr) {
        return m_windowServices->GetCursorPosition();
    }
    return m_windowServices->ScreenToClient(shell->GetCursorScreenPosition());
}

int32_t LRootWindow::GetPressedButtons(int32_t pointerIndex) const {
    // Pointers out of range read as no buttons.
    return pointerIndex >= 0 && pointerIndex < kPointerCount ? m_pressedButtons[static_cast<size_t>(pointerIndex)] : 0;
}

}  // namespace Orvo
