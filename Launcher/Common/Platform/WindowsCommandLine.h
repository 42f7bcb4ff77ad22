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

// One argument between double quotes, written so that SplitCommandLine gives it back whole and
// unchanged whatever it holds (its quotes and the backslashes before them escaped).
std::u16string EncloseInQuotes(std::u16string_view argument);

// The text with every placeholder replaced by an argument that SplitCommandLine gives back whole:
// enclosed in quotes of its own, or escaped where the text's own quotes already enclose the
// placeholder (quotes of its own there would end the text's instead).
std::u16string ReplaceWithArgument(std::u16string_view text, std::u16string_view placeholder,
                                   std::u16string_view argument);

// One argument as JoinCommandLine writes it: enclosed in quotes only when it is empty or holds a
// space, a tab or a double quote.
std::u16string QuoteArgument(std::u16string_view argument);

// Joins arguments into a text that SplitCommandLine gives back unchanged.
std::u16string JoinCommandLine(const std::vector<std::u16string>& arguments);

}  // namespace BramwickPlatform
