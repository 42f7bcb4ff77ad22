#pragma once
// LNotificationQueue: notifications posted from any thread, delivered later through a target distributor
// when the UI thread drains the queue in its idle pass. Centers, root windows and the status bar are
// queues with themselves as target.
#include <atomic>

#include "Notification/NotificationDistributor.h"
#include "Notification/NotificationIdentifier.h"
#include "Notification/NotificationReceiver.h"
#include "Utilities/Storage/Mutex.h"
#include "Utilities/Storage/RCPtrQueue.h"

namespace Orvo {

// Distributed by every drain in an idle pass; never posted.
ORVO_NOTIFICATION_ID(NID_IDLE);

// The one lock of the rings of all notification queues; a leaf lock, never held during a delivery.
Mutex& GetNotificationQueueMutex();

class LNotificationQueue : public virtual LRefCountedObject {
public:
    // Posts a copy of every notification it receives into its queue.
    class LPostingReceiver;

    LNotificationQueue();
    ~LNotificationQueue() override;

    // S_OK, or E_FAIL when a target is set already or the queue was detached. A null distributor changes
    // nothing.
    ORVORESULT SetTargetDistributor(const ConstRCPtr<LNotificationDistributor>& distributor);
    // Any thread. The number of queued notifications after the insertion; E_INVALIDARG for a null
    // notification or one already waiting in a queue or being delivered from one; E_FAIL when the queue
    // has no target.
    int32_t Post(const ConstRCPtr<LNotification>& notification);
    // UI thread. Delivers what was queued when the drain started, then NID_IDLE when idle is true.
    // Returns true when notifications are still queued.
    bool ProcessQueue(bool idle);
    // UI thread. Drops every queued notification undelivered; true when some were posted meanwhile.
    bool Clear();
    // UI thread. Clears the queue and cuts it loose from its target and its posting receiver.
    void Detach();

    int32_t GetQueuedCount() const;
    RCPtr<LNotificationDistributor> GetTargetDistributor() const;
    RCPtr<LPostingReceiver> GetPostingReceiver() const;

protected:
    // Drops the target and the posting receiver with the internal reference the receiver stands for, and
    // the target's too when targetIsInternal.
    void ReleaseQueueReferences(bool targetIsInternal);

private:
    friend class LPostingReceiver;
    int32_t Enqueue(const RCPtr<LNotificationDistributor>& target, const ConstRCPtr<LNotification>& notification);

    bool m_processing = false;
    RCPtrQueue<LNotification, 256, Mutex> m_queue;
    // The two references below are guarded by the queue mutex: posting threads read them.
    RCPtr<LNotificationDistributor> m_target;
    RCPtr<LPostingReceiver> m_postingReceiver;
    ConstRCPtr<LNotification> m_idleNotification;
};

class LNotificationQueue::LPostingReceiver : public LNotificationReceiver {
public:
    explicit LPostingReceiver(LNotificationQueue* owner);

    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    // A posting receiver never registers itself: E_FAIL.
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* name) override;

private:
    friend class LNotificationQueue;
    RCPtr<LNotificationQueue> m_owner;  // guarded by the queue mutex
};

}  // namespace Orvo
