#pragma once
// The user's language as a Windows language identifier, read from the locale variables in the order the
// C library gives them weight (LC_ALL, LC_MESSAGES, LANG). English (0x0409) when none names a language
// the table knows.
#include <cstdint>
#include <string_view>

namespace Orvo {

int32_t GetUserLanguageId();
// The identifier for one locale name such as "fr_FR.UTF-8"; 0 for a name the table does not know.
int32_t LanguageIdFromLocaleName(std::string_view locale);

}  // namespace Orvo
