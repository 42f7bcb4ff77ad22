#pragma once
// RCPtrArray: an array of references to reference-counted objects with write access. It is two views of
// the same slots: IArray<RCPtr<T>> (writable) and its ConstRCPtrArray base (read-only), and an operation
// behaves the same through either view.
#include "Utilities/Storage/ConstRCPtrArray.h"

namespace Orvo {

template <class T, uint32_t GrowElems = 1, uint32_t SlackElems = 0>
class RCPtrArray : public IArray<RCPtr<T>>, public ConstRCPtrArray<T, GrowElems, SlackElems> {
    using Writable = IArray<RCPtr<T>>;
    using ReadOnly = ConstRCPtrArray<T, GrowElems, SlackElems>;

public:
    using Element = RCPtr<T>;
    using ElementType = RCPtr<T>;
    using ConstIterator = typename Writable::ConstIterator;
    using Iterator = typename Writable::Iterator;

    // count null slots, and room for reserve slots when reserve is larger.
    explicit RCPtrArray(uint32_t count = 0, uint32_t reserve = 0) : ReadOnly(count, reserve) {}

    // Unqualified use of the array reaches the writable view.
    using Writable::Add;
    using Writable::Advance;
    using Writable::Append;
    using Writable::AppendArray;
    using Writable::Begin;
    using Writable::Copy;
    using Writable::End;
    using Writable::GetAtPosition;
    using Writable::GetBeforeFirstPosition;
    using Writable::GetEndPosition;
    using Writable::GetFirstPosition;
    using Writable::GetLastPosition;
    using Writable::GetMaxCount;
    using Writable::PushBack;
    using Writable::RBegin;
    using Writable::REnd;
    static constexpr int32_t kMaxCount = Writable::kMaxCount;

    // Overriders of both views.
    int32_t GetCount() const override { return ReadOnly::GetCount(); }
    ORVORESULT Swap(uint32_t first, uint32_t second) override { return ReadOnly::Swap(first, second); }
    ORVORESULT RemoveAll() override { return SetCount(0) == 0 ? S_OK : E_FAIL; }
    int32_t SetCount(uint32_t count) override { return ReadOnly::SetCount(count); }
    int32_t InsertSpace(uint32_t index, uint32_t count) override { return ReadOnly::InsertSpace(index, count); }
    int32_t RemoveRange(uint32_t index, uint32_t count) override { return ReadOnly::RemoveRange(index, count); }
    const Element* GetData() const override { return this->Slots(); }
    Element* GetData() override { return this->Slots(); }
    const Element& GetAt(uint32_t index) const override { return this->Slots()[index]; }
    Element& GetAt(uint32_t index) override { return this->Slots()[index]; }
    const Element& operator[](uint32_t index) const override { return this->Slots()[index]; }
    Element& operator[](uint32_t index) override { return this->Slots()[index]; }

    // The writable view's element operations; the read-only view's are reached through a ConstRCPtrArray
    // reference (raw pointers would convert to either element type).
    // Stores a new reference to value's object at index; returns the index.
    int32_t InsertAt(uint32_t index, const Element& value) override { return this->InsertReference(index, value); }
    // Moves the reference at index into value; throws "Out of Range" for an index not below the count.
    int32_t RemoveItem(uint32_t index, Element& value) override {
        if (!Writable::IsIndex(index)) {
            ORVO_THROW_OUT_OF_RANGE("");
        }
        return this->TakeSlot(index, value);
    }
    // Moves the last reference into value; E_FAIL (value emptied) when the array is empty.
    int32_t RemoveLast(Element& value) override { return this->TakeLast(value); }
};

}  // namespace Orvo
