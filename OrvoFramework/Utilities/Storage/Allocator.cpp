/*
 * Implements the C-heap allocator and hands out one shared instance of it.
 */
#include "Utilities/Storage/Allocator.h"

#include <cstdlib>

namespace Orvo {

void* SystemAllocator::Alloc(uint32_t size) const { return std::malloc(size); }

void* SystemAllocator::Calloc(uint32_t count, uint32_t size) const { return std::calloc(count, size); }

void* SystemAllocator::Realloc(void* block, uint32_t size) const {
    // Size 0 is handled here, so its result is null and the block freed, whatever realloc does for
    // 0 bytes.
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

void SystemAllocator::Free(void* block) const { std::free(block); }

const IAllocator* GetSystemAllocator() {
    // A function-local static: built on the first call, with initialisation the language makes
    // thread-safe, and the same address each time.
    static const SystemAllocator allocator;
    return &allocator;
}

}  // namespace Orvo
