// LKnob: frames, the linear and radial gestures, keys and wheel.
#include "Controls/Knob.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "ControlBase/ControlGeometry.h"
#include "ControlBase/Looks/Look.h"
#include "ControlBase/Looks/VisualPart.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "Controls/Slider.h"
#include "Notification/ConditionsParam.h"
#include "Notification/KeyParam.h"
#include "Notification/PointParam.h"
#include "ObjectBase/Holder.h"
#include "Platform/Window/KeyboardState.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

constexpr uint8_t kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr uint8_t kControlKey = 0x11;

// Gained is true only on the change itself: none of the bits were set before and at least one is
// set now. Lost is the reverse; a held condition matches neither.
bool Gained(const LConditionsParam& change, int32_t bits) {
    return (change.previousConditions & bits) == 0 && (change.conditions & bits) != 0;
}

bool Lost(const LConditionsParam& change, int32_t bits) {
    return (change.previousConditions & bits) != 0 && (change.conditions & bits) == 0;
}

// ProcessKey compares a whole key code against this, so a press matches only when the code has no
// other bits set.
uint32_t Pressed(uint8_t virtualKey) { return KEYCODE_DOWN | (static_cast<uint32_t>(virtualKey) << 16); }

// An angle brought into 0 <= a < 360.
double NormalizeAngle(double degrees) {
    if (!std::isfinite(degrees)) {
        return 0.0;
    }
    // fmod keeps the sign of its input: -90 gives -90, which then becomes 270; 450 gives 90.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

}  // namespace

LKnob::LKnob(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LKnob::~LKnob() = default;

// ---- Creation ----

double LKnob::ReadNumber(const char16_t* paramName) const {
    const LCreateParamTable* params = descriptor ? descriptor->GetCreateParams().Get() : nullptr;
    WString text;
    // A missing table or a missing parameter reads as 0, which the callers treat as "not given".
    if (params == nullptr || !params->GetValue(paramName, text)) {
        return 0.0;
    }
    // Text that is no number reads as 0.
    return std::strtod(text.ToUTF8().GetString(), nullptr);
}

ORVORESULT LKnob::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    if (base < 0) {
        return base;
    }
    const double fullRange = ReadNumber(u"LINEAR_GESTURE_FULL_RANGE");
    // The value is held to ±1e9 before the int cast so that a huge parameter cannot overflow. 0
    // (missing or not finite) lets InitializeComplete work the range out from the frames.
    linearFullRange = std::isfinite(fullRange) ? static_cast<int32_t>(std::clamp(fullRange, -1e9, 1e9)) : 0;
    const double start = ReadNumber(u"RADIAL_GESTURE_START_ANGLE");
    const double end = ReadNumber(u"RADIAL_GESTURE_END_ANGLE");
    // The knob is radial when either angle parameter is non-zero, even one such as 360 that
    // normalizes to 0.
    radial = start != 0.0 || end != 0.0;
    startAngle = NormalizeAngle(start);
    endAngle = NormalizeAngle(end);
    fineAdjustMultiplier = ReadNumber(u"FINE_ADJUST_MULTIPLIER");
    // A missing or zero multiplier becomes 0.25.
    if (fineAdjustMultiplier == 0.0) {
        fineAdjustMultiplier = 0.25;
    }
    SetValueRange(0.0, 127.0, 0);
    return base;
}

ORVORESULT LKnob::InitializeComplete() {
    LControl::InitializeComplete();
    frameCount = 0;
    // Frames are the run of non-null looks from index 0, ended by the first empty slot. For
    // example, looks f0..f63, then an empty slot, then a focus look and a disabled look give
    // frameCount 64, focusLookIndex 65 and disabledLookIndex 66.
    while (HasLook(frameCount)) {
        ++frameCount;
    }
    if (HasLook(frameCount + 1)) {
        focusLookIndex = frameCount + 1;
    }
    if (HasLook(frameCount + 2)) {
        disabledLookIndex = frameCount + 2;
    }
    // A disabled knob shows the disabled look even when it has the focus.
    if (!IsEnabled(true) && disabledLookIndex >= 0) {
        LendImageToFrames(disabledLookIndex);
    } else if (hasFocus && focusLookIndex >= 0) {
        LendImageToFrames(focusLookIndex);
    }
    // Every frame gets the same whole number of pixels; a knob without frames keeps the given range.
    if (!radial && linearFullRange == 0 && frameCount > 0) {
        // For example, 64 frames give 2 × 64 = 128; 3 frames give Round(42.67) × 3, so 43 × 3 =
        // 129; 200 frames give 1 × 200 = 200 pixels.
        linearFullRange = static_cast<int32_t>(Round(128.0 / frameCount)) * frameCount;
    }
    const int32_t active = GetActiveLookIndex();
    if (const RCPtr<LLook>& look = GetLook(active)) {
        const RectL& client = look->GetClientRect();
        // The centre is in knob coordinates, the same space as the drag points given to
        // ApplyRadialPoint.
        centre = {client.x + client.width / 2, client.y + client.height / 2};
    } else {
        centre = {static_cast<int32_t>(rect.width / 2), static_cast<int32_t>(rect.height / 2)};
    }
    return S_OK;
}

bool LKnob::HasLook(int32_t index) const {
    // GetLook answers the active look for an index outside the list.
    return index >= 0 && index < looks.GetCount() && looks[static_cast<uint32_t>(index)];
}

void LKnob::LendImageToFrames(int32_t overlayLook) {
    ConstRCPtr<LBitmap> image;
    int32_t resizeType = 0;
    // An index that is not a look, such as -1, leaves image null and resizeType 0 for every frame.
    if (const RCPtr<LLook> look = HasLook(overlayLook) ? GetLook(overlayLook) : RCPtr<LLook>()) {
        if (const ConstRCPtr<LVisualPart>& part = look->GetClientPart()) {
            image = part->GetBitmap();
            resizeType = part->GetResizeType();
        }
    }
    for (int32_t frame = 0; frame < frameCount; ++frame) {
        SetLookBitmap(image, resizeType, frame, true);
    }
}

// ---- Value ----

double LKnob::SetValue(double newValue) {
    // During a left drag only the latest request is kept. It is applied at the drag's end when
    // applyPendingValue is set and the request lies in 0..1.
    if (leftDrag) {
        pendingValue = newValue;
        return value;
    }
    return LControl::SetValue(newValue);
}

void LKnob::ProcessValueChange() {
    // Without frames there is nothing to show.
    if (frameCount > 0) {
        // Value 0..1 maps to frames 0..frameCount-1; for example, 64 frames at value 0.25 gives
        // Round(15.75), so frame 16.
        ShowLook(static_cast<int32_t>(Round((frameCount - 1) * value)));
    }
}

// ---- Dragging ----

void LKnob::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LControl::ProcessConditionChange(changed);
    if (!changed) {
        return;
    }
    const RCPtr<LControl> self(this);
    if (Gained(*changed, CONDITION_LEFT_DRAG)) {
        // The press position is made relative to the knob's rectangle.
        lastPoint = {static_cast<int32_t>(Round(changed->position.x - rect.x)),
                     static_cast<int32_t>(Round(changed->position.y - rect.y))};
        previousPoint = lastPoint;
        // A radial knob jumps to the pressed angle at once; a linear knob waits for the first
        // movement.
        if (radial) {
            ApplyRadialPoint(lastPoint);
        }
        // -1 means no request is waiting; it falls outside the 0..1 check that is applied at the
        // drag's end.
        pendingValue = -1.0;
        Distribute(LNotification::Create(NID_VALUE_CHANGE_CAPTURE, LHolder<bool>::Create(true)));
    } else if (Lost(*changed, CONDITION_LEFT_DRAG)) {
        if (applyPendingValue && pendingValue >= 0.0 && pendingValue <= 1.0) {
            LControl::SetValue(pendingValue);
        }
        pendingValue = -1.0;
        Distribute(LNotification::Create(NID_VALUE_CHANGE_CAPTURE, LHolder<bool>::Create(false)));
    } else if (Lost(*changed, CONDITION_HAS_FOCUS) && keyHeld) {
        keyHeld = false;
        Distribute(LNotification::Create(NID_VALUE_CHANGE_KEY_UP));
    }
    // flipped holds the conditions that changed. When both focus and enabled flip, the enabled
    // step runs last, so its choice of image is the one that stays.
    const int32_t flipped = changed->previousConditions ^ changed->conditions;
    if ((flipped & CONDITION_HAS_FOCUS) != 0 && focusLookIndex >= 0) {
        LendImageToFrames((changed->conditions & CONDITION_HAS_FOCUS) != 0 ? focusLookIndex : -1);
    }
    if ((flipped & CONDITION_ENABLED) != 0 && disabledLookIndex >= 0) {
        LendImageToFrames((changed->conditions & CONDITION_ENABLED) == 0 ? disabledLookIndex : -1);
    }
}

void LKnob::ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) {
    LControl::ProcessMouseMove(param);
    if (!param || !leftDrag) {
        return;
    }
    const PointL point{param->x, param->y};
    if (radial) {
        ApplyRadialPoint(point);
    } else {
        ApplyLinearMove(point);
    }
}

bool LKnob::IsCtrlHeld() const { return Platform::GetKeyboardState().IsVirtualKeyDown(kControlKey); }

void LKnob::ApplyLinearMove(const PointL& point) {
    int32_t dx = point.x - lastPoint.x;
    int32_t dy = point.y - lastPoint.y;
    // t compares the move since previousPoint, which is two points back, and decides which
    // component a diagonal move keeps.
    const int32_t t = (point.x - previousPoint.x) - (point.y - previousPoint.y);
    // A diagonal move, whose two components would cancel, keeps only one of them.
    if (dx > 0 && dy > 0) {
        if (t > 0 && dy > dx) {
            dy = 0;
        } else if (t < 0 && dx > dy) {
            dx = 0;
        }
    } else if (dx < 0 && dy < 0) {
        if (t > 0 && dy > dx) {
            dx = 0;
        } else if (t < 0 && dx > dy) {
            dy = 0;
        }
    }
    previousPoint = lastPoint;
    lastPoint = point;
    const bool fine = IsCtrlHeld();
    // The value snaps to 1/steps; for example, a full range of 128 gives 127 steps, or 511 in fine
    // mode at 0.25.
    const double steps = fine ? linearFullRange / fineAdjustMultiplier - 1.0 : linearFullRange - 1.0;
    // A full range of one pixel or less has no steps to divide: the value stays.
    if (linearFullRange <= 1 || !(steps > 0.0)) {
        return;
    }
    // Right and up raise the value because screen y grows downwards. For example, 10 px right over
    // 128 gives 10/127. In fine mode it gives 2.5/127, about 0.0197, which snaps to 10/511.
    double delta = static_cast<double>(dx - dy) / (linearFullRange - 1);
    if (fine) {
        delta *= fineAdjustMultiplier;
    }
    const double moved = std::clamp(value + delta, 0.0, 1.0);
    LControl::SetValue(std::round(moved * steps) / steps);
}

void LKnob::ApplyRadialPoint(const PointL& point) {
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    if (dx == 0.0 && dy == 0.0) {
        return;
    }
    // Adding 90° puts 0 straight up, with the angle growing clockwise: a pointer to the right of
    // the centre reads 90.
    double a = NormalizeAngle((std::atan2(dy, dx) + std::numbers::pi / 2) * 180.0 / std::numbers::pi);
    const double s = startAngle;
    double e = endAngle;
    // The range is unwrapped so that s <= a <= e can be tested. For example, s 225 and e 135 make
    // e 495; a pointer at the top (0) becomes 360 and gives (360-225)/270 = 0.5.
    if (s >= e) {
        e += 360.0;
    }
    if (s >= a) {
        a += 360.0;
    }
    if (s <= a && a <= e) {
        LControl::SetValue((a - s) / (e - s));
        return;
    }
    // In the dead zone the knob snaps to the nearer end.
    const double middle = e + (s + 360.0 - e) / 2;
    LControl::SetValue(middle >= a ? 1.0 : 0.0);
}

// ---- Wheel and keys ----

ORVORESULT LKnob::ProcessMouseWheel(const ConstRCPtr<LMouseWheelParam>& param) {
    // Both wheels step the value the same way; a null parameter gives S_FALSE.
    return param ? StepValueByWheel(*this, *param) : S_FALSE;
}

ORVORESULT LKnob::ProcessMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param) {
    return param ? StepValueByWheel(*this, *param) : S_FALSE;
}

ORVORESULT LKnob::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    if (!key) {
        return S_FALSE;
    }
    const uint32_t code = key->keyCode.code;
    const uint8_t virtualKey = key->keyCode.GetVirtualKey();
    // Releasing any arrow key ends the held series and is consumed, even when another arrow is
    // still down.
    if ((code & KEYCODE_DOWN) == 0 && virtualKey >= kLeft && virtualKey <= kDown) {
        keyHeld = false;
        Distribute(LNotification::Create(NID_VALUE_CHANGE_KEY_UP, key));
        return S_OK;
    }
    const bool up = code == Pressed(kRight) || code == Pressed(kUp);
    const bool down = code == Pressed(kLeft) || code == Pressed(kDown);
    if (!up && !down) {
        return S_FALSE;
    }
    const RCPtr<LControl> self(this);
    // NID_VALUE_CHANGE_KEY_DOWN is sent only for the first press of a series; auto-repeats only
    // step the value.
    if (!keyHeld) {
        keyHeld = true;
        Distribute(LNotification::Create(NID_VALUE_CHANGE_KEY_DOWN, key));
    }
    StepValueByUnit(*this, up);
    return S_OK;
}

}  // namespace Orvo
