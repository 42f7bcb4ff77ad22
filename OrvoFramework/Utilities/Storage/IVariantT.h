#pragma once
// The variant operations that need a concrete variant class V: arrays of V values, equality and ordering.
#include <cstdint>

#include "Utilities/Storage/IVariant.h"

namespace Orvo {

template <class V>
class IVariantT : public virtual IVariant {
public:
    using IVariant::SetArray;
    // An array holding copies of the count values items points at.
    virtual V& SetArray(IVariant* const* items, uint32_t count) = 0;
    // An array holding copies of values[0 .. count).
    virtual V& SetArray(const V* values, uint32_t count) = 0;
    // 0 with the element at index in out, or -1 (out left empty) when there is no such element.
    virtual int32_t GetArrayElement(uint32_t index, V& out) const = 0;
    virtual bool IsEqual(const V& other) const = 0;
    virtual bool IsLess(const V& other) const = 0;
    // -1, 0 or 1.
    virtual int32_t Compare(const V& other) const = 0;
};

}  // namespace Orvo
