#pragma once
// Holds a lock for a scope when there is one: containers that are thread-safe only when created so keep
// a lock pointer that may be null.

namespace Orvo {

template <class Lock>
class OptionalLockGuard {
public:
    explicit OptionalLockGuard(Lock* lock) : m_lock(lock) {
        if (m_lock) {
            m_lock->Lock();
        }
    }
    OptionalLockGuard(const OptionalLockGuard&) = delete;
    OptionalLockGuard& operator=(const OptionalLockGuard&) = delete;
    ~OptionalLockGuard() {
        if (m_lock) {
            m_lock->Unlock();
        }
    }

private:
    Lock* m_lock;
};

}  // namespace Orvo
