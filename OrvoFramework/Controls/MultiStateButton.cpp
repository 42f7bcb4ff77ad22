// LMultiStateButton: states from the value range, the click that advances them, and their looks.
#include "Controls/MultiStateButton.h"

#include <cmath>
#include <cstdlib>

#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/CreateParamTable.h"

namespace Orvo {

LMultiStateButton::LMultiStateButton(const RCPtr<LControl>& parent, const WString& name) : LButton(parent, name) {}

LMultiStateButton::~LMultiStateButton() = default;

// With NUMBER_OF_STATES "4", the range becomes 0 .. 3.
ORVORESULT LMultiStateButton::Initialize() {
    const ORVORESULT base = LButton::Initialize();
    if (base < 0) {
        return base;
    }
    // The handler is created only after the button's own initialisation has succeeded.
    m_notificationHandler = LNotificationHandler<LMultiStateButton>::Create(this);
    const LCreateParamTable* params = descriptor ? descriptor->GetCreateParams().Get() : nullptr;
    WString text;
    if (params != nullptr && params->GetValue(u"NUMBER_OF_STATES", text)) {
        // Text that does not start with a number counts as no states.
        const long states = std::strtol(text.ToUTF8().GetString(), nullptr, 10);
        SetValueRange(0.0, static_cast<double>(states - 1), 0);
    }
    return base;
}

int32_t LMultiStateButton::GetState() const {
    // For example, with range 0 .. 3, a real value of 1.98 rounds to state 2.
    return static_cast<int32_t>(std::round(NormalizedToRealValue(value)));
}

void LMultiStateButton::HandleLeftClick(const ConstRCPtr<LMouseButtonParam>&) {
    if (!autoValueSet) {
        return;
    }
    // last is the top of the range cut to a whole number. At state last or above, the value wraps
    // to 0, the first state; otherwise the next state's real value is mapped back into 0..1.
    const double last = std::trunc(NormalizedToRealValue(1.0));
    const int32_t state = GetState();
    if (state >= last) {
        SetValue(0.0);
    } else {
        SetValue(RealToNormalizedValue(static_cast<double>(state + 1)));
    }
}

void LMultiStateButton::ProcessValueChange() { UpdateLook(); }

ORVORESULT LMultiStateButton::SetIsRadio(bool radio) { return radio ? E_FAIL : S_OK; }

ORVORESULT LMultiStateButton::UpdateLook() {
    // While read-only, or while a simulated click is shown, the look is left as it is, so
    // SimulateClick's pressed look is not overwritten.
    if (readOnly || simulatedClickShown) {
        return S_OK;
    }
    // Look is state times seven plus an offset: 0 normal, 1 hover, 2 pressed, plus 3 when focused,
    // and 6 when disabled. For example, state 2 focused with hover gives 14 + 4 = 18.
    const int32_t base = GetState() * LOOKS_PER_STATE;
    const bool focused = hasFocus;
    int32_t look = base + (focused ? 3 : 0);
    if (!IsEnabled(true)) {
        look = base + 6;
    } else if (captured && leftDrag) {
        // During a left drag with the mouse captured, the pressed look shows while the pointer is
        // over the button or a pressed look is asked for; otherwise the hover look shows.
        const bool pressed = hover || keepPressedLook || pressedForDisplay;
        look = base + (pressed ? (focused ? 5 : 2) : (focused ? 4 : 1));
    } else if (pressedForDisplay) {
        look = base + (focused ? 5 : 2);
    } else if (hover && !captured) {
        look = base + (focused ? 4 : 1);
    }
    ShowLook(look);
    return S_OK;
}

void LMultiStateButton::SimulateClick() {
    // The reference keeps the button alive through whatever the base click sets off.
    const RCPtr<LControl> self(this);
    LButton::SimulateClick();
    // The button showed its off or on pressed look; this state's own pressed look replaces it.
    const int32_t base = GetState() * LOOKS_PER_STATE;
    SetLookWeight(static_cast<uint32_t>(base + (hasFocus ? 5 : 2)), 1.0f, true);
}

}  // namespace Orvo
