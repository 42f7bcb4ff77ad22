// LControl: the mouse capture from press to release, and what a change of the input flags sets off.
#include <algorithm>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"

namespace Orvo {

namespace {

constexpr double kCoordinateLimit = 4503599627370496.0;  // 2^52

constexpr int32_t kHoverBit = 0x4;
constexpr int32_t kCaptureBit = 0x8;
constexpr int32_t kLeftDragBit = 0x80;

double LimitCoordinate(double value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }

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

bool LControl::IsEnabledWithAncestors() const {
    for (const LControl* control = this; control != nullptr; control = control->parent.Get()) {
        if (!control->layout || !control->layout->enabled) {
            return false;
        }
    }
    return true;
}

bool LControl::IsEnabledForInput() const { return IsDisplayed(true) && IsEnabledWithAncestors(); }

ORVORESULT LControl::BeginMouseCapture(int32_t button, const PointL& point) {
    if (!IsEnabledForInput() || captured) {
        return S_FALSE;
    }
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    if (button != 0) {
        if (!window || (window->GetMouseButtons() & ButtonMask(button)) == 0) {
            return S_FALSE;
        }
        dragOrigin = {LimitCoordinate(rect.x + point.x), LimitCoordinate(rect.y + point.y)};
        dragOffset = {0, 0};
    }
    // A press stops a flick.
    const bool flickRunning = autoScrollBraking[0] || autoScrollBraking[1];
    for (int32_t axis = 0; axis < 2; ++axis) {
        if (autoScrollBraking[axis]) {
            StopAutoScroll(axis);
        }
    }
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
    ApplyInputConditions();
    if (button != 0 && (dragThreshold == 0 || (flickRunning && button == 1))) {
        TurnPressIntoDrag();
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
    captured = false;
    leftDown = middleDown = rightDown = false;
    leftDrag = middleDrag = rightDrag = false;
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    const ORVORESULT result = window ? window->ReleaseCaptureControl(this) : S_OK;
    ApplyInputConditions();
    pressParam = nullptr;
    return result;
}

int32_t LControl::GetInputConditionBits() const {
    const bool flags[] = {hasFocus,   containsFocus, hover,    captured,   leftDown,
                          middleDown, rightDown,     leftDrag, middleDrag, rightDrag};
    int32_t bits = 0;
    for (int32_t i = 0; i < 10; ++i) {
        if (flags[i]) {
            bits |= 1 << i;
        }
    }
    return bits;
}

void LControl::ApplyInputConditions() {
    const int32_t bits = GetInputConditionBits();
    const int32_t changed = bits ^ appliedInputBits;
    if (changed == 0) {
        return;
    }
    appliedInputBits = bits;
    if (cursor != 0) {
        if (const RCPtr<LRootWindow> window = GetRootWindowRef()) {
            const bool hoverOn = (changed & kHoverBit) != 0 && hover;
            const bool hoverOff = (changed & kHoverBit) != 0 && !hover;
            const bool captureOff = (changed & kCaptureBit) != 0 && !captured;
            if (hoverOn && !captured) {
                savedCursor = window->SetCursor(cursor);
            } else if ((hoverOff && !captured) || (captureOff && !hover)) {
                window->SetCursor(savedCursor);
            }
        }
    }
    if (dragMode != 0 && (changed & kLeftDragBit) != 0) {
        if (leftDrag) {
            BeginDrag();
        } else {
            EndDrag();
        }
    }
}

}  // namespace Orvo
