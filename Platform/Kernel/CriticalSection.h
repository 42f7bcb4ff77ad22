#pragma once
// A critical section: a lock its owner may take again while holding it; each Enter needs its Leave.
#include <mutex>

namespace Platform {

class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter();
    void Leave();

private:
    std::recursive_mutex m_mutex;
};

}  // namespace Platform
