// LControl: the condition word (focus, hover, capture, buttons, drags, enabled, displayed), its change
// notifications, and the enabled, visible and forced-hover setters that change it.
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"

#include "ControlBase/ControlConditionNotifications.h"
#include "Notification/Notification.h"

namespace Orvo {

namespace {

// Which notification each group of bits sends when one of them changes, in sending order.
struct ConditionNotification {
    const char16_t* identifier;
    int32_t bits;
};

// NID_CONDITION_CHANGE goes out before these on every change. The hover entry watches
// CONDITION_HOVER_FOR_LOOKS, so a forced hover also sends it.
constexpr ConditionNotification kConditionNotifications[] = {
    {NID_HAS_FOCUS_CONDITION_CHANGE, LControl::CONDITION_HAS_FOCUS},
    {NID_CONTAINS_FOCUS_CONDITION_CHANGE, LControl::CONDITION_CONTAINS_FOCUS},
    {NID_HOVER_CONDITION_CHANGE, LControl::CONDITION_HOVER_FOR_LOOKS},
    {NID_CAPTURE_CONDITION_CHANGE, LControl::CONDITION_CAPTURE},
    {NID_LEFT_DRAG_CONDITION_CHANGE, LControl::CONDITION_LEFT_DOWN | LControl::CONDITION_LEFT_DRAG},
    {NID_MIDDLE_DRAG_CONDITION_CHANGE, LControl::CONDITION_MIDDLE_DOWN | LControl::CONDITION_MIDDLE_DRAG},
    {NID_RIGHT_DRAG_CONDITION_CHANGE, LControl::CONDITION_RIGHT_DOWN | LControl::CONDITION_RIGHT_DRAG},
    {NID_ENABLED_CONDITION_CHANGE, LControl::CONDITION_ENABLED},
    {NID_VISIBLITY_CONDITION_CHANGE, LControl::CONDITION_DISPLAYED},
};

int32_t BitIf(bool set, int32_t bit) { return set ? bit : 0; }

}  // namespace

// Enabled and displayed take the ancestors into account, and CONDITION_HOVER_FOR_LOOKS is set by
// either real or forced hover.
int32_t LControl::GetConditionFlags() const {
    return BitIf(hasFocus, CONDITION_HAS_FOCUS) | BitIf(containsFocus, CONDITION_CONTAINS_FOCUS) |
           BitIf(hover, CONDITION_HOVER) | BitIf(captured, CONDITION_CAPTURE) |
           BitIf(leftDown, CONDITION_LEFT_DOWN) | BitIf(middleDown, CONDITION_MIDDLE_DOWN) |
           BitIf(rightDown, CONDITION_RIGHT_DOWN) | BitIf(leftDrag, CONDITION_LEFT_DRAG) |
           BitIf(middleDrag, CONDITION_MIDDLE_DRAG) | BitIf(rightDrag, CONDITION_RIGHT_DRAG) |
           BitIf(IsEnabled(true), CONDITION_ENABLED) | BitIf(IsDisplayed(true), CONDITION_DISPLAYED) |
           BitIf(hover || forcedHover, CONDITION_HOVER_FOR_LOOKS);
}

// Nothing happens when the word is unchanged, so calling it after every flag change is cheap.
void LControl::UpdateConditions() {
    const int32_t current = GetConditionFlags();
    LConditionsParam& param = *conditions.GetRaw();
    if (current == param.conditions) {
        return;
    }
    // Keeps the control alive while handlers and children run.
    const RCPtr<LControl> self(this);
    param.previousConditions = param.conditions;
    param.conditions = current;
    param.position = {dragOrigin.x, dragOrigin.y};
    // The XOR marks the bits that flipped: from HOVER to HOVER|CAPTURE it yields CAPTURE alone.
    const int32_t changed = param.previousConditions ^ current;
    ApplyCursorChange(changed);
    // A drag ends before the control reacts and begins after the notifications, so that a control setting
    // its drag mode in ProcessConditionChange begins the drag in the same pass.
    const bool leftDragChanged = dragMode != 0 && (changed & CONDITION_LEFT_DRAG) != 0;
    if (leftDragChanged && !leftDrag) {
        EndDrag();
    }
    ProcessConditionChange(conditions);
    SendConditionNotifications(changed);
    if (dragMode != 0 && (changed & CONDITION_LEFT_DRAG) != 0 && leftDrag) {
        BeginDrag();
    }
    MoveHoverOnIfLost(changed);
    if ((changed & (CONDITION_ENABLED | CONDITION_DISPLAYED)) != 0) {
        // Only enabled and displayed depend on ancestors, so only they reach the children. The
        // loop runs from the end and checks the count again because an update may run code that
        // removes children.
        for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
            if (i < children.GetCount()) {
                const RCPtr<LControl> child = children.controls[static_cast<uint32_t>(i)];
                child->UpdateConditions();
            }
        }
    }
}

// Only controls with a cursor of their own act. Entering hover while not captured saves the
// window's cursor and sets this one; leaving hover while not captured, or ending capture away from
// the control, restores it.
void LControl::ApplyCursorChange(int32_t changedBits) {
    const RCPtr<LRootWindow> window = cursor != 0 ? GetRootWindowRef() : nullptr;
    if (!window) {
        return;
    }
    const bool hoverChanged = (changedBits & CONDITION_HOVER) != 0;
    const bool captureEnded = (changedBits & CONDITION_CAPTURE) != 0 && !captured;
    if (hoverChanged && hover && !captured) {
        savedCursor = window->SetCursor(cursor);
    } else if ((hoverChanged && !hover && !captured) || (captureEnded && !hover)) {
        window->SetCursor(savedCursor);
    }
}

// A hit test is run at the cursor when the control is hidden under an uncaptured mouse, or when
// capture ends with the mouse elsewhere; the point found is not used here.
void LControl::MoveHoverOnIfLost(int32_t changedBits) {
    const bool hiddenUnderMouse = hover && !captured && (changedBits & CONDITION_DISPLAYED) != 0 &&
                                  (conditions->conditions & CONDITION_DISPLAYED) == 0;
    const bool releasedElsewhere = (changedBits & CONDITION_CAPTURE) != 0 && !captured && !hover;
    if (!hiddenUnderMouse && !releasedElsewhere) {
        return;
    }
    if (const RCPtr<LRootWindow> window = GetRootWindowRef()) {
        PointL found;
        window->FindControlAt(window->GetCursorPosition(), found, true);
    }
}

// A group sends once even when several of its bits flip, e.g. a press that sets both down and
// drag.
void LControl::SendConditionNotifications(int32_t changedBits) {
    Distribute(LNotification::Create(NID_CONDITION_CHANGE, conditions));
    for (const ConditionNotification& entry : kConditionNotifications) {
        if ((changedBits & entry.bits) != 0) {
            Distribute(LNotification::Create(entry.identifier, conditions));
        }
    }
}

void LControl::ProcessConditionChange(const ConstRCPtr<LConditionsParam>&) {}

// A control without a layout counts as enabled; with withAncestors false only this control's own
// flag is checked.
bool LControl::IsEnabled(bool withAncestors) const {
    for (const LControl* control = this; control != nullptr; control = control->parent.Get()) {
        if (control->layout && !control->layout->enabled) {
            return false;
        }
        if (!withAncestors) {
            break;
        }
    }
    return true;
}

// Without a layout this does nothing. The flag changes before UpdateConditions, so the recomputed
// word and the children's updates see the new value.
void LControl::SetEnabled(bool enabled) {
    if (!layout || layout->enabled == enabled) {
        return;
    }
    layout.GetRaw()->enabled = enabled;
    PassFocusOnInputChange(enabled);
    UpdateConditions();
    Invalidate({0, 0, rect.width, rect.height}, layout->clip);
    InvalidateNonClippingArea();
}

bool LControl::SetVisible(bool visible) {
    if (layout && layout->visible != visible) {
        const RectT<double> whole{0, 0, rect.width, rect.height};
        // A control being hidden is repainted while it still counts as shown; one being shown once it does.
        if (!visible) {
            Invalidate(whole, layout->clip);
            InvalidateNonClippingArea();
        }
        layout.GetRaw()->visible = visible;
        if (visible) {
            Invalidate(whole, layout->clip);
            InvalidateNonClippingArea();
        }
        PassFocusOnInputChange(visible);
        UpdateConditions();
        // A scroll view scrolls over its shown children only.
        if (parent) {
            parent->InvalidateChildArea(ConstRCPtr<LControl>(this));
        }
    }
    // Returns the displayed state even when the flag did not change.
    return IsDisplayed(true);
}

// Forced hover changes only CONDITION_HOVER_FOR_LOOKS, so the cursor handling, which watches
// CONDITION_HOVER, is not touched.
void LControl::SetForcedHover(bool forced) {
    if (forcedHover == forced) {
        return;
    }
    forcedHover = forced;
    UpdateConditions();
}

}  // namespace Orvo
