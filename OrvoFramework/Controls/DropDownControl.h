#pragma once
// LDropDownControl: the base of every control that opens a part of its own below or above itself (the
// combo box, the checked combo box, the combo view, the combo slider and the combo menu). The base owns
// the mouse protocol (a press on a closed control opens the drop-down part, a press on an open one closes
// it) and closes the part when the control loses the focus. A derived class says what the part is, where
// it goes and how it is drawn, through IsDropDownOpen and ShowDropDown.
#include "ControlBase/Control.h"

namespace Orvo {

class LDropDownControl : public LControl {
    ORVO_NOTIFICATION_HANDLER_TABLE(LDropDownControl, LControl, created);

public:
    LDropDownControl(const RCPtr<LControl>& parent, const WString& name);
    ~LDropDownControl() override;

    // ---- What a derived class provides ----
    // Whether the drop-down part is shown.
    virtual bool IsDropDownOpen() = 0;
    // Opens (true) or closes (false) the drop-down part; a result code.
    virtual ORVORESULT ShowDropDown(bool open) = 0;

    // ---- Overrides ----
    // The base creation, then listens to the control's own NID_MOUSE_DOWN; the base result (a failed
    // registration is not an error: the control then only opens).
    ORVORESULT Initialize() override;
    // The base focus move; a control that receives the focus while open closes and remembers that it was
    // open, so that the press that brought the focus does not open it again. The base result.
    ORVORESULT SetFocus(bool first) override;
    // A left press that has just begun opens the drop-down part, unless that press closed it.
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    // Closes the drop-down part, then the base behaviour.
    ORVORESULT ProcessFocusLost() override;

protected:
    // NID_MOUSE_DOWN from the control itself: a left press that closed the part must not reopen it. 0.
    int OnMouseDown(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);

    // Gives the shown drop-down part the focus. A skin keeps the part out of the tab order (a negative tab
    // stop), yet the open part must hold the focus: refused, the focus would fall back on this control, whose
    // focus handling closes the part at once, and a press or a key in the part would do the same.
    void FocusDropDownPart(LControl& part);
    // After the part is hidden: puts back the part's own place outside the tab order.
    void EndDropDownPartFocus(LControl& part);

    // The drop-down part was open when the control last received the focus.
    bool openAtFocus = false;
    // The next left press must not open the drop-down part.
    bool keepClosed = false;
    // The open part is focusable only while it is open.
    bool partFocusLent = false;
};

}  // namespace Orvo
