// LControl: what a left drag does to the control: move it, resize it by its edges or scroll its content,
// within its limits, with the parent scrolling while the mouse is near its edges.
#include <algorithm>
#include <cmath>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"

namespace Orvo {


namespace {

// Each mouse coordinate is clamped to plus or minus 2^52 before it is added to rect and origin
// values; doubles still hold every integer in that range.
constexpr double kCoordinateLimit = 4503599627370496.0;  // 2^52
// The strip along an edge in which a drag scrolls, and the speed per pixel of depth into it.
constexpr double kEdgeStrip = 30.0;
// StartAutoScroll receives direction * (depth + 1) * kSpeedPerPixel, so depth 0 gives 15 and depth
// 9 gives 150, with the sign from the direction.
constexpr double kSpeedPerPixel = 15.0;

// In modes up to 3 and in the scroll modes, kEdgeX and kEdgeY enable an axis. In modes 4 and up,
// Left and Top move the near edge and Right and Bottom move the far edge.
constexpr int32_t kEdgeX = 0x1;
constexpr int32_t kEdgeY = 0x2;
constexpr int32_t kEdgeRight = 0x4;
constexpr int32_t kEdgeLeft = 0x8;
constexpr int32_t kEdgeTop = 0x10;
constexpr int32_t kEdgeBottom = 0x20;

// Axis 0 is x and any other value is y. The result is true when any flag of that axis is set: the
// plain axis flag or either of its edges.
bool AxisScrollsOnEdges(int32_t edges, int32_t axis) {
    return (edges & (axis == 0 ? (kEdgeX | kEdgeRight | kEdgeLeft) : (kEdgeY | kEdgeTop | kEdgeBottom))) != 0;
}

double Coordinate(const PointD& point, int32_t axis) { return axis == 0 ? point.x : point.y; }

// Whether the mouse at position, inside a visible span [low, high) whose drag limits reach limitLow and
// limitHigh, lies in the strip of an edge; the strip shrinks by how far the limit reaches past the edge.
void FindParentEdgeScroll(double position, double low, double high, double limitLow, double limitHigh,
                          int32_t& direction, double& depth) {
    // The half of the span that holds the position decides which edge is tested, so only one
    // direction can be set. The outputs stay untouched outside both strips. Example: low 0, high
    // 200, limitHigh 210 gives strip 30 - 10 = 20, and position 190 >= 180 gives direction 1 and
    // depth 10. A limit at or inside the edge keeps the full strip of 30.
    if (position > (low + high) / 2) {
        const double strip = std::clamp(kEdgeStrip - (limitHigh - high), 0.0, kEdgeStrip);
        if (position >= high - strip) {
            direction = 1;
            depth = position - (high - strip);
        }
    } else {
        const double strip = std::clamp(kEdgeStrip - (low - limitLow), 0.0, kEdgeStrip);
        if (position <= low + strip) {
            direction = -1;
            depth = (low + strip) - position;
        }
    }
}

}  // namespace

// The values are stored unchecked. Mode 1 moves the control over drop targets, 2 to 5 are limited
// to the parent, 3 and 5 also scroll the parent, 4 and 5 move edges, and 6 and up scroll the
// content.
ORVORESULT LControl::SetDragMode(int32_t mode, int32_t edges) {
    dragMode = mode;
    dragEdges = edges;
    return S_OK;
}

// ---- Begin and end ----

void LControl::BeginDrag() {
    // Without a left drag or a layout, the start values from any earlier drag stay as they were.
    if (!leftDrag || !layout) {
        return;
    }
    // The start size and parent scroll are saved here. ApplyDragDisplacement later subtracts how
    // far the parent has scrolled since this point.
    const PointD parentScroll = parent ? parent->GetScrollOffset() : PointD{};
    dragStartSize = {rect.width, rect.height};
    dragStartScroll = parentScroll;
    if (dragMode == 1) {
        dropTarget = nullptr;
        // restoreClip is false when clipping was on. EndDrag then turns clipping back on, so the
        // control can be drawn outside its parent while it is moved.
        restoreClip = !layout->clip;
        SetClip(false);
        // Docked to the parent's visible area, so that the parent scrolling under the mouse leaves it there.
        for (int32_t axis = 0; axis < 2; ++axis) {
            LPositionPlacement position{};
            LSizePlacement size{};
            GetAxisPlacement(axis, position, size);
            (axis == 0 ? xWasDocked : yWasDocked) = position.docked;
            if (!position.docked) {
                position.docked = true;
                position.absOffset = Coordinate({rect.x, rect.y}, axis) - Coordinate(parentScroll, axis);
                SetAxisPlacement(axis, position, size);
            }
        }
    }
    // This runs after docking, so the recorded offsets are the docked ones.
    RecordDragStartOffsets();
}

// The current offset is folded into the origin and the start values are taken again, so later
// displacements count from the present state. For example, origin 100 with offset 20 becomes
// origin 120.
void LControl::UpdateDragOrigin() {
    dragOrigin = {dragOrigin.x + dragOffset.x, dragOrigin.y + dragOffset.y};
    dragStartSize = {rect.width, rect.height};
    dragStartScroll = parent ? parent->GetScrollOffset() : PointD{};
    RecordDragStartOffsets();
}

void LControl::RecordDragStartOffsets() {
    if (!layout) {
        return;
    }
    // Slots 0 and 1 hold the x and y positions and slots 2 and 3 the x and y sizes, all times the
    // scale factor. Callers index them with axis and axis + 2.
    const float scale = GetScaleFactor();
    dragStartOffsets[0] = layout->xPosition.absOffset * scale;
    dragStartOffsets[1] = layout->yPosition.absOffset * scale;
    dragStartOffsets[2] = layout->xSize.absOffset * scale;
    dragStartOffsets[3] = layout->ySize.absOffset * scale;
}

void LControl::EndDrag() {
    // Holds a reference to this control across the drop callbacks below.
    const RCPtr<LControl> self(this);
    // Outside move mode, only the parent's automatic scrolling has to stop.
    if (dragMode != 1) {
        if (const RCPtr<LControl> container = parent) {
            container->StopAutoScroll(0);
            container->StopAutoScroll(1);
        }
        return;
    }
    if (const RCPtr<LRootWindow> window = GetRootWindowRef()) {
        window->SetCursor(GetApplicationCursor(WString(u"UI_CURSOR_ARROW")));
    }
    if (!restoreClip) {
        SetClip(true);
    }
    // Adding the parent scroll at the end reverses BeginDrag's subtraction and turns the
    // visible-area offset back into a content offset.
    const PointD parentScroll = parent ? parent->GetScrollOffset() : PointD{};
    for (int32_t axis = 0; axis < 2 && layout; ++axis) {
        if (axis == 0 ? xWasDocked : yWasDocked) {
            continue;
        }
        LPositionPlacement position{};
        LSizePlacement size{};
        GetAxisPlacement(axis, position, size);
        position.docked = false;
        position.absOffset += Coordinate(parentScroll, axis);
        SetAxisPlacement(axis, position, size);
    }
    // The target stops scrolling first, then gets ProcessDrop, then ProcessDragLeave, and is then
    // cleared so it is not notified again.
    if (const ConstRCPtr<LControl> target = dropTarget) {
        LControl* raw = target.GetRaw();
        raw->StopAutoScroll(0);
        raw->StopAutoScroll(1);
        raw->ProcessDrop(self);
        raw->ProcessDragLeave(self);
        dropTarget = nullptr;
    }
}

// ---- One step ----

void LControl::ProcessDragMove(const ConstRCPtr<LPointWithModifiersParam>& param) {
    if (!param) {
        return;
    }
    const RCPtr<LControl> self(this);
    // Clamping keeps extreme mouse values from turning the sums below into infinities.
    const PointD point{std::clamp<double>(param->x, -kCoordinateLimit, kCoordinateLimit),
                       std::clamp<double>(param->y, -kCoordinateLimit, kCoordinateLimit)};
    const PointD rootOrigin = GetPositionInRoot();
    const PointD mouseInRoot{point.x + rootOrigin.x, point.y + rootOrigin.y};
    DragAxisStep steps[2];
    // This is the displacement of the mouse from dragOrigin. For example, rect.x 50, point.x 10
    // and origin 40 give 20.
    steps[0].displacement = rect.x + point.x - dragOrigin.x;
    steps[1].displacement = rect.y + point.y - dragOrigin.y;
    const PointD previousOffset = dragOffset;
    // Limits and parent scrolling apply only in modes 2 to 5, and only with a parent.
    const bool limited = dragMode >= 2 && dragMode <= 5 && parent;
    if (limited) {
        FindDragLimits(steps);
        if (dragMode == 3 || dragMode == 5) {
            FindParentAutoScroll(steps);
        }
        for (DragAxisStep& step : steps) {
            const double clamped = std::clamp(step.displacement, step.minimum, step.maximum);
            // An axis whose displacement hit a limit stops scrolling the parent, since the control
            // cannot follow any further.
            if (clamped != step.displacement) {
                step.scrollDirection = 0;
            }
            step.displacement = clamped;
        }
    }
    const PointD displacement{steps[0].displacement, steps[1].displacement};
    if (dragMode >= 1 && dragMode <= 5) {
        dragOffset = displacement;
        ApplyDragDisplacement(displacement);
    } else if (dragMode >= 6) {
        ScrollByDrag(previousOffset, displacement);
    }
    // The parent is scrolled by default. In move mode, the drop target under the mouse is scrolled
    // instead.
    RCPtr<LControl> scrolled = parent;
    if (dragMode == 1) {
        TrackDropTarget(mouseInRoot);
        if (dropTarget) {
            scrolled = RCPtr<LControl>(dropTarget.GetRaw());
            FindDropTargetAutoScroll(mouseInRoot, steps);
        }
    }
    if (scrolled) {
        for (int32_t axis = 0; axis < 2; ++axis) {
            const DragAxisStep& step = steps[axis];
            if (step.scrollDirection == 0) {
                scrolled->StopAutoScroll(axis);
                continue;
            }
            // The range gives the lowest offset and the extent above it. For example, a first of 0
            // and a second of 400 let the scroll run from 0 to 400.
            const Pair<PointD, PointD> range = scrolled->GetMaxScrollOffset(this);
            const double lowest = Coordinate(range.first, axis);
            scrolled->StartAutoScroll(axis, step.scrollDirection * (step.depth + 1) * kSpeedPerPixel,
                                      lowest + Coordinate(range.second, axis), lowest, ConstRCPtr<LControl>(this));
        }
    }
    ProcessDragMoved(param);
}

void LControl::FindDragLimits(DragAxisStep* steps) {
    // The parent's client rect is shifted by its scroll into content coordinates, and
    // ConstrainDragRect may narrow it.
    RectD area = parent->GetClientRect();
    const PointD parentScroll = parent->GetScrollOffset();
    area.x += parentScroll.x;
    area.y += parentScroll.y;
    ConstrainDragRect(area);
    const double lows[2] = {area.x, area.y};
    const double highs[2] = {area.x + area.width, area.y + area.height};
    const double startSizes[2] = {dragStartSize.x, dragStartSize.y};
    const int32_t growEdges[2] = {kEdgeRight, kEdgeBottom};
    const int32_t shrinkEdges[2] = {kEdgeLeft, kEdgeTop};
    for (int32_t axis = 0; axis < 2; ++axis) {
        DragAxisStep& step = steps[axis];
        if (dragMode <= 3) {
            // These limits keep the whole control inside the area. For example, with an area from
            // 0 to 300, start position 50 and size 100, the limits are -50 and 150.
            step.minimum = lows[axis] - dragStartOffsets[axis];
            step.maximum = highs[axis] - (dragStartOffsets[axis] + dragStartOffsets[axis + 2]);
        } else {
            // In edge modes the limits bound the mouse relative to the origin.
            const double origin = Coordinate(dragOrigin, axis);
            step.minimum = lows[axis] - origin;
            step.maximum = highs[axis] - origin;
            // At least one pixel of the control is left.
            if ((dragEdges & growEdges[axis]) != 0 && step.minimum <= -startSizes[axis]) {
                // For example, size 100 and minimum -120 become -99, so the width cannot fall
                // below 1.
                step.minimum = 1 - startSizes[axis];
            }
            if ((dragEdges & shrinkEdges[axis]) != 0 && step.maximum >= startSizes[axis]) {
                step.maximum = startSizes[axis] - 1;
            }
        }
        // Raising the maximum to the minimum keeps a valid range for std::clamp when the area is
        // smaller than the control.
        step.maximum = std::max(step.maximum, step.minimum);
    }
}

// The mouse position and both limits are made absolute by adding the origin, then compared with
// the parent's visible span in content coordinates. Only axes that have an edge flag are checked.
void LControl::FindParentAutoScroll(DragAxisStep* steps) {
    const RectD client = parent->GetClientRect();
    const PointD parentScroll = parent->GetScrollOffset();
    const double lows[2] = {client.x + parentScroll.x, client.y + parentScroll.y};
    const double sizes[2] = {client.width, client.height};
    for (int32_t axis = 0; axis < 2; ++axis) {
        if (!AxisScrollsOnEdges(dragEdges, axis)) {
            continue;
        }
        DragAxisStep& step = steps[axis];
        const double origin = Coordinate(dragOrigin, axis);
        FindParentEdgeScroll(origin + step.displacement, lows[axis], lows[axis] + sizes[axis], origin + step.minimum,
                             origin + step.maximum, step.scrollDirection, step.depth);
    }
}

// Docked positions are relative to the visible area, so any parent scrolling since the drag began
// is subtracted from them. A moving near edge shrinks the size by d and a far edge grows it by d.
// For example, start width 100 and d 20 on the left edge give x + 20 and width 80.
void LControl::ApplyDragDisplacement(const PointD& displacement) {
    const PointD parentScroll = parent ? parent->GetScrollOffset() : PointD{};
    for (int32_t axis = 0; axis < 2; ++axis) {
        const double d = Coordinate(displacement, axis);
        const bool moves = dragMode <= 3 ? (dragEdges & (axis == 0 ? kEdgeX : kEdgeY)) != 0
                                         : (dragEdges & (axis == 0 ? kEdgeLeft : kEdgeTop)) != 0;
        const bool grows = dragMode >= 4 && (dragEdges & (axis == 0 ? kEdgeRight : kEdgeBottom)) != 0;
        if (!moves && !grows) {
            continue;
        }
        LPositionPlacement position{};
        LSizePlacement size{};
        // An axis whose placement cannot be read is left as it is.
        if (FAILED(GetAxisPlacement(axis, position, size))) {
            continue;
        }
        if (moves) {
            const double scrolledSince = Coordinate(parentScroll, axis) - Coordinate(dragStartScroll, axis);
            position.absOffset = d + dragStartOffsets[axis] - (position.docked ? scrolledSince : 0.0);
        }
        if (dragMode >= 4) {
            size.absOffset = dragStartOffsets[axis + 2] + (moves ? -d : d);
        }
        SetAxisPlacement(axis, position, size);
    }
}

void LControl::ScrollByDrag(const PointD& previousOffset, const PointD& displacement) {
    // The time difference is taken in milliseconds through int32_t, so 16 becomes 0.016 seconds.
    // When it is not positive, dragOffset is left as it is and the next step sees the combined
    // movement.
    const double seconds = static_cast<int32_t>(moveTime - lastMoveTime) / 1000.0;
    if (seconds <= 0) {
        return;
    }
    const Pair<PointD, PointD> range = GetMaxScrollOffset(this);
    PointD offset = scrollOffset;
    bool scrolls = false;
    for (int32_t axis = 0; axis < 2; ++axis) {
        // The content moves with the mouse: a mouse move of +10 gives delta -10 and lowers the
        // scroll offset.
        const double delta = Coordinate(previousOffset, axis) - Coordinate(displacement, axis);
        double& velocity = axis == 0 ? dragVelocity.x : dragVelocity.y;
        double speed = delta / seconds;
        // Steps less than 0.2 seconds apart average with the previous velocity. For example, 500
        // and 300 give 400. The velocity is kept even on disabled axes.
        if (velocity != 0 && seconds < 0.2) {
            speed = (speed + velocity) / 2;
        }
        velocity = speed;
        const bool enabled = (dragEdges & (axis == 0 ? kEdgeX : kEdgeY)) != 0;
        if (enabled && delta != 0) {
            const double lowest = Coordinate(range.first, axis);
            double& value = axis == 0 ? offset.x : offset.y;
            value = std::clamp(value + delta, lowest, lowest + Coordinate(range.second, axis));
            scrolls = true;
        }
    }
    if (scrolls) {
        SetScrollOffset(offset);
    }
    dragOffset = displacement;
}

// ---- Hooks and automatic scrolling ----

void LControl::ProcessDragMoved(const ConstRCPtr<LPointWithModifiersParam>&) {}
// By default a control accepts no drops, asks for no automatic scrolling, fails drops and leaves
// the drag area unchanged.
bool LControl::CanAcceptDrop(const RCPtr<LControl>&) { return false; }
int32_t LControl::GetDragAutoScrollFlags(const RCPtr<LControl>&) { return 0; }
void LControl::ProcessDragEnter(const RCPtr<LControl>&) {}
void LControl::ProcessDragOver(const RCPtr<LControl>&, const PointD&) {}
void LControl::ProcessDragLeave(const RCPtr<LControl>&) {}
ORVORESULT LControl::ProcessDrop(const RCPtr<LControl>&) { return E_FAIL; }
void LControl::ConstrainDragRect(RectD&) {}

ORVORESULT LControl::StartAutoScroll(int32_t axis, double speed, double max, double min,
                                     const ConstRCPtr<LControl>& follow) {
    if (axis < 0 || axis > 1) {
        return E_INVALIDARG;
    }
    autoScrollSpeed[axis] = speed;
    autoScrollMax[axis] = max;
    autoScrollMin[axis] = min;
    autoScrollFollow[axis] = follow;
    // Later calls only update the parameters. Registering for idle happens once per axis start,
    // which keeps it paired with StopAutoScroll's unregistering.
    if (!autoScrolling[axis]) {
        autoScrolling[axis] = true;
        autoScrollLastTime[axis] = GetShellElapsedSeconds();
        RegisterForIdle();
    }
    return S_OK;
}

ORVORESULT LControl::StopAutoScroll(int32_t axis) {
    if (axis < 0 || axis > 1) {
        return E_INVALIDARG;
    }
    // The followed control is released even when the axis was not scrolling. That case returns
    // S_FALSE without unregistering.
    autoScrollFollow[axis] = nullptr;
    if (!autoScrolling[axis]) {
        return S_FALSE;
    }
    autoScrolling[axis] = false;
    autoScrollBraking[axis] = false;
    UnregisterForIdle();
    return S_OK;
}

}  // namespace Orvo
