/*
 * DeliveryLog appends labels under a mutex, so clients receiving on several threads can share one
 * log. Take hands back what has been recorded and leaves the log empty. Each RecordingClient adds
 * its label before it runs onReceive, so the order holds even when the action delivers further
 * notifications. Clients can only be made through Create, which wraps them in an RCPtr.
 */
#pragma once
// A notification client for tests: records who received what, in order, and runs an optional action on
// each delivery.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Notification/NotificationClient.h"

namespace Orvo::Testing {

struct DeliveryLog {
    std::mutex mutex;
    std::vector<std::string> entries;

    void Add(std::string entry) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        // The old entries are returned and the vector is reset in one step under the lock, so no
        // entry added in between is lost or returned twice.
        return std::exchange(entries, {});
    }
};

class RecordingClient : public LNotificationClient {
public:
    using Action = std::function<void(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&)>;

    static RCPtr<RecordingClient> Create(std::string label, DeliveryLog& log) {
        return RCPtr<RecordingClient>(new RecordingClient(std::move(label), log));
    }

    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override {
        // The label goes in before the action runs, so nested deliveries the action triggers
        // appear after this one.
        m_log.Add(m_label);
        if (onReceive) {
            onReceive(sender, notification);
        }
    }

    Action onReceive;

private:
    RecordingClient(std::string label, DeliveryLog& log) : m_label(std::move(label)), m_log(log) {}

    std::string m_label;
    // Held by reference: the log must outlive every client that writes to it.
    DeliveryLog& m_log;
};

inline RCPtr<LNotificationDistributor> MakeDistributor() {
    return RCPtr<LNotificationDistributor>(new LNotificationDistributor);
}

}  // namespace Orvo::Testing
