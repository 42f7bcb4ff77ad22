#include "Notification/NotificationQueue.h"

namespace Orvo {

Mutex& GetNotificationQueueMutex() {
    // Never destroyed: queues that outlive main still lock it.
    static Mutex* const mutex = new Mutex;
    return *mutex;
}

namespace {
// Built before main, so that no two threads race to build it.
[[maybe_unused]] Mutex& notificationQueueMutexAtLoad = GetNotificationQueueMutex();
}  // namespace

LNotificationQueue::LNotificationQueue() : m_queue(&GetNotificationQueueMutex()) {
    m_postingReceiver = new LPostingReceiver(this);
    AddInternalRef();
    m_idleNotification = LNotification::Create(NID_IDLE);
}

LNotificationQueue::~LNotificationQueue() { Clear(); }

ORVORESULT LNotificationQueue::SetTargetDistributor(const ConstRCPtr<LNotificationDistributor>& distributor) {
    CAutoLock lock(&GetNotificationQueueMutex());
    if (m_target || !m_postingReceiver) {
        return E_FAIL;
    }
    if (distributor) {
        m_target = distributor.GetRaw();
    }
    return S_OK;
}

int32_t LNotificationQueue::Post(const ConstRCPtr<LNotification>& notification) {
    if (!notification || notification->posted) {
        return E_INVALIDARG;
    }
    const RCPtr<LNotificationDistributor> target = GetTargetDistributor();
    if (!target) {
        return E_FAIL;
    }
    return Enqueue(target, notification);
}

// Marks the notification for latest-only clients, marks it posted before any drain can see it, queues it.
int32_t LNotificationQueue::Enqueue(const RCPtr<LNotificationDistributor>& target,
                                    const ConstRCPtr<LNotification>& notification) {
    if (notification->posted.exchange(true)) {
        return E_INVALIDARG;
    }
    const RCPtr<LNotificationDistributor::LNotificationClientPool> pool = target->FindClientPool(notification->name);
    if (pool && (pool->GetFlagsUnion() & NOTIFY_LATEST_ONLY)) {
        pool->MarkLatestPosted(notification);
    }
    return m_queue.Enqueue(RCPtr<LNotification>(notification));
}

bool LNotificationQueue::ProcessQueue(bool idle) {
    const RCPtr<LNotificationDistributor> target = GetTargetDistributor();
    if (!target) {
        return m_queue.GetCount() > 0;
    }
    if (!m_processing) {
        m_processing = true;
        // A client that throws ends the drain; the queue drains again in the next pass.
        struct ProcessingMark {
            bool& processing;
            ~ProcessingMark() { processing = false; }
        } mark{m_processing};
        // Only what is queued now: clients that post while handling cannot hold the UI thread here. A client
        // that clears this very queue ends the drain early.
        for (int32_t n = m_queue.GetCount(); n > 0 && m_queue.GetCount() > 0; --n) {
            const RCPtr<LNotification> notification = m_queue.Dequeue();
            // The mark stays until the delivery is over, so that a handler cannot queue the notification it
            // is handling again; a handler that throws must not leave it marked for good.
            struct PostedMark {
                const LNotification& notification;
                ~PostedMark() { notification.posted = false; }
            } posted{*notification};
            target->Distribute(notification);
        }
    }
    if (idle) {
        target->Distribute(m_idleNotification);
    }
    return m_queue.GetCount() > 0;
}

bool LNotificationQueue::Clear() {
    for (int32_t n = m_queue.GetCount(); n > 0 && m_queue.GetCount() > 0; --n) {
        m_queue.Dequeue()->posted = false;
    }
    return m_queue.GetCount() > 0;
}

void LNotificationQueue::Detach() {
    Clear();
    ReleaseQueueReferences(false);
}

void LNotificationQueue::ReleaseQueueReferences(bool targetIsInternal) {
    RCPtr<LNotificationDistributor> target;
    RCPtr<LPostingReceiver> receiver;
    RCPtr<LNotificationQueue> receiverOwner;
    {
        CAutoLock lock(&GetNotificationQueueMutex());
        target = std::move(m_target);
        receiver = std::move(m_postingReceiver);
        if (receiver) {
            receiverOwner = std::move(receiver->m_owner);
        }
    }
    // The internal mark goes first, so that releasing the reference it stood for is not mistaken for the
    // release of the last outside reference.
    if (receiverOwner) {
        ReleaseInternalRef();
    }
    if (target && targetIsInternal) {
        ReleaseInternalRef();
    }
}

int32_t LNotificationQueue::GetQueuedCount() const { return m_queue.GetCount(); }

RCPtr<LNotificationDistributor> LNotificationQueue::GetTargetDistributor() const {
    CAutoLock lock(&GetNotificationQueueMutex());
    return m_target;
}

RCPtr<LNotificationQueue::LPostingReceiver> LNotificationQueue::GetPostingReceiver() const {
    CAutoLock lock(&GetNotificationQueueMutex());
    return m_postingReceiver;
}

LNotificationQueue::LPostingReceiver::LPostingReceiver(LNotificationQueue* owner) : m_owner(owner) {}

void LNotificationQueue::LPostingReceiver::Receive(const ConstRCPtr<LNotificationDistributor>&,
                                                   const ConstRCPtr<LNotification>& notification) {
    RCPtr<LNotificationQueue> owner;
    {
        CAutoLock lock(&GetNotificationQueueMutex());
        owner = m_owner;
    }
    if (!owner || !notification) {
        return;
    }
    const ConstRCPtr<LNotification> copy = LNotification::Create(notification->name, notification->payload);
    const RCPtr<LNotificationDistributor> target = owner->GetTargetDistributor();
    if (copy && !copy->posted && target) {
        owner->Enqueue(target, copy);
    }
}

ORVORESULT LNotificationQueue::LPostingReceiver::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>&,
                                                                    const char16_t*) {
    return E_FAIL;
}

}  // namespace Orvo
