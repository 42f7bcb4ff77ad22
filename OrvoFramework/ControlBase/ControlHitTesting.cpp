// LControl: finding the control under a point. Transparent areas of the looks let the point through to the
// controls below, and controls drawn outside their parents (over everything, in the overlay pass) win by
// their overlay z order even where they lie outside their parents.
#include <limits>

#include "ControlBase/Control.h"
#include "ControlBase/ControlGeometry.h"
#include "ControlBase/Looks/Look.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

// Marks a control whose whole chain clips to its parents. Any real overlay z order compares
// greater than this value.
constexpr int32_t kNoOverlay = std::numeric_limits<int32_t>::min();

bool DockedOnBothAxes(const LControl& control) {
    const ConstRCPtr<LLayoutDescriptor>& layout = control.GetLayout();
    return layout && layout->xDocked && layout->yDocked;
}

// A control without a layout counts as clipping to its parent.
bool ClipsToParent(const LControl& control) { return !control.GetLayout() || control.GetLayout()->clip; }

bool Contains(const RectL& r, const PointL& p) {
    // The rectangle is half-open, so the right and bottom edges are outside. The sums are done in
    // int64 so that x + width cannot overflow.
    return r.x <= p.x && p.x < int64_t{r.x} + r.width && r.y <= p.y && p.y < int64_t{r.y} + r.height;
}

// Goes through RoundPoint so that scroll offsets are rounded and held to the same range as
// positions.
int32_t RoundToInt(double value) { return RoundPoint(value, 0).x; }

}  // namespace

uint32_t LControl::GetColorAtPoint(const PointL& point, int32_t lookIndex) {
    // Without a look: white, fully transparent.
    const LLook* look = GetLook(lookIndex).Get();
    // The alpha is in the top byte (see IsTransparentAt), so 0x00FFFFFF has alpha 0 and counts as
    // transparent.
    return look ? look->GetColorAtPoint(point.x, point.y) : 0x00FFFFFF;
}

bool LControl::IsTransparentAt(const PointL& point) {
    // Looks with a weight of 0 are ignored. The point is transparent only when every weighted look
    // has alpha 0 there, and it is also transparent when there are no looks.
    for (int32_t i = 0; i < lookWeights.GetCount(); ++i) {
        if (GetLookWeight(i) > 0.0f && (GetColorAtPoint(point, i) >> 24) != 0) {
            return false;
        }
    }
    return true;
}

int32_t LControl::GetOverlayZOrder() const {
    int32_t zOrder = kNoOverlay;
    for (const LControl* control = this; control != nullptr; control = control->parent.Get()) {
        // The greatest z order over this control and the ancestors that draw outside their
        // parents. ClipsToParent is false only when a layout exists, so the dereference has a
        // layout to read.
        if (!ClipsToParent(*control)) {
            zOrder = std::max(zOrder, control->layout->zOrder);
        }
    }
    return zOrder;
}

ConstRCPtr<LControl> LControl::FindControlAtPoint(const PointL& point, bool searchInside, PointL& found,
                                                  int32_t& zOrder) {
    found = {0, 0};
    hitChild = nullptr;
    if (!IsDisplayed(false)) {
        return nullptr;
    }
    const bool inside = ContainsPoint(point);
    // Outside its own rectangle, a control can only be hit through descendants that draw outside
    // their parents.
    if (!inside && nonClippingDescendants <= 0) {
        return nullptr;
    }
    ConstRCPtr<LControl> best;
    const int32_t ownZOrder = GetOverlayZOrder();
    for (int32_t look = 0; look < lookWeights.GetCount() && children.GetCount() > 0; ++look) {
        if (!(GetLookWeight(look) > 0.0f)) {
            continue;
        }
        const RectL client = ControlGeometry::RoundRect(GetLookClientRect(look));
        const bool inClient = Contains(client, point);
        // Converts the point into child content coordinates. Point (50,40), client origin (4,20)
        // and scroll (0,100) give (46,120), and each child's position is then subtracted.
        const PointL content{point.x - client.x + RoundToInt(scrollOffset.x), point.y - client.y + RoundToInt(scrollOffset.y)};
        for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
            const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_DRAWING);
            // Clipping children are searched only until the first hit, and only when the point is
            // in the client area (or the child is docked on both axes) or this control is an
            // overlay. Children that draw outside their parent are always searched and compete by
            // overlay z order.
            const bool candidate = inside && searchInside && (DockedOnBothAxes(*child) || inClient);
            const bool search = (!best && (candidate || ownZOrder > kNoOverlay)) || !ClipsToParent(*child) ||
                                child->nonClippingDescendants > 0;
            if (!search) {
                continue;
            }
            PointL childPoint;
            const PointL childPosition = RoundPoint(child->rect.x, child->rect.y);
            const ConstRCPtr<LControl> hit = child->FindControlAtPoint(
                {content.x - childPosition.x, content.y - childPosition.y}, searchInside && inside, childPoint, zOrder);
            // A later hit replaces an earlier one only with a strictly higher overlay z order, so
            // the first hit wins ties.
            if (hit && (!best || hit->GetOverlayZOrder() > best->GetOverlayZOrder())) {
                best = hit;
                found = childPoint;
            }
        }
    }
    if (best && !handsPressToChild) {
        zOrder = best->GetOverlayZOrder();
        return best;
    }
    // With handsPressToChild set, the child hit is only recorded, for HandPressToChild, and this
    // control competes for the hit itself.
    if (best) {
        hitDepth = best->GetOverlayZOrder();
        hitChild = best;
        hitPoint = found;
    }
    bool outsideParent = false;
    // A clipping control that is not docked on both axes is cut off at its parent's client area,
    // so a point outside that area cannot hit it.
    if (parent && !DockedOnBothAxes(*this) && ClipsToParent(*this)) {
        const PointD inParent = parent->ConvertPointFrom(this, {static_cast<double>(point.x), static_cast<double>(point.y)});
        const PointL rounded = RoundPoint(inParent.x, inParent.y);
        outsideParent = !Contains(ControlGeometry::RoundRect(parent->GetLookClientRect(-1)), rounded);
    }
    // An overlay control must beat the z order found so far. Any other control wins only while
    // searchInside holds.
    const bool wins = ownZOrder > kNoOverlay ? ownZOrder > zOrder : searchInside;
    if (!IsTransparentAt(point) && !hitTestExcluded && inside && !outsideParent && wins) {
        found = point;
        zOrder = ownZOrder;
        return ConstRCPtr<LControl>(this);
    }
    return nullptr;
}

}  // namespace Orvo
