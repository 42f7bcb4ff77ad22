#pragma once
// The framework's own string table: the texts that framework code shows (start-up error, exception
// report, edit menu, remaining time, OpenGL and PNG errors) in nine languages, independent of any skin.
#include "System/StringTable.h"

namespace Orvo {

// The nine languages of the built-in table: English, Spanish, German, Japanese, French, Italian, Korean,
// Traditional Chinese and Simplified Chinese.
inline constexpr int32_t kFrameworkLanguages[9] = {9, 10, 7, 17, 12, 16, 18, 31748, 4};

// The built-in entries: every key with an empty help text and one text per language above.
LStringTable::EntryMap BuildFrameworkStringEntries();

// A new reference to the one built-in table, built thread-safely on the first call. An exception while
// building reaches the caller and the next call builds again.
ConstRCPtr<LStringTable> GetFrameworkStringTable();

// The built-in table's language for a user's Windows language identifier: its primary language (the low
// ten bits), Traditional Chinese for the Chinese of Taiwan, Hong Kong and Macao.
int32_t FrameworkLanguageOf(int32_t languageId);
// Makes the user's language the built-in table's first language, English the fallback. Called once at
// start-up, before any other thread reads the table.
void SetFrameworkStringLanguage(int32_t languageId);

}  // namespace Orvo
