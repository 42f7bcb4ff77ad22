#pragma once
// UTF-16 <-> UTF-8 where the launcher's text meets the system (paths, arguments, SDL).
// Malformed input becomes U+FFFD.
#include <string>
#include <string_view>

namespace BramwickPlatform {

std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

// The text with its letters A to Z in lower case: how switches, extensions and registry keys are
// compared, whatever the user's language.
std::u16string LowerAsciiLetters(std::u16string_view text);

}  // namespace BramwickPlatform
