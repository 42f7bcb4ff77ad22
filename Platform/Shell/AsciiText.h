#pragma once
// Comparisons of names that the system treats case-insensitively in ASCII only (resource names and
// types, version keys, profile sections), independent of any locale.
#include <string_view>

namespace Platform {

constexpr char ToAsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool EqualsIgnoringAsciiCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (size_t i = 0; i < left.size(); ++i) {
        if (ToAsciiUpper(left[i]) != ToAsciiUpper(right[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace Platform
