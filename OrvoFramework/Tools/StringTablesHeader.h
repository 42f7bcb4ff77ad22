#pragma once
// "StringTables.h": one named constant per string ID of the application's string tables, so that
// application code that names a mistyped ID does not compile. Written beside the other generated code
// after each save of the application descriptor.
#include <set>
#include <string>

#include "Utilities/Storage/StringT.h"

namespace Orvo::SkinUtils {

// The header's text for the IDs in their order: "StringID SID_<SYMBOL> = _T("<id>");" lines with the
// "=" signs lined up, the symbol being the ID with "." and "-" turned into "_" and upper-cased.
std::string BuildStringTablesHeaderText(const std::set<WString>& ids);

// Writes the header into folder (made when missing): 1 when the file already held that text (left
// untouched), 0 after writing, E_FAIL for an empty folder or one that cannot be made. A failed write
// raises the runtime error "failed to write file".
ORVORESULT WriteStringTablesHeaderFile(const WString& folder, const std::set<WString>& ids);

}  // namespace Orvo::SkinUtils
