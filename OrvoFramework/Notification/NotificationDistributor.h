#pragma once
// LNotificationDistributor: a source of notifications. Clients register with it per identifier;
// Distribute hands a notification synchronously, on the calling thread, to every client registered for
// its identifier, the most recently registered first. No lock is held while a client runs, so clients
// may register, unregister or distribute from inside Receive.
#include "Notification/Notification.h"
#include "ObjectBase/TaggableObject.h"
#include "Utilities/Storage/Mutex.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

class LNotificationClient;

// A client registered with this flag receives a notification of the identifier only when it is the last
// one posted under it and not yet delivered to the client: of several posted before a drain, only the last.
inline constexpr int NOTIFY_LATEST_ONLY = 1;

class LNotificationDistributor : public virtual LRefCountedObject {
public:
    class LNotificationClientPool;
    class LNotificationRegisteredClientInfo;

    LNotificationDistributor();
    ~LNotificationDistributor() override;

    // E_INVALIDARG for a null notification, S_FALSE when nobody is registered for its identifier, else S_OK.
    ORVORESULT Distribute(const ConstRCPtr<LNotification>& notification);

    // For LNotificationClient::RegisterNotification only. S_OK for a new registration, S_FALSE when the client
    // was registered already (its flags are replaced) or the name is empty, E_INVALIDARG for a null client.
    ORVORESULT RegisterClient(const ConstRCPtr<LNotificationClient>& client, const char16_t* name, int flags);
    // S_OK when removed, S_FALSE when not registered, E_INVALIDARG for a null client or an empty name.
    ORVORESULT UnregisterClient(const ConstRCPtr<LNotificationClient>& client, const char16_t* name);
    // The number of registrations removed, or E_INVALIDARG for a null client.
    int32_t UnregisterClientFromAll(const ConstRCPtr<LNotificationClient>& client);
    // Asks every registered client to remove its registration; classes that are distributors call it when
    // they drop their internal references.
    ORVORESULT NotifyClientsOfRemoval();

    // The pool of an identifier atom, or null.
    RCPtr<LNotificationClientPool> FindClientPool(const char16_t* atom) const;
    // S_OK and the registration's flags, or E_FAIL when there is no such registration.
    ORVORESULT GetClientFlags(const ConstRCPtr<LNotificationClient>& client, const char16_t* name,
                              int& flags) const;
    // true when the client is registered in any pool of this distributor.
    bool HasClient(const ConstRCPtr<LNotificationClient>& client) const;
    int32_t GetRegistrationCount() const;

private:
    mutable Mutex m_mutex;
    RCPtrArray<LNotificationClientPool, 1, 0> m_clientPools;
    int m_registrationCount = 0;
};

// One registration: the client, its flags and, for a NOTIFY_LATEST_ONLY registration, the notification it
// may receive next.
class LNotificationDistributor::LNotificationRegisteredClientInfo : public LTaggableObject {
public:
    LNotificationRegisteredClientInfo(const ConstRCPtr<LNotificationClient>& client, int flags);
    ~LNotificationRegisteredClientInfo() override;

    RCPtr<LNotificationClient> client;
    ConstRCPtr<LNotification> latestPosted;
    int flags = 0;
};

// The clients of one identifier on one distributor, in registration order. Every delivery keeps its own
// position in the list, which removals below it move down, so that concurrent and nested deliveries
// neither skip nor repeat a client.
class LNotificationDistributor::LNotificationClientPool : public LRefCountedObject {
public:
    explicit LNotificationClientPool(const char16_t* atom);
    ~LNotificationClientPool() override;

    // S_OK (a known client only takes the new flags), or E_INVALIDARG for a null client.
    ORVORESULT AddClient(const ConstRCPtr<LNotificationClient>& client, int flags);
    // The index of the client's entry, or -1.
    int32_t FindClient(const ConstRCPtr<LNotificationClient>& client) const;
    // S_OK and the flags of the client's entry, or E_FAIL when it has none.
    ORVORESULT GetClientFlags(const ConstRCPtr<LNotificationClient>& client, int& flags) const;
    // Delivers to every entry from the last to the first; S_FALSE when the pool is empty.
    ORVORESULT Distribute(LNotificationDistributor* sender, const ConstRCPtr<LNotification>& notification);
    // Delivers to the entry at index only. Returns that entry's index after the call (lowered by removals
    // below it), index itself when the client was skipped, or the count when index is not below it.
    int32_t DistributeToClient(LNotificationDistributor* sender, int32_t index,
                               const ConstRCPtr<LNotification>& notification);

    // Removes the entry of client; the removed entry is moved into removed so that the caller releases it
    // after its locks are gone. S_OK or S_FALSE.
    ORVORESULT RemoveClient(const ConstRCPtr<LNotificationClient>& client,
                            RCPtr<LNotificationRegisteredClientInfo>& removed);
    // Marks notification as the latest posted one for every NOTIFY_LATEST_ONLY entry.
    void MarkLatestPosted(const ConstRCPtr<LNotification>& notification);
    // The client of the entry at index, or null when index is not below the count.
    RCPtr<LNotificationClient> GetClientAt(int32_t index) const;

    int32_t GetCount() const;
    int GetFlagsUnion() const;
    const char16_t* GetName() const { return m_name; }

private:
    struct DeliveryCursor {
        int32_t index;
        DeliveryCursor* next;
    };
    class CursorRegistration;
    enum class Pick { Deliver, Skip, End };

    Pick PickClient(DeliveryCursor& cursor, const ConstRCPtr<LNotification>& notification,
                    RCPtr<LNotificationClient>& client);
    void Deliver(LNotificationDistributor* sender, const RCPtr<LNotificationClient>& client,
                 const ConstRCPtr<LNotification>& notification);

    int m_flagsUnion = 0;
    const char16_t* m_name;
    RCPtrArray<LNotificationRegisteredClientInfo, 1, 0> m_clients;
    DeliveryCursor* m_cursors = nullptr;
    mutable Mutex m_mutex;
};

}  // namespace Orvo
