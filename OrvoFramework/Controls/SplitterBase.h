#pragma once
// LSplitterBase: a thin bar between sibling controls that the user drags to share space between them. The
// skin places the bar relative to one sibling (the reference sibling, which a drag resizes) and places or
// sizes other siblings relative to the bar, so that they follow it. A drag stays inside the range in which
// every affected sibling keeps between its minimum and maximum size.
#include "ControlBase/Control.h"

namespace Orvo {

class LSplitterBase : public LControl {
public:
    // Orientation 0 moves along y (a horizontal bar), 1 along x (a vertical bar).
    LSplitterBase(const RCPtr<LControl>& parent, const WString& name, int32_t orientation);
    ~LSplitterBase() override;

    // The base's initialisation, then the resize cursor of the bar's axis.
    ORVORESULT Initialize() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    // Works out the drag range and detaches the bar from its reference sibling for the drag.
    void BeginDrag() override;
    // The reference sibling takes the size the drag gives it.
    void ProcessDragMoved(const ConstRCPtr<LPointWithModifiersParam>& param) override;
    // Attaches the bar to its reference sibling again with its old offsets.
    void EndDrag() override;
    void ConstrainDragRect(RectD& dragRect) override;
    // After a resize of the window, moves the bar back into its range by resizing the reference sibling.
    void ProcessWindowPlacementChange(const PointL& size) override;

    int32_t GetOrientation() const { return orientation; }
    double GetLowLimit() const { return lowLimit; }
    double GetHighLimit() const { return highLimit; }

protected:
    // The layout axis the bar moves along.
    int32_t Axis() const { return orientation == 0 ? 1 : 0; }
    // The bar's position on its axis, in its parent's client area.
    double Position() const;
    // Narrows the limits by every later sibling placed or sized against the bar. onlyHeldByLimits: only the
    // siblings whose minimum or maximum now overrides the size the layout gives them count, with that size.
    void LimitByDependents(bool onlyHeldByLimits);
    // The named sibling the bar's position on its axis follows, or null.
    RCPtr<LControl> FindReferenceSibling() const;
    void LimitBySibling(double size, double minimum, double maximum, bool grows);

    int32_t orientation = 0;
    double lowLimit = 0.0;
    double highLimit = 0.0;
    double savedAbsOffset = 0.0;
    float savedRelOffset = 0.0f;
    RCPtr<LControl> referenceSibling;
    double siblingSize = 0.0;
};

}  // namespace Orvo
