#pragma once
// Sorting helpers over any IArray. Both sort with the standard library's unstable sort and take a
// "less than" comparison of two elements.
#include <algorithm>

#include "ObjectBase/Exception.h"
#include "Utilities/Storage/IArray.h"

namespace Orvo::ArrayUtils {

// Sorts elements 0..count-1 of array in place; throws "Out of Range" when the array holds fewer.
// ArrayType is any IArray (the pointer arrays, which have two element types, sort as their writable view).
template <class ArrayType, class Less>
void Sort(ArrayType& array, uint32_t count, Less less) {
    if (count <= 1) {
        return;
    }
    if (static_cast<uint32_t>(array.GetCount()) < count) {
        ORVO_THROW_OUT_OF_RANGE("");
    }
    auto* data = array.GetData();
    std::sort(data, data + count, less);
}

// Fills indexes with the permutation of 0..count-1 that orders the first count values; values is not
// changed. Throws "Out of Range" when values holds fewer than count elements.
template <class ArrayType, class Less>
void SortIndecies(const ArrayType& values, uint32_t count, IArray<uint32_t>& indexes, Less less) {
    if (static_cast<uint32_t>(values.GetCount()) < count) {
        ORVO_THROW_OUT_OF_RANGE("");
    }
    if (indexes.SetCount(count) != static_cast<int32_t>(count)) {
        ORVO_THROW_OUT_OF_RANGE("");
    }
    uint32_t* order = indexes.GetData();
    for (uint32_t i = 0; i < count; ++i) {
        order[i] = i;
    }
    if (count > 1) {
        const auto* data = values.GetData();
        std::sort(order, order + count, [&](uint32_t a, uint32_t b) { return less(data[a], data[b]); });
    }
}

}  // namespace Orvo::ArrayUtils
