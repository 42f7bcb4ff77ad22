#include "Utilities/Storage/FastMutex.h"

namespace Orvo {

namespace {
constexpr int32_t kFree = 0;
constexpr int32_t kHeld = 1;
constexpr int32_t kHeldAndWaitedFor = 2;
}  // namespace

FastMutex::FastMutex() : m_event(true) {}

void FastMutex::Lock() {
    if (m_lockWord.exchange(kHeld) == kFree) {
        return;
    }
    // From here on the word says "waited for", so whoever unlocks next wakes a sleeper; a stale signal
    // of the event only costs one more exchange.
    while (m_lockWord.exchange(kHeldAndWaitedFor) != kFree) {
        m_event.Wait(INFINITE);
    }
}

void FastMutex::Unlock() {
    if (m_lockWord.exchange(kFree) == kHeldAndWaitedFor) {
        m_event.Set();
    }
}

FastMutexLock::FastMutexLock(FastMutex& mutex) : m_mutex(mutex) {
    m_mutex.Lock();
}

FastMutexLock::~FastMutexLock() {
    m_mutex.Unlock();
}

}  // namespace Orvo
