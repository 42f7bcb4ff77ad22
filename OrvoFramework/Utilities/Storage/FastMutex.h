#pragma once
// FastMutex: a lock for short sections. Taking and releasing it uncontended is one interlocked exchange
// each; only contending threads sleep, on its auto-reset event. Not re-entrant.
// FastMutexLock holds a FastMutex for the life of a scope.
#include <atomic>
#include <cstdint>

#include "Utilities/Storage/Event.h"

namespace Orvo {

class FastMutex {
public:
    FastMutex();
    FastMutex(const FastMutex&) = delete;
    FastMutex& operator=(const FastMutex&) = delete;

    void Lock();
    void Unlock();

    // 0 free, 1 held, 2 held and possibly waited for.
    int32_t GetLockWord() const { return m_lockWord.load(); }

private:
    std::atomic<int32_t> m_lockWord{0};
    Event m_event;
};

class FastMutexLock {
public:
    explicit FastMutexLock(FastMutex& mutex);
    FastMutexLock(const FastMutexLock&) = delete;
    FastMutexLock& operator=(const FastMutexLock&) = delete;
    ~FastMutexLock();

private:
    FastMutex& m_mutex;
};

}  // namespace Orvo
