// LControl: painting a control and its children. Clipping children are drawn by their parent in drawing
// order, each group under its own clip; children that draw outside their parents are only collected here,
// and the root window paints them after the tree in a pass of their own.
#include "ControlBase/AutoClip.h"
#include "ControlBase/Control.h"
#include "ControlBase/ControlGeometry.h"

namespace Orvo {

namespace {

using namespace ControlGeometry;

// Without a current context the default state is used.
RenderState CurrentState(const ConstRCPtr<LRenderer>& renderer) {
    const LRenderContextInfo* context = renderer->GetCurrentContext();
    return context ? context->state : RenderState();
}

void MultiplyOpacity(const ConstRCPtr<LRenderer>& renderer, float factor) {
    if (LRenderContextInfo* context = renderer->GetCurrentContext()) {
        // Opacity multiplies into the current state, so nested pushes compound: 0.5 and 0.5 give
        // 0.25.
        context->state.opacity *= factor;
    }
}

// A control without a layout counts as clipping.
bool ClipsToParent(const LControl& control) { return !control.GetLayout() || control.GetLayout()->clip; }

int32_t DockedAxesOf(const LLayoutDescriptor& layout) { return (layout.xDocked ? 1 : 0) + (layout.yDocked ? 1 : 0); }

}  // namespace

// Each control is drawn in exactly one pass: clipping controls in the tree pass and non-clipping
// ones in the overlay pass. A mismatch is rejected.
ORVORESULT LControl::Render(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region,
                            RCPtrArray<LControl>& overlays, bool overlayPass) {
    if (ClipsToParent(*this) == overlayPass) {
        return E_INVALIDARG;
    }
    if (!IsDisplayed(false)) {
        return S_OK;
    }
    RectD visible = rect;
    // The overlay pass ignores the parents' clip, so the control can show outside them.
    if (!overlayPass) {
        visible = Intersect(visible, CurrentState(renderer).clipRect);
    }
    if (IsEmpty(visible)) {
        // Descendants drawn outside this control may still be visible, so they are still
        // collected.
        if (nonClippingDescendants > 0) {
            CollectNonClippingControls(overlays, true, false);
        }
        return S_OK;
    }
    LRenderer* target = renderer.GetRaw();
    target->PushClipRect(ToDouble(RoundRect(rect)), visible, nullptr, true);
    MultiplyOpacity(renderer, opacity);
    const PointD origin = CurrentState(renderer).origin;
    // The region is tested in the coordinates given by the current origin.
    if (!region.IntersectsRect(0, 0, rect.width, rect.height, origin.x, origin.y)) {
        if (nonClippingDescendants > 0) {
            CollectNonClippingControls(overlays, true, false);
        }
        target->PopRenderState();
        return S_OK;
    }
    // The order is look layers, then content, then for each look its label and children under that
    // look's weight, then the overlay.
    RenderLookLayers(renderer, region, true);
    RenderLookLayers(renderer, region, false);
    RenderForEachRegionRect(renderer, region, false);
    for (int32_t i = 0; i < lookWeights.GetCount(); ++i) {
        const float weight = GetLookWeight(i);
        // Weights that are not above zero are skipped; a NaN weight is skipped too.
        if (!(weight > 0.0f)) {
            continue;
        }
        target->PushRenderState();
        MultiplyOpacity(renderer, weight);
        RenderLabelText(renderer, region, i);
        if (children.GetCount() > 0) {
            RenderChildren(renderer, region, overlays, i);
        }
        target->PopRenderState();
    }
    RenderForEachRegionRect(renderer, region, true);
    // Non-clipping direct children are queued here; deeper ones are queued by their own parents'
    // Render.
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_DRAWING);
        if (child->IsDisplayed(false) && !ClipsToParent(*child)) {
            overlays.Add(child);
        }
    }
    target->PopRenderState();
    return S_OK;
}

ORVORESULT LControl::RenderContent(const ConstRCPtr<LRenderer>&) { return S_OK; }

ORVORESULT LControl::RenderOverlay(const ConstRCPtr<LRenderer>&) { return S_OK; }

void LControl::RenderForEachRegionRect(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region,
                                       bool overlay) {
    for (const RectRegion::Node* node = region.GetHead(); node != nullptr; node = node->next) {
        const RenderState state = CurrentState(renderer);
        // Region rects are moved into local space by subtracting the origin. For example, node
        // left 110 with origin.x 100 gives x 10. Content is drawn once per rect that survives the
        // clip.
        const RectD local{node->left - state.origin.x, node->top - state.origin.y,
                          static_cast<double>(node->right - node->left), static_cast<double>(node->bottom - node->top)};
        const RectD clip = Intersect(local, state.clipRect);
        if (IsEmpty(clip)) {
            continue;
        }
        renderer.GetRaw()->PushClipRect({0, 0, rect.width, rect.height}, clip, nullptr, true);
        if (overlay) {
            RenderOverlay(renderer);
        } else {
            RenderContent(renderer);
        }
        renderer.GetRaw()->PopRenderState();
    }
}

void LControl::RenderChildren(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region,
                              RCPtrArray<LControl>& overlays, int32_t lookIndex) {
    int32_t position = 0;
    // Children in drawing order are taken in runs: clipping children with no docked axis, then
    // one, both clipped; then two docked axes, only translated. A child that fits the current run
    // ends it.
    const ClipRequest clipped = MakeChildClipRequest(true, lookIndex);
    DrawChildGroup(renderer, region, overlays, clipped, 0, true, position);
    if (position < children.GetCount()) {
        DrawChildGroup(renderer, region, overlays, clipped, 1, true, position);
    }
    if (position < children.GetCount()) {
        DrawChildGroup(renderer, region, overlays, MakeChildClipRequest(false, lookIndex), 2, false, position);
    }
}

ClipRequest LControl::MakeChildClipRequest(bool clipChildren, int32_t lookIndex) const {
    const RectD client = ToDouble(RoundRect(GetLookClientRect(lookIndex)));
    ClipRequest request;
    if (clipChildren) {
        // The frame's top left corner is the content origin; its right and bottom edges are the client area's.
        request.flavor = ClipRequest::FLAVOR_CLIP;
        // For example, client x 10, width 200 and scroll 50 give frame x -40 and width 250, so the
        // right edge stays at 210.
        request.frame = {client.x - scrollOffset.x, client.y - scrollOffset.y, client.width + scrollOffset.x,
                      client.height + scrollOffset.y};
        request.clip = GetLookChildClipRect(lookIndex);
        request.intersect = true;
    } else {
        request.flavor = ClipRequest::FLAVOR_TRANSLATE;
        request.translation = {client.x - scrollOffset.x, client.y - scrollOffset.y};
    }
    return request;
}

void LControl::DrawChildGroup(const ConstRCPtr<LRenderer>& renderer, const RectRegion& region,
                              RCPtrArray<LControl>& overlays, const ClipRequest& request, int32_t dockedAxes,
                              bool checkClip, int32_t& position) {
    // Position advances past the consecutive children that clip and match the docked count. The
    // caller continues from there.
    const int32_t first = position;
    while (position < children.GetCount()) {
        const LControl& child = *children.GetAt(static_cast<uint32_t>(position), CHILD_ORDER_DRAWING);
        const ConstRCPtr<LLayoutDescriptor>& childLayout = child.GetLayout();
        if (!childLayout || !childLayout->clip || DockedAxesOf(*childLayout) != dockedAxes) {
            break;
        }
        ++position;
    }
    // A checked group is drawn only when its clip is non-empty and strictly overlaps the current
    // clip.
    const bool draw = !checkClip || (!IsEmpty(request.clip) && OverlapsStrictly(request.clip, CurrentState(renderer).clipRect));
    if (draw) {
        const CAutoClip scope(renderer, request);
        for (int32_t i = first; i < position; ++i) {
            const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_DRAWING);
            child->Render(renderer, region, overlays, false);
        }
        return;
    }
    // Children hidden with their group may still have descendants that draw outside them.
    for (int32_t i = first; i < position; ++i) {
        const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_DRAWING);
        if (child->nonClippingDescendants > 0) {
            child->CollectNonClippingControls(overlays, true, false);
        }
    }
}

// includeSelf is false for the starting control, which is drawn by its caller. visibleOnly stops
// the descent at controls that are not displayed. The return value is the number of controls
// added.
int32_t LControl::CollectNonClippingControls(RCPtrArray<LControl>& overlays, bool visibleOnly, bool includeSelf) {
    const int32_t countBefore = overlays.GetCount();
    const bool displayed = IsDisplayed(false);
    if (!ClipsToParent(*this) && (!visibleOnly || displayed) && includeSelf) {
        overlays.Add(RCPtr<LControl>(this));
    }
    if (!visibleOnly || displayed) {
        for (int32_t i = 0; i < children.GetCount(); ++i) {
            const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_DRAWING);
            child->CollectNonClippingControls(overlays, visibleOnly, true);
        }
    }
    return overlays.GetCount() - countBefore;
}

}  // namespace Orvo
