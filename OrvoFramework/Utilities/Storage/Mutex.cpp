/*
 * Mutex forwards to a platform critical section; CAutoLock locks on construction and unlocks on
 * destruction.
 */
#include "Utilities/Storage/Mutex.h"

namespace Orvo {

void Mutex::Lock() {
    m_criticalSection.Enter();
}

void Mutex::Unlock() {
    m_criticalSection.Leave();
}

CAutoLock::CAutoLock(Mutex* mutex) : m_mutex(mutex) {
    m_mutex->Lock();
}

CAutoLock::~CAutoLock() {
    m_mutex->Unlock();
}

}  // namespace Orvo
