#pragma once
// LNotificationHandler<T>: a table that routes each (distributor, identifier) pair to a member function of
// T, so that T need not sort its notifications in one Receive. Each class of a hierarchy keeps its own
// table; its Receive falls back to the base class's Receive when its table has no handler for the pair or
// the handler declines (returns 0).
//
// A class T that derives (directly or through its bases) from LNotificationClient uses it so:
//
//     class LSlider : public LControl {
//         ORVO_NOTIFICATION_HANDLER_TABLE(LSlider, LControl, AreNotificationsEnabled())
//         int OnValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
//                           const ConstRCPtr<LNotification>& notification);
//     };
//     m_notificationHandler = LNotificationHandler<LSlider>::Create(this);
//     m_notificationHandler->RegisterHandler(&LSlider::OnValueChange, knob, NID_VALUE_CHANGE);
//
// The table has no lock: it is used by the thread that runs its owner's Receive and registrations.
#include <cstdint>
#include <map>
#include <utility>

#include "Notification/NotificationClient.h"
#include "Notification/NotificationIdentifier.h"

namespace Orvo {

template <class T>
class LNotificationHandler : public virtual LRefCountedObject {
public:
    // Non-zero: handled. 0: declined, the base class's Receive sees the notification too.
    using Handler = int (T::*)(const ConstRCPtr<LNotificationDistributor>& sender,
                               const ConstRCPtr<LNotification>& notification);

    // The owner holds the table; the table does not count the owner.
    static RCPtr<LNotificationHandler> Create(T* owner) { return RCPtr<LNotificationHandler>(new LNotificationHandler(owner)); }
    ~LNotificationHandler() override { m_owner = nullptr; }

    // Registers the owner as a client of distributor for name and binds handler to the pair. A pair that
    // has a handler already keeps it (the registration still takes the new flags). S_OK, E_INVALIDARG for a
    // null distributor, E_FAIL for an empty name.
    ORVORESULT RegisterHandler(Handler handler, const ConstRCPtr<LNotificationDistributor>& distributor,
                               const char16_t* name, int flags = 0) {
        if (!distributor) {
            return E_INVALIDARG;
        }
        const char16_t* atom = m_owner->RegisterNotification(distributor, name, flags);
        if (!atom) {
            return E_FAIL;
        }
        m_handlers.emplace(MakeKey(distributor.Get(), atom), handler);
        return S_OK;
    }

    // Binds handler to notifications handed straight to the owner (a null sender); no registration is made.
    ORVORESULT RegisterHandlerByName(Handler handler, const char16_t* name) {
        const char16_t* atom = InternNotificationId(name);
        if (!atom) {
            return E_FAIL;
        }
        m_handlers.emplace(MakeKey(nullptr, atom), handler);
        return S_OK;
    }

    // Removes the pair's handler (not the client registration); true when there was one.
    bool UnregisterHandler(const LNotificationDistributor* distributor, const char16_t* name) {
        return m_handlers.erase(MakeKey(distributor, InternNotificationId(name))) > 0;
    }

    // The handler of the pair, or null.
    Handler FindHandler(const LNotificationDistributor* distributor, const char16_t* name) const {
        const auto found = m_handlers.find(MakeKey(distributor, InternNotificationId(name)));
        return found == m_handlers.end() ? nullptr : found->second;
    }

    // Calls the pair's handler on the owner; true when there was one and it handled the notification.
    bool Dispatch(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification) {
        if (!notification || !m_owner) {
            return false;
        }
        const Handler handler = FindHandler(sender.Get(), notification->name);
        if (!handler) {
            return false;
        }
        // The handler may drop this table; the owner is kept alive by the delivery.
        const RCPtr<LNotificationHandler> keepAlive(this);
        return (m_owner->*handler)(sender, notification) != 0;
    }

    T* GetOwner() const { return m_owner; }

private:
    // Ordered by the distributor's address, then the atom's.
    using Key = std::pair<uintptr_t, uintptr_t>;

    explicit LNotificationHandler(T* owner) : m_owner(owner) {}

    static Key MakeKey(const LNotificationDistributor* distributor, const char16_t* atom) {
        return {reinterpret_cast<uintptr_t>(distributor), reinterpret_cast<uintptr_t>(atom)};
    }

    T* m_owner;
    std::map<Key, Handler> m_handlers;
};

// Routes a notification through a class's own table; true when one of its handlers took it.
template <class T>
bool DispatchToHandlerTable(const ConstRCPtr<LNotificationHandler<T>>& table, bool enabled,
                            const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification) {
    return table && enabled && table.GetRaw()->Dispatch(sender, notification);
}

}  // namespace Orvo

// Declares, inside class ThisClass, its handler table m_notificationHandler (null until the class creates
// it) and the Receive and RemoveRegistration overrides that consult the table and then fall through to
// BaseClass. enabledExpression is evaluated on each notification: the table is consulted only while it is
// true. Leaves the class's access at protected.
#define ORVO_NOTIFICATION_HANDLER_TABLE(ThisClass, BaseClass, enabledExpression)                              \
public:                                                                                                       \
    void Receive(const ::Orvo::ConstRCPtr<::Orvo::LNotificationDistributor>& sender,                          \
                 const ::Orvo::ConstRCPtr<::Orvo::LNotification>& notification) override {                    \
        if (!::Orvo::DispatchToHandlerTable<ThisClass>(m_notificationHandler, (enabledExpression), sender,    \
                                                       notification)) {                                       \
            BaseClass::Receive(sender, notification);                                                         \
        }                                                                                                     \
    }                                                                                                         \
    ORVORESULT RemoveRegistration(const ::Orvo::ConstRCPtr<::Orvo::LNotificationDistributor>& distributor,    \
                                  const char16_t* name) override {                                            \
        if (m_notificationHandler) {                                                                          \
            m_notificationHandler->UnregisterHandler(distributor.Get(), name);                                \
        }                                                                                                     \
        return BaseClass::RemoveRegistration(distributor, name);                                              \
    }                                                                                                         \
                                                                                                              \
protected:                                                                                                    \
    ::Orvo::RCPtr<::Orvo::LNotificationHandler<ThisClass>> m_notificationHandler
