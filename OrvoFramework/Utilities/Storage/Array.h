#pragma once
// Array<T>: an IArray over a standard vector, for elements with their own constructors (strings, pairs,
// records). GetAt checks its index; the storage operations answer bad indexes with E_INVALIDARG.
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "Utilities/Storage/IArray.h"

namespace Orvo {

template <class T>
class Array : public IArray<T> {
    // The vector of bool hands out no element references.
    static_assert(!std::is_same_v<T, bool>, "use ArrayBuffer<bool>");

public:
    using IArray<T>::GetAt;

    Array() = default;
    Array(const Array&) = default;
    Array(Array&&) noexcept = default;
    Array& operator=(const Array&) = default;
    Array& operator=(Array&&) noexcept = default;
    ~Array() override = default;

    int32_t GetCount() const override { return static_cast<int32_t>(m_items.size()); }

    // Throws std::out_of_range ("invalid vector subscript") for an index not below the count.
    const T& GetAt(uint32_t index) const override {
        CheckIndex(index);
        return m_items[index];
    }
    T& GetAt(uint32_t index) override {
        CheckIndex(index);
        return m_items[index];
    }

    // Returns the index of the new element.
    int32_t InsertAt(uint32_t index, const T& value) override {
        if (index > m_items.size()) {
            return E_INVALIDARG;
        }
        m_items.insert(m_items.begin() + index, value);
        return static_cast<int32_t>(index);
    }

    int32_t SetCount(uint32_t count) override {
        if (count > static_cast<uint32_t>(IArray<T>::kMaxCount)) {
            return E_INVALIDARG;
        }
        m_items.resize(count);
        return GetCount();
    }

    int32_t InsertSpace(uint32_t index, uint32_t count) override {
        if (index > m_items.size() || count > static_cast<uint32_t>(IArray<T>::kMaxCount - GetCount())) {
            return E_INVALIDARG;
        }
        m_items.insert(m_items.begin() + index, count, T{});
        return GetCount();
    }

    int32_t RemoveRange(uint32_t index, uint32_t count) override {
        if (index >= m_items.size() || static_cast<uint64_t>(index) + count > m_items.size()) {
            return E_INVALIDARG;
        }
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
        return GetCount();
    }

    const T* GetData() const override { return m_items.empty() ? nullptr : m_items.data(); }
    T* GetData() override { return m_items.empty() ? nullptr : m_items.data(); }

    // The index of the first element equal to value, or -1.
    int32_t Find(const T& value) const {
        int32_t index = 0;
        for (auto it = this->Begin(), end = this->End(); it != end; ++it, ++index) {
            if (*it == value) {
                return index;
            }
        }
        return -1;
    }

protected:
    void Reserve(uint32_t count) { m_items.reserve(count); }

private:
    void CheckIndex(uint32_t index) const {
        if (index >= m_items.size()) {
            throw std::out_of_range("invalid vector subscript");
        }
    }

    std::vector<T> m_items;
};

}  // namespace Orvo
