#pragma once
// Where every buffer takes its memory from: the allocator interface and the one allocator over the C heap.
#include <cstdint>

namespace Orvo {

class IAllocator {
public:
    virtual ~IAllocator() = default;
    // A new block, or null.
    virtual void* Alloc(uint32_t size) const = 0;
    // A new zeroed block of count x size bytes, or null.
    virtual void* Calloc(uint32_t count, uint32_t size) const = 0;
    // The block moved or resized; null when it fails (the block is then untouched) or when size is 0
    // (the block is then freed).
    virtual void* Realloc(void* block, uint32_t size) const = 0;
    virtual void Free(void* block) const = 0;
};

// malloc, calloc, realloc and free; stateless.
class SystemAllocator final : public IAllocator {
public:
    void* Alloc(uint32_t size) const override;
    void* Calloc(uint32_t count, uint32_t size) const override;
    void* Realloc(void* block, uint32_t size) const override;
    void Free(void* block) const override;
};

// The process's one SystemAllocator.
const IAllocator* GetSystemAllocator();

using AllocatorGetter = const IAllocator* (*)();

}  // namespace Orvo
