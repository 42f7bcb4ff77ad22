// LControl: which control may take the keyboard focus, how the focus moves down into containers and up
// out of them, and how the previous holder is told.
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"

namespace Orvo {

// ---- Focus tests ----

bool LControl::IsNotFocusable(bool withAncestors) const {
    // Walks from this control up its parent chain. Any notFocusable flag on the way gives true.
    // The walk stops after the first control when withAncestors is false, and it stops after the
    // nearest focus scope once that scope's own flag has been checked.
    for (const LControl* control = this; control != nullptr; control = control->parent.Get()) {
        if (control->notFocusable) {
            return true;
        }
        // A focus scope's own flag counts; its ancestors do not block it.
        if (!withAncestors || control->focusScope) {
            break;
        }
    }
    return false;
}

bool LControl::TakesFocusItself() const {
    // The control can hold the focus itself only when it takes input, its own flag is clear, and
    // no control from its parent up to the nearest focus scope is marked not focusable.
    return IsEnabledForInput() && !notFocusable && (!parent || focusScope || !parent->IsNotFocusable(true));
}

// A control that could hold the focus but has a child that accepts it does not hold the focus: it
// passes the focus down instead.
bool LControl::IsFocusTarget() { return TakesFocusItself() && !CanReceiveFocus(); }

bool LControl::AcceptsFocus() { return TakesFocusItself() || CanReceiveFocus(); }

bool LControl::CanReceiveFocus() {
    // A disabled or not-focusable control passes nothing down, whatever its children would accept.
    if (!IsEnabledForInput() || notFocusable) {
        return false;
    }
    // Each descendant is asked once: asking a child both whether it is a target and whether it passes the
    // focus on would walk its subtree twice per level, which deep editor panels cannot afford.
    for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LControl> child = children.controls[i];
        if (child->AcceptsFocus()) {
            return true;
        }
    }
    return false;
}

// SetFocus refuses to take the focus from a holder that returns false here.
bool LControl::CanLoseFocus() { return true; }

// ---- Children in tab order ----

RCPtr<LControl> LControl::GetFocusChild() const {
    // Returns the child whose subtree holds the focus, or null when no child reports it.
    for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
        if (children.controls[i]->HasOrContainsFocus()) {
            return children.controls[i];
        }
    }
    return nullptr;
}

// Steps cyclically through the tab order and skips children that do not take input. With count 4
// and start 1, backward visits 0, 3, 2 and forward visits 2, 3, 0. A child that is not in the list
// gives null.
RCPtr<LControl> LControl::GetNextFocusChild(const LControl* child, bool backward) {
    if (child == nullptr) {
        return nullptr;
    }
    const int32_t start = children.IndexOf(child, CHILD_ORDER_TAB);
    if (start < 0) {
        return nullptr;
    }
    const int32_t count = children.GetCount();
    for (int32_t step = 1; step < count; ++step) {
        const int32_t index = backward ? (start - step + count) % count : (start + step) % count;
        const RCPtr<LControl>& candidate = children.GetAt(static_cast<uint32_t>(index), CHILD_ORDER_TAB);
        if (candidate->IsEnabledForInput()) {
            return candidate;
        }
    }
    // When every other child is disabled, the child itself is returned if it takes input.
    // ProcessTabKey reads this as next == from.
    return child->IsEnabledForInput() ? RCPtr<LControl>(const_cast<LControl*>(child)) : nullptr;
}

RCPtr<LControl> LControl::GetEdgeFocusChild(bool last) {
    const int32_t count = children.GetCount();
    if (count == 0) {
        return nullptr;
    }
    // The walk starts at the first child in tab order, or at the last when last is set, and steps
    // away from that edge.
    const RCPtr<LControl> edge = children.GetAt(static_cast<uint32_t>(last ? count - 1 : 0), CHILD_ORDER_TAB);
    RCPtr<LControl> candidate = edge;
    // The walk may circle among later children without coming back to the edge one.
    for (int32_t steps = 0; candidate && steps <= count; ++steps) {
        if (candidate->IsFocusTarget() || candidate->CanReceiveFocus()) {
            return candidate;
        }
        candidate = GetNextFocusChild(candidate.Get(), last);
        // Coming back to the edge child means a full circle was walked without finding a child
        // that takes or passes the focus.
        if (candidate.Get() == edge.Get()) {
            return nullptr;
        }
    }
    return nullptr;
}

RCPtr<LControl> LControl::GetFirstFocusChild() { return GetEdgeFocusChild(false); }

RCPtr<LControl> LControl::GetLastFocusChild() { return GetEdgeFocusChild(true); }

// ---- Moving the focus ----

ORVORESULT LControl::SetFocus(bool first) {
    // Holds a reference to this for the whole call, across the focus callbacks on other controls.
    const RCPtr<LControl> self(this);
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    // While another control holds the focus and refuses to lose it, the move fails, unless this
    // control already has the focus.
    if (!hasFocus && window && window->GetFocusControl() && !window->GetFocusControl()->CanLoseFocus()) {
        return E_FAIL;
    }
    const bool target = IsFocusTarget();
    if (hasFocus && target) {
        return S_OK;
    }
    // A container passes the focus down. It prefers the child that already contains the focus, and
    // falls back to the first or last child that takes it. The recursion ends at a focus target.
    if (CanReceiveFocus()) {
        RCPtr<LControl> child;
        if (containsFocus) {
            child = GetFocusChild();
            if (!child) {
                return E_FAIL;
            }
            if (!child->IsFocusTarget() && !child->CanReceiveFocus()) {
                child = first ? GetFirstFocusChild() : GetLastFocusChild();
            }
        } else {
            child = first ? GetFirstFocusChild() : GetLastFocusChild();
        }
        // first is forwarded at each level, so a backward move lands on the last leaf of every
        // nested container.
        return child ? child->SetFocus(first) : E_FAIL;
    }
    // If the focus was already inside this subtree, only the child that had it loses it. Otherwise
    // ClaimFocusFor marks containsFocus on the ancestors and makes the former holder in another
    // branch lose it.
    if (target) {
        hasFocus = true;
        ORVORESULT result = S_OK;
        if (containsFocus) {
            containsFocus = false;
            const RCPtr<LControl> child = GetFocusChild();
            result = child ? child->ProcessFocusLost() : E_FAIL;
        } else if (parent) {
            result = parent->ClaimFocusFor(this);
        }
        // The window records the new holder after ClaimFocusFor, because the former holder's
        // ProcessFocusLost clears the window's focus control.
        if (window) {
            window->SetFocusControl(self);
        }
        UpdateConditions();
        return result;
    }
    // This control can neither hold nor pass the focus. If the top-level control holds or contains
    // the focus, the focus goes to the top's first taker instead.
    const RCPtr<LControl> top = GetTopLevelControl();
    if (!hasFocus && top.Get() != this && top->HasOrContainsFocus()) {
        return top->SetFocus(true);
    }
    // Gives E_FAIL only when this control is the top-level control and it holds or contains the
    // focus; every other case gives S_FALSE.
    return top.Get() != this || !top->HasOrContainsFocus() ? S_FALSE : E_FAIL;
}

int32_t LControl::ClaimFocusFor(LControl* child) {
    const RCPtr<LControl> self(this);
    // When this control already contains the focus, the other child that has it loses it. The
    // result is 1 when that loss succeeds, and 0 when no other child reports the focus.
    if (containsFocus) {
        for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
            const RCPtr<LControl> other = children.controls[i];
            if (other.Get() != child && other->HasOrContainsFocus()) {
                return other->ProcessFocusLost() >= 0 ? 1 : 0;
            }
        }
        return 0;
    }
    containsFocus = true;
    if (hasFocus) {
        // The focus moves from this control into its subtree.
        hasFocus = false;
        UpdateConditions();
        return 1;
    }
    // Otherwise containsFocus is set at each level up the chain until an ancestor that already
    // contains the focus, or the root, which returns 1.
    int32_t result = 1;
    if (parent) {
        result = parent->ClaimFocusFor(this) >= 0 ? 1 : 0;
    }
    UpdateConditions();
    return result;
}

ORVORESULT LControl::ProcessFocusLost() {
    const RCPtr<LControl> self(this);
    // The holder clears its flag and the window's focus control. A container clears containsFocus
    // and forwards the loss to the child that has the focus.
    if (hasFocus) {
        hasFocus = false;
        UpdateConditions();
        if (const RCPtr<LRootWindow> window = GetRootWindowRef()) {
            window->ClearFocusControl();
        }
        return S_FALSE;
    }
    containsFocus = false;
    const RCPtr<LControl> child = GetFocusChild();
    const ORVORESULT result = child ? child->ProcessFocusLost() : E_FAIL;
    UpdateConditions();
    return result >= 0 ? 1 : 0;
}

ORVORESULT LControl::RequestFocus(LControl*) {
    // Uses the same flag test as TakesFocusItself but without the input check. While that test
    // fails, the request climbs to the parent. The result is S_OK whichever way the request went.
    if (!notFocusable && (!parent || focusScope || !parent->IsNotFocusable(true))) {
        SetFocus(true);
    } else if (parent) {
        const RCPtr<LControl> container = parent;
        container->RequestFocus(this);
    }
    return S_OK;
}

void LControl::SetNotFocusable(bool value) {
    // notFocusable is mirrored in the sign of the layout's tabStop, with a negative tabStop
    // meaning not focusable.
    const bool signAgrees = layout ? (layout->tabStop < 0) == value : true;
    if (value == notFocusable && signAgrees) {
        return;
    }
    const RCPtr<LControl> self(this);
    notFocusable = value;
    if (!signAgrees) {
        int32_t& tabStop = layout.GetRaw()->tabStop;
        // Marking 3 gives -3. A tabStop of 0 becomes -1 so that it can carry the sign. Unmarking
        // -3 gives 3, and -1 gives 1.
        tabStop = value ? -tabStop - (tabStop == 0 ? 1 : 0) : -tabStop;
        if (parent) {
            parent->children.IncrementChangeCount();
        }
    }
    // If the control can now take or pass the focus and the parent holds the focus itself, the
    // focus moves down into this control. If the control was just made not focusable while holding
    // the focus, the parent takes the focus back and may pass it to another child.
    if ((IsFocusTarget() || CanReceiveFocus()) && parent && parent->hasFocus) {
        SetFocus(true);
    } else if (value && hasFocus && parent) {
        const RCPtr<LControl> container = parent;
        container->SetFocus(true);
    }
}

void LControl::PassFocusOnInputChange(bool takesInput) {
    if (!parent) {
        return;
    }
    const RCPtr<LControl> container = parent;
    // A control that stops taking input while it has or contains the focus hands the focus to its
    // parent, whose SetFocus can pass it to a sibling. A control that starts taking input takes
    // the focus when its parent holds it.
    if (!takesInput) {
        if (hasFocus || containsFocus) {
            container->SetFocus(true);
        }
    } else if ((IsFocusTarget() || CanReceiveFocus()) && container->hasFocus) {
        SetFocus(true);
    }
}

}  // namespace Orvo
