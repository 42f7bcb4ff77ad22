#pragma once
// LNotificationReceiver: the one entry point through which notifications reach an object.
#include "ObjectBase/RefCountedObject.h"
#include "Platform/Kernel/Types.h"

namespace Orvo {

class LNotification;
class LNotificationDistributor;

class LNotificationReceiver : public virtual LRefCountedObject {
public:
    // sender is null when the notification is handed straight to the receiver without a distributor.
    virtual void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification) = 0;
    // Called by a distributor that goes away: drop the registration for name and anything bound to it.
    virtual ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                          const char16_t* name) = 0;
};

}  // namespace Orvo
