#pragma once
// ConstRCPtrArray: an array of references to reference-counted objects, read-only view. Each slot has the
// layout of one pointer; a non-null slot owns one reference. Slots move as raw bytes, so reordering,
// growing and handing a removed reference to the caller change no reference count; a count changes only
// when a pointer really enters or leaves a slot.
#include <cstring>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/BufferT.h"
#include "Utilities/Storage/IArray.h"

namespace Orvo {

template <class T, uint32_t GrowElems = 1, uint32_t SlackElems = 0>
class ConstRCPtrArray : public IArray<ConstRCPtr<T>> {
    static_assert(sizeof(RCPtr<T>) == sizeof(T*) && sizeof(ConstRCPtr<T>) == sizeof(T*),
                  "a slot is one pointer");

protected:
    static constexpr uint32_t kSlotSize = sizeof(T*);
    static constexpr uint32_t kStorableCount = UINT32_MAX / kSlotSize;

    class SlotBuffer : public BufferT<kSlotSize * GrowElems, kSlotSize * SlackElems, 8, RCPtr<T>*> {
    public:
        using BufferT<kSlotSize * GrowElems, kSlotSize * SlackElems, 8, RCPtr<T>*>::Reserve;
    };

public:
    using Element = ConstRCPtr<T>;

    // count null slots, and room for reserve slots when reserve is larger.
    explicit ConstRCPtrArray(uint32_t count = 0, uint32_t reserve = 0) {
        if (reserve > count && reserve <= kStorableCount) {
            m_slots.Reserve(reserve * kSlotSize);
        }
        if (count != 0) {
            m_slots.Resize(count * kSlotSize);
            std::memset(static_cast<void*>(m_slots.GetElements()), 0, count * kSlotSize);
        }
    }
    ConstRCPtrArray(const ConstRCPtrArray&) = delete;
    ConstRCPtrArray& operator=(const ConstRCPtrArray&) = delete;
    // Releases every reference, in index order.
    ~ConstRCPtrArray() override { ConstRCPtrArray::SetCount(0); }

    int32_t GetCount() const override { return static_cast<int32_t>(m_slots.GetSize() / kSlotSize); }

    // Exchanges the two slots; no reference moves.
    ORVORESULT Swap(uint32_t first, uint32_t second) override {
        if (!this->IsIndex(first) || !this->IsIndex(second)) {
            return E_INVALIDARG;
        }
        std::swap(Slots()[first], Slots()[second]);
        return S_OK;
    }

    // Stores a new reference to value's object at index; returns the index.
    int32_t InsertAt(uint32_t index, const Element& value) override { return InsertReference(index, value); }

    // Moves the reference at index into value (releasing what value held) and closes the slot; throws
    // "Out of Range" for an index not below the count.
    int32_t RemoveItem(uint32_t index, Element& value) override {
        if (!this->IsIndex(index)) {
            ORVO_THROW_OUT_OF_RANGE("");
        }
        return TakeSlot(index, value);
    }

    // Moves the last reference into value; E_FAIL (value emptied) when the array is empty.
    int32_t RemoveLast(Element& value) override { return TakeLast(value); }

    int32_t SetCount(uint32_t count) override {
        const uint32_t old = static_cast<uint32_t>(GetCount());
        if (count < old) {
            return this->RemoveRange(count, old - count);
        }
        if (count == old) {
            return static_cast<int32_t>(count);
        }
        if (count > kStorableCount || count > static_cast<uint32_t>(IArray<Element>::kMaxCount)) {
            return E_INVALIDARG;
        }
        m_slots.Resize(count * kSlotSize);
        ZeroSlots(old, count - old);
        return static_cast<int32_t>(count);
    }

    int32_t InsertSpace(uint32_t index, uint32_t count) override {
        const uint32_t old = static_cast<uint32_t>(GetCount());
        if (count == 0) {
            return static_cast<int32_t>(old);
        }
        if (index > old || count > static_cast<uint32_t>(IArray<Element>::kMaxCount) - old ||
            old + count > kStorableCount) {
            return E_INVALIDARG;
        }
        if (index == old) {
            return this->SetCount(old + count);
        }
        m_slots.Resize((old + count) * kSlotSize);
        MoveSlots(index + count, index, old - index);
        ZeroSlots(index, count);
        return static_cast<int32_t>(old + count);
    }

    // Removes count slots at index, releasing each removed reference. A range that reaches past the end
    // throws "Out of Range" and removes nothing.
    int32_t RemoveRange(uint32_t index, uint32_t count) override {
        if (count == 0) {
            return GetCount();
        }
        if (static_cast<uint64_t>(index) + count > static_cast<uint32_t>(GetCount())) {
            ORVO_THROW_OUT_OF_RANGE("");
        }
        Element removed;
        for (uint32_t i = 0; i < count; ++i) {
            TakeSlot(index, removed);
        }
        return GetCount();
    }

    using IArray<Element>::GetData;
    Element* GetData() override { return Slots(); }

protected:
    RCPtr<T>* Slots() const { return m_slots.GetElements(); }

    int32_t InsertReference(uint32_t index, const Element& value) {
        // Taken before the space opens: value may be one of the slots that move.
        Element reference(value);
        const int32_t result = this->InsertSpace(index, 1);
        if (result < 0) {
            return result;
        }
        static_cast<Element&>(Slots()[index]) = std::move(reference);
        return static_cast<int32_t>(index);
    }

    int32_t TakeSlot(uint32_t index, Element& value) {
        value = nullptr;
        value = std::move(static_cast<Element&>(Slots()[index]));
        return RemoveSlots(index, 1);
    }

    int32_t TakeLast(Element& value) {
        const uint32_t count = static_cast<uint32_t>(GetCount());
        if (count == 0) {
            value = nullptr;
            return E_FAIL;
        }
        return TakeSlot(count - 1, value);
    }

    // Closes count slots at index without touching any reference (the caller has taken them).
    int32_t RemoveSlots(uint32_t index, uint32_t count) {
        const uint32_t old = static_cast<uint32_t>(GetCount());
        if (count == 0) {
            return static_cast<int32_t>(old);
        }
        if (static_cast<uint64_t>(index) + count > old) {
            return E_INVALIDARG;
        }
        MoveSlots(index, index + count, old - index - count);
        m_slots.Resize((old - count) * kSlotSize);
        return GetCount();
    }

private:
    void MoveSlots(uint32_t to, uint32_t from, uint32_t count) {
        if (count != 0) {
            std::memmove(static_cast<void*>(Slots() + to), static_cast<const void*>(Slots() + from),
                         count * kSlotSize);
        }
    }
    void ZeroSlots(uint32_t index, uint32_t count) {
        std::memset(static_cast<void*>(Slots() + index), 0, count * kSlotSize);
    }

    SlotBuffer m_slots;
};

}  // namespace Orvo
