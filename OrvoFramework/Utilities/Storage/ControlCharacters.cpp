/*
 * Replaces each control character with a space; text that holds none is returned as it is, without
 * building a new string.
 */
#include "Utilities/Storage/ControlCharacters.h"

#include <algorithm>
#include <string>

namespace Orvo {

bool IsControlCharacter(char16_t c) { return c < 0x20 || c == 0x7F; }

WString WithControlCharactersAsSpaces(const WString& text) {
    const std::u16string_view view = text.View();
    if (std::none_of(view.begin(), view.end(), IsControlCharacter)) {
        return text;
    }
    std::u16string shown(view);
    for (char16_t& c : shown) {
        if (IsControlCharacter(c)) {
            c = u' ';
        }
    }
    return WString(shown.c_str());
}

}  // namespace Orvo
