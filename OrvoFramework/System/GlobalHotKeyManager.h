#pragma once
// LGlobalHotKeyManager: the hot keys of the application or of one root window, consulted for keys that
// no control used. A bound key sends its notification, with the key as an LKeyParam, to the receiver;
// the owners pass a posting receiver, so the notification arrives in the next idle pass. The keys are the
// program's own: nothing is grabbed from the rest of the desktop.
#include "Notification/NotificationReceiver.h"
#include "ObjectBase/RefCountedObject.h"
#include "Platform/Kernel/Types.h"
#include "System/HotKeyMap.h"
#include "System/KeyCode.h"

namespace Orvo {

class LGlobalHotKeyManager : public virtual LRefCountedObject {
public:
    // receiver may be null: bound keys are then swallowed without a notification.
    explicit LGlobalHotKeyManager(const ConstRCPtr<LNotificationReceiver>& receiver);
    ~LGlobalHotKeyManager() override;

    // 0 when a notification is bound to the key (it is handed on), 1 when none is, so that the caller
    // can try the next manager.
    ORVORESULT ProcessKey(const KeyCode& key);

    // The owner loads and binds through it ("GHK" string-table entries).
    HotKeyMap hotKeys;
    ConstRCPtr<LNotificationReceiver> receiver;
};

}  // namespace Orvo
