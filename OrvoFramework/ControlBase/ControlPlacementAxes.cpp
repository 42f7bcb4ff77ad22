// LControl: reading and writing the placements of the control's layout. The layout keeps absolute values
// unscaled (pixels at 96 DPI); at this interface they are in the pixels of the display.
#include "ControlBase/Control.h"

namespace Orvo {

namespace {

// Only AXIS_X and AXIS_Y pass; other values give E_INVALIDARG in every caller.
bool IsAxis(int32_t axis) { return axis == LLayoutDescriptor::AXIS_X || axis == LLayoutDescriptor::AXIS_Y; }

}  // namespace

// E_INVALIDARG for another axis, E_FAIL without a layout; otherwise the layout's values with
// absolute offsets in display pixels: 10 at scale 1.5 comes out as 15.
ORVORESULT LControl::GetAxisPlacement(int32_t axis, LPositionPlacement& position, LSizePlacement& size) const {
    if (!IsAxis(axis)) {
        return E_INVALIDARG;
    }
    if (!layout) {
        return E_FAIL;
    }
    const bool x = axis == LLayoutDescriptor::AXIS_X;
    // Only the LAxisPosition part of position is overwritten; docked comes from the layout's own
    // flag next.
    static_cast<LAxisPosition&>(position) = x ? layout->xPosition : layout->yPosition;
    position.docked = x ? layout->xDocked : layout->yDocked;
    size = x ? layout->xSize : layout->ySize;
    const float scale = GetScaleFactor();
    position.absOffset *= scale;
    size.absOffset *= scale;
    return S_OK;
}

ORVORESULT LControl::GetAxisSizeLimits(int32_t axis, LSizeLimitPlacement& minimum, LSizeLimitPlacement& maximum) const {
    if (!IsAxis(axis)) {
        return E_INVALIDARG;
    }
    if (!layout) {
        return E_FAIL;
    }
    const bool x = axis == LLayoutDescriptor::AXIS_X;
    minimum = x ? layout->xMinSize : layout->yMinSize;
    maximum = x ? layout->xMaxSize : layout->yMaxSize;
    const float scale = GetScaleFactor();
    minimum.absOffset *= scale;
    maximum.absOffset *= scale;
    return S_OK;
}

// The reverse of GetAxisPlacement: 15 at scale 1.5 is stored as 10. The result is
// ReadBackPlacements', not UpdatePlacement's.
ORVORESULT LControl::SetAxisPlacement(int32_t axis, const LPositionPlacement& position, const LSizePlacement& size) {
    if (!IsAxis(axis) || !layout) {
        return E_INVALIDARG;
    }
    LLayoutDescriptor& own = *layout.GetRaw();
    const bool x = axis == LLayoutDescriptor::AXIS_X;
    const float scale = GetScaleFactor();
    LPositionPlacement storedPosition = position;
    LSizePlacement storedSize = size;
    if (scale != 1.0f) {
        storedPosition.absOffset /= scale;
        storedSize.absOffset /= scale;
    }
    // The drawing order of the parent's children depends on the docked flags.
    if (parent && (x ? own.xDocked : own.yDocked) != position.docked) {
        parent->children.IncrementChangeCount();
    }
    // The layout is written before UpdatePlacement, which places from it.
    own.SetAxisPlacement(axis, storedPosition, storedSize);
    UpdatePlacement();
    return ReadBackPlacements(own);
}

ORVORESULT LControl::SetPlacement(const LPositionPlacement& xPosition, const LSizePlacement& xSize,
                                  const LPositionPlacement& yPosition, const LSizePlacement& ySize) {
    if (!layout) {
        return E_INVALIDARG;
    }
    LLayoutDescriptor& own = *layout.GetRaw();
    const float scale = GetScaleFactor();
    LPositionPlacement positions[2] = {xPosition, yPosition};
    LSizePlacement sizes[2] = {xSize, ySize};
    // With scale 1 in the condition the loop does not run at all.
    for (int32_t axis = LLayoutDescriptor::AXIS_X; axis <= LLayoutDescriptor::AXIS_Y && scale != 1.0f; ++axis) {
        positions[axis].absOffset /= scale;
        sizes[axis].absOffset /= scale;
    }
    // The parent's count changes when either axis' docked flag changes.
    if (parent && (own.xDocked != xPosition.docked || own.yDocked != yPosition.docked)) {
        parent->children.IncrementChangeCount();
    }
    own.SetAxisPlacement(LLayoutDescriptor::AXIS_X, positions[0], sizes[0]);
    own.SetAxisPlacement(LLayoutDescriptor::AXIS_Y, positions[1], sizes[1]);
    UpdatePlacement();
    return ReadBackPlacements(own);
}

ORVORESULT LControl::SetAxisSizeLimits(int32_t axis, const LSizeLimitPlacement& minimum,
                                       const LSizeLimitPlacement& maximum) {
    if (!IsAxis(axis) || !layout) {
        return E_INVALIDARG;
    }
    LLayoutDescriptor& own = *layout.GetRaw();
    const float scale = GetScaleFactor();
    LSizeLimitPlacement storedMinimum = minimum;
    LSizeLimitPlacement storedMaximum = maximum;
    // The limits are divided even at scale 1, where this leaves them as they are.
    storedMinimum.absOffset /= scale;
    storedMaximum.absOffset /= scale;
    const bool x = axis == LLayoutDescriptor::AXIS_X;
    (x ? own.xMinSize : own.yMinSize) = storedMinimum;
    (x ? own.xMaxSize : own.yMaxSize) = storedMaximum;
    UpdatePlacement();
    return ReadBackPlacements(own);
}

// The scaled getter values are compared with the unscaled stored ones, so the result is S_FALSE
// whenever the scale is not 1 and an absolute offset is nonzero: stored 10 reads back as 15 at
// scale 1.5.
ORVORESULT LControl::ReadBackPlacements(const LLayoutDescriptor& stored) {
    // Callers only pass this on: 1 when the getters, which scale, give other values than the layout keeps.
    for (int32_t axis = LLayoutDescriptor::AXIS_X; axis <= LLayoutDescriptor::AXIS_Y; ++axis) {
        const bool x = axis == LLayoutDescriptor::AXIS_X;
        LPositionPlacement position{};
        LSizePlacement size{};
        LSizeLimitPlacement minimum;
        LSizeLimitPlacement maximum;
        GetAxisPlacement(axis, position, size);
        GetAxisSizeLimits(axis, minimum, maximum);
        if (position.absOffset != (x ? stored.xPosition : stored.yPosition).absOffset ||
            size.absOffset != (x ? stored.xSize : stored.ySize).absOffset ||
            minimum.absOffset != (x ? stored.xMinSize : stored.yMinSize).absOffset ||
            maximum.absOffset != (x ? stored.xMaxSize : stored.yMaxSize).absOffset) {
            return S_FALSE;
        }
    }
    return S_OK;
}

}  // namespace Orvo
