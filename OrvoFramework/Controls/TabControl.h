#pragma once
// LTabControl: a panel that shows one page at a time and a row of tab buttons that choose it. The skin
// supplies two holders: every child of "buttonHolder" is a tab, named by its button, and its page is the
// child of "pageHolder" of the same name (created on first use when the skin defers it). A click on a tab
// is told, listeners may veto or redirect the change of tab, the pages' visibility is switched and the
// new tab is told. A tab's index is its button's place in the button holder in creation order.
#include "Controls/Panel.h"

namespace Orvo {

// A tab button was clicked, before the tab changes; the button.
ORVO_NOTIFICATION_ID(NID_TAB_BUTTON_CLICKED);
// The selected tab is about to be left for another one; an LTabBecomingUnselectedParams whose newTab a
// listener may change (the current index keeps the current tab).
ORVO_NOTIFICATION_ID(NID_TAB_BECOMING_UNSELECTED);
// The pages were switched; the selected page, possibly null.
ORVO_NOTIFICATION_ID(NID_TAB_SELECTED);

class LTabControl : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LTabControl, LPanel, created);

public:
    LTabControl(const RCPtr<LControl>& parent, const WString& name);
    ~LTabControl() override;

    // ---- Tabs ----
    // The number of children of the button holder.
    virtual int GetTabCount() const;
    // The index of the tab of that name (letter case counts), -1 when none.
    virtual int FindTab(const WString& tabName) const;
    // The name of tab index; empty for an index that is no tab.
    virtual WString GetTabName(int index) const;
    // FindTab of the selected name.
    virtual int GetSelectedTabIndex() const;
    // The page holder's child at the selected index, null when there is none.
    virtual RCPtr<LControl> GetSelectedPage();
    virtual const WString& GetSelectedTabName() const { return selectedTabName; }
    // The page of the named tab, created when deferred; null when there is no such tab or page.
    virtual RCPtr<LControl> GetPage(const WString& tabName);
    virtual RCPtr<LControl> GetPageAt(int index);
    // The button of a tab; null when there is no such tab.
    virtual RCPtr<LControl> GetTabButton(const WString& tabName);
    virtual RCPtr<LControl> GetTabButtonAt(int index);

    // ---- Selection ----
    // Asks the listeners (NID_TAB_BECOMING_UNSELECTED) when another tab is to be selected and follows
    // their answer, then shows that tab's page alone and tells NID_TAB_SELECTED. 0; E_FAIL without the
    // holders; E_INVALIDARG for a name that is no tab; a redirection gives the result of selecting the
    // tab it names.
    virtual ORVORESULT SelectTab(const WString& tabName);
    // SelectTab of the tab at index. E_INVALIDARG for an index that is no tab; E_FAIL when its control is
    // not a button.
    virtual ORVORESULT SelectTabAt(int index);
    // Called once the new tab's name is stored and before its page is shown; nothing here.
    virtual void OnTabSelected(int index);

    // ---- Overrides ----
    // The panel's initialisation, the holders (a Runtime Error "Null Pointer : Child Control Not Found"
    // without either), the first tab in tab order selected (a failure fails the creation), and the tab
    // buttons' clicks listened to.
    ORVORESULT Initialize() override;
    // A new descriptor (a skin change) selects the selected tab again once the control is created.
    ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) override;
    // A top-level tab control that becomes displayed gives the focus to the selected page.
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;

protected:
    // NID_LEFT_CLICK from a tab button.
    int OnTabButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    // The first tab in tab order, selected at creation.
    ORVORESULT SelectFirstTab();
    // Hides every page but that of tab keep (creating deferred pages), the last tab first.
    void HideOtherPages(int keep);
    // Focuses the page of tab index when it exists.
    void FocusPage(int index);

    RCPtr<LControl> buttonHolder;
    RCPtr<LControl> pageHolder;
    WString selectedTabName;
};

}  // namespace Orvo
