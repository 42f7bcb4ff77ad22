/*
 * Each call is forwarded to a platform kernel event, created unsignalled and manual-reset exactly
 * when autoReset is false.
 */
#include "Utilities/Storage/Event.h"

namespace Orvo {

Event::Event(bool autoReset) : m_state(std::make_unique<Platform::KernelEvent>(!autoReset, false)) {}

Event::~Event() = default;

bool Event::Set() {
    return m_state->Set();
}

bool Event::Reset() {
    return m_state->Reset();
}

bool Event::IsSet() {
    return Wait(0) != WAIT_TIMEOUT;
}

uint32_t Event::Wait(uint32_t timeoutMs) {
    return m_state->Wait(timeoutMs);
}

}  // namespace Orvo
