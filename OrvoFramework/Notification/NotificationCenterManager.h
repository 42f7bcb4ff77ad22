#pragma once
// LNotificationCenterManager: the process-wide registry of notification centers. It finds or creates a
// center by name and drains every center's queue in the idle pass.
#include "Notification/NotificationCenter.h"
#include "Utilities/Storage/Mutex.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

class LNotificationCenterManager : public virtual LRefCountedObject {
public:
    // The process-wide manager reference, created on the first call. The application object sets it to
    // null when it is destroyed, which releases every center.
    static RCPtr<LNotificationCenterManager>& GetInstance();
    // The name of the application's center, "application".
    static const WString& GetApplicationCenterName();

    // The first center with that name (case-sensitive), or null. Any thread.
    RCPtr<LNotificationCenter> FindCenter(const WString& name) const;
    // Like FindCenter, but creates the center when there is none; null for an empty name.
    RCPtr<LNotificationCenter> GetCenter(const WString& name);
    // UI thread: drains every center's queue, the last created first. true when any still holds
    // notifications.
    bool ProcessAllQueues(bool idle);

private:
    // Centers are created on the UI thread and found from any thread.
    mutable Mutex m_mutex;
    RCPtrArray<LNotificationCenter, 1, 0> m_centers;
};

}  // namespace Orvo
