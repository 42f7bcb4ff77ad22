#pragma once
// LEvent: a reference-counted auto-reset event, not signalled when made; shared between the thread that
// waits for a job and the thread that signals its end.
#include <cstdint>
#include <memory>

#include "ObjectBase/RefCountedObject.h"
#include "Platform/Kernel/KernelEvent.h"

namespace Orvo {

class LEvent : public virtual LRefCountedObject {
public:
    LEvent();
    ~LEvent() override;

    bool Set();
    bool Reset();
    // Whether the event is signalled now; the test consumes the signal.
    bool IsSet();
    // WAIT_OBJECT_0 when signalled, WAIT_TIMEOUT, or WAIT_FAILED; timeoutMs INFINITE waits without limit.
    uint32_t Wait(uint32_t timeoutMs);

private:
    std::unique_ptr<Platform::KernelEvent> m_state;
};

}  // namespace Orvo
