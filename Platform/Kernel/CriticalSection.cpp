/*
 * Enter and Leave lock and unlock one recursive mutex.
 */
#include "Platform/Kernel/CriticalSection.h"

namespace Platform {

void CriticalSection::Enter() {
    m_mutex.lock();
}

void CriticalSection::Leave() {
    m_mutex.unlock();
}

}  // namespace Platform
