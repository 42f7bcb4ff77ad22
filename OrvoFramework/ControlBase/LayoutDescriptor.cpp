/*
 * Builds the default layout and clones it, reads and writes one axis's placement or size limits at
 * a time, and compares layouts field by field. Each placement record compares its kind of
 * reference, its reference name through SameName, and its relative and absolute offsets. The
 * layout's IsEqual runs each of these per-axis comparisons.
 */
#include "ControlBase/LayoutDescriptor.h"

namespace Orvo {

namespace {

// Anchor 0 and no offsets, measured from the parent's client area.
LAxisPosition DefaultPosition() { return {0.0f, POSITION_REFERENCE_PARENT_CLIENT, WString(), 0.0f, 0.0}; }
// A limit measured from the control itself with zero offsets.
LSizeLimitPlacement NoLimit() { return {SIZE_LIMIT_REFERENCE_SELF, WString(), 0.0f, 0.0}; }

// Compare with its flag set; equal names give 0.
bool SameName(const WString& a, const WString& b) { return a.Compare(b, true) == 0; }

}  // namespace

bool LAxisPosition::IsEqual(const LAxisPosition& other) const {
    // Offsets are compared exactly, so two floats that differ only by rounding count as different.
    return anchor == other.anchor && reference == other.reference && SameName(referenceName, other.referenceName) &&
           relOffset == other.relOffset && absOffset == other.absOffset;
}

bool LSizePlacement::IsEqual(const LSizePlacement& other) const {
    return reference == other.reference && SameName(referenceName, other.referenceName) &&
           relOffset == other.relOffset && absOffset == other.absOffset;
}

bool LSizeLimitPlacement::IsEqual(const LSizeLimitPlacement& other) const {
    return reference == other.reference && SameName(referenceName, other.referenceName) &&
           relOffset == other.relOffset && absOffset == other.absOffset;
}

LLayoutDescriptor::LLayoutDescriptor()
    : xPosition(DefaultPosition()),
      yPosition(DefaultPosition()),
      xSize{SIZE_REFERENCE_SELF, WString(), 0.0f, 16.0},
      ySize{SIZE_REFERENCE_SELF, WString(), 0.0f, 40.0},
      xMinSize(NoLimit()),
      yMinSize(NoLimit()),
      xMaxSize(NoLimit()),
      yMaxSize(NoLimit()) {}

RCPtr<LLayoutDescriptor> LLayoutDescriptor::Clone() const {
    // The copy gets its own reference count; the strings share buffers, which copy on write.
    return RCPtr<LLayoutDescriptor>(new LLayoutDescriptor(*this));
}

ORVORESULT LLayoutDescriptor::SetAxisPlacement(int32_t axis, const LPositionPlacement& position,
                                               const LSizePlacement& size) {
    // Only 0 and 1 are valid; 2, for example, returns E_INVALIDARG and writes nothing.
    if (axis != AXIS_X && axis != AXIS_Y) {
        return E_INVALIDARG;
    }
    // The position is copied through its LAxisPosition base, and its docked flag goes into its own
    // field.
    const bool isX = axis == AXIS_X;
    (isX ? xPosition : yPosition) = static_cast<const LAxisPosition&>(position);
    (isX ? xDocked : yDocked) = position.docked;
    (isX ? xSize : ySize) = size;
    return S_OK;
}

ORVORESULT LLayoutDescriptor::GetSizeLimits(int32_t axis, LSizeLimitPlacement& minimum,
                                            LSizeLimitPlacement& maximum) const {
    if (axis != AXIS_X && axis != AXIS_Y) {
        return E_INVALIDARG;
    }
    // The caller gets copies, so changing them leaves the layout as it was.
    minimum = axis == AXIS_X ? xMinSize : yMinSize;
    maximum = axis == AXIS_X ? xMaxSize : yMaxSize;
    return S_OK;
}

bool LLayoutDescriptor::IsEqual(const LLayoutDescriptor* other) const {
    // A null layout is never equal, not even to a layout that is itself a default one.
    if (!other) {
        return false;
    }
    return lOrder == other->lOrder && tabStop == other->tabStop && zOrder == other->zOrder && clip == other->clip &&
           visible == other->visible && enabled == other->enabled && xDocked == other->xDocked &&
           yDocked == other->yDocked && xPosition.IsEqual(other->xPosition) && yPosition.IsEqual(other->yPosition) &&
           xSize.IsEqual(other->xSize) && ySize.IsEqual(other->ySize) && xMinSize.IsEqual(other->xMinSize) &&
           yMinSize.IsEqual(other->yMinSize) && xMaxSize.IsEqual(other->xMaxSize) &&
           yMaxSize.IsEqual(other->yMaxSize);
}

}  // namespace Orvo
