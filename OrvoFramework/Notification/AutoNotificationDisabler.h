#pragma once
// CAutoNotificationDisabler<T>: switches one handler of T's table off for the life of a scope, so that a
// class can change a child's value without hearing its own change. While it lives, T is not registered for
// the pair at all; at its end T registers again with the saved flags and is then served before the clients
// that registered before it.
#include <exception>
#include <string>

#include "Notification/NotificationHandler.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

namespace Detail {
// The failure of a disabler, reported at the place the framework has always named for it.
[[noreturn]] void ThrowDisablerFailure(ORVORESULT result, const char* signature, int line);
}  // namespace Detail

template <class T>
class CAutoNotificationDisabler {
public:
    // Throws a "Failed Result" error when the pair has no handler or no registration.
    CAutoNotificationDisabler(const ConstRCPtr<LNotificationHandler<T>>& table,
                              const ConstRCPtr<LNotificationDistributor>& distributor, const char16_t* name)
        : m_table(table), m_distributor(distributor), m_name(InternNotificationId(name)) {
        LNotificationHandler<T>* handlers = m_table.GetRaw();
        m_handler = handlers ? handlers->FindHandler(m_distributor.Get(), m_name) : nullptr;
        if (!m_handler) {
            Detail::ThrowDisablerFailure(E_FAIL, __PRETTY_FUNCTION__, kLookupLine);
        }
        T* owner = handlers->GetOwner();
        const ConstRCPtr<LNotificationClient> client(owner);
        const ORVORESULT flagsResult = m_distributor.GetRaw()->GetClientFlags(client, m_name, m_flags);
        if (FAILED(flagsResult)) {
            Detail::ThrowDisablerFailure(flagsResult, __PRETTY_FUNCTION__, kLookupLine);
        }
        const ORVORESULT unregistered = owner->UnregisterNotification(m_distributor, m_name);
        if (!handlers->UnregisterHandler(m_distributor.Get(), m_name)) {
            Detail::ThrowDisablerFailure(E_FAIL, __PRETTY_FUNCTION__, kRemovalLine);
        }
        if (FAILED(unregistered)) {
            Detail::ThrowDisablerFailure(unregistered, __PRETTY_FUNCTION__, kRemovalLine);
        }
    }

    CAutoNotificationDisabler(const CAutoNotificationDisabler&) = delete;
    CAutoNotificationDisabler& operator=(const CAutoNotificationDisabler&) = delete;

    // Registers the handler again. A failure (impossible for a pair the constructor accepted) is thrown
    // unless an exception is already leaving the scope.
    ~CAutoNotificationDisabler() noexcept(false) {
        const ORVORESULT result =
            m_table.GetRaw()->RegisterHandler(m_handler, m_distributor, m_name, m_flags);
        if (FAILED(result) && std::uncaught_exceptions() == m_uncaughtAtStart) {
            Detail::ThrowDisablerFailure(result, __PRETTY_FUNCTION__, kRestoreLine);
        }
    }

private:
    static constexpr int kLookupLine = 245;
    static constexpr int kRemovalLine = 246;
    static constexpr int kRestoreLine = 251;

    ConstRCPtr<LNotificationHandler<T>> m_table;
    ConstRCPtr<LNotificationDistributor> m_distributor;
    const char16_t* m_name;
    int m_flags = 0;
    typename LNotificationHandler<T>::Handler m_handler = nullptr;
    int m_uncaughtAtStart = std::uncaught_exceptions();
};

}  // namespace Orvo
