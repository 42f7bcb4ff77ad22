#pragma once
// The process-wide key name tables behind KeyCode's text forms: the names that storable texts use
// ("VKEY_DELETE") and the names that menus show ("Del"). Built once, on first use, and never changed.
#include <cstdint>
#include <map>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

struct KeyNameTables {
    // Name to virtual key, in code-unit order of the names; some keys have several names.
    std::map<WString, uint8_t> keyNameTable;
    // Virtual key to display name; Backspace and Tab have none.
    std::map<uint8_t, WString> keyDisplayNameTable;
};

const KeyNameTables& BuildKeyNameTables();

}  // namespace Orvo
