/*
 * Keeps the elements as raw bytes in a BufferT, so the count is always the buffer's byte size
 * divided by sizeof(T). Inserting and removing shift the tail with memmove, and the slots that
 * SetCount and InsertSpace add are zeroed. ResizeStorage alone leaves new slots uninitialised. The
 * two remove calls check their argument and then use IArray's default behaviour.
 */
#pragma once
// ArrayBuffer: an IArray of plain values kept in a BufferT and copied bytewise (numbers, flags, raw record
// pointers). GrowElems and SlackElems are the buffer's grow step and slack counted in elements.
#include <cstring>
#include <type_traits>

#include "Utilities/Storage/BufferT.h"
#include "Utilities/Storage/IArray.h"

namespace Orvo {

template <class T, uint32_t GrowElems = 1, uint32_t SlackElems = 0, uint32_t ElementStep = 1,
          uint32_t Alignment = 8, AllocatorGetter GetAllocator = &GetSystemAllocator>
class ArrayBuffer : public IArray<T> {
    static_assert(std::is_trivially_copyable_v<T>, "ArrayBuffer moves its elements bytewise");
    using Storage = BufferT<sizeof(T) * GrowElems, sizeof(T) * SlackElems, Alignment, T*, GetAllocator>;
    // The largest count whose byte size the buffer can describe.
    static constexpr uint32_t kStorableCount =
        std::min<uint64_t>(IArray<T>::kMaxCount, UINT32_MAX / sizeof(T));

public:
    ArrayBuffer() = default;
    ArrayBuffer(const ArrayBuffer&) = delete;
    ArrayBuffer& operator=(const ArrayBuffer&) = delete;

    int32_t GetCount() const override { return static_cast<int32_t>(m_buffer.GetSize() / sizeof(T)); }

    // Resizes the storage to count elements without initialising new ones; returns the element count.
    virtual int32_t ResizeStorage(uint32_t count) {
        if (count > kStorableCount) {
            return E_INVALIDARG;
        }
        // The product fits in 32 bits because count is at most kStorableCount; for an 8-byte T
        // that cap is UINT32_MAX / 8.
        return static_cast<int32_t>(m_buffer.Resize(count * sizeof(T)) / sizeof(T));
    }

    int32_t RemoveItem(uint32_t index, T& value) override {
        if (!this->IsIndex(index)) {
            return E_INVALIDARG;
        }
        return IArray<T>::RemoveItem(index, value);
    }

    int32_t RemoveLast(T& value) override {
        if (GetCount() == 0) {
            return E_INVALIDARG;
        }
        return IArray<T>::RemoveLast(value);
    }

    int32_t SetCount(uint32_t count) override {
        const int32_t old = GetCount();
        const int32_t result = ResizeStorage(count);
        // Only a grown tail is zeroed: from 3 elements to 5, elements 3 and 4 become zero, while
        // shrinking or an error zeroes nothing.
        if (result >= 0 && result > old) {
            ZeroElements(static_cast<uint32_t>(old), static_cast<uint32_t>(result - old));
        }
        return result;
    }

    int32_t InsertSpace(uint32_t index, uint32_t count) override {
        const uint32_t old = static_cast<uint32_t>(GetCount());
        if (count == 0) {
            return static_cast<int32_t>(old);
        }
        // Comparing against kStorableCount - old keeps old + count from wrapping past 32 bits.
        if (index > old || count > kStorableCount - old) {
            return E_INVALIDARG;
        }
        // Appending needs no shift, and SetCount zeroes the new tail.
        if (index == old) {
            return SetCount(old + count);
        }
        const int32_t result = ResizeStorage(old + count);
        if (result < 0) {
            return result;
        }
        T* data = GetData();
        // The regions overlap, hence memmove: with old 5, index 2 and count 3, elements 2..4 move
        // to 5..7 and slots 2..4 are then zeroed.
        std::memmove(data + index + count, data + index, (old - index) * sizeof(T));
        ZeroElements(index, count);
        return result;
    }

    int32_t RemoveRange(uint32_t index, uint32_t count) override {
        const uint32_t old = static_cast<uint32_t>(GetCount());
        if (count == 0) {
            return static_cast<int32_t>(old);
        }
        // The sum is widened so that a huge index plus count cannot wrap around and pass the
        // check.
        if (static_cast<uint64_t>(index) + count > old) {
            return E_INVALIDARG;
        }
        T* data = GetData();
        // The tail must move down before the resize, which may drop the bytes past the new size:
        // with old 6, index 1 and count 2, elements 3..5 go to 1..3 and the size becomes 4.
        std::memmove(data + index, data + index + count, (old - index - count) * sizeof(T));
        return ResizeStorage(old - count);
    }

    using IArray<T>::GetData;
    T* GetData() override { return m_buffer.GetElements(); }

private:
    void ZeroElements(uint32_t index, uint32_t count) {
        std::memset(static_cast<void*>(GetData() + index), 0, count * sizeof(T));
    }

    Storage m_buffer;
};

}  // namespace Orvo
