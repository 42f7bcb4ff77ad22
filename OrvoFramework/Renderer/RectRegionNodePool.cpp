/*
 * Hands out region nodes from one block of 512 slots, made on the first allocation, and falls back
 * to the heap when no slot is free. The free slot indices form a ring kept in the slots' ringEntry
 * fields. Allocation takes the index at m_ringStart, and release appends one after the last free
 * entry, so a slot's index and its ring position differ. Allocation, release and every counter
 * read take the one mutex.
 */
#include "Renderer/RectRegionNodePool.h"

namespace Orvo {

RectRegionNodePool& RectRegionNodePool::Instance() {
    static RectRegionNodePool* const pool = new RectRegionNodePool();
    return *pool;
}

void RectRegionNodePool::CreateBlock() {
    m_slots.reset(new Slot[kCapacity]);
    for (uint32_t i = 0; i < kCapacity; ++i) {
        m_slots[i].ringEntry = i;
    }
    m_freeCount = kCapacity;
    m_ringStart = 0;
}

RectRegion::Node* RectRegionNodePool::AllocateNode() {
    CAutoLock lock(&m_mutex);
    // m_highestInUseCount never falls, so this holds only before the very first allocation and the
    // block is made once.
    if (m_highestInUseCount == 0) {
        CreateBlock();
    }
    RectRegion::Node* node;
    if (m_freeCount > 0) {
        node = &m_slots[m_slots[m_ringStart].ringEntry].node;
        m_ringStart = (m_ringStart + 1) % kCapacity;
        --m_freeCount;
    } else {
        node = new RectRegion::Node();
    }
    ++m_inUseCount;
    if (m_inUseCount > m_highestInUseCount) {
        m_highestInUseCount = m_inUseCount;
    }
    *node = RectRegion::Node();
    return node;
}

void RectRegionNodePool::ReleaseNode(RectRegion::Node* node) {
    if (!node) {
        return;
    }
    CAutoLock lock(&m_mutex);
    const uint64_t index = SlotIndexOf(node);
    // A node goes back into the ring only while the ring has room and its address lies inside the
    // block. A heap node, or any node released before a block exists, is deleted.
    if (m_freeCount < kCapacity && index < kCapacity) {
        m_slots[(m_ringStart + m_freeCount) % kCapacity].ringEntry = static_cast<uint32_t>(index);
        ++m_freeCount;
    } else {
        delete node;
    }
    --m_inUseCount;
}

uint64_t RectRegionNodePool::SlotIndexOf(const RectRegion::Node* node) const {
    if (!m_slots) {
        return kCapacity;
    }
    // Addresses compare as numbers: a heap node lies outside the block, below or above it.
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_slots.get());
    const uintptr_t address = reinterpret_cast<uintptr_t>(node);
    // Unsigned arithmetic: an address below the block wraps to a huge index, one past its end
    // gives 512 or more, and both fail the kCapacity test.
    return static_cast<uint64_t>(address - start) / sizeof(Slot);
}

uint32_t RectRegionNodePool::GetInUseCount() const {
    CAutoLock lock(&m_mutex);
    return m_inUseCount;
}

uint32_t RectRegionNodePool::GetHighestInUseCount() const {
    CAutoLock lock(&m_mutex);
    return m_highestInUseCount;
}

uint32_t RectRegionNodePool::GetFreeSlotCount() const {
    CAutoLock lock(&m_mutex);
    return m_freeCount;
}

bool RectRegionNodePool::IsBlockNode(const RectRegion::Node* node) const {
    CAutoLock lock(&m_mutex);
    return SlotIndexOf(node) < kCapacity;
}

}  // namespace Orvo
