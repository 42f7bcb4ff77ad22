// LControl: the control's menu, the hot keys of its items, the updater menus ask about their items, and the
// receiver handed to its context menus.
#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/MenuItemUpdater.h"
#include "Controls/MenuDescriptor.h"
#include "Notification/Notification.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo {

namespace {

// This is null when no shell is available, and Binds treats a null manager as binding nothing.
LGlobalHotKeyManager* ApplicationHotKeys() {
    IControlShellServices* shell = GetControlShell();
    return shell != nullptr ? shell->GetGlobalHotKeyManager() : nullptr;
}

// A null manager binds nothing, so the window and application checks can be chained without
// separate null tests.
bool Binds(const LGlobalHotKeyManager* manager, const WString& name) {
    return manager != nullptr && manager->hotKeys.IsBound(name);
}

// Delivery is skipped when the notification cannot be created or the manager has no receiver; the
// sender passed is null.
void SendTo(const LGlobalHotKeyManager& manager, const char16_t* name) {
    const ConstRCPtr<LNotification> notification = LNotification::Create(name);
    if (notification && manager.receiver) {
        manager.receiver.GetRaw()->Receive(nullptr, notification);
    }
}

}  // namespace

const ConstRCPtr<LMenuDescriptor>& LControl::GetMenuDescriptor() const { return menuDescriptor; }

// The old menu's hot-key handlers are unregistered before the new menu's are registered, so
// replacing or clearing the menu removes the old handlers first; the call returns S_OK in every
// case.
ORVORESULT LControl::SetMenuDescriptor(const ConstRCPtr<LMenuDescriptor>& menu) {
    if (menuDescriptor) {
        RegisterMenuHotKeys(*menuDescriptor, false);
    }
    menuDescriptor = menu;
    if (menuDescriptor) {
        RegisterMenuHotKeys(*menuDescriptor, true);
    }
    return S_OK;
}

// The menu tree is walked depth first. Items with children only recurse, and a leaf is handled
// only when its notification name is bound by the root window's or the application's hot keys.
// Unregistering is skipped when no handler table exists.
void LControl::RegisterMenuHotKeys(const LMenuDescriptor& menu, bool registerKeys) {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    const LGlobalHotKeyManager* windowKeys = window ? window->GetHotKeyManager().Get() : nullptr;
    for (int32_t i = 0; i < menu.items.GetCount(); ++i) {
        const LMenuItemDescriptor& item = *menu.items[static_cast<uint32_t>(i)];
        if (item.items.GetCount() > 0) {
            RegisterMenuHotKeys(item, registerKeys);
            continue;
        }
        if (!Binds(windowKeys, item.notificationName) && !Binds(ApplicationHotKeys(), item.notificationName)) {
            continue;
        }
        if (registerKeys) {
            GetHandlers().RegisterHandlerByName(&LControl::OnMenuItemHotKey, item.notificationName.GetString());
        } else if (handlers) {
            handlers->UnregisterHandler(nullptr, item.notificationName.GetString());
        }
    }
}

// The hot key goes to the root window's manager when that manager binds the name, otherwise to the
// application manager if there is one; 1 is returned in every case.
int LControl::OnMenuItemHotKey(const ConstRCPtr<LNotificationDistributor>&,
                               const ConstRCPtr<LNotification>& notification) {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    const LGlobalHotKeyManager* windowKeys = window ? window->GetHotKeyManager().Get() : nullptr;
    const WString name(notification->name);
    if (Binds(windowKeys, name)) {
        SendTo(*windowKeys, notification->name);
    } else if (const LGlobalHotKeyManager* applicationKeys = ApplicationHotKeys()) {
        SendTo(*applicationKeys, notification->name);
    }
    return 1;
}

ORVORESULT LControl::UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>&, int32_t, const WString&, MenuItemState&) {
    return S_FALSE;
}

// The updater is created lazily, and each creation adds one internal reference, which
// DropMenuItemUpdater releases.
const RCPtr<LMenuItemUpdater>& LControl::GetMenuItemUpdater() {
    if (!menuItemUpdater) {
        // The updater's reference to this control is one of its internal references.
        menuItemUpdater = RCPtr<LMenuItemUpdater>(new LMenuItemUpdater(this));
        AddInternalRef();
    }
    return menuItemUpdater;
}

ORVORESULT LControl::SetNotificationReceiver(const ConstRCPtr<LNotificationReceiver>& receiver) {
    notificationReceiver = receiver;
    return S_OK;
}

void LControl::DropMenuItemUpdater() {
    if (!menuItemUpdater) {
        return;
    }
    // keepSelf keeps this control referenced while the internal reference is released and the
    // updater is detached.
    const RCPtr<LControl> keepSelf(this);
    ReleaseInternalRef();
    // The updater's back pointer is cleared before the control drops the updater, so anything
    // still holding the updater sees no control.
    menuItemUpdater->control = nullptr;
    menuItemUpdater = nullptr;
}

}  // namespace Orvo
