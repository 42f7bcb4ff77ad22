// LTabControl: the tabs and their pages, the selection with its veto, and the tab buttons' clicks.
#include "Controls/TabControl.h"

#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Notification/ConditionsParam.h"
#include "Notification/TabBecomingUnselectedParams.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

LTabControl::LTabControl(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LTabControl::~LTabControl() = default;

// ---- Tabs ----

int LTabControl::GetTabCount() const { return buttonHolder ? buttonHolder->GetChildren().GetCount() : 0; }

// Searches from the last tab back, so with duplicate names the later one in creation order wins;
// the result is -1 for no match or no button holder.
int LTabControl::FindTab(const WString& tabName) const {
    for (int index = GetTabCount() - 1; index >= 0; --index) {
        if (buttonHolder->GetChildren().GetAt(static_cast<uint32_t>(index), CHILD_ORDER_CREATION)->GetName() ==
            tabName) {
            return index;
        }
    }
    return -1;
}

WString LTabControl::GetTabName(int index) const {
    if (index < 0 || index >= GetTabCount()) {
        return WString();
    }
    return buttonHolder->GetChildren().GetAt(static_cast<uint32_t>(index), CHILD_ORDER_CREATION)->GetName();
}

// The selection is kept as a name, so the result is -1 when selectedTabName names no button.
int LTabControl::GetSelectedTabIndex() const { return FindTab(selectedTabName); }

RCPtr<LControl> LTabControl::GetSelectedPage() {
    const int index = GetSelectedTabIndex();
    // Pages are matched to tabs here by index in creation order.
    if (!pageHolder || index < 0 || index >= pageHolder->GetChildren().GetCount()) {
        return nullptr;
    }
    return pageHolder->GetChildren().GetAt(static_cast<uint32_t>(index), CHILD_ORDER_CREATION);
}

RCPtr<LControl> LTabControl::GetPage(const WString& tabName) {
    if (!pageHolder || FindTab(tabName) < 0) {
        return nullptr;
    }
    // Only names that are tabs reach the page holder; the page is looked up there by the tab's
    // name.
    return pageHolder->FindOrCreateChild(tabName);
}

RCPtr<LControl> LTabControl::GetPageAt(int index) {
    if (index < 0 || index >= GetTabCount()) {
        return nullptr;
    }
    return GetPage(GetTabName(index));
}

RCPtr<LControl> LTabControl::GetTabButton(const WString& tabName) { return GetTabButtonAt(FindTab(tabName)); }

RCPtr<LControl> LTabControl::GetTabButtonAt(int index) {
    if (index < 0 || index >= GetTabCount()) {
        return nullptr;
    }
    return buttonHolder->GetChildren().GetAt(static_cast<uint32_t>(index), CHILD_ORDER_CREATION);
}

// ---- Selection ----

ORVORESULT LTabControl::SelectTab(const WString& tabName) {
    if (!buttonHolder || !pageHolder) {
        return E_FAIL;
    }
    const int target = FindTab(tabName);
    // A name that is no tab would hide every page and leave a selection that names nothing.
    if (target < 0) {
        return E_INVALIDARG;
    }
    // Keeps the control alive while listeners run.
    const RCPtr<LControl> self(this);
    // Copied: a listener may rename the tabs while the selection changes.
    const WString name = tabName;
    const int current = GetSelectedTabIndex();
    // The veto is asked only when a different tab was selected before; a first selection, or
    // reselecting the current tab, skips it.
    if (current >= 0 && current != target) {
        const RCPtr<LTabBecomingUnselectedParams> asked(new LTabBecomingUnselectedParams(current, target));
        Distribute(LNotification::Create(NID_TAB_BECOMING_UNSELECTED, ConstRCPtr<LRefCountedObject>(asked)));
        // A listener changed newTab: for current 0 and target 2, a listener setting 1 leads to
        // SelectTabAt(1), which asks again from tab 0.
        if (asked->newTab != target) {
            return SelectTabAt(asked->newTab);
        }
    }
    // Order: the other pages are hidden, the name is stored, the hook runs, then the page is shown
    // and NID_TAB_SELECTED is sent with the page, which may be null.
    HideOtherPages(target);
    selectedTabName = name;
    OnTabSelected(target);
    if (const RCPtr<LControl> page = GetPageAt(target)) {
        page->SetVisible(true);
    }
    Distribute(LNotification::Create(NID_TAB_SELECTED, ConstRCPtr<LRefCountedObject>(GetSelectedPage())));
    return S_OK;
}

ORVORESULT LTabControl::SelectTabAt(int index) {
    if (!buttonHolder) {
        return E_FAIL;
    }
    // Counted in creation order like every other tab index, so that a listener's redirection selects the
    // tab it names.
    const RCPtr<LControl> button = GetTabButtonAt(index);
    if (!button) {
        return E_INVALIDARG;
    }
    // Only LButton children count as selectable tabs.
    if (dynamic_cast<LButton*>(button.Get()) == nullptr) {
        return E_FAIL;
    }
    return SelectTab(button->GetName());
}

// A hook for subclasses, called after the name is stored and before the page is shown.
void LTabControl::OnTabSelected(int) {}

void LTabControl::HideOtherPages(int keep) {
    for (int index = GetTabCount() - 1; index >= 0; --index) {
        if (index == keep) {
            continue;
        }
        if (const RCPtr<LControl> page = GetPageAt(index)) {
            page->SetVisible(false);
        }
    }
}

ORVORESULT LTabControl::SelectFirstTab() {
    if (GetTabCount() == 0) {
        return E_INVALIDARG;
    }
    // The first tab in tab order, not in creation order.
    const RCPtr<LControl>& first = buttonHolder->GetChildren().GetAt(0, CHILD_ORDER_TAB);
    if (dynamic_cast<LButton*>(first.Get()) == nullptr) {
        return E_FAIL;
    }
    return SelectTab(first->GetName());
}

// ---- Creation and events ----

ORVORESULT LTabControl::Initialize() {
    // Any failure of the base is reported as E_FAIL.
    if (LPanel::Initialize() < 0) {
        return E_FAIL;
    }
    buttonHolder = FindChild(WString(u"buttonHolder"));
    pageHolder = FindChild(WString(u"pageHolder"));
    if (!buttonHolder || !pageHolder) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    // Selected before the click handlers exist; a failed selection returns without registering
    // them.
    const ORVORESULT selected = SelectFirstTab();
    if (selected < 0) {
        return selected;
    }
    m_notificationHandler = LNotificationHandler<LTabControl>::Create(this);
    for (int index = 0; index < GetTabCount(); ++index) {
        const RCPtr<LControl> button = GetTabButtonAt(index);
        if (dynamic_cast<LButton*>(button.Get()) != nullptr) {
            // Children that are not buttons get no click handler.
            m_notificationHandler->RegisterHandler(&LTabControl::OnTabButtonClick,
                                                   ConstRCPtr<LNotificationDistributor>(button), NID_LEFT_CLICK);
        }
    }
    return selected;
}

int LTabControl::OnTabButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                                  const ConstRCPtr<LNotification>&) {
    // A sender that is not a control is ignored.
    const RCPtr<LControl> button(dynamic_cast<LControl*>(const_cast<LNotificationDistributor*>(sender.Get())));
    if (!button) {
        return 1;
    }
    const RCPtr<LControl> self(this);
    const WString name = button->GetName();
    const int clicked = FindTab(name);
    if (clicked >= 0) {
        // NID_TAB_BUTTON_CLICKED goes out only for a button that is a tab, and before the
        // selection is attempted.
        Distribute(LNotification::Create(NID_TAB_BUTTON_CLICKED, ConstRCPtr<LRefCountedObject>(button)));
    }
    // The result is ignored; the outcome is read back from the selection instead.
    SelectTab(name);
    const int selected = GetSelectedTabIndex();
    if (selected >= 0) {
        // A vetoed or redirected change: the selected tab's button shows on again.
        if (selected != clicked) {
            if (const RCPtr<LControl> selectedButton = GetTabButtonAt(selected)) {
                selectedButton->SetValue(1.0);
            }
        }
        FocusPage(selected);
    }
    return 1;
}

void LTabControl::FocusPage(int index) {
    if (const RCPtr<LControl> page = GetPageAt(index)) {
        page->SetFocus(true);
    }
}

ORVORESULT LTabControl::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    const ORVORESULT applied = LPanel::ApplyDescriptor(controlDescriptor);
    // Once created, a new descriptor applies the current selection again, so page visibility
    // matches it.
    if (created) {
        SelectTab(selectedTabName);
    }
    return applied;
}

void LTabControl::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    // Only the change into CONDITION_DISPLAYED, inside a root window, focuses the selected page,
    // and this happens before the base handles the change.
    const bool shown = changed && (changed->conditions & CONDITION_DISPLAYED) != 0 &&
                       (changed->previousConditions & CONDITION_DISPLAYED) == 0;
    if (shown && rootWindow) {
        const RCPtr<LControl> self(this);
        FocusPage(GetSelectedTabIndex());
    }
    LPanel::ProcessConditionChange(changed);
}

}  // namespace Orvo
