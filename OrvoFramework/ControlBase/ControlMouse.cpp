// LControl: mouse enter, move, press, release and leave, clicks and the wheel.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/MenuDescriptor.h"
#include "Application/ControlShellServices.h"

namespace Orvo {

namespace {

// Only left, middle and right are accepted; the button dispatchers return E_INVALIDARG for any
// other value.
bool IsKnownButton(int button) {
    return button == LMouseButtonParam::kLeftButton || button == LMouseButtonParam::kMiddleButton ||
           button == LMouseButtonParam::kRightButton;
}

}  // namespace

void LControl::DistributeInput(const char16_t* notificationName, const ConstRCPtr<LRefCountedObject>& payload) {
    Distribute(LNotification::Create(notificationName, payload));
}

// ---- Enter and leave ----

ORVORESULT LControl::DispatchMouseEnter() {
    // The hover flag feeds UpdateConditions, and it also gates clicks in DispatchMouseUp and
    // cursor changes in SetCursor.
    hover = true;
    UpdateConditions();
    return S_OK;
}

ORVORESULT LControl::DispatchMouseLeave() {
    hover = false;
    UpdateConditions();
    return S_OK;
}

// ---- Press ----

ORVORESULT LControl::DispatchMouseDown(const ConstRCPtr<LMouseButtonParam>& param) {
    // Validation comes first, so an unknown button is rejected even during capture. Only an
    // uncaptured control ignores presses while disabled and requests focus on a press.
    if (!param || !IsKnownButton(param->button)) {
        return E_INVALIDARG;
    }
    const RCPtr<LControl> self(this);
    if (!captured) {
        if (!IsEnabledForInput()) {
            return S_FALSE;
        }
        RequestFocus(this);
    }
    switch (param->button) {
        case LMouseButtonParam::kLeftButton:
            // Only a left press is stored in pressParam.
            pressParam = param;
            ProcessLeftButtonDown(param);
            break;
        case LMouseButtonParam::kMiddleButton:
            ProcessMiddleButtonDown(param);
            break;
        default:
            ProcessRightButtonDown(param);
            break;
    }
    // The notification is distributed after the per-button hook, so a subclass's state is updated
    // before listeners see the event.
    DistributeInput(NID_MOUSE_DOWN, param);
    if (!captured) {
        // Capture starts only on a press that arrives uncaptured, so further presses while
        // captured do not restart it.
        BeginMouseCapture(param->button, PointL{param->x, param->y});
    }
    return S_OK;
}

// ---- Move ----

ORVORESULT LControl::DispatchMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) {
    if (!param) {
        return E_INVALIDARG;
    }
    const RCPtr<LControl> self(this);
    // lastMoveTime is updated only at the end, so during this move it still holds the previous
    // move's time, which StartFlick compares against.
    moveTime = GetShellMilliseconds();
    if (leftDown || middleDown || rightDown) {
        const int32_t pressX = static_cast<int32_t>(std::lround(dragOrigin.x - rect.x));
        const int32_t pressY = static_cast<int32_t>(std::lround(dragOrigin.y - rect.y));
        // Travel is the larger of the two axis distances, computed in 64 bits. For example, a
        // press at (10,10) and a move to (13,18) gives 8, which starts a drag when dragThreshold
        // is 8 or less.
        const int64_t travel = std::max(std::llabs(int64_t{param->x} - pressX), std::llabs(int64_t{param->y} - pressY));
        if (travel >= dragThreshold) {
            // Clients see the drag start where the press was.
            DispatchMouseMove(LPointWithModifiersParam::Create(pressX, pressY, param->modifiers, 0));
            TurnPressIntoDrag();
        }
    }
    ProcessMouseMove(param);
    DistributeInput(NID_MOUSE_MOVE, param);
    // Drag-move processing runs only for left drags with a nonzero dragMode.
    if (leftDrag && dragMode != 0) {
        ProcessDragMove(param);
    }
    lastMoveTime = moveTime;
    return S_OK;
}

// Only one drag flag is set, in the order left, then middle, then right, but all three down flags
// are cleared, so the threshold check stops for this press.
void LControl::TurnPressIntoDrag() {
    if (leftDown) {
        leftDrag = true;
    } else if (middleDown) {
        middleDrag = true;
    } else if (rightDown) {
        rightDrag = true;
    }
    leftDown = middleDown = rightDown = false;
    UpdateConditions();
}

// ---- Release ----

ORVORESULT LControl::DispatchMouseUp(const ConstRCPtr<LMouseButtonParam>& param) {
    if (!param || !IsKnownButton(param->button)) {
        return E_INVALIDARG;
    }
    if (!captured && !IsEnabledForInput()) {
        return S_FALSE;
    }
    const RCPtr<LControl> self(this);
    bool wasDown = false;
    bool wasDragged = false;
    switch (param->button) {
        case LMouseButtonParam::kLeftButton:
            ProcessLeftButtonUp(param);
            wasDown = leftDown;
            wasDragged = leftDrag;
            break;
        case LMouseButtonParam::kMiddleButton:
            ProcessMiddleButtonUp(param);
            wasDown = middleDown;
            wasDragged = middleDrag;
            break;
        default:
            ProcessRightButtonUp(param);
            wasDown = rightDown;
            wasDragged = rightDrag;
            break;
    }
    // A click needs the pointer still over the control and either a press that never became a
    // drag, or a drag while dragMode is 0.
    const bool isClick = (wasDown || (wasDragged && dragMode == 0)) && hover;
    // A flick may start only when a left drag is released while dragMode is 6.
    if (param->button == LMouseButtonParam::kLeftButton && leftDrag && dragMode == 6) {
        StartFlick();
    }
    DistributeInput(NID_MOUSE_UP, param);
    // Capture ends only when no buttons remain held, so releasing one of two pressed buttons keeps
    // it.
    if (captured && param->buttons == 0) {
        EndMouseCapture();
    }
    // The click is processed after capture handling, and only if IsEnabled(true) holds.
    if (isClick && IsEnabled(true)) {
        ProcessClick(param);
    }
    return S_OK;
}

void LControl::StartFlick() {
    const uint32_t now = GetShellMilliseconds();
    flickReleaseTime = now;
    // A release 100 ms or more after the last move starts no flick. Casting the unsigned
    // difference to int32 keeps the gap correct across a wrap of the millisecond counter.
    if (static_cast<int32_t>(now - lastMoveTime) >= 100) {
        return;
    }
    const Pair<PointD, PointD> range = GetMaxScrollOffset(this);
    // An axis scrolls only when dragEdges allows it (1 or 3 for X, 2 or 3 for Y) and its velocity
    // has magnitude at least 1000. For example, velocity.x -1500 with dragEdges 3 starts
    // horizontal scrolling.
    if ((dragEdges == 1 || dragEdges == 3) && std::fabs(dragVelocity.x) >= 1000.0) {
        StartAutoScroll(0, dragVelocity.x, range.second.x, 0, nullptr);
        autoScrollBraking[0] = true;
    }
    if ((dragEdges == 2 || dragEdges == 3) && std::fabs(dragVelocity.y) >= 1000.0) {
        StartAutoScroll(1, dragVelocity.y, range.second.y, 0, nullptr);
        autoScrollBraking[1] = true;
    }
}

// ---- Clicks ----

ORVORESULT LControl::ProcessClick(const ConstRCPtr<LMouseButtonParam>& param) {
    if (!param) {
        return E_INVALIDARG;
    }
    switch (param->button) {
        case LMouseButtonParam::kLeftButton:
            return ProcessLeftClick(param);
        case LMouseButtonParam::kMiddleButton:
            return ProcessMiddleClick(param);
        case LMouseButtonParam::kRightButton:
            return ProcessRightClick(param);
        default:
            return E_INVALIDARG;
    }
}

ORVORESULT LControl::ProcessLeftClick(const ConstRCPtr<LMouseButtonParam>& param) {
    if (!param) {
        return E_INVALIDARG;
    }
    HandleLeftClick(param);
    DistributeInput(NID_LEFT_CLICK, param);
    return S_OK;
}

ORVORESULT LControl::ProcessMiddleClick(const ConstRCPtr<LMouseButtonParam>& param) {
    if (!param) {
        return E_INVALIDARG;
    }
    HandleMiddleClick(param);
    DistributeInput(NID_MIDDLE_CLICK, param);
    return S_OK;
}

ORVORESULT LControl::ProcessRightClick(const ConstRCPtr<LMouseButtonParam>& param) {
    if (!param) {
        return E_INVALIDARG;
    }
    HandleRightClick(param);
    DistributeInput(NID_RIGHT_CLICK, param);
    // The context menu is shown after the right-click listeners run, and only if a menu descriptor
    // is set.
    if (const ConstRCPtr<LMenuDescriptor> menu = GetMenuDescriptor()) {
        ShowContextMenu(menu);
    }
    return S_OK;
}

// These hooks are empty; the two wheel hooks return S_FALSE, which DispatchWheel treats as not
// handled.
void LControl::ProcessLeftButtonDown(const ConstRCPtr<LMouseButtonParam>&) {}
void LControl::ProcessLeftButtonUp(const ConstRCPtr<LMouseButtonParam>&) {}
void LControl::ProcessMiddleButtonDown(const ConstRCPtr<LMouseButtonParam>&) {}
void LControl::ProcessMiddleButtonUp(const ConstRCPtr<LMouseButtonParam>&) {}
void LControl::ProcessRightButtonDown(const ConstRCPtr<LMouseButtonParam>&) {}
void LControl::ProcessRightButtonUp(const ConstRCPtr<LMouseButtonParam>&) {}
void LControl::ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>&) {}
void LControl::HandleLeftClick(const ConstRCPtr<LMouseButtonParam>&) {}
void LControl::HandleMiddleClick(const ConstRCPtr<LMouseButtonParam>&) {}
void LControl::HandleRightClick(const ConstRCPtr<LMouseButtonParam>&) {}
ORVORESULT LControl::ProcessMouseWheel(const ConstRCPtr<LMouseWheelParam>&) { return S_FALSE; }
ORVORESULT LControl::ProcessMouseHWheel(const ConstRCPtr<LMouseWheelParam>&) { return S_FALSE; }

// ---- Wheel ----

ORVORESULT LControl::DispatchMouseWheel(const ConstRCPtr<LMouseWheelParam>& param) { return DispatchWheel(param); }

ORVORESULT LControl::DispatchMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param) { return DispatchWheel(param); }

// The event is offered to this control and then its ancestors until one returns something other
// than S_FALSE. Directions 0 and 1 go to the vertical hook and all others to the horizontal one. A
// null param returns -1.
ORVORESULT LControl::DispatchWheel(const ConstRCPtr<LMouseWheelParam>& param) {
    if (!param) {
        return -1;
    }
    const bool vertical = param->direction == 0 || param->direction == 1;
    std::vector<RCPtr<LControl>> visited;
    RCPtr<LControl> control(this);
    while (control) {
        const ORVORESULT result = vertical ? control->ProcessMouseWheel(param) : control->ProcessMouseHWheel(param);
        if (result != S_FALSE) {
            return result;
        }
        // allClip stays true only when this control and every ancestor either clip or have no
        // layout.
        bool allClip = true;
        for (const LControl* c = control.Get(); c != nullptr; c = c->parent.Get()) {
            allClip = allClip && (!c->layout || c->layout->clip);
        }
        const RCPtr<LRootWindow> window = control->GetRootWindowRef();
        if (allClip || !window) {
            control = control->parent;
            continue;
        }
        // Something drawn outside its parent may lie over other controls: ask the one underneath.
        visited.push_back(control);
        for (const RCPtr<LControl>& v : visited) {
            v->hitTestExcluded = true;
        }
        PointL found;
        RCPtr<LControl> next = window->FindControlAt({param->x, param->y}, found, true);
        for (const RCPtr<LControl>& v : visited) {
            v->hitTestExcluded = false;
        }
        // If the hit lands on a control that was already tried, the walk ends instead of
        // revisiting it.
        if (std::find_if(visited.begin(), visited.end(),
                         [&](const RCPtr<LControl>& v) { return v.Get() == next.Get(); }) != visited.end()) {
            next = nullptr;
        }
        control = next;
    }
    return S_FALSE;
}

// ---- Cursor and threshold ----

ORVORESULT LControl::SetDragThreshold(int32_t pixels) {
    // Zero is accepted; a negative threshold is rejected and leaves the old value in place.
    if (pixels < 0) {
        return E_INVALIDARG;
    }
    dragThreshold = pixels;
    return S_OK;
}

// The window's cursor changes only while the pointer hovers here. savedCursor takes the window's
// previous cursor only when this control's cursor was 0, so it keeps the cursor from before the
// control first set one.
void LControl::SetCursor(int32_t newCursor) {
    if (newCursor == cursor) {
        return;
    }
    const int32_t oldCursor = cursor;
    cursor = newCursor;
    if (!hover) {
        return;
    }
    if (const RCPtr<LRootWindow>& window = GetRootWindowRef()) {
        const int32_t previous = window->SetCursor(newCursor);
        if (oldCursor == 0) {
            savedCursor = previous;
        }
    }
}

}  // namespace Orvo
