#pragma once
// LGraph: holds point controls made from the "pointTemplate" of its skin, reports when a point moves, and
// joins consecutive points of its point list with straight lines drawn over its children.
#include "ControlBase/Control.h"
#include "Utilities/Graphics/ColorF.h"

namespace Orvo {

// A point of a graph moved; the payload is the point control.
ORVO_NOTIFICATION_ID(NID_GRAPH_POINT_MOVED);

class LGraph : public LControl {
    ORVO_NOTIFICATION_HANDLER_TABLE(LGraph, LControl, created);

public:
    LGraph(const RCPtr<LControl>& parent, const WString& name);
    ~LGraph() override;

    // The skin's children are limited to the point template, which is kept as a descriptor and never made.
    ORVORESULT CreateChildren(const ConstRCPtr<LControlDescriptor>& controlDescriptor) override;
    ORVORESULT Initialize() override;
    // Without a control only the "pointTemplate" descriptor is taken (as the template); a control without a
    // descriptor becomes a point laid out from the template (or its own layout) and joins the point list.
    ORVORESULT AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& childDescriptor) override;
    // Tells the point's move and redraws the whole graph, lines included.
    void InvalidateChildArea(const ConstRCPtr<LControl>& child) override;
    RectD GetClientRect() override;
    // The lines between consecutive points.
    ORVORESULT RenderOverlay(const ConstRCPtr<LRenderer>& renderer) override;

    const ConstRCPtr<LControlDescriptor>& GetPointTemplate() const { return pointTemplate; }
    const RCPtrArray<LControl>& GetPoints() const { return points; }

    bool drawLines = true;
    ColorF lineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float lineWidth = 1.0f;
    // Replaces the look's client rectangle when its width and height are both above 2^-52.
    RectD clientRect{0, 0, 0, 0};

protected:
    PointF DrawingPosition(const LControl& point, const PointD& anchorOffset);

    ConstRCPtr<LControlDescriptor> pointTemplate;
    RCPtrArray<LControl> points;
};

}  // namespace Orvo
