/*
 * Looks the key up in the manager's hot-key map and, when a notification name is bound to it,
 * builds that notification around the key and hands it to the receiver.
 */
#include "System/GlobalHotKeyManager.h"

#include "Notification/KeyParam.h"
#include "Notification/Notification.h"
#include "Notification/NotificationDistributor.h"

namespace Orvo {

LGlobalHotKeyManager::LGlobalHotKeyManager(const ConstRCPtr<LNotificationReceiver>& receiver)
    : receiver(receiver) {}

LGlobalHotKeyManager::~LGlobalHotKeyManager() {
    receiver = nullptr;
}

ORVORESULT LGlobalHotKeyManager::ProcessKey(const KeyCode& key) {
    const WString name = hotKeys.FindNotification(key);
    if (name.IsEmpty()) {
        return S_FALSE;
    }
    const ConstRCPtr<LNotification> notification =
        LNotification::Create(name.GetString(), LKeyParam::Create(key, true));
    // No notification is sent when creation fails or the receiver is null, yet S_OK is still
    // returned, so the key counts as handled.
    if (notification && receiver) {
        receiver.GetRaw()->Receive(nullptr, notification);
    }
    return S_OK;
}

}  // namespace Orvo
