// LPopupMenu: choosing an item, and the rules that close the chain (focus, visibility, Escape, activation).
#include "Controls/PopupMenu.h"

#include "Controls/MainMenu.h"
#include "Notification/MenuActivationParam.h"
#include "Notification/Notification.h"

namespace Orvo {

// ---- Choosing an item ----

bool LPopupMenu::OnItemActivating() {
    // True lets the list box's activation go on; this is also the result when nothing is selected.
    const int32_t selected = GetSelectedItem();
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(selected);
    if (!item) {
        return true;
    }
    const RCPtr<LControl> self(this);
    // Only an item with child items and no notification name opens a submenu; an item with both is
    // chosen like any other.
    if (item->items.GetCount() > 0 && item->notificationName.IsEmpty()) {
        // While the hover timer runs, or when this item's submenu is already open, activation does
        // nothing more.
        if (hoverTimerRunning || item == openItem) {
            return false;
        }
        if (OpenSubmenu(selected) >= 0 && openSubmenu) {
            // Once the submenu is open, a selection is made in it starting at item 0.
            openSubmenu->SelectItemRange(0, -1, true);
        }
        // Opening a submenu chooses nothing: the popup stays up and its listeners hear of no activation.
        return false;
    }
    if (LPopupMenu* up = GetParentPopup()) {
        // The parent popup's next SetFocus then skips its close-on-refocus, and that call clears
        // the flag.
        up->submenuTransition = true;
    }
    ActivateItem(item);
    return true;
}

ORVORESULT LPopupMenu::ActivateItem(const RCPtr<LMenuItemDescriptor>& item) {
    // Holds the popup alive while the close below may take it out of its parent.
    const RCPtr<LControl> self(this);
    // The focus goes back to the control saved by a menu bar before the popup hides.
    RestoreFocusBeforeMenuBar();
    if (autoClose && !closing) {
        SetVisible(false);
    }
    if (const ConstRCPtr<LNotificationReceiver> target = GetNotificationTarget()) {
        // The caret's index, or -1 when the caret is past the items, travels with the
        // notification.
        const int32_t index = caret < GetItemCount() ? caret : -1;
        const RCPtr<LControl> outermost(GetOutermostPopup());
        // The outermost popup's listeners hear of every activation, even of an item with no
        // notification name, but only when a target exists.
        outermost->Distribute(LNotification::Create(NID_ITEM_ACTIVATED));
        if (item && !item->notificationName.IsEmpty()) {
            const ConstRCPtr<LRefCountedObject> payload(
                new LMenuActivationParam(ConstRCPtr<LTaggableObject>(shownMenu), index));
            SendNotificationTo(target, item->notificationName.GetString(), payload);
        }
    }
    if (autoClose && !closing) {
        CloseMenu();
    }
    return S_OK;
}

void LPopupMenu::RestoreFocusBeforeMenuBar() {
    // Only the nearest menu bar ancestor counts, and its saved control gets the focus only while
    // it still has a root window.
    for (LControl* ancestor = parent.Get(); ancestor != nullptr; ancestor = ancestor->GetParent().Get()) {
        if (auto* bar = dynamic_cast<LMainMenu*>(ancestor)) {
            const RCPtr<LControl> saved = bar->GetSavedFocus();
            if (saved && saved->GetRootWindowRef()) {
                saved->SetFocus(true);
            }
            return;
        }
    }
}

// ---- Closing ----

ORVORESULT LPopupMenu::CloseMenu() {
    // The closing flag is set on every popup from this one up to the outermost, so their
    // auto-close steps do not start a second close.
    closing = true;
    if (LPopupMenu* up = GetParentPopup()) {
        return up->CloseMenu();
    }
    // Only the outermost popup stops its hover timer, closes its submenus and leaves its parent.
    const RCPtr<LControl> self(this);
    StopHoverTimer();
    CloseSubmenu();
    if (parent) {
        return parent->RemoveChild(self);
    }
    return S_OK;
}

void LPopupMenu::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LCheckedListBox::ProcessConditionChange(changed);
    if (!changed) {
        return;
    }
    const RCPtr<LControl> self(this);
    // The flipped bits are the conditions that changed: a previous 0110 and a current 0010 give
    // 0100.
    const int32_t flipped = changed->previousConditions ^ changed->conditions;
    // A displayed top-level popup that neither has nor contains the focus closes itself. Submenus
    // are left to their outermost popup.
    if ((flipped & (CONDITION_HAS_FOCUS | CONDITION_CONTAINS_FOCUS)) != 0 && !IsSubmenu() && !HasOrContainsFocus() &&
        IsDisplayed(false) && autoClose && !closing) {
        CloseMenu();
        return;
    }
    if ((flipped & CONDITION_DISPLAYED) == 0) {
        return;
    }
    // On being displayed the owner refreshes the item states; on being hidden a top-level popup
    // closes its submenus.
    if ((changed->conditions & CONDITION_DISPLAYED) != 0) {
        RefreshItemStates();
    } else if (!IsSubmenu()) {
        CloseSubmenu();
    }
}

ORVORESULT LPopupMenu::SetFocus(bool first) {
    const RCPtr<LControl> self(this);
    // A focus request on a popup that already holds the focus closes the chain, unless a submenu
    // was just chosen; the flag is cleared either way.
    if (HasOrContainsFocus() && !submenuTransition && autoClose && !closing) {
        CloseMenu();
    }
    submenuTransition = false;
    return LCheckedListBox::SetFocus(first);
}

ORVORESULT LPopupMenu::RequestFocus(LControl*) { return S_OK; }

}  // namespace Orvo
