#pragma once
// The launcher, a Windows program at heart, reads one command-line text and hands parameters to other programs as one
// text; POSIX passes argument vectors. These convert between the two the way Windows does, so
// that an argument survives the round trip unchanged.
#include <string>
#include <string_view>
#include <vector>

namespace BramwickPlatform {

// Splits parameters as the C run time of Windows splits a command line: spaces and tabs separate,
// double quotes group, backslashes escape a double quote only when they precede one.
std::vector<std::u16string> SplitCommandLine(std::u16string_view text);

// Joins arguments into a text that SplitCommandLine gives back unchanged; an argument is quoted
// only when it is empty or holds a space, a tab or a double quote.
std::u16string JoinCommandLine(const std::vector<std::u16string>& arguments);

}  // namespace BramwickPlatform
