// LControl: the mouse capture from press to release.
#include <algorithm>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"

namespace Orvo {

namespace {

// Drag origins are clamped to ±2^52, a range in which a double still holds every integer exactly.
constexpr double kCoordinateLimit = 4503599627370496.0;  // 2^52

double LimitCoordinate(double value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }

// Button 1 maps to the left mask and 2 to the middle mask; every other value, including the 4 that
// BeginMouseCapture treats as the right button, maps to the right mask.
uint32_t ButtonMask(int32_t button) {
    switch (button) {
        case 1:
            return IWindowOSServices::BUTTON_LEFT;
        case 2:
            return IWindowOSServices::BUTTON_MIDDLE;
        default:
            return IWindowOSServices::BUTTON_RIGHT;
    }
}

}  // namespace

bool LControl::IsEnabledForInput() const { return IsDisplayed(true) && IsEnabled(true); }

ORVORESULT LControl::BeginMouseCapture(int32_t button, const PointL& point) {
    // A hidden, disabled or already capturing control ignores the press with S_FALSE, so a second
    // button does not restart the capture.
    if (!IsEnabledForInput() || captured) {
        return S_FALSE;
    }
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    // Button 0 takes the capture without asking the window about buttons and leaves the drag
    // origin as it was; any other button must be held according to the root window.
    if (button != 0) {
        if (!window || (window->GetMouseButtons() & ButtonMask(button)) == 0) {
            return S_FALSE;
        }
        // The origin is in the parent's coordinates: a control at x 10 pressed at x 5 starts its
        // drag at 15.
        dragOrigin = {LimitCoordinate(rect.x + point.x), LimitCoordinate(rect.y + point.y)};
        dragOffset = {0, 0};
    }
    // A press stops a flick.
    const bool flickRunning = autoScrollBraking[0] || autoScrollBraking[1];
    // flickRunning was read before the flicks are stopped, so the drag decision below still sees
    // that one was running.
    for (int32_t axis = 0; axis < 2; ++axis) {
        if (autoScrollBraking[axis]) {
            StopAutoScroll(axis);
        }
    }
    // The extra reference keeps the control alive while the root window takes it as capture
    // control.
    const RCPtr<LControl> self(this);
    captured = true;
    pressTime = lastMoveTime = GetShellMilliseconds();
    dragVelocity = {0, 0};
    if (window) {
        window->SetCaptureControl(self);
    }
    switch (button) {
        case 1:
            leftDown = true;
            dragMode = 0;
            if (handsPressToChild) {
                RegisterForIdle();
            }
            break;
        case 2:
            middleDown = true;
            break;
        case 4:
            rightDown = true;
            break;
        default:
            break;
    }
    UpdateConditions();
    // With a threshold of 0 every button press becomes a drag at once; with a threshold, only a
    // left press that stopped a flick does.
    if (button != 0 && (dragThreshold == 0 || (flickRunning && button == 1))) {
        TurnPressIntoDrag();
        // The first drag move is the press point itself with no modifiers, sent only when a left
        // drag started in a nonzero mode.
        if (leftDrag && dragMode != 0) {
            ProcessDragMove(LPointWithModifiersParam::Create(point.x, point.y, 0, 0));
        }
    }
    return S_OK;
}

ORVORESULT LControl::EndMouseCapture() {
    if (!captured) {
        return S_FALSE;
    }
    const RCPtr<LControl> self(this);
    // Button and drag flags are cleared before the release, so the root window and
    // UpdateConditions see a released control.
    captured = false;
    leftDown = middleDown = rightDown = false;
    leftDrag = middleDrag = rightDrag = false;
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    // Without a root window to release it from, the window that took the capture may still hold it.
    const ORVORESULT result = window ? window->ReleaseCaptureControl(this) : E_FAIL;
    // The local state stays cleared even when the release returned E_FAIL for lack of a root
    // window.
    UpdateConditions();
    pressParam = nullptr;
    return result;
}

}  // namespace Orvo
