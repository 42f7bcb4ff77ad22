// LGraph: the point template, points added at run time, and the lines drawn between them.
#include "Controls/Graph.h"

#include <algorithm>

#include "ControlBase/LayoutDescriptor.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ObjectBase/Exception.h"
#include "Renderer/Renderer.h"

namespace Orvo {

namespace {

// Origin coordinates are held to ±kOffsetLimit before the sum, and each sum to ±kFloatLimit before
// it is narrowed to float, so a huge or infinite rectangle still gives a bounded line end.
constexpr double kOffsetLimit = 4503599627370496.0;  // 2^52
constexpr double kFloatLimit = 8388608.0;            // 2^23
// GetClientRect uses clientRect only when both its sides exceed this, so the default zero
// rectangle falls back to the look's client rectangle.
constexpr double kTiny = 2.220446049250313e-16;       // 2^-52

const char16_t kTemplateName[] = u"pointTemplate";

// Where a point's anchor sits inside it, worked out once from the first template seen.
PointD& PointAnchorOffset() {
    // One static value is shared by every LGraph: -1 means not yet worked out, and the first graph
    // that renders with a template layout fixes it for all later graphs.
    static PointD offset{-1.0, -1.0};
    return offset;
}

// For example, 1e9 becomes 8388608.0f, and -1e9 becomes -8388608.0f.
float ToDrawing(double coordinate) { return static_cast<float>(std::clamp(coordinate, -kFloatLimit, kFloatLimit)); }

}  // namespace

LGraph::LGraph(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LGraph::~LGraph() = default;

ORVORESULT LGraph::CreateChildren(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    // Each non-null sub-control descriptor is passed with a null control, so AddChild keeps only
    // the one named "pointTemplate" as the template; it returns E_FAIL for the others, which is
    // ignored here.
    children.RemoveAll();
    if (controlDescriptor && controlDescriptor->GetSkin() && controlDescriptor->GetSkin()->GetSubControls()) {
        const auto& subControls = *controlDescriptor->GetSkin()->GetSubControls();
        for (int32_t i = 0; i < subControls.GetCount(); ++i) {
            const RCPtr<LControlDescriptor>& subControl = subControls[static_cast<uint32_t>(i)];
            if (subControl) {
                AddChild(nullptr, ConstRCPtr<LControlDescriptor>(subControl));
            }
        }
    }
    UpdatePlacement();
    return S_OK;
}

ORVORESULT LGraph::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    m_notificationHandler = LNotificationHandler<LGraph>::Create(this);
    if (!m_notificationHandler) {
        ORVO_THROW_NULL_POINTER("Notification Handler not created.");
    }
    // When the base has already made a "pointTemplate" child, its descriptor becomes the template
    // and the control is detached, so it never shows up as a point.
    if (const RCPtr<LControl> made = FindChild(WString(kTemplateName))) {
        pointTemplate = made->GetDescriptor();
        made->Detach();
    }
    return base;
}

ORVORESULT LGraph::AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& childDescriptor) {
    if (!child) {
        if (!childDescriptor || childDescriptor->GetName() != kTemplateName) {
            return E_FAIL;
        }
        pointTemplate = childDescriptor;
        return S_OK;
    }
    // A control that comes with its own descriptor is added as an ordinary child; it does not join
    // points, so no lines are drawn to it.
    if (childDescriptor) {
        return LControl::AddChild(child, childDescriptor);
    }
    if (!pointTemplate) {
        return E_FAIL;
    }
    // The clone gets an empty name. The point's own layout replaces the template's when the two
    // differ, so a point can keep a position it was given before it was added.
    const RCPtr<LControlDescriptor> made = pointTemplate->Clone(WString());
    const ConstRCPtr<LLayoutDescriptor>& own = child->GetLayout();
    if (own && !own->IsEqual(made->GetLayout().Get())) {
        made->SetLayout(own->Clone());
    }
    const ORVORESULT result = LControl::AddChild(child, ConstRCPtr<LControlDescriptor>(made));
    if (SUCCEEDED(result)) {
        // Points join the list in the order of successful AddChild calls, and lines follow that
        // order.
        points.Add(child);
    }
    return result;
}

void LGraph::InvalidateChildArea(const ConstRCPtr<LControl>& child) {
    // Holds a reference to the graph while notification handlers run.
    const RCPtr<LControl> self(this);
    Distribute(LNotification::Create(NID_GRAPH_POINT_MOVED, child));
    // The whole graph is invalidated because the lines to both neighbours of the moved point
    // change too.
    Invalidate({0, 0, rect.width, rect.height}, layout ? layout->clip : true);
}

RectD LGraph::GetClientRect() {
    if (clientRect.width > kTiny && clientRect.height > kTiny) {
        return clientRect;
    }
    return LControl::GetClientRect();
}

PointF LGraph::DrawingPosition(const LControl& point, const PointD& anchorOffset) {
    // A line end is the point's rectangle origin plus the client origin plus the anchor offset;
    // for example, (10,20) + (2,3) + (4,4) gives (16,27).
    const RectD client = GetLookClientRect(-1);
    const double originX = std::clamp(client.x, -kOffsetLimit, kOffsetLimit);
    const double originY = std::clamp(client.y, -kOffsetLimit, kOffsetLimit);
    return {ToDrawing(point.GetRect().x + originX + anchorOffset.x),
            ToDrawing(point.GetRect().y + originY + anchorOffset.y)};
}

ORVORESULT LGraph::RenderOverlay(const ConstRCPtr<LRenderer>& renderer) {
    if (!drawLines || points.GetCount() < 2 || !renderer) {
        return S_OK;
    }
    PointD& anchor = PointAnchorOffset();
    // The anchor is the template's anchor fraction times its absolute size; for example, 0.5 × 12
    // gives 6. Without a template layout it stays at -1.
    if (anchor.x < 0.0 && pointTemplate && pointTemplate->GetLayout()) {
        const LLayoutDescriptor& templateLayout = *pointTemplate->GetLayout();
        anchor = {templateLayout.xPosition.anchor * templateLayout.xSize.absOffset,
                  templateLayout.yPosition.anchor * templateLayout.ySize.absOffset};
    }
    // An offset that has not been worked out (negative) is drawn as 0.
    const PointD used{std::max(anchor.x, 0.0), std::max(anchor.y, 0.0)};
    // n points give n-1 segments; a null entry drops the segments on both of its sides.
    for (int32_t i = 1; i < points.GetCount(); ++i) {
        const RCPtr<LControl>& from = points[static_cast<uint32_t>(i - 1)];
        const RCPtr<LControl>& to = points[static_cast<uint32_t>(i)];
        if (from && to) {
            renderer.GetRaw()->DrawLine(DrawingPosition(*from, used), DrawingPosition(*to, used), lineColor, lineWidth);
        }
    }
    return S_OK;
}

}  // namespace Orvo
