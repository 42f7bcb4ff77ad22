// LControl: what a control does on each idle pass while it is registered: automatic scrolling, growing
// and shrinking (expand, collapse), the position animation, deferred removals and ProcessIdle.
#include <algorithm>
#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/FrameworkAppServices.h"

namespace Orvo {

namespace {

// Axis 0 selects x and any other value selects y. The result is a reference into the point.
double& OnAxis(PointD& point, int32_t axis) { return axis == 0 ? point.x : point.y; }

// Clock values are 32-bit and wrap: their differences are taken as signed 32-bit values.
int32_t Since(uint32_t now, uint32_t then) { return static_cast<int32_t>(now - then); }

}  // namespace

int LControl::OnIdle(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // Automatic scrolling is timed on the seconds clock, while resizing and moving are timed on
    // the millisecond clock. Each axis is scrolled before it is resized, and the ProcessIdle hook
    // runs last.
    const RCPtr<LControl> self(this);
    const uint32_t now = GetApplicationMilliseconds();
    for (int32_t axis = 0; axis < 2; ++axis) {
        if (autoScrolling[axis]) {
            StepAutoScroll(axis, GetApplicationElapsedSeconds());
        }
        StepResize(axis, now);
    }
    if (moving) {
        StepMoveAnimation(now);
    }
    HandPressToChild(now);
    ProcessDeferredRemovals();
    ProcessIdle();
    return 0;
}

void LControl::ProcessIdle() {}

void LControl::StepAutoScroll(int32_t axis, double now) {
    const double elapsed = now - autoScrollLastTime[axis];
    // A step that rounds to 0 is lost with its time, so very slow speeds do not move.
    const double step = std::round(elapsed * autoScrollSpeed[axis]);
    autoScrollLastTime[axis] = now;
    if (step != 0.0) {
        PointD offset = scrollOffset;
        double& value = OnAxis(offset, axis);
        value += step;
        if (value < autoScrollMin[axis]) {
            value = autoScrollMin[axis];
        } else if (value > autoScrollMax[axis]) {
            value = autoScrollMax[axis];
        }
        SetScrollOffset(offset);
        KeepFollowedControlUnderMouse(axis);
    }
    // Braking starts only more than 1000 ms after flickReleaseTime.
    if (!autoScrollBraking[axis] || Since(GetApplicationMilliseconds(), flickReleaseTime) <= 1000) {
        return;
    }
    // A flick runs at its speed for a second, then loses the deceleration every second until it stops.
    const double loss = std::round(elapsed * autoScrollDeceleration);
    const double speed = autoScrollSpeed[axis];
    if (std::fabs(speed) - loss > 0.0) {
        autoScrollSpeed[axis] = speed > 0 ? speed - loss : speed + loss;
        return;
    }
    autoScrollSpeed[axis] = 0.0;
    StopAutoScroll(axis);
}

void LControl::KeepFollowedControlUnderMouse(int32_t axis) {
    const ConstRCPtr<LControl> follow = autoScrollFollow[axis];
    const RCPtr<LRootWindow> window = follow ? GetRootWindowRef() : nullptr;
    if (!window) {
        return;
    }
    const PointL cursor = window->GetCursorPosition();
    const PointD origin = follow->GetPositionInRoot();
    // The cursor is converted into the followed control's coordinates, so its drag keeps going
    // while the content scrolls under a mouse that does not move.
    const int x = static_cast<int>(cursor.x - std::lround(origin.x));
    const int y = static_cast<int>(cursor.y - std::lround(origin.y));
    const_cast<LControl*>(follow.Get())->ProcessDragMove(LPointWithModifiersParam::Create(x, y, 0, 0));
}

void LControl::HandPressToChild(uint32_t now) {
    // A left press held for more than 100 ms over a recorded hit child is handed to that child.
    if (!leftDown || !handsPressToChild || !hitChild || !pressParam || Since(now, pressTime) <= 100) {
        return;
    }
    const RCPtr<LControl> child(const_cast<LControl*>(hitChild.Get()));
    const ConstRCPtr<LMouseButtonParam> press = pressParam;
    // The press is rebuilt at hitPoint, the point in the child's coordinates from
    // FindControlAtPoint. Capture is ended before the child receives the mouse down.
    const ConstRCPtr<LMouseButtonParam> handed =
        LMouseButtonParam::Create(press->button, hitPoint.x, hitPoint.y, press->modifiers, press->doubleClick,
                                  press->buttons, press->pointerIndex);
    EndMouseCapture();
    if (const RCPtr<LRootWindow> window = GetRootWindowRef()) {
        window->SetMouseOverControl(child);
    }
    child->DispatchMouseDown(handed);
}

void LControl::StepResize(int32_t axis, uint32_t now) {
    const bool expand = expanding[axis];
    // When both flags are set, only the expansion runs.
    if (!expand && !collapsing[axis]) {
        return;
    }
    uint32_t& time = expand ? expandTime[axis] : collapseTime[axis];
    const int32_t elapsed = Since(now, time);
    // When no time has passed, or the clock reads earlier than the start, there is no step and the
    // start time is kept.
    if (elapsed <= 0 || !layout) {
        return;
    }
    // One layout unit per millisecond.
    LSizePlacement& size = axis == 0 ? layout.GetRaw()->xSize : layout.GetRaw()->ySize;
    // An absOffset of 100 after 16 ms becomes 116 when expanding, or 84 when collapsing. A
    // collapse never goes below 0.
    size.absOffset = expand ? size.absOffset + elapsed : std::max(0.0, size.absOffset - elapsed);
    time = now;
    if (UpdatePlacement() == S_FALSE) {
        // The size limit holds the rectangle: the animation is over.
        (expand ? expanding : collapsing)[axis] = false;
        UnregisterForIdle();
    }
}

void LControl::StepMoveAnimation(uint32_t now) {
    const int32_t elapsed = Since(now, moveAnimationTime);
    if (elapsed <= 0 || !layout) {
        return;
    }
    moveAnimationTime = now;
    for (int32_t axis = 0; axis < 2; ++axis) {
        double& position = OnAxis(movePosition, axis);
        // Each axis moves at most elapsed units per step. A position of 10, a target of 50.4 and
        // 16 ms give round(40.4) = 40, clamped to 16, so the new position is 26.
        const double remaining = std::round(OnAxis(moveTarget, axis) - position);
        position += std::clamp(remaining, -static_cast<double>(elapsed), static_cast<double>(elapsed));
        (axis == 0 ? layout.GetRaw()->xPosition : layout.GetRaw()->yPosition).absOffset = position;
    }
    if (UpdatePlacement() == S_FALSE) {
        moving = false;
        UnregisterForIdle();
    }
}

ORVORESULT LControl::StartExpand(int32_t axis) { return StartResize(axis, true); }

ORVORESULT LControl::StartCollapse(int32_t axis) { return StartResize(axis, false); }

ORVORESULT LControl::StartResize(int32_t axis, bool expand) {
    // Only axes 0 and 1 are valid. A resize already running in the same direction gives S_FALSE.
    if (axis != 0 && axis != 1) {
        return E_FAIL;
    }
    if (expand ? expanding[axis] : collapsing[axis]) {
        return S_FALSE;
    }
    if (!layout) {
        return E_FAIL;
    }
    LLayoutDescriptor& own = *layout.GetRaw();
    LSizePlacement& size = axis == 0 ? own.xSize : own.ySize;
    const LSizeLimitPlacement& limit =
        expand ? (axis == 0 ? own.xMaxSize : own.yMaxSize) : (axis == 0 ? own.xMinSize : own.yMinSize);
    // Expanding needs a maximum to stop at; collapsing may shrink to 0.
    if (size.reference != SIZE_REFERENCE_SELF || limit.reference != SIZE_LIMIT_REFERENCE_SELF ||
        (expand && limit.absOffset == 0.0)) {
        return E_FAIL;
    }
    // The animation starts from the current extent in layout units, truncated: a width of 301 at
    // scale 2 gives 150.
    size.absOffset = std::trunc((axis == 0 ? rect.width : rect.height) / GetScaleFactor());
    bool& opposite = expand ? collapsing[axis] : expanding[axis];
    const bool takesOverRegistration = opposite;
    opposite = false;
    (expand ? expanding : collapsing)[axis] = true;
    (expand ? expandTime : collapseTime)[axis] = GetApplicationMilliseconds();
    // The opposite animation's registration carries over, so that starts and ends stay paired.
    return takesOverRegistration ? S_OK : RegisterForIdle();
}

}  // namespace Orvo
