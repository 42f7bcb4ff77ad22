#pragma once
// The parameters of list and tree items: the item's data object (may be null) and its index;
// "NID_ITEM_CHECKBOX_CLICKED". With a value (the new check state): "NID_ITEM_CHECK_CHANGE".
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LIndexedDataParam : public virtual LRefCountedObject {
public:
    LIndexedDataParam(const ConstRCPtr<LRefCountedObject>& data, int index) : data(data), index(index) {}
    // "LIndexedDataParam: Index = %d, Data = " and the text of data.
    WString ToString() const override;

    ConstRCPtr<LRefCountedObject> data;
    int index = 0;
};

class LIndexedDataWithValueParam : public LIndexedDataParam {
public:
    LIndexedDataWithValueParam(const ConstRCPtr<LRefCountedObject>& data, int index, double value)
        : LIndexedDataParam(data, index), value(value) {}
    // The LIndexedDataParam text, then " Value = %lf".
    WString ToString() const override;

    double value = 0;
};

}  // namespace Orvo
