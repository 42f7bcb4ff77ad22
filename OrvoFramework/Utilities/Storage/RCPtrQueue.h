#pragma once
// RCPtrQueue: a first-in first-out ring of references with an optional lock (not owned). One slot always
// stays empty; a full ring grows by one slot just before the oldest element, so the order is kept and no
// reference count changes. Any number of producers; one consumer.
#include <cstdint>

#include "ObjectBase/Exception.h"
#include "Utilities/Storage/Mutex.h"
#include "Utilities/Storage/OptionalLockGuard.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

template <class T, uint32_t InitialLength = 256, class Lock = Mutex>
class RCPtrQueue {
public:
    // The ring starts with InitialLength empty slots.
    explicit RCPtrQueue(Lock* lock = nullptr) : m_ring(InitialLength), m_lock(lock) {}
    RCPtrQueue(const RCPtrQueue&) = delete;
    RCPtrQueue& operator=(const RCPtrQueue&) = delete;

    // Adds a reference at the back; returns the number of queued elements.
    int32_t Enqueue(const RCPtr<T>& value) {
        OptionalLockGuard<Lock> guard(m_lock);
        uint32_t length = Length();
        if (length == 0) {
            m_ring.SetCount(2);
            m_write = m_read = 0;
            length = 2;
        }
        if (Used(length) + 1 == length) {
            Grow(length);
            length = Length();
        }
        m_ring[m_write] = value;
        m_write = (m_write + 1) % length;
        return static_cast<int32_t>(Used(length));
    }

    // Takes the oldest reference; throws a Runtime Error when the queue is empty.
    RCPtr<T> Dequeue() {
        OptionalLockGuard<Lock> guard(m_lock);
        const uint32_t length = Length();
        if (Used(length) == 0) {
            ORVO_THROW_RUNTIME_ERROR("");
        }
        RCPtr<T> result(std::move(m_ring[m_read]));
        m_read = (m_read + 1) % length;
        return result;
    }

    int32_t GetCount() const {
        OptionalLockGuard<Lock> guard(m_lock);
        return static_cast<int32_t>(Used(Length()));
    }

private:

    uint32_t Length() const { return static_cast<uint32_t>(m_ring.GetCount()); }

    // Counted without unsigned wrap-around, which only works out for power-of-two lengths.
    uint32_t Used(uint32_t length) const { return length == 0 ? 0 : (m_write + length - m_read) % length; }

    // Opens one empty slot just before the oldest element.
    void Grow(uint32_t length) {
        if (m_read < m_write) {
            ++m_write;
        }
        m_ring.InsertAt(m_read, nullptr);
        m_read = (m_read + 1) % (length + 1);
    }

    RCPtrArray<T, InitialLength, InitialLength> m_ring;
    uint32_t m_write = 0;
    uint32_t m_read = 0;
    Lock* m_lock;
};

}  // namespace Orvo
