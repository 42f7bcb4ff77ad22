/*
 * A kernel-style event built from a flag under a mutex and a condition variable. Set raises the
 * flag and wakes waiters, Reset lowers it, and Wait blocks until the flag is up, lowering it again
 * on an auto-reset event.
 */
#include "Platform/Kernel/KernelEvent.h"

#include <chrono>

namespace Platform {

KernelEvent::KernelEvent(bool manualReset, bool initiallySignalled)
    : m_manualReset(manualReset), m_signalled(initiallySignalled) {}

bool KernelEvent::Set() {
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    // An auto-reset event releases one waiter; the others would only find it reset again.
    if (m_manualReset) {
        m_changed.notify_all();
    } else {
        m_changed.notify_one();
    }
    return true;
}

bool KernelEvent::Reset() {
    std::lock_guard lock(m_mutex);
    m_signalled = false;
    return true;
}

uint32_t KernelEvent::Wait(uint32_t timeoutMs) {
    std::unique_lock lock(m_mutex);
    const auto isSignalled = [this] { return m_signalled; };
    if (timeoutMs == INFINITE) {
        m_changed.wait(lock, isSignalled);
    } else if (!m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSignalled)) {
        return WAIT_TIMEOUT;
    }
    // Still under the lock the wait took back, so another woken waiter finds the flag already
    // down.
    ConsumeIfAutoReset();
    return WAIT_OBJECT_0;
}

void KernelEvent::ConsumeIfAutoReset() {
    if (!m_manualReset) {
        m_signalled = false;
    }
}

}  // namespace Platform
