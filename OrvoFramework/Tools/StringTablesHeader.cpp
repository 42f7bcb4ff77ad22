#include "Tools/StringTablesHeader.h"

#include <algorithm>

#include "Tools/GeneratedFile.h"
#include "Tools/GeneratedText.h"

namespace Orvo::SkinUtils {

namespace {

constexpr char16_t kStringTablesHeader[] = u"StringTables.h";

std::string MakeSymbol(const std::string& id) {
    std::string symbol = id;
    for (char& c : symbol) {
        if (c == '.' || c == '-') {
            c = '_';
        } else if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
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
    text += "using StringID = const _TCHAR * const;\n\n";
    // The width counts the longest ID's UTF-16 units, so the signs line up for IDs of ASCII characters.
    size_t width = 0;
    for (const WString& id : ids) {
        width = std::max<size_t>(width, id.GetLength());
    }
    for (const WString& id : ids) {
        const std::string utf8(id.ToUTF8().View());
        std::string symbol = MakeSymbol(utf8);
        if (symbol.size() < width) {
            symbol.append(width - symbol.size(), ' ');
        }
        text += "StringID SID_" + symbol + " = _T(\"" + EscapeCString(utf8) + "\");\n";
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
