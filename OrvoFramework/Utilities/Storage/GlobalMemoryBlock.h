#pragma once
// The record that the global-memory loading form writes into: one movable block of bytes and its size.
// Image decoders take their input from it. The record owns its block; a new block replaces (and frees)
// the one it held, and the block goes with the record.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Orvo {

class GlobalMemoryBlock {
public:
    GlobalMemoryBlock() = default;
    GlobalMemoryBlock(GlobalMemoryBlock&& other) noexcept = default;
    GlobalMemoryBlock& operator=(GlobalMemoryBlock&& other) noexcept = default;
    GlobalMemoryBlock(const GlobalMemoryBlock&) = delete;
    GlobalMemoryBlock& operator=(const GlobalMemoryBlock&) = delete;

    // A new block of size bytes in place of the held one; false (the held block kept) when memory runs out.
    bool Allocate(size_t size);
    void Free();

    // Null when the record holds no block; an empty item gives a block of size 0 that is not null.
    std::byte* GetData() { return m_data.get(); }
    const std::byte* GetData() const { return m_data.get(); }
    size_t GetSize() const { return m_size; }
    bool IsNull() const { return m_data == nullptr; }

private:
    std::unique_ptr<std::byte[]> m_data;
    size_t m_size = 0;
};

}  // namespace Orvo
