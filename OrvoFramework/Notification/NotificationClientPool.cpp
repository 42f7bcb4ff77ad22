/*
 * Delivers one identifier's notifications to its client list. Distribute walks the entries from
 * the last to the first with a cursor linked into the pool's cursor list. RemoveClient lowers each
 * cursor above a removed entry, and PickClient pulls a cursor back when entries vanished, so
 * clients may register or unregister mid-delivery. m_mutex is taken only to pick an entry and to
 * step the cursor, never while Receive runs. A NOTIFY_LATEST_ONLY entry gets only the notification
 * MarkLatestPosted stored for it, and delivery clears that mark.
 */
#include "Notification/NotificationClient.h"
#include "Notification/NotificationDistributor.h"

#include <optional>

namespace Orvo {

using ClientPool = LNotificationDistributor::LNotificationClientPool;
using ClientInfo = LNotificationDistributor::LNotificationRegisteredClientInfo;

LNotificationDistributor::LNotificationRegisteredClientInfo::LNotificationRegisteredClientInfo(
    const ConstRCPtr<LNotificationClient>& client, int flags)
    : client(client.GetRaw()), flags(flags) {}

// The members go in reverse order: the latest posted notification, then the client, then the tag.
LNotificationDistributor::LNotificationRegisteredClientInfo::~LNotificationRegisteredClientInfo() = default;

// Links a delivery's cursor into the pool for the length of the delivery, also when a client throws.
class ClientPool::CursorRegistration {
public:
    // No lock is taken here: both callers construct it while holding m_mutex.
    CursorRegistration(ClientPool& pool, DeliveryCursor& cursor) : m_pool(pool), m_cursor(cursor) {
        m_cursor.next = m_pool.m_cursors;
        m_pool.m_cursors = &m_cursor;
    }
    // The cursor is searched for in the whole list, since nested or concurrent deliveries may have
    // linked cursors in front of it.
    ~CursorRegistration() {
        CAutoLock lock(&m_pool.m_mutex);
        for (DeliveryCursor** link = &m_pool.m_cursors; *link; link = &(*link)->next) {
            if (*link == &m_cursor) {
                *link = m_cursor.next;
                break;
            }
        }
    }

private:
    ClientPool& m_pool;
    DeliveryCursor& m_cursor;
};

ClientPool::LNotificationClientPool(const char16_t* atom) : m_name(atom) {}

ClientPool::~LNotificationClientPool() = default;

// The scan both finds a known entry and recomputes the flags union over all entries, so changing a
// known client's flags can clear bits; a new entry only ORs its flags in. Example: entries with
// flags 1 and 0, the first changed to 0, give a union of 0.
ORVORESULT ClientPool::AddClient(const ConstRCPtr<LNotificationClient>& client, int flags) {
    if (!client) {
        return E_INVALIDARG;
    }
    CAutoLock lock(&m_mutex);
    int flagsUnion = flags;
    bool found = false;
    for (int32_t i = m_clients.GetCount() - 1; i >= 0; --i) {
        ClientInfo& entry = *m_clients.GetAt(i);
        if (entry.client.Get() == client.Get()) {
            if (entry.flags == flags) {
                return S_OK;
            }
            entry.flags = flags;
            found = true;
        }
        flagsUnion |= entry.flags;
    }
    if (found) {
        m_flagsUnion = flagsUnion;
        return S_OK;
    }
    m_clients.Add(RCPtr<ClientInfo>(new ClientInfo(client, flags)));
    m_flagsUnion |= flags;
    return S_OK;
}

int32_t ClientPool::FindClient(const ConstRCPtr<LNotificationClient>& client) const {
    CAutoLock lock(&m_mutex);
    for (int32_t i = m_clients.GetCount() - 1; i >= 0; --i) {
        if (m_clients.GetAt(i)->client.Get() == client.Get()) {
            return i;
        }
    }
    return -1;
}

ORVORESULT ClientPool::GetClientFlags(const ConstRCPtr<LNotificationClient>& client, int& flags) const {
    CAutoLock lock(&m_mutex);
    const int32_t index = FindClient(client);
    if (index < 0) {
        return E_FAIL;
    }
    flags = m_clients.GetAt(static_cast<uint32_t>(index))->flags;
    return S_OK;
}

ORVORESULT ClientPool::RemoveClient(const ConstRCPtr<LNotificationClient>& client, RCPtr<ClientInfo>& removed) {
    CAutoLock lock(&m_mutex);
    for (int32_t k = m_clients.GetCount() - 1; k >= 0; --k) {
        if (m_clients.GetAt(k)->client.Get() != client.Get()) {
            continue;
        }
        m_clients.RemoveItem(static_cast<uint32_t>(k), removed);
        // Deliveries positioned above the removed entry keep pointing at the same clients.
        for (DeliveryCursor* cursor = m_cursors; cursor; cursor = cursor->next) {
            // Example: cursor at 3 and entry 1 removed; the client that was at 3 is now at 2, so
            // the cursor becomes 2.
            if (k < cursor->index) {
                --cursor->index;
            }
        }
        return S_OK;
    }
    return S_FALSE;
}

// A newer mark replaces the older one, so the older notification is skipped for that entry when it
// is distributed.
void ClientPool::MarkLatestPosted(const ConstRCPtr<LNotification>& notification) {
    CAutoLock lock(&m_mutex);
    for (int32_t i = m_clients.GetCount() - 1; i >= 0; --i) {
        ClientInfo& entry = *m_clients.GetAt(i);
        if (entry.flags & NOTIFY_LATEST_ONLY) {
            entry.latestPosted = notification;
        }
    }
}

RCPtr<LNotificationClient> ClientPool::GetClientAt(int32_t index) const {
    CAutoLock lock(&m_mutex);
    if (index < 0 || index >= m_clients.GetCount()) {
        return nullptr;
    }
    return m_clients.GetAt(static_cast<uint32_t>(index))->client;
}

int32_t ClientPool::GetCount() const {
    CAutoLock lock(&m_mutex);
    return m_clients.GetCount();
}

int ClientPool::GetFlagsUnion() const {
    CAutoLock lock(&m_mutex);
    return m_flagsUnion;
}

// Under the lock: picks the entry at the cursor (pulled back into the list when entries went meanwhile)
// and settles its latest-only rule.
ClientPool::Pick ClientPool::PickClient(DeliveryCursor& cursor, const ConstRCPtr<LNotification>& notification,
                                        RCPtr<LNotificationClient>& client) {
    // Declared before the lock, so the notification moved out of latestPosted is released after
    // m_mutex is dropped; that release may recycle it.
    ConstRCPtr<LNotification> delivered;  // released after the lock
    CAutoLock lock(&m_mutex);
    const int32_t count = m_clients.GetCount();
    // Example: a cursor at 4 with only 3 entries left becomes 2, the last entry.
    if (cursor.index >= count) {
        cursor.index = count - 1;
    }
    if (cursor.index < 0) {
        return Pick::End;
    }
    ClientInfo& entry = *m_clients.GetAt(static_cast<uint32_t>(cursor.index));
    if (entry.flags & NOTIFY_LATEST_ONLY) {
        // An entry marked with a different notification, or none, is skipped; moving the mark out
        // makes a second distribution of the same notification skip this entry.
        if (entry.latestPosted.Get() != notification.Get()) {
            return Pick::Skip;
        }
        delivered = std::move(entry.latestPosted);
    }
    client = entry.client;
    return Pick::Deliver;
}

void ClientPool::Deliver(LNotificationDistributor* sender, const RCPtr<LNotificationClient>& client,
                         const ConstRCPtr<LNotification>& notification) {
    // The counted sender keeps the distributor alive while the client runs, even if Receive drops
    // the registration.
    const ConstRCPtr<LNotificationDistributor> senderReference(sender);
    client->Receive(senderReference, notification);
}

ORVORESULT ClientPool::Distribute(LNotificationDistributor* sender, const ConstRCPtr<LNotification>& notification) {
    DeliveryCursor cursor{-1, nullptr};
    std::optional<CursorRegistration> registration;
    {
        CAutoLock lock(&m_mutex);
        if (m_clients.GetCount() == 0) {
            return S_FALSE;
        }
        cursor.index = m_clients.GetCount() - 1;
        // The cursor is linked in under the same lock that read the count, so no removal falls
        // between the two.
        registration.emplace(*this, cursor);
    }
    for (;;) {
        RCPtr<LNotificationClient> client;
        const Pick pick = PickClient(cursor, notification, client);
        if (pick == Pick::End) {
            break;
        }
        if (pick == Pick::Deliver) {
            Deliver(sender, client, notification);
        }
        CAutoLock lock(&m_mutex);
        // Stepping under the lock keeps this decrement from racing with RemoveClient lowering the
        // same cursor.
        --cursor.index;
    }
    return S_OK;
}

int32_t ClientPool::DistributeToClient(LNotificationDistributor* sender, int32_t index,
                                       const ConstRCPtr<LNotification>& notification) {
    DeliveryCursor cursor{index, nullptr};
    std::optional<CursorRegistration> registration;
    {
        CAutoLock lock(&m_mutex);
        const int32_t count = m_clients.GetCount();
        if (index < 0 || index >= count) {
            return count;
        }
        registration.emplace(*this, cursor);
    }
    RCPtr<LNotificationClient> client;
    if (PickClient(cursor, notification, client) != Pick::Deliver) {
        return index;
    }
    Deliver(sender, client, notification);
    CAutoLock lock(&m_mutex);
    // Read under the lock, after removals below the entry during Receive lowered it. Example:
    // index 5 with one entry below removed returns 4.
    return cursor.index;
}

}  // namespace Orvo
