#pragma once
// LComboView: a value control that shows its value as text and opens a drop-down part, the child "view"
// (any scroll view, a panel for example), whose 0..1 value it mirrors: changing the view's value changes
// the combo view's, and the other way round.
#include "ControlBase/ScrollView.h"
#include "Controls/ComboBox.h"  // NID_DROPDOWN_OPENING
#include "Controls/DropDownControl.h"

namespace Orvo {

class LComboView : public LDropDownControl {
    ORVO_NOTIFICATION_HANDLER_TABLE(LComboView, LDropDownControl, created);

public:
    // Look indices of the combo view.
    enum LookIndex : int32_t {
        COMBO_VIEW_CLOSED = 0,
        COMBO_VIEW_CLOSED_FOCUSED = 1,
        COMBO_VIEW_CLOSED_HOVER = 2,
        COMBO_VIEW_CLOSED_HOVER_FOCUSED = 3,
        COMBO_VIEW_OPEN_FOCUSED = 4,
        COMBO_VIEW_OPEN_HOVER_FOCUSED = 5,
        COMBO_VIEW_DISABLED = 6,
    };

    LComboView(const RCPtr<LControl>& parent, const WString& name);
    ~LComboView() override;

    // The view is shown with an area.
    bool IsDropDownOpen() override;
    // Opening places the view inside the top-level control, shows it and gives it the focus. E_FAIL
    // without a view.
    ORVORESULT ShowDropDown(bool open) override;
    // The drop-down part; null when the skin has none.
    virtual const RCPtr<LScrollView>& GetView() const { return view; }

    // Finds and hides the view and follows its value. 0, also without a view.
    ORVORESULT Initialize() override;
    // The view takes the value first.
    double SetValue(double newValue) override;
    // The view follows, and the text shows the value in the control's range.
    void ProcessValueChange() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    WString GetLookIndexName(uint32_t index) override;

protected:
    // NID_VALUE_CHANGE from the view.
    int OnViewValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);

private:
    RCPtr<LScrollView> view;
};

}  // namespace Orvo
