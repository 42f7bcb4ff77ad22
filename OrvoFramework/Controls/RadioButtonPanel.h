#pragma once
// LRadioButtonPanel: a panel that makes its child buttons one radio group. At creation every direct child
// button becomes a radio button that a click switches on, and the first in tab order is switched on
// quietly; from then on each button that goes on (by a click or from code) is announced with
// NID_SELECTION_CHANGE. The exclusive switching itself is the buttons' own radio rule. Buttons added
// after creation are not part of the group.
#include "Controls/ListBox.h"  // NID_SELECTION_CHANGE
#include "Controls/Panel.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

class LButton;

class LRadioButtonPanel : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LRadioButtonPanel, LPanel, created);

public:
    // The value NID_SELECTION_CHANGE carries when no button is on.
    static constexpr unsigned int NO_SELECTION = 0xFFFFFFFFu;

    LRadioButtonPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LRadioButtonPanel() override;

    // The panel's initialisation (a failure of it is not passed on), then the group made and its first
    // button switched on without an announcement. 0.
    ORVORESULT Initialize() override;

    // The position in the group of the first button that is on; NO_SELECTION when none is.
    unsigned int GetSelectedIndex() const;
    const RCPtrArray<LButton>& GetButtons() const { return buttons; }

protected:
    // NID_VALUE_CHANGE from a button of the group: a button that went on is announced.
    int OnButtonValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification);

    // The panel's direct child buttons, in tab order at creation.
    RCPtrArray<LButton> buttons;
    // Set while Initialize switches the first button on, so that it is not announced.
    bool initializing = false;
};

}  // namespace Orvo
