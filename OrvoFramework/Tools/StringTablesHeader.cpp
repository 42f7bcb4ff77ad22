#include "Tools/StringTablesHeader.h"

#include <algorithm>
#include <set>
#include <string>

#include "Tools/GeneratedFile.h"
#include "Tools/GeneratedText.h"

namespace Orvo::SkinUtils {

namespace {

constexpr char16_t kStringTablesHeader[] = u"StringTables.h";

// The ID in capitals with every byte a C++ name cannot hold as "_".
std::string MakeSymbol(const std::string& id) {
    std::string symbol = id;
    for (char& c : symbol) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            c = '_';
        }
    }
    return symbol;
}

}  // namespace

std::string BuildStringTablesHeaderText(const std::set<WString>& ids) {
    const std::string rule(90, '/');
    std::string text = rule + "\n";
    text += "// This file is created by Palemark as part of the build of an OrvoFramework Application.\n";
    text += "// Don't modify this file. All modifications will be lost during the build process.\n";
    text += rule + "\n\n#ifndef APPLICATION_STRINGTABLES_H\n#define APPLICATION_STRINGTABLES_H\n\n";
    text += "using StringID = const char16_t * const;\n\n";
    // The width counts the longest ID's UTF-16 units, so the signs line up for IDs of ASCII characters.
    size_t width = 0;
    for (const WString& id : ids) {
        width = std::max<size_t>(width, id.GetLength());
    }
    std::set<std::string> taken;
    for (const WString& id : ids) {
        const std::string utf8(id.ToUTF8().View());
        // IDs that differ only in letter case or punctuation would share a symbol: each later one gets a number.
        std::string symbol = TakeUniqueName(MakeSymbol(utf8), taken);
        if (symbol.size() < width) {
            symbol.append(width - symbol.size(), ' ');
        }
        text += "StringID SID_" + symbol + " = u\"" + EscapeCString(utf8) + "\";\n";
    }
    text += "\n#endif //!APPLICATION_STRINGTABLES_H\n";
    return text;
}

ORVORESULT WriteStringTablesHeaderFile(const WString& folder, const std::set<WString>& ids) {
    if (FAILED(CreateExportFolder(folder))) {
        return E_FAIL;
    }
    return WriteGeneratedFile(folder, WString(kStringTablesHeader), BuildStringTablesHeaderText(ids));
}

}  // namespace Orvo::SkinUtils
