#pragma once
// Event: a kernel event object, auto-reset (one wait consumes each signal) or manual-reset (stays
// signalled until reset). Created unnamed and not signalled.
#include <cstdint>
#include <memory>

#include "Platform/Kernel/KernelEvent.h"

namespace Orvo {

class Event {
public:
    explicit Event(bool autoReset);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    virtual ~Event();

    bool Set();
    bool Reset();
    // Whether the event is signalled now; on an auto-reset event the test consumes the signal.
    bool IsSet();
    // WAIT_OBJECT_0 when signalled, WAIT_TIMEOUT, or WAIT_FAILED; timeoutMs INFINITE waits without limit.
    uint32_t Wait(uint32_t timeoutMs);

private:
    std::unique_ptr<Platform::KernelEvent> m_state;
};

}  // namespace Orvo
