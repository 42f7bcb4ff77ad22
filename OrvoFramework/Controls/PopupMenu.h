#pragma once
// LPopupMenu: the framework's menu window, a checked list box whose rows (LMenuListBoxItem) show the items of
// a menu descriptor: separators, check marks, disabled items, submenu arrows (the alternate looks) and the
// texts of the keys bound to the items. It opens cascading submenus as child popups after the pointer rests
// on an item, follows the pointer across the popups of one chain while the button is held, shows an item's
// status text while the pointer is over it, and hands the chosen item's notification to its target.
//
// It serves a control's context menu (the child "contextMenu", opened at the mouse), the drop-down of a
// combo menu (the child "popupMenu") and, through the combo menus, the menu bar. A popup shows its own deep
// copy of the menu it is given, so that item updates never reach the owner's descriptor; a submenu shares
// its parent popup's item, whose own items form the submenu.
//
// The code is split by concern: PopupMenu.cpp (creation, the menu, the rows), PopupMenuItems.cpp (hot-key
// texts, item states, the rows' status texts), PopupMenuSubmenus.cpp (showing, submenus, hover timing,
// keys, the pointer across the chain) and PopupMenuActivation.cpp (choosing an item, closing).
#include "ControlBase/MenuItemUpdater.h"
#include "Controls/CheckedListBox.h"
#include "Controls/MenuDescriptor.h"
#include "Notification/NotificationQueue.h"
#include "Notification/NotificationHandler.h"

namespace Orvo {

class LMenuListBoxItem;
class LNotificationReceiver;

class LPopupMenu : public LCheckedListBox {
public:
    // How long the pointer rests on an item before its submenu opens (or the open one closes).
    static constexpr uint32_t kSubmenuDelayMs = 250;
    // The gap between an item's text and its hot-key text.
    static constexpr int32_t kHotKeyGap = 20;

    LPopupMenu(const RCPtr<LControl>& parent, const WString& name);
    ~LPopupMenu() override;

    // ---- The menu ----
    // Shows a deep copy of menu (any open submenu closes first); E_INVALIDARG for null.
    ORVORESULT SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu);
    // The menu shown (the popup's own copy, or its parent's item for a submenu); null before one is set.
    const RCPtr<LMenuDescriptor>& GetShownMenu() const { return shownMenu; }
    // Items go to the queue's posting receiver. E_INVALIDARG for null, E_FAIL once a target is set.
    ORVORESULT SetNotificationTarget(const ConstRCPtr<LNotificationQueue>& queue);
    // Items go straight to receiver, inside the click (a control's receiver for its context menu).
    // E_INVALIDARG for null, E_FAIL once a target is set.
    ORVORESULT SetNotificationTarget(const ConstRCPtr<LNotificationReceiver>& receiver);
    // The explicit target, else the nearest ancestor that is not a popup menu (null when none).
    ConstRCPtr<LNotificationReceiver> GetNotificationTarget() const;
    // The updater asked before the menu shows (null: the target control's own).
    void SetItemUpdater(const RCPtr<LMenuItemUpdater>& updater) { itemUpdater = updater; }
    const RCPtr<LMenuItemUpdater>& GetItemUpdater() const { return itemUpdater; }
    // Whether the popup closes itself on activation, Escape and focus loss (true by default).
    void SetAutoClose(bool close) { autoClose = close; }
    bool IsAutoClose() const { return autoClose; }

    // ---- Showing and closing ----
    // Shows the popup at the mouse, kept inside the window, and gives it the focus. 0.
    ORVORESULT Popup();
    // Opens the submenu of item index; E_INVALIDARG when the item has no items of its own.
    ORVORESULT OpenSubmenu(int32_t index);
    // Closes the open submenu and its own submenus. 0.
    ORVORESULT CloseSubmenu();
    // Closes the whole chain: the outermost popup leaves its parent (in the next idle pass).
    ORVORESULT CloseMenu();
    // Chooses item: the target receives the item's notification. 0.
    ORVORESULT ActivateItem(const RCPtr<LMenuItemDescriptor>& item);
    // Lets the owner enable, check or rename the items before they show. 0.
    ORVORESULT RefreshItemStates();
    // E_INVALIDARG past the end, 1 when nothing differs, else updates the item and its row: 0.
    ORVORESULT ApplyItemState(int32_t index, const MenuItemState& state);
    // A new submenu takes its parent popup's item index as its menu; 1 when there is no such item.
    ORVORESULT SetMenuFromParentItem(int32_t index);
    // The text width of item index plus its hot-key text and the row margin; 0 without a menu or past it.
    virtual int32_t MeasureMenuItemWidth(int32_t index);

    // ---- State ----
    // The row control at slot as a menu row (it hides the checked list's form); null past the rows.
    RCPtr<LMenuListBoxItem> GetRowControl(int32_t slot) const;
    // The parent is a popup menu.
    bool IsSubmenu() const;
    const RCPtr<LPopupMenu>& GetOpenSubmenu() const { return openSubmenu; }
    const RCPtr<LMenuItemDescriptor>& GetOpenItem() const { return openItem; }
    bool IsHoverTimerRunning() const { return hoverTimerRunning; }
    bool IsClosing() const { return closing; }
    int32_t GetSeparatorHeight() const { return separatorHeight; }
    int32_t GetSeparatorCount() const { return separatorCount; }

    // ---- Overrides ----
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;
    ORVORESULT Initialize() override;
    ORVORESULT InitializeComplete() override;
    ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) override;
    ORVORESULT SetFocus(bool first) override;
    // A press on a popup leaves the focus where it is. 0.
    ORVORESULT RequestFocus(LControl* requester) override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    void ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) override;
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
    void ProcessIdle() override;
    void OnSelectionChange() override;
    bool OnItemActivating() override;
    void CreateRowControl() override;
    ORVORESULT UpdateRowControl(int32_t index, int32_t& row) override;
    int32_t GetItemsHeight() const override;
    bool IsItemSelectable(int32_t index) const override;
    // A menu keeps its order: E_NOTIMPL.
    ORVORESULT SwapItems(int32_t a, int32_t b) override;
    ORVORESULT ReleaseInternalReferences() override;

    // The rows' hover handler: the hovered item's status text.
    int OnRowHover(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);

private:
    // Creation steps.
    void ApplyDefaultSizeLimits();
    ORVORESULT FillFromStringTable();
    // Stores menu as the shown menu, fills its hot-key texts and rebuilds the rows.
    ORVORESULT ShowMenu(const RCPtr<LMenuDescriptor>& menu);
    // The rows after a change of the menu or its texts; 1 without a row control.
    ORVORESULT RebuildRows();
    void MeasureRowMargin(LMenuListBoxItem& row);
    // Fills the empty hot-key texts of the menu and its submenus; E_FAIL without a menu or a target.
    ORVORESULT FillHotKeyTexts();
    void FillHotKeyTextsOf(LMenuDescriptor& menu, const LControl* control, const LRootWindow* window);
    // The item at index of the shown menu; null past it.
    RCPtr<LMenuItemDescriptor> GetMenuItem(int32_t index) const;
    int32_t GetMenuItemCount() const;
    // The index of item in the shown menu, -1 when it is not there.
    int32_t IndexOfItem(const LMenuItemDescriptor* item) const;
    // The first selected item, -1 when none.
    int32_t GetSelectedItem() const;
    LPopupMenu* GetParentPopup() const;
    LPopupMenu* GetOutermostPopup();
    // Hover timing.
    void StartHoverTimer();
    void StopHoverTimer();
    bool IsPointerOverItem(int32_t index) const;
    // Places a new submenu beside row index, inside the window.
    void PlaceSubmenu(LPopupMenu& submenu, int32_t index);
    // Whether popup is one of this popup's open submenus (at any depth) or one of its parent popups.
    bool IsInChain(const LPopupMenu* popup) const;
    // Hands a held press to the menu control under point (own coordinates), if it belongs to the chain.
    void HandPressAcrossChain(const PointL& point);
    // Keys.
    void OpenSubmenuByKey();
    // A menu bar's item gives the focus back to the control that had it before the bar.
    void RestoreFocusBeforeMenuBar();

    RCPtr<LNotificationHandler<LPopupMenu>> popupHandlers;
    RCPtr<LMenuDescriptor> shownMenu;
    RCPtr<LPopupMenu> openSubmenu;
    RCPtr<LMenuItemDescriptor> openItem;
    ConstRCPtr<LNotificationReceiver> notificationTarget;
    RCPtr<LMenuItemUpdater> itemUpdater;
    bool hoverTimerRunning = false;
    uint32_t hoverTimerStart = 0;
    bool submenuTransition = false;
    bool autoClose = true;
    bool closing = false;
    int32_t separatorHeight = 0;
    int32_t separatorCount = 0;
};

}  // namespace Orvo
