// LButton: looks, clicks, radio groups, Enter, simulated clicks and auto-repeat.
#include "Controls/Button.h"

#include "Application/RootWindow.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

namespace {

// Shifted into bits 16 and up and combined with KEYCODE_DOWN in ProcessKey, it forms the only key
// code that clicks the button.
constexpr uint8_t kReturnVirtualKey = 0x0D;

// What GetLookIndexName answers for each look, in look-index order.
constexpr const char16_t* kLookNames[LButton::BUTTON_LOOK_COUNT] = {
    u"BUTTON_OFF",
    u"BUTTON_OFF_HOVER",
    u"BUTTON_OFF_PRESSED",
    u"BUTTON_OFF_FOCUSED",
    u"BUTTON_OFF_FOCUSED_HOVER",
    u"BUTTON_OFF_FOCUSED_PRESSED",
    u"BUTTON_OFF_DISABLED",
    u"BUTTON_ON",
    u"BUTTON_ON_HOVER",
    u"BUTTON_ON_PRESSED",
    u"BUTTON_ON_FOCUSED",
    u"BUTTON_ON_FOCUSED_HOVER",
    u"BUTTON_ON_FOCUSED_PRESSED",
    u"BUTTON_ON_DISABLED",
};

// True only when none of the bits were set before and at least one is set now. If any of the bits
// was already set, a newly added one does not count.
bool Gained(const LConditionsParam& change, int32_t bits) {
    return (change.previousConditions & bits) == 0 && (change.conditions & bits) != 0;
}

// The mirror of Gained: true only when some of the bits were set before and none of them is set
// now.
bool Lost(const LConditionsParam& change, int32_t bits) {
    return (change.previousConditions & bits) != 0 && (change.conditions & bits) == 0;
}

}  // namespace

LButton::LButton(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LButton::~LButton() = default;

// ---- Creation ----

ORVORESULT LButton::Initialize() {
    // A negative base result is returned unchanged, so no handler is registered and no create
    // parameter is read.
    const ORVORESULT base = LControl::Initialize();
    if (base < 0) {
        return base;
    }
    // NID_SIMULATE_CLICK is registered by name and not per distributor, because it is handed
    // straight to the button.
    m_notificationHandler = LNotificationHandler<LButton>::Create(this);
    const ORVORESULT entered = m_notificationHandler->RegisterHandlerByName(&LButton::OnSimulateClick, NID_SIMULATE_CLICK);
    // A failed registration throws instead of returning an error code.
    if (FAILED(entered)) {
        ORVO_THROW_FAILED_RESULT(E_FAIL);
    }
    // A setter runs only when its parameter is present, so a missing parameter keeps the default
    // of false.
    bool flag = false;
    if (ReadFlagParam(u"AUTO_VALUE_SET", flag)) {
        SetAutoValueSet(flag);
    }
    if (ReadFlagParam(u"IS_RADIO", flag)) {
        SetIsRadio(flag);
    }
    return S_OK;
}

bool LButton::ReadFlagParam(const char16_t* paramName, bool& flag) const {
    // Without a descriptor or a create-parameter table, the answer is "not present" and flag is
    // left as it was.
    const LCreateParamTable* params = descriptor ? descriptor->GetCreateParams().Get() : nullptr;
    WString text;
    if (params == nullptr || !params->GetValue(paramName, text)) {
        return false;
    }
    // "True" or "TRUE" give true. "1" or "yes" give false but still return true, so the setter is
    // called with false.
    flag = text.ToLower() == u"true";
    return true;
}

ORVORESULT LButton::SetAutoValueSet(bool autoValue) {
    autoValueSet = autoValue;
    return S_OK;
}

ORVORESULT LButton::SetIsRadio(bool radio) {
    isRadio = radio;
    return S_OK;
}

// The result is read back through IsOn, so it reports whatever value SetValue actually stored.
bool LButton::SetOn(bool on) {
    SetValue(on ? 1.0 : 0.0);
    return IsOn();
}

// ---- Looks ----

ORVORESULT LButton::UpdateLook() {
    // The looks come in two runs of seven, 0 to 6 and 7 to 13, so each state is the base plus the
    // same offset.
    const int32_t base = IsOn() ? BUTTON_ON : BUTTON_OFF;
    // A read-only button shows only off or on, ahead of disabled, focus, hover and press.
    if (readOnly) {
        ShowLook(base);
        return S_OK;
    }
    // The pressed look set by SimulateClick stays up until EndSimulatedClick clears the flag and
    // calls UpdateLook again.
    if (simulatedClickShown) {
        return S_OK;
    }
    // A disabled button shows the disabled look, which wins over focus, hover and press.
    if (!IsEnabled(true)) {
        ShowLook(IsOn() ? BUTTON_ON_DISABLED : BUTTON_OFF_DISABLED);
        return S_OK;
    }
    const bool focused = hasFocus;
    // The offsets are +3 for focused, +1 or +4 for hover, and +2 or +5 for pressed. For example,
    // on, focused and held down with the mouse inside gives 7 + 5 = 12, BUTTON_ON_FOCUSED_PRESSED.
    int32_t look = base + (focused ? 3 : 0);
    if (captured && (leftDown || leftDrag)) {
        // With the mouse dragged outside, a held button drops to the hover look, unless
        // keepPressedLook keeps it pressed.
        if (hover || keepPressedLook) {
            look = base + (focused ? 5 : 2);
        } else {
            look = base + (focused ? 4 : 1);
        }
    } else if (hover && !captured) {
        look = base + (focused ? 4 : 1);
    }
    ShowLook(look);
    return S_OK;
}

WString LButton::GetLookIndexName(uint32_t index) {
    // Indices 0 to 13 are named from kLookNames. Higher indices get the control base's names.
    if (index < BUTTON_LOOK_COUNT) {
        return WString(kLookNames[index]);
    }
    return LControl::GetLookIndexName(index);
}

void LButton::SetEnabled(bool enabled) {
    LControl::SetEnabled(enabled);
    // The look is refreshed right after the base changes the state, so the disabled look appears
    // at once.
    UpdateLook();
}

WString LButton::GetToolTipText() const {
    // Truncation is measured against the active look, which the const interface cannot reach.
    if (const_cast<LButton*>(this)->IsTextTruncated()) {
        // A truncated caption shows its full text as the tooltip.
        return text;
    }
    return LControl::GetToolTipText();
}

// ---- Value and clicks ----

void LButton::ProcessValueChange() {
    // Siblings are switched off before this button's own look is refreshed.
    SwitchOffRadioSiblings();
    UpdateLook();
}

void LButton::SwitchOffRadioSiblings() {
    // Only a radio button that is on and has a parent switches others off.
    if (!isRadio || !IsOn() || !parent) {
        return;
    }
    const RCPtr<LControl> container = parent;
    // The loop walks backwards and re-reads the count on every pass, because a sibling's SetValue
    // may change the parent's children. The check below skips indices that fell past the end.
    for (int32_t i = container->GetChildren().GetCount() - 1; i >= 0; --i) {
        if (i >= container->GetChildren().GetCount()) {
            continue;
        }
        const RCPtr<LControl> sibling =
            container->GetChildren().GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        auto* button = dynamic_cast<LButton*>(sibling.Get());
        // Non-buttons, non-radio buttons and this button keep their value.
        if (button != nullptr && button != this && button->isRadio) {
            button->SetValue(0.0);
        }
    }
}

void LButton::HandleLeftClick(const ConstRCPtr<LMouseButtonParam>&) {
    // Without auto value set, a click leaves the value to whoever owns the button.
    if (!autoValueSet) {
        return;
    }
    // A radio button is never switched off by its own click.
    SetValue(!isRadio && IsOn() ? 0.0 : 1.0);
}

// A read-only button reports no hit, so the pointer passes it by.
bool LButton::ContainsPoint(const PointL& point) const { return !readOnly && LControl::ContainsPoint(point); }

ORVORESULT LButton::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    // The comparison is exact, so a key-up, or any extra bit in the code, does not click.
    const uint32_t plainReturn = KEYCODE_DOWN | (static_cast<uint32_t>(kReturnVirtualKey) << 16);
    if (key && key->keyCode.code == plainReturn) {
        SimulateClick();
        return S_OK;
    }
    // S_FALSE tells the caller that the key was not used.
    return S_FALSE;
}

int LButton::OnSimulateClick(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // A disabled button ignores the request, but the handler answers 1 either way.
    if (IsEnabled(true)) {
        SimulateClick();
    }
    return 1;
}

// ---- Simulated click ----

void LButton::SimulateClick() {
    // The button holds a reference to itself for the call, because PerformSimulatedClick
    // distributes notifications.
    const RCPtr<LControl> self(this);
    if (simulatedClickShown) {
        // The click still being shown happens now; the new one starts its own press.
        PerformSimulatedClick();
    }
    // The flag is set before UpdateIdleHold so that the idle registration is made. It also makes
    // UpdateLook leave the pressed look alone.
    simulatedClickShown = true;
    SetFocus(true);
    UpdateIdleHold();
    // ProcessIdle ends the click once simulatedPressTime has passed: 0.15 seconds by default.
    simulatedClickStart = GetApplicationElapsedSeconds();
    SetLookWeight(static_cast<uint32_t>(IsOn() ? BUTTON_ON_PRESSED : BUTTON_OFF_PRESSED), 1.0f, true);
    // The whole button is repainted, in its own coordinates starting at (0, 0).
    Invalidate({0, 0, rect.width, rect.height}, false);
}

void LButton::EndSimulatedClick() {
    // The flag must be cleared first. Otherwise UpdateLook returns early and the idle registration
    // stays. The click comes only after the normal look is back.
    simulatedClickShown = false;
    UpdateIdleHold();
    simulatedClickStart = 0.0;
    UpdateLook();
    PerformSimulatedClick();
}

void LButton::PerformSimulatedClick() {
    // On an auto-repeat button, Enter also sends one repeat notification, like a single press.
    if (autoRepeat) {
        Distribute(LNotification::Create(NID_BUTTON_AUTOREPEAT));
    }
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    // The click carries the mouse buttons currently held, or 0 without a root window.
    const int buttons = window ? static_cast<int>(window->GetMouseButtons()) : 0;
    ProcessLeftClick(LMouseButtonParam::Create(LMouseButtonParam::kLeftButton, 0, 0, 0, false, buttons, 0));
}

// ---- Auto-repeat ----

void LButton::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    // A null change skips the auto-repeat step but still refreshes the look.
    if (changed) {
        const double now = GetApplicationElapsedSeconds();
        if (autoRepeat && Gained(*changed, CONDITION_HOVER_FOR_LOOKS)) {
            // Time spent outside the button does not count towards the next repeat.
            lastTick = now;
        } else if (Gained(*changed, CONDITION_LEFT_DOWN)) {
            // The first repeat goes out at the press itself. The next comes after repeatDelay,
            // then one every repeatInterval. With the defaults, that is at 0, about 0.3, then
            // about 0.4, 0.5 and so on.
            if (autoRepeat && IsEnabled(true) && !repeating) {
                Distribute(LNotification::Create(NID_BUTTON_AUTOREPEAT));
                repeating = true;
                UpdateIdleHold();
                lastTick = now;
                countdown = repeatDelay;
            }
        } else if (Lost(*changed, CONDITION_CAPTURE)) {
            // Losing capture ends the repeat and releases the idle registration.
            if (autoRepeat && repeating) {
                repeating = false;
                UpdateIdleHold();
            }
        }
    }
    UpdateLook();
}

void LButton::ProcessIdle() {
    // The button holds a reference to itself, since the repeat and click steps distribute
    // notifications.
    const RCPtr<LControl> self(this);
    const double now = GetApplicationElapsedSeconds();
    if (repeating) {
        StepAutoRepeat(now);
    }
    // For example, a click started at 10.0 ends at the first idle at or after 10.15.
    if (simulatedClickShown && now - simulatedClickStart >= simulatedPressTime) {
        EndSimulatedClick();
    }
}

void LButton::StepAutoRepeat(double now) {
    // While the mouse is outside the button the countdown stands still.
    if (!hover || !IsEnabled(true)) {
        return;
    }
    // Only the time since the last tick is subtracted. Starting from 0.3 with ticks 0.1 apart, the
    // third tick reaches 0 and fires.
    countdown -= now - lastTick;
    lastTick = now;
    if (countdown <= 0.0) {
        // Any overshoot is dropped: the next interval starts in full from the firing.
        countdown = repeatInterval;
        Distribute(LNotification::Create(NID_BUTTON_AUTOREPEAT));
        // The clock is read again after Distribute, so time spent in the listeners does not count
        // toward the next repeat.
        lastTick = GetApplicationElapsedSeconds();
    }
}

void LButton::UpdateIdleHold() {
    // Either reason needs idle. holdsIdle makes sure there is at most one registration and one
    // unregistration, whatever the order of changes.
    const bool needed = repeating || simulatedClickShown;
    if (needed && !holdsIdle) {
        holdsIdle = true;
        RegisterForIdle();
    } else if (!needed && holdsIdle) {
        holdsIdle = false;
        UnregisterForIdle();
    }
}

}  // namespace Orvo
