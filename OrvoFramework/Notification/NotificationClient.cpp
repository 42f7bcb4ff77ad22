/*
 * Tracks a client's registrations with a counter that matches the internal references the client
 * holds on itself, one per new registration, and a list of the distributors it registered with.
 * Registering and unregistering call the distributor without the client's lock and only then
 * update the count. UnregisterAllNotifications drops every internal reference first, then asks
 * each recorded distributor to remove all of the client's entries.
 */
#include "Notification/NotificationClient.h"

#include "Notification/NotificationIdentifier.h"

namespace Orvo {

LNotificationClient::LNotificationClient() = default;

// Registrations are gone by now: each one was a reference that kept the client alive.
LNotificationClient::~LNotificationClient() = default;

const char16_t* LNotificationClient::RegisterNotification(const ConstRCPtr<LNotificationDistributor>& distributor,
                                                          const char16_t* name, int flags) {
    if (!distributor) {
        return nullptr;
    }
    const char16_t* atom = InternNotificationId(name);
    if (!atom) {
        return nullptr;
    }
    const ORVORESULT result = distributor.GetRaw()->RegisterClient(ConstRCPtr<LNotificationClient>(this), atom, flags);
    // S_FALSE means the client was already in that pool and only its flags changed. Only S_OK adds
    // a reference and a count, but both results record the distributor, once.
    if (result == S_OK || result == S_FALSE) {
        CAutoLock lock(&m_mutex);
        if (result == S_OK) {
            AddInternalRef();
            ++m_registrationCount;
        }
        if (m_distributors.Find(distributor.GetRaw()) < 0) {
            m_distributors.Add(distributor.GetRaw());
        }
    }
    return atom;
}

ORVORESULT LNotificationClient::UnregisterNotification(const ConstRCPtr<LNotificationDistributor>& distributor,
                                                       const char16_t* name) {
    {
        CAutoLock lock(&m_mutex);
        // With no registrations this returns S_FALSE before the arguments are checked, so a null
        // distributor then yields S_FALSE rather than E_INVALIDARG.
        if (m_registrationCount == 0) {
            return S_FALSE;
        }
    }
    if (!distributor || !name) {
        return E_INVALIDARG;
    }
    // The pool entry's reference may be the last outside one.
    const ConstRCPtr<LNotificationClient> self(this);
    const ORVORESULT result = distributor.GetRaw()->UnregisterClient(self, name);
    if (result == S_OK) {
        {
            CAutoLock lock(&m_mutex);
            ReleaseInternalRef();
            --m_registrationCount;
        }
        // The distributor stays listed while it still holds the client under another identifier.
        ForgetDistributorUnlessRegistered(distributor.GetRaw());
    }
    return result;
}

void LNotificationClient::ForgetDistributorUnlessRegistered(LNotificationDistributor* distributor) {
    // HasClient runs before m_mutex is taken, keeping it a leaf lock.
    if (distributor->HasClient(ConstRCPtr<LNotificationClient>(this))) {
        return;
    }
    CAutoLock lock(&m_mutex);
    const int32_t index = m_distributors.Find(distributor);
    if (index >= 0) {
        m_distributors.RemoveRange(static_cast<uint32_t>(index), 1);
    }
}

int32_t LNotificationClient::UnregisterAllNotifications() {
    Array<LNotificationDistributor*> distributors;
    {
        CAutoLock lock(&m_mutex);
        if (m_registrationCount <= 0) {
            return 0;
        }
        // All internal references go at once, before the pool entries that they mirror are released.
        for (int i = 0; i < m_registrationCount; ++i) {
            ReleaseInternalRef();
        }
        m_registrationCount = 0;
        distributors.Copy(m_distributors);
        m_distributors.SetCount(0);
    }
    const ConstRCPtr<LNotificationClient> self(this);
    int32_t total = 0;
    // Only positive results are added to the total.
    for (int32_t i = distributors.GetCount() - 1; i >= 0; --i) {
        // The registrations keep the distributor alive until this call removes them.
        const RCPtr<LNotificationDistributor> distributor(distributors.GetAt(static_cast<uint32_t>(i)));
        const int32_t removed = distributor->UnregisterClientFromAll(self);
        if (removed > 0) {
            total += removed;
        }
    }
    return total;
}

int32_t LNotificationClient::GetRegistrationCount() const {
    CAutoLock lock(&m_mutex);
    return m_registrationCount;
}

void LNotificationClient::Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {}

ORVORESULT LNotificationClient::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                                   const char16_t* name) {
    return UnregisterNotification(distributor, name);
}

// Reached when the last outside reference goes; unregistering removes the pool entries that
// referenced the client.
ORVORESULT LNotificationClient::ReleaseInternalReferences() {
    UnregisterAllNotifications();
    return LRefCountedObject::ReleaseInternalReferences();
}

}  // namespace Orvo
