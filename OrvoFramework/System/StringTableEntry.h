#pragma once
// One key of a string table as a value: its help text and one text per language identifier, in ascending
// identifier order. The unit in which string tables hand out and take back a key.
#include <cstdint>
#include <map>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

// Windows language identifiers; English is the last fallback of every look-up.
inline constexpr int32_t kLanguageEnglish = 9;

struct StringTableEntry {
    WString help;
    std::map<int32_t, WString> texts;
};

}  // namespace Orvo
