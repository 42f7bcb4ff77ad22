/*
 * Builds a named center that is the target distributor of its own queue, and cuts that
 * self-reference when the last outside reference goes.
 */
#include "Notification/NotificationCenter.h"

namespace Orvo {

LNotificationCenter::LNotificationCenter(const WString& name) : m_name(name) {}

LNotificationCenter::~LNotificationCenter() = default;

RCPtr<LNotificationCenter> LNotificationCenter::Create(const WString& name) {
    RCPtr<LNotificationCenter> center(new LNotificationCenter(name));
    if (center->SetTargetDistributor(RCPtr<LNotificationDistributor>(center)) == S_OK) {
        // The queue's reference to the center is marked internal only when it was accepted as
        // target.
        center->AddInternalRef();
    }
    return center;
}

ORVORESULT LNotificationCenter::ReleaseInternalReferences() {
    NotifyClientsOfRemoval();
    Clear();
    ReleaseQueueReferences(true);
    return LRefCountedObject::ReleaseInternalReferences();
}

}  // namespace Orvo
