// Placement and looks of the combo view and the combo slider.
#include "Controls/ComboViewPlacement.h"

#include <algorithm>

#include "ControlBase/Skin/ControlDescriptor.h"

namespace Orvo {

namespace {

double OnAxis(const PointD& point, int32_t axis) { return axis == 0 ? point.x : point.y; }
double ExtentOnAxis(const RectD& rect, int32_t axis) { return axis == 0 ? rect.width : rect.height; }
PointD PointOnAxis(double value, int32_t axis) { return axis == 0 ? PointD{value, 0.0} : PointD{0.0, value}; }

}  // namespace

// Returns without moving the part when it has no descriptor or its descriptor has no layout, so a
// part without skin layout keeps its current placement.
void PlaceDropDownPartOnAxis(LControl& owner, LControl& part, int32_t axis, bool moveOntoNearEdge) {
    const ConstRCPtr<LControlDescriptor>& descriptor = part.GetDescriptor();
    if (!descriptor || !descriptor->GetLayout()) {
        return;
    }
    const LLayoutDescriptor& skinLayout = *descriptor->GetLayout();
    // The skin's absolute offset on the chosen axis, scaled by the owner's scale factor: an
    // absOffset of 10 at scale 1.5 gives 15 in owner coordinates.
    double offset = (axis == 0 ? skinLayout.xPosition.absOffset : skinLayout.yPosition.absOffset) * owner.GetScaleFactor();
    const RCPtr<LControl> top = owner.GetTopLevelControl();
    // The same offset seen from the top-level control, so it can be compared with the top-level
    // extent.
    double start = OnAxis(top->ConvertPointFrom(&owner, PointOnAxis(offset, axis)), axis);
    const double partSize = ExtentOnAxis(part.GetRect(), axis);
    const double topSize = ExtentOnAxis(top->GetRect(), axis);
    // Fits before the far edge: for example start 100, part 300 and top 800 give 400 <= 800, and
    // only a negative start is corrected, by adding its overshoot back.
    if (start + partSize <= topSize) {
        if (start < 0 && moveOntoNearEdge) {
            offset -= start;
        }
    } else {
        // Too far: start 600, part 300 and top 800 give start 500; a part of 900 in a top of 800
        // gives start 0.
        start = std::max(0.0, topSize - partSize);
        // The clamped top-level start converted back into the owner's coordinates, the space
        // absOffset is stored in.
        offset = OnAxis(owner.ConvertPointFrom(top.Get(), PointOnAxis(start, axis)), axis);
    }
    LPositionPlacement position{};
    LSizePlacement size{};
    // The placement is written only when it can be read and the offset changed; an unchanged
    // offset leaves the part untouched.
    if (SUCCEEDED(part.GetAxisPlacement(axis, position, size)) && position.absOffset != offset) {
        position.absOffset = offset;
        part.SetAxisPlacement(axis, position, size);
    }
}

int32_t ComboViewLookIndex(const LControl& control, bool open) {
    // A disabled control shows look 6 whether open or not, so this check comes before the open
    // case.
    if (!control.IsEnabled(true)) {
        return 6;
    }
    const bool hover = (control.GetConditionFlags() & LControl::CONDITION_HOVER) != 0;
    if (open) {
        return hover ? 5 : 4;
    }
    // Closed looks: 0 plain, 1 focused, 2 hovered, 3 hovered and focused.
    return (hover ? 2 : 0) + (control.HasOrContainsFocus() ? 1 : 0);
}

}  // namespace Orvo
