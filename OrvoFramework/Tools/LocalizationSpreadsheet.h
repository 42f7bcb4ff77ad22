#pragma once
// The localisation spreadsheet: every string of the application's string tables, one row per string ID
// with its hint and one column per language, written for translators as tab-separated UTF-8 (".ts8") and
// read back from the tab-separated UTF-16 text (".txt") a spreadsheet program saves. The application
// editor's menu commands call ExportLocalizationSpreadsheet and ImportLocalizationSpreadsheet.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ControlBase/Skin/ApplicationDescriptor.h"

namespace Orvo {

// Asks for a ".ts8" file (the dialog starts in documentsFolder) and writes the spreadsheet of the
// application's string tables there. 0 when written, 1 when the user cancelled, E_FAIL after telling the
// user in a message box why the file could not be written.
ORVORESULT ExportLocalizationSpreadsheet(LApplicationDescriptor& application, const WString& documentsFolder);

// Asks for a ".txt" file and takes its texts into the application's string tables (in place; shared by
// every copy of the descriptor). The number of entries changed (0 also when cancelled or when the tables
// cannot be told apart), or E_FAIL after telling the user in a message box why the file could not be read.
int32_t ImportLocalizationSpreadsheet(LApplicationDescriptor& application, const WString& documentsFolder);

// The ".ts8" file's bytes: a UTF-8 byte-order mark, a header row, then one row per entry of every table.
std::string BuildLocalizationSpreadsheet(LApplicationDescriptor& application);

// Takes the texts of the spreadsheet into the application's string tables; only entries that exist are
// changed, and only in the languages the row has a text for. The number of entries changed. A language
// column whose header names no language number raises std::invalid_argument before anything changes.
int32_t ImportLocalizationSpreadsheetText(LApplicationDescriptor& application, std::u16string_view text);

// UTF-16 little-endian bytes as text, up to the first zero character.
std::u16string DecodeUtf16LittleEndian(const std::vector<uint8_t>& bytes);

// One data row: the control identifier, the string ID and the entry (hint and the texts of the non-empty
// cells, by the languages of the columns). 0, or E_FAIL when the row does not fit the columns or names no
// control.
ORVORESULT ParseSpreadsheetRow(std::u16string_view line, const std::vector<int32_t>& languages,
                               RCPtr<LControlIdentifier>& identifier, WString& stringId, StringTableEntry& entry);

}  // namespace Orvo
