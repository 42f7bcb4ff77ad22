// LSlider: dragging the thumb, pressing the body, the wheel, the arrow keys and the focus looks.
#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/ControlGeometry.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Controls/Slider.h"
#include "Notification/ConditionsParam.h"
#include "Notification/KeyParam.h"
#include "Notification/PointParam.h"
#include "Notification/ValueParam.h"
#include "ObjectBase/Holder.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

// The Windows virtual-key codes of the four arrow keys. They are contiguous, so IsArrow can test a
// range.
constexpr uint8_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;

// True when none of bits were set before and at least one is set now.
bool Gained(const LConditionsParam& change, int32_t bits) {
    return (change.previousConditions & bits) == 0 && (change.conditions & bits) != 0;
}

bool Lost(const LConditionsParam& change, int32_t bits) {
    return (change.previousConditions & bits) != 0 && (change.conditions & bits) == 0;
}

// The key code of a bare press: the down flag with the virtual key in bits 16 to 23.
uint32_t Pressed(uint8_t virtualKey) { return KEYCODE_DOWN | (static_cast<uint32_t>(virtualKey) << 16); }

bool IsArrow(uint8_t virtualKey) { return virtualKey >= kLeft && virtualKey <= kDown; }

// The looks of the slider panel.
constexpr int32_t kLookNormal = 0;
// The look indices handed to ShowLook.
constexpr int32_t kLookFocused = 1;
constexpr int32_t kLookDisabled = 2;

}  // namespace

void LSlider::DistributeCapture(bool capturing) {
    Distribute(LNotification::Create(NID_VALUE_CHANGE_CAPTURE, LHolder<bool>::Create(capturing)));
}

// The content origin's distance from the slider's outer top left; both are taken in root
// coordinates.
PointD LSlider::ClientOffset() const {
    const PointD content = GetContentOriginInRoot();
    const PointD outer = GetPositionInRoot();
    return {content.x - outer.x, content.y - outer.y};
}

// ---- Thumb drag ----

int LSlider::OnThumbLeftDrag(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) {
    const auto* change = notification ? dynamic_cast<const LConditionsParam*>(notification->payload.Get()) : nullptr;
    if (change == nullptr || !thumb) {
        return 1;
    }
    // The held reference keeps the slider alive while Distribute runs handlers that might release
    // it.
    const RCPtr<LControl> self(this);
    if (Gained(*change, CONDITION_LEFT_DRAG)) {
        dragging = true;
        // The press point arrives in the slider's client coordinates, where the thumb is placed.
        const RectD& place = thumb->GetRect();
        // For example, a thumb at (40,5) pressed at (47,9) gives a grab offset of (7,4).
        grabOffset = {static_cast<int32_t>(Round(change->position.x - place.x)),
                      static_cast<int32_t>(Round(change->position.y - place.y))};
        // -1 marks that no request is waiting; any value left from an earlier drag is dropped.
        pendingValue = -1.0;
        DistributeCapture(true);
    } else if (Lost(*change, CONDITION_LEFT_DRAG) && dragging) {
        dragging = false;
        if (applyPendingValue && pendingValue >= 0.0 && pendingValue <= 1.0) {
            SetValueAndUpdate(pendingValue);
        }
        pendingValue = -1.0;
        DistributeCapture(false);
        if (notifyValueOnRelease) {
            // Carries both the normalized value and its real counterpart.
            Distribute(LNotification::Create(NID_VALUE_CHANGE, LValueParam::Create(value, NormalizedToRealValue(value))));
        }
    }
    return 1;
}

int LSlider::OnThumbMouseMove(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) {
    const auto* move = notification ? dynamic_cast<const LPointWithModifiersParam*>(notification->payload.Get())
                                    : nullptr;
    if (move == nullptr || !dragging || !thumb) {
        return 1;
    }
    // The pointer in the slider's client coordinates, where the markers and the thumb are placed.
    const PointD thumbInRoot = thumb->GetPositionInRoot();
    const PointD content = GetContentOriginInRoot();
    const PointL projected = ProjectOntoTrack(static_cast<int32_t>(Round(thumbInRoot.x + move->x - content.x)),
                                              static_cast<int32_t>(Round(thumbInRoot.y + move->y - content.y)));
    const PointL current = ThumbPosition();
    // The thumb moves, and the value is recomputed, only on a whole-pixel change.
    // UpdateValueFromThumb calls SetValueAndUpdate directly, which bypasses SetValue's hold during
    // a drag. UpdateThumb returns early while dragging, so the thumb stays where MoveThumbTo put
    // it.
    if (projected.x != current.x || projected.y != current.y) {
        MoveThumbTo(projected);
        UpdateValueFromThumb();
    }
    return 1;
}

// ---- Pressing the body ----

void LSlider::HandleLeftClick(const ConstRCPtr<LMouseButtonParam>& param) {
    if (param) {
        // The click arrives in the slider's own coordinates, the markers are placed in its client area.
        const PointD client = ClientOffset();
        StepTowardsPoint(static_cast<int32_t>(Round(param->x - client.x)), static_cast<int32_t>(Round(param->y - client.y)));
    }
}

// The point is shifted by handleOffset to compare it with the thumb's top left. Whichever of the
// thumb and the point lies farther from thumbStart decides the step's direction.
void LSlider::StepTowardsPoint(int32_t x, int32_t y) {
    const PointL start = MarkerPosition(thumbStart);
    const PointL at = ThumbPosition();
    const int32_t qx = x - handleOffset.x;
    const int32_t qy = y - handleOffset.y;
    const double toThumb = std::hypot(at.x - start.x, at.y - start.y);
    const double toPoint = std::hypot(qx - start.x, qy - start.y);
    const double target = GetValueAtPoint(qx, qy);
    // At most one step, and never past the point.
    const double stepped = toThumb > toPoint ? std::max(target, value - clickStep) : std::min(target, value + clickStep);
    SetValueAndUpdate(stepped);
}

void LSlider::ProcessIdle() {
    LPanel::ProcessIdle();
    // Stepping stays on while the pointer is away or the slider is disabled, but no time is
    // counted then. steppingLastTick is not moved, so on return the time away is subtracted at
    // once and a step follows immediately.
    if (!stepping || (GetConditionFlags() & CONDITION_HOVER_FOR_LOOKS) == 0 || !IsEnabled(true)) {
        return;
    }
    const double now = GetApplicationElapsedSeconds();
    steppingCountdown -= now - steppingLastTick;
    steppingLastTick = now;
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    // The first repeat comes after steppingDelay, then one every steppingInterval; by default 0.3
    // s, then every 0.1 s.
    if (steppingCountdown <= 0.0 && window) {
        steppingCountdown = steppingInterval;
        // The cursor is taken in the root window's coordinates, like the content origin subtracted
        // from it.
        const PointL cursor = window->GetCursorPosition();
        const PointD content = GetContentOriginInRoot();
        StepTowardsPoint(static_cast<int32_t>(Round(cursor.x - content.x)),
                         static_cast<int32_t>(Round(cursor.y - content.y)));
    }
}

void LSlider::StopStepping() {
    if (stepping) {
        stepping = false;
        // The slider is registered for idle calls only while it is stepping.
        UnregisterForIdle();
    }
}

// ---- Conditions ----

void LSlider::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LPanel::ProcessConditionChange(changed);
    if (!changed) {
        return;
    }
    const RCPtr<LControl> self(this);
    // Pressing the body starts the repeat clock, which ProcessIdle advances.
    if (Gained(*changed, CONDITION_LEFT_DRAG)) {
        if (IsEnabled(true) && !stepping) {
            stepping = true;
            RegisterForIdle();
            steppingLastTick = GetApplicationElapsedSeconds();
            steppingCountdown = steppingDelay;
        }
    } else if (Lost(*changed, CONDITION_LEFT_DRAG)) {
        StopStepping();
    } else if (Gained(*changed, CONDITION_CONTAINS_FOCUS)) {
        ShowLook(kLookFocused);
    } else if (Lost(*changed, CONDITION_CONTAINS_FOCUS)) {
        // Pairs a KEY_DOWN whose key was still held with a KEY_UP that has no payload.
        if (keyHeld) {
            keyHeld = false;
            Distribute(LNotification::Create(NID_VALUE_CHANGE_KEY_UP));
        }
        ShowLook(IsEnabled(true) ? kLookNormal : kLookDisabled);
    } else if (((changed->previousConditions ^ changed->conditions) & CONDITION_ENABLED) != 0) {
        if (IsEnabled(true)) {
            ShowLook((changed->conditions & CONDITION_CONTAINS_FOCUS) != 0 ? kLookFocused : kLookNormal);
        } else {
            ShowLook(kLookDisabled);
        }
    }
}

// ---- Wheel and keys ----

ORVORESULT LSlider::ProcessMouseWheel(const ConstRCPtr<LMouseWheelParam>& param) {
    // A null parameter is not used: S_FALSE.
    return param ? StepValueByWheel(*this, *param) : S_FALSE;
}

ORVORESULT LSlider::ProcessMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param) {
    return param ? StepValueByWheel(*this, *param) : S_FALSE;
}

void LSlider::ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) {
    // Keys the slider does not use, and null keys, go to the base.
    if (!key || !HandleArrowKey(key->keyCode, key)) {
        LPanel::ProcessKeyEvent(key);
    }
}

ORVORESULT LSlider::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    return key && HandleArrowKey(key->keyCode, key) ? S_OK : LPanel::ProcessKey(key);
}

bool LSlider::HandleArrowKey(const KeyCode& key, const ConstRCPtr<LKeyParam>& param) {
    const uint8_t virtualKey = key.GetVirtualKey();
    // Any arrow release ends the hold and is reported with its parameter, even if no press was
    // seen.
    if ((key.code & KEYCODE_DOWN) == 0 && IsArrow(virtualKey)) {
        keyHeld = false;
        Distribute(LNotification::Create(NID_VALUE_CHANGE_KEY_UP, param));
        return true;
    }
    // Only codes exactly equal to a bare press match, so a code with any other bit set falls
    // through.
    const bool up = key.code == Pressed(kRight) || key.code == Pressed(kUp);
    const bool down = key.code == Pressed(kLeft) || key.code == Pressed(kDown);
    if (!up && !down) {
        return false;
    }
    const RCPtr<LControl> self(this);
    // Only the first press of a hold is announced; key repeats step without notifying.
    if (!keyHeld) {
        keyHeld = true;
        Distribute(LNotification::Create(NID_VALUE_CHANGE_KEY_DOWN, param));
    }
    StepValueByUnit(*this, up);
    return true;
}

}  // namespace Orvo
