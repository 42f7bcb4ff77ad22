// LControl: the minimum and maximum sizes of a layout, whether fixed, taken from the label text or from the
// children, and the size queries built on them.
#include "ControlBase/Control.h"
#include "ControlBase/ControlGeometry.h"
#include "ControlBase/LookTextDescriptor.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

// The reference name that takes all children together instead of one named child.
constexpr const char16_t* kAllChildren = u"Children";

// A writable reference to the axis' component.
double& AxisOf(PointD& point, int32_t axis) { return axis == LLayoutDescriptor::AXIS_X ? point.x : point.y; }

}  // namespace

// S_FALSE when either axis changed position or size; a failure from a child limit wins over that.
// Without a layout nothing changes and S_OK is returned.
ORVORESULT LControl::ApplyMinSize(PointD& position, PointD& size) {
    ORVORESULT result = S_OK;
    bool changed = false;
    // The y axis is measured after the x axis may have grown, so that a label's height follows its new width.
    for (int32_t axis = LLayoutDescriptor::AXIS_X; axis <= LLayoutDescriptor::AXIS_Y && layout; ++axis) {
        const PointD before[2] = {position, size};
        ApplyMinSizeOnAxis(axis, position, size, result);
        changed = changed || !(before[0] == position) || !(before[1] == size);
    }
    return FAILED(result) ? result : (changed ? S_FALSE : S_OK);
}

// A fixed minimum is scaled and may be raised by the label text; the size grows to it and the
// start moves back by the anchor's share: size 50, minimum 80, anchor 0.5 move the start back by
// 15, keeping the anchor point.
void LControl::ApplyMinSizeOnAxis(int32_t axis, PointD& position, PointD& size, ORVORESULT& result) {
    const bool x = axis == LLayoutDescriptor::AXIS_X;
    const LSizeLimitPlacement& minimum = x ? layout->xMinSize : layout->yMinSize;
    const float anchor = (x ? layout->xPosition : layout->yPosition).anchor;
    double& p = AxisOf(position, axis);
    double& s = AxisOf(size, axis);
    if (minimum.reference == SIZE_LIMIT_REFERENCE_SELF) {
        double m = minimum.absOffset * GetScaleFactor();
        // The label counts only when its text may overflow on this axis.
        if ((x ? textOverflowX : textOverflowY) != 0) {
            GrowToLabelText(axis, size, m);
        }
        if (m > s) {
            const double old = s;
            s = m;
            p -= Round(anchor * (m - old));
        }
        return;
    }
    // A child-relative minimum with no children leaves the size alone.
    if (minimum.reference == SIZE_LIMIT_REFERENCE_CHILD && children.GetCount() > 0) {
        ApplyChildLimitOnAxis(minimum, axis, true, p, s, result);
    }
}

// Returns only S_OK or S_FALSE; a failing child limit is ignored here.
ORVORESULT LControl::ApplyMaxSize(PointD& position, PointD& size) {
    bool changed = false;
    for (int32_t axis = LLayoutDescriptor::AXIS_X; axis <= LLayoutDescriptor::AXIS_Y && layout; ++axis) {
        const bool x = axis == LLayoutDescriptor::AXIS_X;
        const LSizeLimitPlacement& maximum = x ? layout->xMaxSize : layout->yMaxSize;
        const float anchor = (x ? layout->xPosition : layout->yPosition).anchor;
        double& p = AxisOf(position, axis);
        double& s = AxisOf(size, axis);
        const double before[2] = {p, s};
        if (maximum.reference == SIZE_LIMIT_REFERENCE_SELF) {
            // A maximum of 0 is no maximum.
            const double m = maximum.absOffset * GetScaleFactor();
            if (m != 0 && s > m) {
                const double old = s;
                s = m;
                // The start moves by the anchor's share of the shrink: size 200, maximum 120,
                // anchor 1 move the start forward by 80, so the far edge stays.
                p -= Round(anchor * (m - old));
            }
        } else if (maximum.reference == SIZE_LIMIT_REFERENCE_CHILD && children.GetCount() > 0) {
            ORVORESULT ignored = S_OK;
            ApplyChildLimitOnAxis(maximum, axis, false, p, s, ignored);
        }
        changed = changed || before[0] != p || before[1] != s;
    }
    return changed ? S_FALSE : S_OK;
}

// goal is the far edge the limit asks for: relOffset times the children's extent, plus where the
// control would start if it were extent wide around the same anchor point, plus the scaled
// absOffset. Example: start 0, size 100, extent 150, anchor 0, relOffset 1, absOffset 10 give goal
// 160, past the end, so the size becomes 160.
void LControl::ApplyChildLimitOnAxis(const LSizeLimitPlacement& limit, int32_t axis, bool isMinimum,
                                     double& position, double& size, ORVORESULT& result) {
    int32_t first = -1;
    int32_t last = -1;
    GetChildRange(limit.referenceName, first, last);
    const double extent = GetChildrenExtent(first, last, axis);
    // No measurable children, or a size already equal to the extent, leaves the control as it is.
    if (extent <= 0 || extent == size) {
        return;
    }
    const float anchor = (axis == LLayoutDescriptor::AXIS_X ? layout->xPosition : layout->yPosition).anchor;
    const double goal = limit.relOffset * extent + (position + anchor * (size - extent)) + limit.absOffset * GetScaleFactor();
    const bool growsBeforeStart = goal < position;
    const bool growsPastEnd = goal > position + size;
    if (!isMinimum) {
        // A maximum only ever pulls the far edge in.
        if (goal > position && goal < position + size && anchor >= 0 && anchor < 1) {
            // Reached only when the goal lies inside the control; the far edge moves in to the
            // goal and the start by the anchor's share.
            const double shift = Round(anchor * (goal - position - size) / (1 - anchor));
            position -= shift;
            size = Round(goal) - position;
        }
        return;
    }
    // Growing before the start moves the start, which needs a nonzero anchor: anchor 1, start 100,
    // goal 60 give start 60 and a size 40 larger; anchor 0 gives E_FAIL.
    if (growsBeforeStart) {
        if (!(anchor > 0 && anchor <= 1)) {
            result = E_FAIL;
            return;
        }
        const double old = position;
        position = goal;
        size += Round((old - goal) / anchor);
    } else if (growsPastEnd) {
        // Anchor 1 keeps the far edge in place, so it cannot grow past the end and gives E_FAIL.
        if (!(anchor >= 0 && anchor < 1)) {
            result = E_FAIL;
            return;
        }
        // Anchor 0.5, start 0, size 100, extent 150, relOffset 1, absOffset 10: goal 150 - 25 + 10
        // = 135, shift 35, start -35, size 170, centre still at 50.
        const double shift = Round(anchor * (goal - position - size) / (1 - anchor));
        position -= shift;
        size = Round(goal) - position;
    }
}

// Children selects all children in creation order; another name selects the one child found; an
// unknown name leaves both at -1 and returns false.
bool LControl::GetChildRange(const WString& referenceName, int32_t& first, int32_t& last) const {
    first = -1;
    last = -1;
    if (referenceName == kAllChildren) {
        first = 0;
        last = children.GetCount() - 1;
    } else if (const RCPtr<LControl>& child = FindChild(referenceName)) {
        first = last = GetChildIndex(child.Get(), CHILD_ORDER_CREATION);
    }
    return first >= 0;
}

// The farthest far edge of the selected children, measured from the control's outer edge, plus the
// look's margin; an invalid range gives 0.
double LControl::GetChildrenExtent(int32_t first, int32_t last, int32_t axis) {
    if (first < 0 || last < 0 || first > last || last >= children.GetCount()) {
        return 0;
    }
    const bool x = axis == LLayoutDescriptor::AXIS_X;
    const RectD client = GetLookClientRect(-1);
    const double scroll = x ? scrollOffset.x : scrollOffset.y;
    double extent = 0;
    for (int32_t i = last; i >= first; --i) {
        const LControl& child = *children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        const ConstRCPtr<LLayoutDescriptor>& childLayout = child.GetLayout();
        // Among several children, those that draw outside the control do not make it grow.
        if (last > first && childLayout && !childLayout->clip) {
            continue;
        }
        // Child rects are in content coordinates; taking out the scroll offset and adding the
        // client inset moves them into the control's frame, and docked children hold the scroll
        // offset in their rect, so it goes once more.
        double position = (x ? child.rect.x : child.rect.y) - scroll + (x ? client.x : client.y);
        if (childLayout && (x ? childLayout->xDocked : childLayout->yDocked)) {
            position -= scroll;
        }
        extent = std::max(extent, position + (x ? child.rect.width : child.rect.height));
    }
    // Extents up to kEmptyExtent count as no children.
    if (extent <= ControlGeometry::kEmptyExtent) {
        return 0;
    }
    return extent + GetLookMargin(axis);
}

// A fixed minimum is returned in display pixels when nothing can raise it; otherwise the control
// is really placed twice through SetAxisPlacement, so rect changes, invalidation and the passing
// on to siblings and parent happen both times. A failing getter gives 0.
double LControl::GetMinSizeOnAxis(int32_t axis) {
    LSizeLimitPlacement minimum;
    LSizeLimitPlacement maximum;
    LPositionPlacement position{};
    LSizePlacement size{};
    if (FAILED(GetAxisSizeLimits(axis, minimum, maximum)) || FAILED(GetAxisPlacement(axis, position, size))) {
        return 0;
    }
    const ConstRCPtr<LLookTextDescriptor> label = GetLabelTextDescriptor();
    const int32_t overflow = label ? (axis == LLayoutDescriptor::AXIS_X ? label->fontDescriptor->xOverflow
                                                                         : label->fontDescriptor->yOverflow)
                                   : 0;
    if (minimum.reference == SIZE_LIMIT_REFERENCE_SELF && size.reference != SIZE_REFERENCE_SIBLING &&
        size.relOffset == 0 && overflow == 0) {
        return minimum.absOffset;
    }
    // The size the control takes when it sizes itself, found by placing it so and back.
    SetAxisPlacement(axis, position, {SIZE_REFERENCE_SELF, WString(), 0.0f, 0.0});
    // With a self size of 0 the measured size is what the minimum limits and the label text grow
    // it to.
    const double measured = axis == LLayoutDescriptor::AXIS_X ? rect.width : rect.height;
    SetAxisPlacement(axis, position, size);
    return measured;
}

PointD LControl::GetMinSize() { return {GetMinSizeOnAxis(LLayoutDescriptor::AXIS_X), GetMinSizeOnAxis(LLayoutDescriptor::AXIS_Y)}; }

// A fixed maximum in display pixels, where 0 means no maximum; otherwise the current size.
double LControl::GetMaxSizeOnAxis(int32_t axis) {
    LSizeLimitPlacement minimum;
    LSizeLimitPlacement maximum;
    if (SUCCEEDED(GetAxisSizeLimits(axis, minimum, maximum)) && maximum.reference == SIZE_LIMIT_REFERENCE_SELF) {
        return maximum.absOffset;
    }
    return axis == LLayoutDescriptor::AXIS_X ? rect.width : rect.height;
}

PointD LControl::GetMaxSize() { return {GetMaxSizeOnAxis(LLayoutDescriptor::AXIS_X), GetMaxSizeOnAxis(LLayoutDescriptor::AXIS_Y)}; }

}  // namespace Orvo
