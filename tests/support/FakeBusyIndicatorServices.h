#pragma once
// The application's status text and idle pass as a busy indicator sees them, for tests: installs itself for
// its lifetime and records every call in order, each as a line such as "SetStatusText(Saving, immediate)".
#include <functional>
#include <string>
#include <vector>

#include "Application/BusyIndicatorServices.h"
#include "Platform/Kernel/Utf.h"

namespace Orvo::Testing {

class FakeBusyIndicatorServices : public IBusyIndicatorServices {
public:
    FakeBusyIndicatorServices() : m_previous(SetBusyIndicatorServices(this)) {}
    ~FakeBusyIndicatorServices() override { SetBusyIndicatorServices(m_previous); }
    FakeBusyIndicatorServices(const FakeBusyIndicatorServices&) = delete;
    FakeBusyIndicatorServices& operator=(const FakeBusyIndicatorServices&) = delete;

    ORVORESULT SetStatusText(const WString& text, bool immediate) override {
        const std::string mode = immediate ? ", immediate)" : ", posted)";
        calls.push_back("SetStatusText(" + Platform::Utf16ToUtf8(text.View()) + mode);
        return S_OK;
    }
    ORVORESULT RefreshStatusText(bool immediate) override {
        calls.push_back(immediate ? "RefreshStatusText(immediate)" : "RefreshStatusText(posted)");
        return S_OK;
    }
    bool ProcessQueues(bool idle) override {
        calls.push_back(idle ? "ProcessQueues(idle)" : "ProcessQueues(busy)");
        if (onProcessQueues) {
            onProcessQueues();
        }
        return false;
    }

    std::vector<std::string> calls;
    // Runs inside each ProcessQueues, to look at the state the idle pass sees.
    std::function<void()> onProcessQueues;

private:
    IBusyIndicatorServices* m_previous;
};

}  // namespace Orvo::Testing
