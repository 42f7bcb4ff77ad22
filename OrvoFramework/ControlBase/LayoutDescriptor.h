#pragma once
// LLayoutDescriptor: where one control sits: its orders among its siblings, its clip, visible, enabled and
// scaled flags, and per axis a position, a size and a minimum and maximum size. Descriptors may share a
// layout; a control works on its own Clone.
#include <cstdint>

#include "ControlBase/LayoutPlacement.h"
#include "ObjectBase/RefCountedObject.h"

namespace Orvo {

class LLayoutDescriptor : public virtual LRefCountedObject {
public:
    static constexpr int32_t AXIS_X = 0;
    static constexpr int32_t AXIS_Y = 1;

    // The layout of a control whose skin gives none: top left of the parent's client area, 16 by 40.
    LLayoutDescriptor();

    // A new layout with every field copied; it shares nothing with this one.
    RCPtr<LLayoutDescriptor> Clone() const;
    // Writes the position (with its docked flag) and the size of one axis; E_INVALIDARG for another axis.
    ORVORESULT SetAxisPlacement(int32_t axis, const LPositionPlacement& position, const LSizePlacement& size);
    // Copies the minimum and maximum size of one axis; E_INVALIDARG for another axis.
    ORVORESULT GetSizeLimits(int32_t axis, LSizeLimitPlacement& minimum, LSizeLimitPlacement& maximum) const;

    using LRefCountedObject::IsEqual;
    // All fields equal, the scaled flag excepted (it follows the display, not the skin).
    bool IsEqual(const LLayoutDescriptor* other) const;

    int32_t lOrder = 0;
    int32_t tabStop = 0;
    int32_t zOrder = 0;
    bool clip = true;
    bool visible = true;
    bool enabled = true;
    bool scaled = true;
    bool xDocked = false;
    bool yDocked = false;
    LAxisPosition xPosition;
    LAxisPosition yPosition;
    LSizePlacement xSize;
    LSizePlacement ySize;
    LSizeLimitPlacement xMinSize;
    LSizeLimitPlacement yMinSize;
    LSizeLimitPlacement xMaxSize;
    LSizeLimitPlacement yMaxSize;
};

}  // namespace Orvo
