#pragma once
// Whole characters in UTF-16 text: a surrogate pair is one character, so a caret, a deletion or a cut
// never falls between its halves. Indices count UTF-16 units; a lone surrogate counts as a character.
#include <cstdint>
#include <string_view>

namespace Orvo {

inline bool IsHighSurrogateUnit(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogateUnit(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Whether index lies between the two halves of a pair.
inline bool SplitsSurrogatePair(std::u16string_view text, int32_t index) {
    return index > 0 && index < static_cast<int32_t>(text.size()) &&
           IsHighSurrogateUnit(text[static_cast<size_t>(index - 1)]) &&
           IsLowSurrogateUnit(text[static_cast<size_t>(index)]);
}

// The index after the character at index (index itself at or past the end).
inline int32_t NextCharacterIndex(std::u16string_view text, int32_t index) {
    if (index < 0) {
        return 0;
    }
    if (index >= static_cast<int32_t>(text.size())) {
        return index;
    }
    return SplitsSurrogatePair(text, index + 1) ? index + 2 : index + 1;
}

// The index of the character before index (0 at or before the start).
inline int32_t PreviousCharacterIndex(std::u16string_view text, int32_t index) {
    if (index <= 0) {
        return 0;
    }
    return SplitsSurrogatePair(text, index - 1) ? index - 2 : index - 1;
}

// index, moved back to the start of the pair it splits.
inline int32_t WholeCharacterIndex(std::u16string_view text, int32_t index) {
    return SplitsSurrogatePair(text, index) ? index - 1 : index;
}

}  // namespace Orvo
