#pragma once
// Mutex: the framework's lock for structures several threads touch; re-entrant for the thread holding it.
// CAutoLock holds a Mutex for the life of a scope.
#include "Platform/Kernel/CriticalSection.h"

namespace Orvo {

class Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;
    virtual ~Mutex() = default;

    void Lock();
    void Unlock();

private:
    Platform::CriticalSection m_criticalSection;
};

class CAutoLock {
public:
    explicit CAutoLock(Mutex* mutex);
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;
    ~CAutoLock();

private:
    Mutex* m_mutex;
};

}  // namespace Orvo
