#pragma once
// A 32-bit integer followed by a wide string: the layout of several records, among them the source and
// destination parts of a conversion job (the path is the string).
#include <cstdint>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

struct IntAndString {
    int32_t integer = 0;
    WString string;
};

}  // namespace Orvo
