#pragma once
// An event object as the Windows kernel keeps one: signalled or not; an auto-reset event lets exactly one
// successful wait through per signal and resets itself, a manual-reset event stays signalled until reset.
// Waits return WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "Platform/Kernel/Types.h"

namespace Platform {

class KernelEvent {
public:
    KernelEvent(bool manualReset, bool initiallySignalled);
    KernelEvent(const KernelEvent&) = delete;
    KernelEvent& operator=(const KernelEvent&) = delete;

    bool Set();
    bool Reset();
    // timeoutMs INFINITE waits without limit; 0 only tests (and, on an auto-reset event, consumes).
    uint32_t Wait(uint32_t timeoutMs);

private:
    // Called with m_mutex held once the event is known to be signalled.
    void ConsumeIfAutoReset();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    const bool m_manualReset;
    bool m_signalled;
};

}  // namespace Platform
