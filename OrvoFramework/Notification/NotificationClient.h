#pragma once
// LNotificationClient: a receiver that registers with distributors for identifiers. Each registration is
// an internal reference in both directions (the distributor's pool holds the client, the client's
// registration holds the distributor), so when the last outside reference to a client goes, it unregisters
// everywhere and is destroyed.
#include "Notification/NotificationDistributor.h"
#include "Notification/NotificationReceiver.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/Mutex.h"

namespace Orvo {

class LNotificationClient : public LNotificationReceiver {
public:
    LNotificationClient();
    ~LNotificationClient() override;

    // Registers for name on distributor (a known registration only takes the new flags). Returns the
    // identifier atom, or null for a null distributor or an empty name.
    const char16_t* RegisterNotification(const ConstRCPtr<LNotificationDistributor>& distributor,
                                         const char16_t* name, int flags = 0);
    // S_OK when removed; S_FALSE when there was no such registration; E_INVALIDARG for a null distributor
    // or name.
    ORVORESULT UnregisterNotification(const ConstRCPtr<LNotificationDistributor>& distributor,
                                      const char16_t* name);
    // Returns the number of registrations removed.
    int32_t UnregisterAllNotifications();
    int32_t GetRegistrationCount() const;

    // Ignores everything; classes with handler tables route notifications to their handlers.
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* name) override;
    ORVORESULT ReleaseInternalReferences() override;

private:
    void ForgetDistributorUnlessRegistered(LNotificationDistributor* distributor);

    // Guards the two fields below; a leaf lock, never held while a distributor is called, since a
    // distributor going away on another thread calls back into RemoveRegistration.
    mutable Mutex m_mutex;
    int m_registrationCount = 0;
    Array<LNotificationDistributor*> m_distributors;
};

}  // namespace Orvo
