// LControl: how a changed area travels up the tree to the root window's update region, and scrolling.
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/ControlGeometry.h"
#include "ControlBase/ControlNotifications.h"
#include "Notification/Notification.h"

namespace Orvo {

namespace {

using namespace ControlGeometry;

// Scroll offsets are not limited in LControl: 2^52 on both axes.
constexpr double kUnlimitedScroll = 4503599627370496.0;

// A control without a layout counts as clipping.
bool ClipFlagOf(const LControl& control) { return !control.GetLayout() || control.GetLayout()->clip; }

}  // namespace

ORVORESULT LControl::Invalidate(const RectT<double>& area, bool clip) {
    // The area is grown by one unit on each side: {10,10,5,5} becomes {9,9,7,7}. One copy goes to
    // root coordinates, and the other is carried up the tree and clipped at each level.
    const RectD grown{area.x - 1, area.y - 1, area.width + 2, area.height + 2};
    const PointD position = GetPositionInRoot();
    return InvalidateUpward({position.x + grown.x, position.y + grown.y, grown.width, grown.height}, clip, grown);
}

ORVORESULT LControl::InvalidateUpward(const RectD& rootArea, bool clip, const RectD& localArea) {
    // A control that is not displayed adds nothing to the update region.
    if (!IsDisplayed(false)) {
        return S_FALSE;
    }
    RectD local = localArea;
    if (clip && ClipFlagOf(*this)) {
        local = Intersect(local, GetParentAreaInLocal());
        if (IsEmpty(local)) {
            return S_FALSE;
        }
    } else {
        // Above a control that draws outside its parent nothing may cut the area any more.
        clip = false;
    }
    if (parent) {
        const RectD parentClient = parent->GetLookClientRect(-1);
        // Converts local into the parent's coordinates: it adds this control's position and the
        // parent's client origin, and subtracts the parent's scroll.
        local.x += rect.x - parent->scrollOffset.x + parentClient.x;
        local.y += rect.y - parent->scrollOffset.y + parentClient.y;
        return parent->InvalidateUpward(rootArea, clip, local);
    }
    if (rootWindow) {
        // At the root, a clipped area is the root-coordinate area cut to what survived all the
        // clipping on the way up.
        const RectD area = clip ? Intersect(rootArea, local) : rootArea;
        rootWindow->InvalidateRect(RoundRect(area));
    }
    return S_OK;
}

RectD LControl::GetParentAreaInLocal() const {
    if (parent) {
        // The parent's rectangle expressed in this control's coordinates. With rect.x 30, parent
        // scroll 10 and client x 2, the left edge is -22. The parent's full width and height are
        // used, not its client size.
        const RectD parentClient = parent->GetLookClientRect(-1);
        return {-(rect.x - parent->scrollOffset.x + parentClient.x), -(rect.y - parent->scrollOffset.y + parentClient.y),
                parent->rect.width, parent->rect.height};
    }
    if (rootWindow) {
        const RectL client = rootWindow->GetScreenRect();
        return {-rect.x, -rect.y, static_cast<double>(client.width), static_cast<double>(client.height)};
    }
    // Without a parent or a window, the control's own rectangle is the limit.
    return {0, 0, rect.width, rect.height};
}

ORVORESULT LControl::InvalidateNonClippingArea() {
    // When no descendant draws outside its parent, only this control's own area counts, and only
    // if it does not clip.
    if (nonClippingDescendants < 1) {
        return ClipFlagOf(*this) ? S_FALSE : Invalidate({0, 0, rect.width, rect.height}, false);
    }
    RCPtrArray<LControl> outside;
    CollectNonClippingControls(outside, true, false);
    ORVORESULT result = S_FALSE;
    // Each collected control invalidates its whole rectangle, clipped by its own flag, and the
    // result of the last one is returned.
    for (int32_t i = 0; i < outside.GetCount(); ++i) {
        LControl& control = *outside[static_cast<uint32_t>(i)];
        result = control.Invalidate({0, 0, control.rect.width, control.rect.height}, ClipFlagOf(control));
    }
    return result;
}

PointD LControl::SetScrollOffset(const PointD& offset) {
    // Offsets are whole numbers. An offset that rounds to the current one does nothing.
    const PointD rounded{Round(offset.x), Round(offset.y)};
    if (rounded == scrollOffset) {
        return scrollOffset;
    }
    // What the descendants drew outside this control moves with the scroll.
    InvalidateNonClippingArea();
    const PointD old = scrollOffset;
    scrollOffset = rounded;
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        child->ProcessParentScrolled(old, rounded);
    }
    Invalidate({0, 0, rect.width, rect.height}, ClipFlagOf(*this));
    ScrollCachedArea(old, rounded);
    Distribute(LNotification::Create(NID_SCROLL_OFFSET_CHANGE));
    MoveHoverAfterScroll();
    return scrollOffset;
}

void LControl::MoveHoverAfterScroll() {
    // The content moved under a resting mouse: the control now under it takes the hover.
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    if (!window || !window->GetMouseOverControl()) {
        return;
    }
    const PointL cursor = window->GetCursorPosition();
    const RCPtr<LControl> top = GetTopLevelControl();
    const PointD local = ConvertPointFrom(top.Get(), {static_cast<double>(cursor.x), static_cast<double>(cursor.y)});
    // Hover is recomputed only when the cursor, taken in top-level coordinates, lies inside this
    // control.
    if (local.x >= 0 && local.y >= 0 && local.x < rect.width && local.y < rect.height) {
        PointL found;
        window->FindControlAt(cursor, found, true);
    }
}

Pair<PointD, PointD> LControl::GetMaxScrollOffset(const LControl*) {
    // The base class allows any offset from 0 up to 2^52 on both axes.
    return {PointD{0, 0}, PointD{kUnlimitedScroll, kUnlimitedScroll}};
}

// These hooks are empty in LControl.
void LControl::BeginClientAreaChange() {}

void LControl::EndClientAreaChange() {}

void LControl::ScrollCachedArea(const PointD&, const PointD&) {}

void LControl::InvalidateChildArea(const ConstRCPtr<LControl>&) {}

}  // namespace Orvo
