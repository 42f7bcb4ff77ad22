#pragma once
// A notification client for tests: it registers with distributors for the names it is given and records, in
// order, the name of every notification it receives and the value of those that carry an LValueParam.
#include <string>
#include <vector>

#include "Notification/Notification.h"
#include "Notification/NotificationClient.h"
#include "Notification/ValueParam.h"

namespace Orvo::Testing {

class NotificationRecorder : public LNotificationClient {
public:
    static RCPtr<NotificationRecorder> Make() { return RCPtr<NotificationRecorder>(new NotificationRecorder()); }

    void Listen(const ConstRCPtr<LNotificationDistributor>& distributor, const char16_t* name) {
        RegisterNotification(distributor, name);
    }

    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        names.emplace_back(notification->name);
        if (const auto* param = dynamic_cast<const LValueParam*>(notification->payload.Get())) {
            values.push_back(param->value);
            mappedValues.push_back(param->rangeValue);
        }
    }

    std::vector<std::u16string> names;
    std::vector<double> values;
    std::vector<double> mappedValues;
};

}  // namespace Orvo::Testing
