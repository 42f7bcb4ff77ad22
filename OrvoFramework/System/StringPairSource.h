#pragma once
// What hot-key loading needs of a string table: every (key, text) pair in key order, each text in the
// table's current language. String tables provide it; tests give their pairs directly.
#include "ObjectBase/Pair.h"
#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class IStringPairSource {
public:
    virtual ~IStringPairSource() = default;
    // Empties pairs and fills it in key order; 0 on success.
    virtual ORVORESULT GetAllStrings(Array<Pair<WString, WString>>& pairs) const = 0;
};

}  // namespace Orvo
