#pragma once
// ReuseAllocator<T, N>: a pool of fixed-size records for small objects made and dropped at a high rate.
// A freed record goes on a free list and is handed out again, last freed first; memory only returns to
// the heap when the pool is destroyed. N is the pool's grow step in records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_set>

#include "Utilities/Storage/ArrayBuffer.h"
#include "Utilities/Storage/FastMutex.h"
#include "Utilities/Storage/OptionalLockGuard.h"

namespace Orvo {

template <class T, uint32_t N>
class ReuseAllocator {
public:
    // A record: its index in the pool, then the storage of one T (aligned for T, so on this platform the
    // storage may start more than 4 bytes in).
    struct Buf {
        uint32_t index;
        alignas(T) unsigned char storage[sizeof(T)];
    };

    explicit ReuseAllocator(bool threadSafe = false) {
        // Each list keeps one block of N entries from the start; the slack keeps it.
        m_blocks.SetCount(1);
        m_blocks.SetCount(0);
        m_freeIndexes.SetCount(1);
        m_freeIndexes.SetCount(0);
        if (threadSafe) {
            m_lock = std::make_unique<FastMutex>();
        }
    }
    ReuseAllocator(const ReuseAllocator&) = delete;
    ReuseAllocator& operator=(const ReuseAllocator&) = delete;

    // Objects still alive in the records are not destroyed.
    virtual ~ReuseAllocator() {
        for (int32_t i = m_blocks.GetCount() - 1; i >= 0; --i) {
            delete m_blocks[static_cast<uint32_t>(i)];
        }
        m_blocks.SetCount(0);
        m_freeIndexes.SetCount(0);
    }

    // Storage for one T, not yet constructed.
    void* Alloc() {
        OptionalLockGuard<FastMutex> guard(m_lock.get());
        uint32_t index;
        const int32_t freeCount = m_freeIndexes.GetCount();
        if (freeCount > 0) {
            index = m_freeIndexes[static_cast<uint32_t>(freeCount - 1)];
            m_freeIndexes.SetCount(static_cast<uint32_t>(freeCount - 1));
        } else {
            index = static_cast<uint32_t>(m_blocks.GetCount());
            auto record = std::make_unique<Buf>();
            record->index = index;
            m_records.insert(record->storage);
            m_blocks.Add(record.release());
        }
        return m_blocks[index]->storage;
    }

    // Takes back storage from Alloc. Memory that is not one of the pool's records is given to the C
    // heap's free, as memory from the ordinary heap.
    void Free(void* p) {
        {
            OptionalLockGuard<FastMutex> guard(m_lock.get());
            // Membership is decided before anything around p is read: p may come from elsewhere.
            if (m_records.count(p) != 0) {
                Buf* record = reinterpret_cast<Buf*>(static_cast<unsigned char*>(p) - offsetof(Buf, storage));
                m_freeIndexes.Add(record->index);
                return;
            }
        }
        std::free(p);
    }

    // Records allocated so far, and how many of them are free.
    int32_t GetRecordCount() const { return m_blocks.GetCount(); }
    int32_t GetFreeCount() const { return m_freeIndexes.GetCount(); }

private:

    ArrayBuffer<Buf*, N, 1600> m_blocks;
    ArrayBuffer<uint32_t, N, 1600> m_freeIndexes;
    // The storage addresses of the records: only grows, when a record is made.
    std::unordered_set<const void*> m_records;
    std::unique_ptr<FastMutex> m_lock;
};

}  // namespace Orvo
