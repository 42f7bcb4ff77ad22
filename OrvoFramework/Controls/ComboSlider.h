#pragma once
// LComboSlider: a value control that shows its value as text and opens a drop-down panel, the child
// "dropDownPanel", holding a slider, the child "slider", that changes the value. The slider announces its
// value once more when a drag of its thumb ends, and the combo slider passes that on.
#include "Controls/DropDownControl.h"
#include "Controls/Panel.h"

namespace Orvo {

class LSlider;

class LComboSlider : public LDropDownControl {
    ORVO_NOTIFICATION_HANDLER_TABLE(LComboSlider, LDropDownControl, created);

public:
    LComboSlider(const RCPtr<LControl>& parent, const WString& name);
    ~LComboSlider() override;

    // The panel is shown with an area.
    bool IsDropDownOpen() override;
    // Opening moves the panel left when it would reach past the top-level control, then shows it. E_FAIL
    // without a panel.
    ORVORESULT ShowDropDown(bool open) override;

    // Finds and hides the panel and follows its slider. 0, also without a panel.
    ORVORESULT Initialize() override;
    // Hides the panel again once the skin is laid out.
    ORVORESULT InitializeComplete() override;
    // The slider takes the value first.
    double SetValue(double newValue) override;
    // The slider follows, and the text shows the value in the control's range.
    void ProcessValueChange() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    // Closed: plain Down or Enter opens; open: plain Escape closes.
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
    // Escape closes; no key goes further.
    void ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) override;

    const RCPtr<LPanel>& GetDropDownPanel() const { return dropDownPanel; }
    // The panel's child "slider", looked up again on every call; null when missing.
    RCPtr<LSlider> GetSlider() const;

protected:
    // NID_VALUE_CHANGE from the slider.
    int OnSliderValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification);

private:
    RCPtr<LPanel> dropDownPanel;
};

}  // namespace Orvo
