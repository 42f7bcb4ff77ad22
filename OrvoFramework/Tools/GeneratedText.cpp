/*
 * Text helpers for generated C++ and JSON: identifiers made byte by byte from names, unique names
 * drawn from a shared set, a check for dotted ASCII names, string escapes and in-place
 * replacement. All identifier tests are ASCII only, so any byte at or above 0x80 counts as a
 * non-identifier byte.
 */
#include "Tools/GeneratedText.h"

#include <nlohmann/json.hpp>

namespace Orvo::SkinUtils {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierByte(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }

}  // namespace

NString MakeCppIdentifier(const NString& text) {
    std::string result;
    // Works on bytes, so a two-byte UTF-8 character becomes two underscores.
    for (const char c : text.View()) {
        result.push_back(IsIdentifierByte(c) ? c : '_');
    }
    if (result.empty() || IsAsciiDigit(result.front())) {
        result.insert(result.begin(), '_');
    }
    return NString(std::string_view(result));
}

std::string TakeUniqueName(const std::string& base, std::set<std::string>& taken) {
    // C++ reserves every name that holds a double underscore: a base ending in "_" takes the bare number.
    const std::string numberMark = !base.empty() && base.back() == '_' ? "" : "_";
    std::string name = base;
    // Tries base, then base_2, base_3 and so on. With taken holding "Ok" and "Ok_2", base "Ok"
    // gives "Ok_3"; with taken holding "a_", base "a_" gives "a_2".
    for (int n = 2; taken.count(name) > 0; ++n) {
        name = base + numberMark + std::to_string(n);
    }
    taken.insert(name);
    return name;
}

bool IsDottedIdentifier(const WString& name) {
    // runStarted is true while the current run has at least one byte, so a leading dot, two dots
    // in a row, a trailing dot and an empty name all give false.
    bool runStarted = false;
    for (const char16_t c : name.View()) {
        if (c == u'.') {
            if (!runStarted) {
                return false;
            }
            runStarted = false;
        } else if (c < 0x80 && IsIdentifierByte(static_cast<char>(c))) {
            runStarted = true;
        } else {
            return false;
        }
    }
    return runStarted;
}

std::string EscapeCString(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            escaped.push_back('\\');
            escaped.push_back(c);
        } else if (byte < 0x20 || byte == 0x7F) {
            // Three octal digits always end the escape, whatever follows.
            const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                                  static_cast<char>('0' + (byte & 7))};
            escaped.append(octal, sizeof(octal));
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

std::string QuoteJsonString(std::string_view text) {
    // ensure_ascii is false, so non-ASCII text stays UTF-8 inside the quotes rather than becoming
    // backslash-u escapes; the indent of -1 keeps it on one line.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
    if (find.empty()) {
        return;
    }
    size_t position = text.find(find);
    while (position != std::string::npos) {
        text.replace(position, find.size(), replacement);
        // Resuming behind the replacement also ends the loop when the replacement contains find:
        // replacing "a" with "aa" in the text "a" gives "aa" after one step.
        position = text.find(find, position + replacement.size());
    }
}

}  // namespace Orvo::SkinUtils
