/*
 * Builds the text of the item parameters: the index, then the data's own text when data is set;
 * the valued form appends the value.
 */
#include "Notification/IndexedDataParam.h"

#include "Notification/ParamPool.h"

namespace Orvo {

WString LIndexedDataParam::ToString() const {
    WString text = Detail::FormatParamText("LIndexedDataParam: Index = %d, Data = ", index);
    // Null data leaves the text ending at "Data = ".
    if (data) {
        text += data->ToString();
    }
    return text;
}

WString LIndexedDataWithValueParam::ToString() const {
    return LIndexedDataParam::ToString() + Detail::FormatParamText(" Value = %lf", value);
}

}  // namespace Orvo
