// LPopupMenu: the hot-key texts of the items, the item states the owner sets before the menu shows, and the
// status text of the hovered item.
#include "Application/BusyIndicatorServices.h"
#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/MenuItemUpdater.h"
#include "Controls/PopupMenu.h"
#include "Notification/NotificationQueue.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo {

namespace {

// The first key manager binds to name; KEYCODE_NONE when it binds none.
KeyCode FirstKeyOf(const LGlobalHotKeyManager* manager, const WString& name) {
    // The default KeyCode means no key: it is returned for a null manager, an empty name or a name
    // that is not bound.
    if (manager == nullptr || name.IsEmpty() || !manager->hotKeys.IsBound(name)) {
        return KeyCode{};
    }
    const Array<KeyCode> keys = manager->hotKeys.GetHotKeys(name);
    // When several keys are bound, only the first one is shown.
    return keys.GetCount() > 0 ? keys.GetAt(0) : KeyCode{};
}

}  // namespace

// ---- Hot-key texts ----

ORVORESULT LPopupMenu::FillHotKeyTexts() {
    const ConstRCPtr<LNotificationReceiver> target = GetNotificationTarget();
    if (!shownMenu || !target) {
        return E_FAIL;
    }
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    // With an explicit target, a root window is required. Only the application's keys are used,
    // plus the window's keys when the target is that window's posting receiver.
    if (notificationTarget) {
        if (!window) {
            return E_FAIL;
        }
        // Items that go to a window's queue show the keys that window binds, and no control's.
        const bool toWindow = ConstRCPtr<LNotificationReceiver>(window->GetPostingReceiver()).Get() == target.Get();
        FillHotKeyTextsOf(*shownMenu, nullptr, toWindow ? window.Get() : nullptr);
        return S_OK;
    }
    // With an inferred target, a control target adds its local keys and its root window's keys; a
    // target that is not a control gets only the application's.
    const auto* control = dynamic_cast<const LControl*>(target.Get());
    FillHotKeyTextsOf(*shownMenu, control, control ? control->GetRootWindowRef().Get() : nullptr);
    return S_OK;
}

void LPopupMenu::FillHotKeyTextsOf(LMenuDescriptor& menu, const LControl* control, const LRootWindow* window) {
    IControlShellServices* shell = GetControlShell();
    const LGlobalHotKeyManager* applicationKeys = shell ? shell->GetGlobalHotKeyManager() : nullptr;
    for (int32_t i = 0; i < menu.items.GetCount(); ++i) {
        LMenuItemDescriptor& item = *menu.items[static_cast<uint32_t>(i)];
        // An item with child items is itself a menu, so its children are filled recursively, and
        // it gets no hot-key text of its own.
        if (item.items.GetCount() > 0) {
            FillHotKeyTextsOf(item, control, window);
            continue;
        }
        // A text already present is kept, so texts filled for an earlier target stay.
        if (!item.hotKeyText.IsEmpty()) {
            continue;
        }
        KeyCode key;
        // Keys are looked up first among the control's local keys, then in the window's bindings,
        // then in the application's; the first bound key wins.
        if (control != nullptr && control->QueryLocalHotKey(item.notificationName)) {
            key = control->GetLocalHotKey(item.notificationName);
        }
        if (key.IsNone() && window != nullptr) {
            key = FirstKeyOf(window->GetHotKeyManager().Get(), item.notificationName);
        }
        if (key.IsNone()) {
            key = FirstKeyOf(applicationKeys, item.notificationName);
        }
        if (!key.IsNone()) {
            item.hotKeyText = KeyCode::ToDisplayText(key);
        }
    }
}

// ---- Item states ----

ORVORESULT LPopupMenu::RefreshItemStates() {
    RCPtr<LMenuItemUpdater> updater = itemUpdater;
    // Without its own updater, the popup asks the target control for one. A target that is not a
    // control leaves the items as they are, with S_OK.
    if (!updater) {
        const ConstRCPtr<LNotificationReceiver> target = GetNotificationTarget();
        auto* control = const_cast<LControl*>(dynamic_cast<const LControl*>(target.Get()));
        if (control == nullptr) {
            return S_OK;
        }
        updater = control->GetMenuItemUpdater();
    }
    if (!shownMenu) {
        return S_OK;
    }
    const RCPtr<LControl> self(this);
    // The selection is cleared before the states are refreshed.
    ClearSelection();
    const ConstRCPtr<LMenuDescriptor> menu(shownMenu);
    for (int32_t i = GetMenuItemCount() - 1; i >= 0; --i) {
        const RCPtr<LMenuItemDescriptor> item = GetMenuItem(i);
        // Items with submenus and separators are not offered to the updater.
        if (!item || item->items.GetCount() > 0 || item->separator) {
            continue;
        }
        MenuItemState state;
        // The state starts from the shown menu's current values, so the updater changes only what
        // it sets.
        shownMenu->GetItemState(i, state);
        updater->UpdateMenuItem(menu, i, item->notificationName, state);
        ApplyItemState(i, state);
    }
    return S_OK;
}

ORVORESULT LPopupMenu::ApplyItemState(int32_t index, const MenuItemState& state) {
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index);
    if (!item) {
        return E_INVALIDARG;
    }
    // S_FALSE when enabled, checked and text already match.
    if (item->enabled == state.enabled && item->checked == state.checked && item->text == state.text) {
        return S_FALSE;
    }
    // A separator keeps its enabled and checked flags. An item with a submenu takes the enabled
    // flag but no check mark.
    if (!item->separator) {
        item->enabled = state.enabled;
        if (item->items.GetCount() == 0) {
            item->checked = state.checked;
            SetItemChecked(index, state.checked);
        }
    }
    if (!(item->text == state.text)) {
        item->text = state.text;
        // A changed text can change the widest item, so all rows are rebuilt, not only this one.
        RebuildRows();
    }
    // The slot found for the item is written back into row; it starts at -1 and is not used
    // afterwards.
    int32_t row = -1;
    UpdateRowControl(index, row);
    return S_OK;
}

// ---- Status text ----

int LPopupMenu::OnRowHover(const ConstRCPtr<LNotificationDistributor>& sender,
                           const ConstRCPtr<LNotification>& notification) {
    const auto* changed = dynamic_cast<const LConditionsParam*>(notification->payload.Get());
    const auto* row = dynamic_cast<const LControl*>(sender.Get());
    IBusyIndicatorServices* status = GetBusyIndicatorServices();
    if (changed == nullptr || row == nullptr || status == nullptr) {
        return 0;
    }
    // The gained and lost bits are the conditions that were turned on and off: going from no hover
    // to hover sets the hover bit in gained.
    const int32_t gained = changed->conditions & ~changed->previousConditions;
    const int32_t lost = changed->previousConditions & ~changed->conditions;
    if ((gained & CONDITION_HOVER_FOR_LOOKS) != 0) {
        // The row control is mapped back to its item index. An item without status text leaves the
        // current status text as it is.
        const RCPtr<LMenuItemDescriptor> item = GetMenuItem(GetItemIndexOfRow(row));
        if (item && !item->statusText.IsEmpty()) {
            status->SetStatusText(item->statusText, false);
        }
    } else if ((lost & CONDITION_HOVER_FOR_LOOKS) != 0) {
        // Leaving a row hands the status text back to the status services to refresh.
        status->RefreshStatusText(false);
    }
    // The list box's own hover handling (selecting the row) runs as well.
    return 0;
}

}  // namespace Orvo
