#pragma once
// UTF-16 <-> UTF-8 at the program's boundaries (file paths, POSIX calls, libraries).
// Malformed input (lone surrogates, bad UTF-8 sequences) becomes U+FFFD; nothing is dropped silently.
#include <string>
#include <string_view>

namespace Platform {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace Platform
