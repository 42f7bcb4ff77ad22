#include "Notification/Notification.h"

#include "Notification/NotificationIdentifier.h"
#include "Notification/NotificationProcessState.h"
#include "Utilities/Storage/StringAtom.h"
#include "Utilities/Storage/Mutex.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

namespace {

std::atomic<bool> NotificationRecycling{false};

// The recycled notifications, used as a stack. The switch goes off before the pool is destroyed at exit,
// so that the notifications it releases then are destroyed instead of returning to it.
struct RecyclePool {
    RCPtrArray<LNotification, 1, 0> entries;
    ~RecyclePool() {
        NotificationRecycling = false;
        entries.SetCount(0);
    }
};

RecyclePool& NotificationRecyclePool() {
    static RecyclePool pool;
    return pool;
}

}  // namespace

void TouchNotificationRecyclePool() { NotificationRecyclePool(); }

const char16_t* InternNotificationId(const char16_t* name) { return InternString(name); }

LNotification::LNotification(const char16_t* atom, const ConstRCPtr<LRefCountedObject>& payload)
    : name(atom), payload(payload) {}

LNotification::~LNotification() = default;

ConstRCPtr<LNotification> LNotification::Create(const char16_t* name, const ConstRCPtr<LRefCountedObject>& payload) {
    if (!NotificationRecycling) {
        return CreateNew(name, payload);
    }
    RCPtr<LNotification> reused;
    {
        CAutoLock lock(&GetAtomPoolMutex());
        RecyclePool& pool = NotificationRecyclePool();
        if (pool.entries.GetCount() == 0) {
            return CreateNew(name, payload);
        }
        const char16_t* atom = InternString(name);
        if (!atom) {
            return nullptr;
        }
        pool.entries.RemoveLast(reused);
        reused->name = atom;
    }
    // The payload is set outside the lock: the previous one, if any, may run arbitrary code as it goes.
    reused->payload = payload;
    return reused;
}

ConstRCPtr<LNotification> LNotification::CreateNew(const char16_t* name, const ConstRCPtr<LRefCountedObject>& payload) {
    const char16_t* atom = InternString(name);
    if (!atom) {
        return nullptr;
    }
    return ConstRCPtr<LNotification>(new LNotification(atom, payload));
}

int32_t LNotification::Release() const {
    if (!recycling && GetReferenceCount() == 1) {
        auto* self = const_cast<LNotification*>(this);
        recycling = true;
        if (!posted) {
            self->payload = nullptr;
        }
        if (NotificationRecycling) {
            CAutoLock lock(&GetAtomPoolMutex());
            NotificationRecyclePool().entries.Add(RCPtr<LNotification>(self));
        }
        recycling = false;
    }
    return LRefCountedObject::Release();
}

void SetNotificationRecycling(bool on) {
    NotificationRecycling = on;
    if (!on) {
        // Detach the pooled notifications under the lock, destroy them outside it.
        RCPtrArray<LNotification, 1, 0> released;
        {
            CAutoLock lock(&GetAtomPoolMutex());
            RecyclePool& pool = NotificationRecyclePool();
            RCPtr<LNotification> entry;
            while (pool.entries.GetCount() > 0) {
                pool.entries.RemoveLast(entry);
                released.Add(entry);
            }
        }
    }
}

bool IsNotificationRecyclingOn() { return NotificationRecycling; }

int32_t GetRecycledNotificationCount() {
    CAutoLock lock(&GetAtomPoolMutex());
    return NotificationRecyclePool().entries.GetCount();
}

}  // namespace Orvo
