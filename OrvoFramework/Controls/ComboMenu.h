#pragma once
// LComboMenu: the button of one top-level menu of the menu bar, a drop-down control whose drop-down part is
// its child "popupMenu" (a popup menu that never closes itself). A press opens the popup below the button,
// pushed left as far as needed to stay inside the window, and hands the held press to the popup so that a
// press-drag-release gesture chooses an item. While one combo menu of a bar is open, the pointer entering
// a sibling moves the open menu there. Choosing an item closes the popup.
//
// Looks by index: 0 normal, 1 hovered, 2 open, 3 disabled.
#include "Controls/DropDownControl.h"
#include "Notification/NotificationHandler.h"

namespace Orvo {

class LPopupMenu;

class LComboMenu : public LDropDownControl {
public:
    enum LookIndex : int32_t {
        COMBO_MENU_NORMAL = 0,
        COMBO_MENU_HOVER = 1,
        COMBO_MENU_OPEN = 2,
        COMBO_MENU_DISABLED = 3,
    };

    LComboMenu(const RCPtr<LControl>& parent, const WString& name);
    ~LComboMenu() override;

    // The child "popupMenu"; null before Initialize.
    const RCPtr<LPopupMenu>& GetPopupMenu() const { return popup; }
    // Lets the combo menu take the focus inside a container that does not (the menu bar).
    void SetFocusRoot(bool root) { focusScope = root; }
    double GetPopupOffsetX() const { return popupOffsetX; }

    // ---- Drop-down part ----
    // The popup is shown with an area.
    bool IsDropDownOpen() override;
    // Opens the popup below the combo menu and gives it the focus, or hides it. 0.
    ORVORESULT ShowDropDown(bool open) override;

    // ---- Overrides ----
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;
    // Throws "Null Pointer : Child Control Not Found" without a popup menu "popupMenu".
    ORVORESULT Initialize() override;
    ORVORESULT InitializeComplete() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    ORVORESULT ReleaseInternalReferences() override;

    // ---- Handlers of the popup ----
    int OnPopupVisibilityChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                const ConstRCPtr<LNotification>& notification);
    int OnPopupItemActivated(const ConstRCPtr<LNotificationDistributor>& sender,
                             const ConstRCPtr<LNotification>& notification);

private:
    // Shows the look of the open, hovered or normal state (whichever holds first).
    void ShowStateLook();
    void ShowLookIfPresent(int32_t index);
    // The x offset that keeps the popup's right edge inside the top-level control.
    double FitPopupOffsetX();
    // Another combo menu of the same parent with its popup open; null when none.
    RCPtr<LComboMenu> FindOpenSibling();

    RCPtr<LNotificationHandler<LComboMenu>> comboHandlers;
    RCPtr<LPopupMenu> popup;
    double popupOffsetX = 0.0;
    // Where the last left press happened, in the popup's coordinates.
    PointD pressPoint;
};

}  // namespace Orvo
