#pragma once
// IBuffer, a growable byte block, and BufferT, its implementation over an allocator. The grow step and the
// slack are template arguments: the block grows to multiples of the grow step and, when shrinking, keeps
// its surplus up to the keep threshold max(slack, grow step - 1). All sizes are byte counts.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ObjectBase/Exception.h"
#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/Allocator.h"

namespace Orvo {

class IBuffer {
public:
    virtual ~IBuffer() = default;
    virtual uint32_t GetSize() const = 0;
    // New size without keeping the contents; returns the size.
    virtual uint32_t Allocate(uint32_t size) = 0;
    // New size keeping the first min(old, new) bytes; returns the size.
    virtual uint32_t Resize(uint32_t size) = 0;
    // Sets length bytes from offset (negative length: up to the end); E_INVALIDARG outside the size.
    virtual ORVORESULT Fill(char value, uint32_t offset, int32_t length) = 0;
    // Sets count 16-bit units from the byte offset (negative count: up to the end); E_INVALIDARG outside.
    virtual ORVORESULT Fill16(uint16_t value, uint32_t offset, int32_t count) = 0;
    virtual uint32_t GetCapacity() const = 0;
    // Null when there is no block.
    virtual void* GetData() const = 0;
};

template <uint32_t GrowStep, uint32_t Slack, uint32_t Alignment, class ElementPtr,
          AllocatorGetter GetAllocator = &GetSystemAllocator>
class BufferT : public virtual IBuffer {
    static_assert(GrowStep > 0, "the grow step must be at least one byte");

public:
    static constexpr uint32_t kKeepThreshold = std::max(Slack, GrowStep - 1);

    BufferT() = default;
    BufferT(const BufferT&) = delete;
    BufferT& operator=(const BufferT&) = delete;
    ~BufferT() override { Clear(); }

    static constexpr uint32_t RoundUp(uint32_t size) {
        if constexpr ((GrowStep & (GrowStep - 1)) == 0) {
            return (size + GrowStep - 1) & ~(GrowStep - 1);
        } else {
            return (size + GrowStep - 1) / GrowStep * GrowStep;
        }
    }

    uint32_t GetSize() const override { return m_size; }
    uint32_t GetCapacity() const override { return m_capacity; }
    void* GetData() const override { return m_block; }
    // The data as the element pointer type.
    ElementPtr GetElements() const { return m_data; }

    uint32_t Allocate(uint32_t size) override {
        if (size == 0) {
            Clear();
            return 0;
        }
        const uint32_t capacity = RoundUp(size);
        if (capacity != m_capacity) {
            void* block = GetAllocator()->Alloc(capacity);
            if (!block) {
                ORVO_THROW_BAD_ALLOC();
            }
            if (m_block) {
                GetAllocator()->Free(m_block);
            }
            SetBlock(block, capacity);
        }
        m_size = size;
        return size;
    }

    uint32_t Resize(uint32_t size) override {
        if (m_capacity == 0) {
            return Allocate(size);
        }
        if (m_capacity < size || m_capacity - size > kKeepThreshold) {
            Reallocate(RoundUp(size));
        }
        m_size = size;
        return size;
    }

    ORVORESULT Fill(char value, uint32_t offset, int32_t length) override {
        const uint32_t size = GetSize();
        if (length < 0) {
            if (offset > size) {
                return E_INVALIDARG;
            }
            length = static_cast<int32_t>(size - offset);
        } else if (static_cast<uint64_t>(offset) + static_cast<uint32_t>(length) > size) {
            return E_INVALIDARG;
        }
        if (length > 0) {
            std::memset(static_cast<char*>(m_block) + offset, value, static_cast<uint32_t>(length));
        }
        return S_OK;
    }

    ORVORESULT Fill16(uint16_t value, uint32_t offset, int32_t count) override {
        const uint32_t size = GetSize();
        if (count < 0) {
            if (offset > size) {
                return E_INVALIDARG;
            }
            count = static_cast<int32_t>((size - offset) / 2);
        } else if (static_cast<uint64_t>(offset) + 2ull * static_cast<uint32_t>(count) > size) {
            return E_INVALIDARG;
        }
        char* out = static_cast<char*>(m_block) + offset;
        for (int32_t i = 0; i < count; ++i) {
            std::memcpy(out + 2 * i, &value, 2);  // the offset need not be even
        }
        return S_OK;
    }

protected:
    // Gives the block back; leaves the buffer empty.
    void Clear() {
        if (m_block) {
            GetAllocator()->Free(m_block);
        }
        SetBlock(nullptr, 0);
        m_size = 0;
    }

    // Moves the block to capacity bytes (0 frees it); the contents up to the smaller size stay.
    void Reallocate(uint32_t capacity) {
        void* block = GetAllocator()->Realloc(m_block, capacity);
        if (!block && capacity != 0) {
            ORVO_THROW_BAD_ALLOC();
        }
        SetBlock(block, capacity);
    }

    // Takes a fresh block of capacity bytes while the buffer has none (a reserve).
    void Reserve(uint32_t capacity) {
        void* block = GetAllocator()->Alloc(capacity);
        if (!block) {
            ORVO_THROW_BAD_ALLOC();
        }
        SetBlock(block, capacity);
    }

    void SetBlock(void* block, uint32_t capacity) {
        m_block = block;
        m_data = static_cast<ElementPtr>(block);
        m_capacity = capacity;
    }

    void SetSize(uint32_t size) { m_size = size; }

private:
    ElementPtr m_data = nullptr;
    uint32_t m_size = 0;
    void* m_block = nullptr;
    uint32_t m_capacity = 0;
};

}  // namespace Orvo
