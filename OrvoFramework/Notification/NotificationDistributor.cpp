/*
 * Keeps a distributor's client pools, one per identifier atom, and ties registrations to reference
 * counts. Each new registration adds a counted internal reference to the distributor. The first
 * one also enters it into a process-wide registry that holds one more internal reference until the
 * last registration goes. Distribute finds the pool by atom pointer and lets the pool deliver.
 * Removal goes through UnregisterClient, either directly or by asking each client to remove its
 * own registration.
 */
#include "Notification/NotificationDistributor.h"

#include "Notification/NotificationClient.h"
#include "Notification/NotificationIdentifier.h"
#include "Notification/NotificationProcessState.h"

namespace Orvo {

using ClientPool = LNotificationDistributor::LNotificationClientPool;
using ClientInfo = LNotificationDistributor::LNotificationRegisteredClientInfo;

namespace {

// One counted, internal reference to every distributor that holds registrations: it keeps them alive until
// their internal references are released. Distributors on different threads change it, so it has a lock of
// its own, taken last and never held while a reference is released.
struct DistributorRegistryState {
    Mutex mutex;
    RCPtrArray<LNotificationDistributor, 1, 0> distributors;
};

DistributorRegistryState& DistributorRegistry() {
    static DistributorRegistryState registry;
    return registry;
}

void EnterRegistry(LNotificationDistributor* distributor) {
    // The reference is taken and counted before the registry lock; declared first, the RCPtr is
    // also released after that lock.
    RCPtr<LNotificationDistributor> reference(distributor);
    reference->AddInternalRef();
    DistributorRegistryState& registry = DistributorRegistry();
    CAutoLock lock(&registry.mutex);
    registry.distributors.Add(reference);
}

void LeaveRegistry(LNotificationDistributor* distributor) {
    RCPtr<LNotificationDistributor> removed;
    {
        DistributorRegistryState& registry = DistributorRegistry();
        CAutoLock lock(&registry.mutex);
        for (int32_t i = registry.distributors.GetCount() - 1; i >= 0; --i) {
            if (registry.distributors.GetAt(i).Get() == distributor) {
                registry.distributors.RemoveItem(static_cast<uint32_t>(i), removed);
                break;
            }
        }
    }
    // The internal mark is dropped only after the registry lock is gone, as the registry requires.
    if (removed) {
        removed->ReleaseInternalRef();
    }
}

}  // namespace

// Builds the registry early; GetInstance calls it so that the registry outlives the centers.
void TouchDistributorRegistry() { DistributorRegistry(); }

LNotificationDistributor::LNotificationDistributor() = default;

LNotificationDistributor::~LNotificationDistributor() = default;

ORVORESULT LNotificationDistributor::Distribute(const ConstRCPtr<LNotification>& notification) {
    if (!notification) {
        return E_INVALIDARG;
    }
    // The name is compared by pointer, so it must be the interned atom.
    const RCPtr<LNotificationClientPool> pool = FindClientPool(notification->name);
    if (!pool) {
        return S_FALSE;
    }
    return pool->Distribute(this, notification);
}

ORVORESULT LNotificationDistributor::RegisterClient(const ConstRCPtr<LNotificationClient>& client,
                                                    const char16_t* name, int flags) {
    if (!client) {
        return E_INVALIDARG;
    }
    const char16_t* atom = InternNotificationId(name);
    if (!atom) {
        // A name that interns to null ends as S_FALSE, not as an error.
        return S_FALSE;
    }
    CAutoLock lock(&m_mutex);
    RCPtr<LNotificationClientPool> pool = FindClientPool(atom);
    // A client already in the pool only gets new flags and takes no new reference.
    const bool isNew = !pool || pool->FindClient(client) < 0;
    if (isNew) {
        // The registration's reference to this distributor; counted before it is marked internal.
        AddRef();
        AddInternalRef();
        // Example: the first registration takes the count from 0 to 1 and enters the registry; a
        // second one adds only its own references.
        if (++m_registrationCount == 1) {
            EnterRegistry(this);
        }
    }
    if (!pool) {
        // A pool is created on the first registration for an atom; unregistering never removes it.
        pool = new LNotificationClientPool(atom);
        m_clientPools.Add(pool);
    }
    pool->AddClient(client, flags);
    return isNew ? S_OK : S_FALSE;
}

ORVORESULT LNotificationDistributor::UnregisterClient(const ConstRCPtr<LNotificationClient>& client,
                                                      const char16_t* name) {
    const char16_t* atom = InternNotificationId(name);
    if (!client || !atom) {
        return E_INVALIDARG;
    }
    // Released after the locks: the removed entry (its client, its latest notification) and the
    // registration's reference to this distributor, which may be the last one.
    const RCPtr<LNotificationDistributor> keepAlive(this);
    RCPtr<ClientInfo> removed;
    CAutoLock lock(&m_mutex);
    const RCPtr<LNotificationClientPool> pool = FindClientPool(atom);
    if (!pool || pool->RemoveClient(client, removed) != S_OK) {
        return S_FALSE;
    }
    if (--m_registrationCount == 0) {
        LeaveRegistry(this);
    }
    ReleaseInternalRef();
    Release();
    return S_OK;
}

int32_t LNotificationDistributor::UnregisterClientFromAll(const ConstRCPtr<LNotificationClient>& client) {
    if (!client) {
        return E_INVALIDARG;
    }
    CAutoLock lock(&m_mutex);
    int32_t removed = 0;
    // Each UnregisterClient takes m_mutex again while it is held here, so the pool list cannot
    // change during the loop.
    for (int32_t i = m_clientPools.GetCount() - 1; i >= 0; --i) {
        if (UnregisterClient(client, m_clientPools.GetAt(i)->GetName()) == S_OK) {
            ++removed;
        }
    }
    return removed;
}

ORVORESULT LNotificationDistributor::NotifyClientsOfRemoval() {
    // self keeps this distributor alive while the registrations, and their references to it, are
    // removed.
    const ConstRCPtr<LNotificationDistributor> self(this);
    CAutoLock lock(&m_mutex);
    for (int32_t p = m_clientPools.GetCount() - 1; p >= 0; --p) {
        const RCPtr<LNotificationClientPool> pool = m_clientPools.GetAt(p);
        for (int32_t i = pool->GetCount() - 1; i >= 0; --i) {
            const RCPtr<LNotificationClient> client = pool->GetClientAt(i);
            if (client) {
                // The base client's RemoveRegistration unregisters through UnregisterClient,
                // removing the entry at i; walking downward keeps the remaining indexes valid.
                client->RemoveRegistration(self, pool->GetName());
            }
        }
    }
    return S_OK;
}

// Compares atom pointers only, so callers intern names first, as RegisterClient, UnregisterClient
// and GetClientFlags do.
RCPtr<ClientPool> LNotificationDistributor::FindClientPool(const char16_t* atom) const {
    CAutoLock lock(&m_mutex);
    for (int32_t i = m_clientPools.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LNotificationClientPool>& pool = m_clientPools.GetAt(i);
        if (pool->GetName() == atom) {
            return pool;
        }
    }
    return nullptr;
}

ORVORESULT LNotificationDistributor::GetClientFlags(const ConstRCPtr<LNotificationClient>& client,
                                                    const char16_t* name, int& flags) const {
    const char16_t* atom = InternNotificationId(name);
    if (!atom) {
        return E_FAIL;
    }
    CAutoLock lock(&m_mutex);
    const RCPtr<LNotificationClientPool> pool = FindClientPool(atom);
    if (!pool) {
        return E_FAIL;
    }
    return pool->GetClientFlags(client, flags);
}

bool LNotificationDistributor::HasClient(const ConstRCPtr<LNotificationClient>& client) const {
    CAutoLock lock(&m_mutex);
    for (int32_t i = m_clientPools.GetCount() - 1; i >= 0; --i) {
        if (m_clientPools.GetAt(i)->FindClient(client) >= 0) {
            return true;
        }
    }
    return false;
}

int32_t LNotificationDistributor::GetRegistrationCount() const {
    CAutoLock lock(&m_mutex);
    return m_registrationCount;
}

}  // namespace Orvo
