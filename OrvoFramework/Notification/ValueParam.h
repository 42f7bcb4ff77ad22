#pragma once
// The parameter of "NID_VALUE_CHANGE" and the value family of sliders and knobs: the control's value as a
// position from 0 to 1, and that position mapped to the control's range. Pooled; UI thread only.
#include <cstddef>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LValueParam : public virtual LRefCountedObject {
public:
    LValueParam(double value, double rangeValue) : value(value), rangeValue(rangeValue) {}
    static RCPtr<LValueParam> Create(double value, double rangeValue);
    // "ValueParam = %lf"
    WString ToString() const override;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    double value = 0;
    double rangeValue = 0;
};

}  // namespace Orvo
