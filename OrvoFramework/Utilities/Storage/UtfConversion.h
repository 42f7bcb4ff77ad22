#pragma once
// Cursor-based conversion between UTF-16 and UTF-8 that stops at the first character it cannot convert and
// says why, for callers that must know whether a text crossed the boundary whole (paths handed to
// libraries, texts read from files). The string constructors use the replacing conversion of
// Platform/Kernel/Utf.h instead.
#include <cstddef>
#include <cstdint>

namespace Orvo {

// The results of Utf16ToUtf8 and Utf8ToUtf16.
enum UtfConversionResult : int32_t {
    UTF_CONVERSION_OK = 0,       // the whole source was converted
    UTF_SOURCE_EXHAUSTED = 1,    // the source ends inside a character
    UTF_TARGET_EXHAUSTED = 2,    // the target has no room for the next character
    UTF_SOURCE_ILLEGAL = 3,      // the source holds an illegal sequence
};

// Lenient: a lone surrogate becomes the 3-byte sequence of its own value, so every UTF-16 text survives.
// Both cursors advance past what was converted; on a stop they rest at the character not converted.
int32_t Utf16ToUtf8(const char16_t*& source, const char16_t* sourceEnd, char*& target, char* targetEnd);
// Strict: overlong forms, encoded surrogates, code points above U+10FFFF, stray continuation bytes and
// 5- and 6-byte forms stop the conversion with UTF_SOURCE_ILLEGAL.
int32_t Utf8ToUtf16(const char*& source, const char* sourceEnd, char16_t*& target, char16_t* targetEnd);
// Whether the length bytes at lead form one legal UTF-8 sequence (length 1 to 4; anything else is illegal).
bool IsLegalUtf8(const unsigned char* lead, int32_t length);
// The first length bytes of utf8 less a multi-byte character that a cut at length left incomplete.
size_t Utf8LengthOfWholeCharacters(const char* utf8, size_t length);

}  // namespace Orvo
