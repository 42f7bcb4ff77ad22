#pragma once
// The one store of region nodes in the process: a block of 512 preallocated nodes handed out and taken back
// through a ring of free slot indices, so that building and clearing regions costs no heap traffic. Beyond
// 512 live nodes a request falls back to the heap. All threads share it under one lock.
#include <cstdint>
#include <memory>

#include "Renderer/RectRegion.h"
#include "Utilities/Storage/Mutex.h"

namespace Orvo {

class RectRegionNodePool {
public:
    static constexpr uint32_t kCapacity = 512;

    // The process-wide pool. It is never destroyed, so regions held by static objects may still give their
    // nodes back while the process exits; the system reclaims the block then.
    static RectRegionNodePool& Instance();

    // A node with all edges and the link zero.
    RectRegion::Node* AllocateNode();
    void ReleaseNode(RectRegion::Node* node);

    // Nodes now handed out, from the block and the heap together, and the most there have ever been.
    uint32_t GetInUseCount() const;
    uint32_t GetHighestInUseCount() const;
    uint32_t GetFreeSlotCount() const;
    // Whether the node is one of the block's slots (rather than from the heap).
    bool IsBlockNode(const RectRegion::Node* node) const;

private:
    struct Slot {
        RectRegion::Node node;
        uint32_t ringEntry = 0;
    };

    RectRegionNodePool() = default;
    void CreateBlock();
    uint64_t SlotIndexOf(const RectRegion::Node* node) const;

    mutable Mutex m_mutex;
    std::unique_ptr<Slot[]> m_slots;
    uint32_t m_freeCount = 0;
    uint32_t m_ringStart = 0;
    uint32_t m_inUseCount = 0;
    uint32_t m_highestInUseCount = 0;
};

}  // namespace Orvo
