#pragma once
// LMultiStateButton: a button that steps through NUMBER_OF_STATES states, one per click, and wraps back
// to the first. The state is the control value mapped into the range 0 .. N-1; each state has its own
// block of seven looks (normal, hover, pressed, focused, focused hover, focused pressed, disabled), so
// states 0 and 1 use the plain button's off and on looks. It never joins a radio group.
#include "Controls/Button.h"

namespace Orvo {

class LMultiStateButton : public LButton {
    ORVO_NOTIFICATION_HANDLER_TABLE(LMultiStateButton, LButton, created);

public:
    static constexpr int32_t LOOKS_PER_STATE = 7;

    LMultiStateButton(const RCPtr<LControl>& parent, const WString& name);
    ~LMultiStateButton() override;

    // The button's initialisation, then the range 0 .. N-1 from NUMBER_OF_STATES (kept at 0 .. 0 without it).
    ORVORESULT Initialize() override;
    // With auto value set: the next state, after the last the first.
    void HandleLeftClick(const ConstRCPtr<LMouseButtonParam>& param) override;
    void ProcessValueChange() override;
    // A multi-state button cannot be a radio button: true gives E_FAIL, false 0.
    ORVORESULT SetIsRadio(bool radio) override;
    ORVORESULT UpdateLook() override;
    // As the button's, showing the current state's pressed look while the press is shown.
    void SimulateClick() override;

    // The value mapped into the range, rounded to a whole state.
    int32_t GetState() const;

protected:
    bool pressedForDisplay = false;
};

}  // namespace Orvo
