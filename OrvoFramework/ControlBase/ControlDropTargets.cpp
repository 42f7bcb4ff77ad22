// LControl: the drop targets of a control that is moved by a drag, and their automatic scrolling.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"

namespace Orvo {

namespace {

// This is the same strip width as in dragging, but without shrinking for limits.
constexpr double kEdgeStrip = 30.0;

int32_t RoundSaturated(double value) {
    const double rounded = std::round(value);
    // Rounding and clamping to the int32_t range keep the cast within range for huge coordinates.
    return static_cast<int32_t>(std::clamp(rounded, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

// Matches by pointer identity.
bool Contains(const std::vector<RCPtr<LControl>>& controls, const LControl* control) {
    return std::any_of(controls.begin(), controls.end(),
                       [control](const RCPtr<LControl>& c) { return c.Get() == control; });
}

}  // namespace


// Adds the descendants depth first, each before its children, in stored order rather than drawing
// order. Returns the number added.
int32_t LControl::CollectDescendants(RCPtrArray<LControl>& out) {
    int32_t count = 0;
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const RCPtr<LControl> child = children.controls[i];
        out.Add(child);
        count += 1 + child->CollectDescendants(out);
    }
    return count;
}

RCPtr<LControl> LControl::FindControlExcluding(const std::vector<RCPtr<LControl>>& excluded, const PointD& point,
                                               bool updateHover) {
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    if (!window) {
        return nullptr;
    }
    // The excluded controls are flagged only for this hit test and cleared right after. Without a
    // root window the result is nullptr.
    for (const RCPtr<LControl>& control : excluded) {
        control->hitTestExcluded = true;
    }
    PointL found;
    const RCPtr<LControl> hit = window->FindControlAt({RoundSaturated(point.x), RoundSaturated(point.y)}, found,
                                                      updateHover);
    for (const RCPtr<LControl>& control : excluded) {
        control->hitTestExcluded = false;
    }
    return hit;
}

// Walks up through the parents until one accepts the drop. A non-clipping control may lie over
// controls that are not its parent, so the hit test is repeated without it, its subtree or the
// dragged control. A control seen twice, or a hit inside the visited set, ends the search with
// nullptr.
ConstRCPtr<LControl> LControl::FindDropTarget(const RCPtr<LControl>& dragged, const PointD& point) {
    std::vector<RCPtr<LControl>> visited;
    RCPtr<LControl> candidate(this);
    while (candidate) {
        if (candidate->CanAcceptDrop(dragged)) {
            return ConstRCPtr<LControl>(candidate);
        }
        if (!candidate->layout || candidate->layout->clip) {
            candidate = candidate->parent;
            continue;
        }
        // A control drawn outside its parent may lie over the target: look underneath it.
        if (Contains(visited, candidate.Get())) {
            return nullptr;
        }
        visited.push_back(candidate);
        RCPtrArray<LControl> descendants;
        candidate->CollectDescendants(descendants);
        for (int32_t i = 0; i < descendants.GetCount(); ++i) {
            visited.push_back(descendants[i]);
        }
        std::vector<RCPtr<LControl>> excluded = visited;
        if (dragged) {
            excluded.push_back(dragged);
        }
        const RCPtr<LControl> found = FindControlExcluding(excluded, point, true);
        candidate = found && !Contains(visited, found.Get()) ? found : nullptr;
    }
    return nullptr;
}

void LControl::TrackDropTarget(const PointD& mouseInRoot) {
    const RCPtr<LControl> self(this);
    // The dragged control is excluded so that the hit finds what lies under it.
    const RCPtr<LControl> under = FindControlExcluding({self}, mouseInRoot, false);
    const ConstRCPtr<LControl> target = under ? under->FindDropTarget(self, mouseInRoot) : nullptr;
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    // On a change, the old target stops scrolling and gets leave, and the new one gets the drop
    // cursor and enter. Every step then gets over, or the no-drop cursor.
    if (target.Get() != dropTarget.Get()) {
        if (const ConstRCPtr<LControl> old = dropTarget) {
            old.GetRaw()->StopAutoScroll(0);
            old.GetRaw()->StopAutoScroll(1);
            old.GetRaw()->ProcessDragLeave(self);
        }
        dropTarget = target;
        if (target) {
            if (window) {
                window->SetCursor(GetApplicationCursor(WString(u"UI_CURSOR_DROP_MOVE")));
            }
            target.GetRaw()->ProcessDragEnter(self);
        }
    }
    if (dropTarget) {
        dropTarget.GetRaw()->ProcessDragOver(self, mouseInRoot);
    } else if (window) {
        window->SetCursor(GetApplicationCursor(WString(u"UI_CURSOR_NO_DROP")));
    }
}

void LControl::FindDropTargetAutoScroll(const PointD& mouseInRoot, DragAxisStep* steps) {
    LControl* target = dropTarget.GetRaw();
    const int32_t flags = target->GetDragAutoScrollFlags(RCPtr<LControl>(this));
    if (flags == 0) {
        return;
    }
    const PointD origin = target->GetContentOriginInRoot();
    // The mouse is converted into the target's content coordinates, whose visible span runs from
    // its scroll offset over the client size.
    const PointD mouse{mouseInRoot.x - origin.x, mouseInRoot.y - origin.y};
    const RectD client = target->GetLookClientRect(-1);
    const double lows[2] = {target->scrollOffset.x, target->scrollOffset.y};
    const double highs[2] = {lows[0] + client.width, lows[1] + client.height};
    const double positions[2] = {mouse.x, mouse.y};
    // These masks have the same values as the Right and Bottom (forward) and Left and Top (back)
    // edge flags in the dragging code.
    const int32_t forwardFlags[2] = {0x4, 0x20};
    const int32_t backFlags[2] = {0x8, 0x10};
    for (int32_t axis = 0; axis < 2; ++axis) {
        DragAxisStep& step = steps[axis];
        // The forward edge is tested first. Outside both strips the step keeps its earlier values.
        if (positions[axis] >= highs[axis] - kEdgeStrip && (flags & forwardFlags[axis]) != 0) {
            step.scrollDirection = 1;
            step.depth = positions[axis] - (highs[axis] - kEdgeStrip);
        } else if (positions[axis] <= lows[axis] + kEdgeStrip && (flags & backFlags[axis]) != 0) {
            step.scrollDirection = -1;
            step.depth = lows[axis] + kEdgeStrip - positions[axis];
        }
    }
}

}  // namespace Orvo
