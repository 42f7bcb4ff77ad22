#pragma once
// LPanel: the plain container control, a scroll view that groups child controls and lets the keyboard
// through: a key its siblings are offered reaches into nested panels, a key nobody handles climbs from
// panel to panel to the first control that is not one, and Tab walks through a panel's children and then
// leaves it for the next control of the enclosing container. A top-level panel keeps Tab circling inside.
#include "ControlBase/ScrollView.h"

namespace Orvo {

class LPanel : public LScrollView {
    ORVO_NOTIFICATION_HANDLER_TABLE(LPanel, LScrollView, created);

public:
    LPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LPanel() override;

    // The scroll view's initialisation, then (with a parent) the offer of the parent's sibling keys to the
    // panel's own children. E_FAIL when that registration is refused.
    ORVORESULT Initialize() override;
    // The children first, then the parent; a top-level panel hands the key to the application's hot keys.
    void ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) override;
    // The next focusable child after the one the Tab came from, else the parent carries on after the panel.
    void ProcessTabKey(const ConstRCPtr<LKeyParam>& key) override;
    // As the control base, but a panel with a parent does not wrap round: null at its last (first) child.
    RCPtr<LControl> GetNextFocusChild(const LControl* child, bool backward) override;

protected:
    // NID_SIBLING_KEY from the parent: offers the key to the panel's children and reports whether one took it.
    int OnParentSiblingKey(const ConstRCPtr<LNotificationDistributor>& sender,
                           const ConstRCPtr<LNotification>& notification);
    // The key goes on to the parent with the panel noted on its route.
    void PassKeyToParent(const ConstRCPtr<LKeyParam>& key, bool tab);
};

}  // namespace Orvo
