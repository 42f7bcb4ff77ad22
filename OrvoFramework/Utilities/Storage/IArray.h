#pragma once
// IArray: the one interface every container of many values presents. Ordinary misuse (a bad index or
// count) is answered with a result code rather than an exception; counts and indexes are returned as
// non-negative int32_t values and a negative value is E_INVALIDARG or E_FAIL.
//
// The interface is layered: IConstIterable (reading and positions), IIterable (writable access),
// IIterableModifiable (element-level changes) and IArray (storage-level changes). IArray supplies the
// common behaviour; an implementation supplies GetCount, SetCount, InsertSpace, RemoveRange and GetData.
// A position is the address of an element (null when the array is empty).
#include <algorithm>
#include <cstdint>
#include <utility>

#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/ArrayIterator.h"

namespace Orvo {

template <class T>
class IConstIterable {
public:
    using ElementType = T;
    using ConstIterator = ArrayIterator<const IConstIterable<T>>;

    virtual ~IConstIterable() = default;

    virtual int32_t GetCount() const = 0;
    virtual int32_t GetMaxCount() const = 0;
    virtual ConstIterator Begin() const = 0;
    virtual ConstIterator End() const = 0;
    virtual ConstIterator RBegin() const = 0;
    virtual ConstIterator REnd() const = 0;
    virtual const T& GetAtPosition(const T* position) const = 0;
    virtual const T& GetAt(uint32_t index) const = 0;
    virtual const T& operator[](uint32_t index) const = 0;
    // The position n elements on, clamped to the before-first and end positions.
    virtual const T* Advance(const T* position, int32_t n) const = 0;
    virtual const T* GetFirstPosition() const = 0;
    virtual const T* GetEndPosition() const = 0;
    virtual const T* GetLastPosition() const = 0;
    virtual const T* GetBeforeFirstPosition() const = 0;
};

template <class T>
class IIterable : public IConstIterable<T> {
public:
    using Iterator = ArrayIterator<IIterable<T>>;
    using IConstIterable<T>::Begin;
    using IConstIterable<T>::End;
    using IConstIterable<T>::RBegin;
    using IConstIterable<T>::REnd;
    using IConstIterable<T>::GetAtPosition;
    using IConstIterable<T>::GetAt;
    using IConstIterable<T>::operator[];

    virtual Iterator Begin() = 0;
    virtual Iterator End() = 0;
    virtual Iterator RBegin() = 0;
    virtual Iterator REnd() = 0;
    virtual T& GetAtPosition(T* position) = 0;
    virtual T& GetAt(uint32_t index) = 0;
    virtual T& operator[](uint32_t index) = 0;
};

template <class T>
class IIterableModifiable : public IIterable<T> {
public:
    virtual ORVORESULT Swap(uint32_t first, uint32_t second) = 0;
    virtual ORVORESULT RemoveAll() = 0;
    virtual int32_t InsertAt(uint32_t index, const T& value) = 0;
    // Copies element index into value, then removes it.
    virtual int32_t RemoveItem(uint32_t index, T& value) = 0;
    // Appends every element of source; returns the new count or E_FAIL.
    virtual int32_t Append(const IConstIterable<T>& source) = 0;
    virtual int32_t Add(const T& value) = 0;
    virtual int32_t RemoveLast(T& value) = 0;
    // Replaces the contents with those of source.
    virtual int32_t Copy(const IConstIterable<T>& source) = 0;
};

template <class T>
class IArray : public IIterableModifiable<T> {
public:
    using typename IConstIterable<T>::ConstIterator;
    using typename IIterable<T>::Iterator;

    static constexpr int32_t kMaxCount = 2147483647;

    int32_t GetMaxCount() const override { return kMaxCount; }

    ConstIterator Begin() const override { return {this, GetFirstPosition(), +1}; }
    ConstIterator End() const override { return {this, GetEndPosition(), +1}; }
    ConstIterator RBegin() const override { return {this, GetLastPosition(), -1}; }
    ConstIterator REnd() const override { return {this, GetBeforeFirstPosition(), -1}; }
    const T& GetAtPosition(const T* position) const override {
        return const_cast<IArray*>(this)->GetAtPosition(const_cast<T*>(position));
    }
    const T& GetAt(uint32_t index) const override { return GetData()[index]; }
    const T& operator[](uint32_t index) const override { return GetData()[index]; }

    const T* Advance(const T* position, int32_t n) const override {
        if (this->GetCount() <= 0) {
            return nullptr;
        }
        // Unsigned address arithmetic: the before-first position lies outside the block.
        const uintptr_t moved = Address(position) + static_cast<uintptr_t>(static_cast<intptr_t>(n)) * sizeof(T);
        const uintptr_t beforeFirst = Address(GetBeforeFirstPosition());
        if (moved <= beforeFirst) {
            return GetBeforeFirstPosition();
        }
        return FromAddress(std::min(moved, Address(GetEndPosition())));
    }
    const T* GetFirstPosition() const override { return PositionOf(0); }
    const T* GetEndPosition() const override { return PositionOf(this->GetCount()); }
    const T* GetLastPosition() const override { return PositionOf(this->GetCount() - 1); }
    const T* GetBeforeFirstPosition() const override { return PositionOf(-1); }

    Iterator Begin() override { return {this, Writable(GetFirstPosition()), +1}; }
    Iterator End() override { return {this, Writable(GetEndPosition()), +1}; }
    Iterator RBegin() override { return {this, Writable(GetLastPosition()), -1}; }
    Iterator REnd() override { return {this, Writable(GetBeforeFirstPosition()), -1}; }
    T& GetAtPosition(T* position) override { return *position; }
    T& GetAt(uint32_t index) override { return GetData()[index]; }
    T& operator[](uint32_t index) override { return GetData()[index]; }

    ORVORESULT Swap(uint32_t first, uint32_t second) override {
        if (!IsIndex(first) || !IsIndex(second)) {
            return E_INVALIDARG;
        }
        using std::swap;
        swap(GetAt(first), GetAt(second));
        return S_OK;
    }
    ORVORESULT RemoveAll() override { return SetCount(0) == 0 ? S_OK : E_FAIL; }
    int32_t InsertAt(uint32_t index, const T& value) override {
        // The value may be an element of this array, which opening the space moves.
        T copy(value);
        const int32_t result = InsertSpace(index, 1);
        if (result >= 0) {
            GetAt(index) = std::move(copy);
        }
        return result;
    }
    int32_t RemoveItem(uint32_t index, T& value) override {
        value = GetAt(index);
        return RemoveRange(index, 1);
    }
    int32_t Append(const IConstIterable<T>& source) override {
        return AppendWith(source, [this](uint32_t at, const T& element) { GetAtPosition(Writable(PositionOf(at))) = element; });
    }
    int32_t Add(const T& value) override { return InsertAt(static_cast<uint32_t>(this->GetCount()), value); }
    int32_t RemoveLast(T& value) override { return RemoveItem(static_cast<uint32_t>(this->GetCount()) - 1, value); }
    int32_t Copy(const IConstIterable<T>& source) override {
        if (&source == this) {
            return this->GetCount();
        }
        SetCount(0);
        return Append(source);
    }

    // Sets the count: new elements are value-initialised, surplus ones are destroyed.
    virtual int32_t SetCount(uint32_t count) = 0;
    // Opens count value-initialised elements at index.
    virtual int32_t InsertSpace(uint32_t index, uint32_t count) = 0;
    virtual int32_t RemoveRange(uint32_t index, uint32_t count) = 0;
    virtual const T* GetData() const { return const_cast<IArray*>(this)->GetData(); }
    virtual T* GetData() = 0;
    // As Append, writing the destination elements directly.
    virtual int32_t AppendArray(const IConstIterable<T>& source) {
        return AppendWith(source, [this](uint32_t at, const T& element) { GetData()[at] = element; });
    }

    // Adds value at the end and returns its index.
    int32_t PushBack(const T& value) {
        InsertAt(static_cast<uint32_t>(this->GetCount()), value);
        return this->GetCount() - 1;
    }

protected:
    bool IsIndex(uint32_t index) const { return index < static_cast<uint32_t>(this->GetCount()); }

    // Grows this array by source's count, then stores source's elements, walked through the iterator
    // operations, from the old end on. Growing first keeps an array appended to itself in bounds.
    template <class Store>
    int32_t AppendWith(const IConstIterable<T>& source, Store store) {
        const int32_t start = this->GetCount();
        const int32_t count = source.GetCount();
        if (count <= 0) {
            return start;
        }
        if (count > kMaxCount - start) {
            return E_FAIL;
        }
        const int32_t total = start + count;
        if (SetCount(static_cast<uint32_t>(total)) != total) {
            return E_FAIL;
        }
        auto from = source.Begin();
        for (int32_t i = 0; i < count; ++i, ++from) {
            store(static_cast<uint32_t>(start + i), *from);
        }
        return total;
    }

private:
    static uintptr_t Address(const T* position) { return reinterpret_cast<uintptr_t>(position); }
    static const T* FromAddress(uintptr_t address) { return reinterpret_cast<const T*>(address); }
    static T* Writable(const T* position) { return const_cast<T*>(position); }

    // The address of element index (which may be -1 or the count); null for an empty array.
    const T* PositionOf(int32_t index) const {
        if (this->GetCount() <= 0) {
            return nullptr;
        }
        return FromAddress(Address(GetData()) + static_cast<uintptr_t>(static_cast<intptr_t>(index)) * sizeof(T));
    }
};

}  // namespace Orvo
