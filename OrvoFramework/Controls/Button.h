#pragma once
// LButton: the push button, toggle button, check box and radio button of the framework. Its state is the
// control value (0 off, 1 on); it shows one of fourteen looks chosen from that state and its conditions.
// On top of the control base's click it toggles its value (auto value set), switches off its radio
// siblings, clicks on Enter after showing itself pressed for a moment, and repeats NID_BUTTON_AUTOREPEAT
// while held (auto-repeat). Scroll bars, sliders, list rows and dialogs build on it.
#include "ControlBase/Control.h"

namespace Orvo {

// Sent at the press of an auto-repeating button, after the repeat delay and then every repeat interval;
// no payload.
ORVO_NOTIFICATION_ID(NID_BUTTON_AUTOREPEAT);
// Handed straight to a button (no distributor): click it as if the user had.
ORVO_NOTIFICATION_ID(NID_SIMULATE_CLICK);

class LButton : public LControl {
    ORVO_NOTIFICATION_HANDLER_TABLE(LButton, LControl, created);

public:
    // The looks of a button skin, in the order its look list gives them.
    enum LookIndex : int32_t {
        BUTTON_OFF = 0,
        BUTTON_OFF_HOVER = 1,
        BUTTON_OFF_PRESSED = 2,
        BUTTON_OFF_FOCUSED = 3,
        BUTTON_OFF_FOCUSED_HOVER = 4,
        BUTTON_OFF_FOCUSED_PRESSED = 5,
        BUTTON_OFF_DISABLED = 6,
        BUTTON_ON = 7,
        BUTTON_ON_HOVER = 8,
        BUTTON_ON_PRESSED = 9,
        BUTTON_ON_FOCUSED = 10,
        BUTTON_ON_FOCUSED_HOVER = 11,
        BUTTON_ON_FOCUSED_PRESSED = 12,
        BUTTON_ON_DISABLED = 13,
        BUTTON_LOOK_COUNT = 14,
    };

    LButton(const RCPtr<LControl>& parent, const WString& name);
    ~LButton() override;

    // A left click toggles the value. 0.
    virtual ORVORESULT SetAutoValueSet(bool autoValue);
    // Switching on switches off the radio buttons among the siblings. 0.
    virtual ORVORESULT SetIsRadio(bool radio);
    // Value 1 for true, 0 for false; whether the button is on afterwards.
    virtual bool SetOn(bool on);
    // Shows the look the value and the conditions call for. 0.
    virtual ORVORESULT UpdateLook();
    // Shows the button pressed for the simulated press time, then clicks it.
    virtual void SimulateClick();

    bool IsOn() const { return value >= 0.5; }
    bool IsAutoValueSet() const { return autoValueSet; }
    bool IsRadio() const { return isRadio; }
    bool IsRepeating() const { return repeating; }
    bool IsShowingSimulatedClick() const { return simulatedClickShown; }

    // ---- Overrides ----
    ORVORESULT Initialize() override;
    void ProcessValueChange() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    WString GetLookIndexName(uint32_t index) override;
    void SetEnabled(bool enabled) override;
    void HandleLeftClick(const ConstRCPtr<LMouseButtonParam>& param) override;
    bool ContainsPoint(const PointL& point) const override;
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
    void ProcessIdle() override;
    WString GetToolTipText() const override;

    // Written directly by the controls that own a button.
    // Repeats NID_BUTTON_AUTOREPEAT while held (scroll-bar and up-down arrows).
    bool autoRepeat = false;
    // Ignores the mouse and shows only BUTTON_OFF or BUTTON_ON (check boxes of read-only rows).
    bool readOnly = false;
    // Stays pressed while captured even with the mouse outside (scroll-bar and slider thumbs).
    bool keepPressedLook = false;

    // Timings in seconds of the application clock.
    double repeatInterval = 0.1;
    double repeatDelay = 0.3;
    double simulatedPressTime = 0.15;

protected:
    // The NID_SIMULATE_CLICK handler.
    int OnSimulateClick(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    // The click that ends a simulated click: the repeat notification of an auto-repeat button, then the
    // control base's left click at (0, 0).
    void PerformSimulatedClick();
    void EndSimulatedClick();
    void StepAutoRepeat(double now);
    // Keeps one idle registration while auto-repeat or a simulated click runs, none otherwise.
    void UpdateIdleHold();
    // The radio rule: this radio button went on, so its radio siblings go off.
    void SwitchOffRadioSiblings();
    // Reads a create parameter that counts as true only when it reads "true" in any letter case.
    bool ReadFlagParam(const char16_t* paramName, bool& flag) const;

    bool autoValueSet = false;
    bool isRadio = false;
    bool repeating = false;
    double lastTick = 0.0;
    double countdown = 0.0;
    double simulatedClickStart = 0.0;
    bool simulatedClickShown = false;
    bool holdsIdle = false;
};

}  // namespace Orvo
