/*
 * Forwards each LEvent operation to a platform kernel event that the object alone owns.
 */
#include "Utilities/Storage/LEvent.h"

namespace Orvo {

LEvent::LEvent() : m_state(std::make_unique<Platform::KernelEvent>(false, false)) {}

LEvent::~LEvent() = default;

bool LEvent::Set() {
    return m_state->Set();
}

bool LEvent::Reset() {
    return m_state->Reset();
}

bool LEvent::IsSet() {
    // Polls with a zero timeout; any result but WAIT_TIMEOUT counts as set.
    return Wait(0) != WAIT_TIMEOUT;
}

uint32_t LEvent::Wait(uint32_t timeoutMs) {
    return m_state->Wait(timeoutMs);
}

}  // namespace Orvo
