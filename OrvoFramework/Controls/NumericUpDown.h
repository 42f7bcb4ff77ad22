#pragma once
// LNumericUpDown: a number entry field. The number is the control value (0..1 mapped onto the value range,
// linearly or logarithmically); the skin gives a text box "textBox" that shows it with a fixed number of
// decimals and lets the user type it, and two auto-repeating arrow buttons "buttonUp" and "buttonDown"
// that step it. The Up and Down keys click the arrows. Typed text is checked when the text box validates:
// text that cannot be a number shows the current value again, a number outside the range becomes the
// nearest bound. The owner hears NID_TEXTBOX_VALIDATING and NID_TEXTBOX_VALIDATED from the up-down itself
// and may refuse the text there.
#include "Controls/Panel.h"

namespace Orvo {

class LButton;
class LCreateParamTable;
class LTextBox;

class LNumericUpDown : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LNumericUpDown, LPanel, created);

public:
    LNumericUpDown(const RCPtr<LControl>& parent, const WString& name);
    ~LNumericUpDown() override;

    // A negative count is ignored; else the filter and the text follow the new count.
    void SetDecimalPlaces(int32_t count);
    int32_t GetDecimalPlaces() const { return decimalPlaces; }
    // The real value with decimalPlaces decimals ("%0.Nf").
    WString FormatValue() const;
    // Digits, "." with decimals, "-" when the range goes below 0; handed to the text box once created.
    void UpdateAllowedCharacters();
    // The text box shows FormatValue as its valid text (once created): the box's SetText result; 1 before.
    ORVORESULT UpdateText();

    // ---- Overrides ----
    // Binds the three children and switches on the arrows' auto-repeat. Throws a Runtime Error ("Null
    // Pointer : Child Control Not Found") when a child is missing or of another class: every operation of
    // the up-down goes through them.
    ORVORESULT Initialize() override;
    // The up-down takes the focus, its arrows never do. 0.
    ORVORESULT InitializeComplete() override;
    // The base parameters, then DECIMAL_PLACES, INCREMENT, RANGE_MIN, RANGE_MAX and RANGE_TYPE.
    ORVORESULT ApplyCreateParams() override;
    // Reads a number from text and moves the value there (clamped to the range); a text that reads as no
    // number (NaN) leaves the value alone. The up-down's own control text stays as it is. 0.
    ORVORESULT SetText(const WString& newText) override;
    // E_FAIL for minimum > maximum or a bound that is not a finite number; E_INVALIDARG for a mapping other
    // than 0 or 1, or a logarithmic range not above 0. The value position is kept. 0.
    ORVORESULT SetValueRange(double minimum, double maximum, int32_t mapping) override;
    // The text box shows the new value and validates it.
    void ProcessValueChange() override;
    // Up and Down without modifiers click the matching arrow; other keys go to the panel.
    void ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) override;

    double GetRangeMinimum() const { return rangeMin; }
    double GetRangeMaximum() const { return rangeMax; }
    int32_t GetValueMapping() const { return valueMapping; }
    const RCPtr<LTextBox>& GetTextBox() const { return textBox; }
    const RCPtr<LButton>& GetButtonUp() const { return buttonUp; }
    const RCPtr<LButton>& GetButtonDown() const { return buttonDown; }

    // What one step of an arrow adds or takes away, in value units.
    double step = 1.0;

protected:
    // NID_BUTTON_AUTOREPEAT of either arrow: one step up or down, held to the range.
    int OnButtonAutoRepeat(const ConstRCPtr<LNotificationDistributor>& sender,
                           const ConstRCPtr<LNotification>& notification);
    // The text box validates: the owner is asked first, then the text is repaired or clamped.
    int OnTextValidating(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    // The text box accepted a text: passed on to the owner.
    int OnTextValidated(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);

    RCPtr<LTextBox> textBox;
    RCPtr<LButton> buttonUp;
    RCPtr<LButton> buttonDown;
    int32_t decimalPlaces = 0;
};

// Applies "DECIMAL_PLACES", "INCREMENT", "RANGE_MIN", "RANGE_MAX" and "RANGE_TYPE" of params, in that order,
// to upDown; an absent parameter leaves its setting alone. False when there was a table to read, true when
// params is null. Editable list rows use it for their numeric editors.
bool ApplyNumericUpDownParams(const LCreateParamTable* params, LNumericUpDown& upDown);

}  // namespace Orvo
