#pragma once
// LNotificationCenter: a named distributor that is its own notification queue. Clients register with it
// like with any distributor and receive what is posted to it when the UI thread drains it.
#include "Notification/NotificationDistributor.h"
#include "Notification/NotificationQueue.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LNotificationCenter : public LNotificationDistributor, public LNotificationQueue {
public:
    static RCPtr<LNotificationCenter> Create(const WString& name);
    ~LNotificationCenter() override;

    const WString& GetName() const { return m_name; }

    // When the last outside reference goes: every client unregisters, queued notifications are dropped
    // undelivered and the references to itself (as target, through the posting receiver) are cut.
    ORVORESULT ReleaseInternalReferences() override;

private:
    explicit LNotificationCenter(const WString& name);

    WString m_name;
};

}  // namespace Orvo
