#pragma once
// The backslash escapes of texts edited in one line or in a tab-separated file: a line feed is written as
// backslash and n, a tab as backslash and t, and a backslash as two, so that every text comes back unchanged
// ("C:\new" stays a path instead of turning into a line feed).
#include <string>
#include <string_view>

namespace Orvo {

std::u16string EscapeWithBackslashes(std::u16string_view text);
// Undoes the escapes in one pass; a backslash before any other character, or at the end, stays as it is.
std::u16string UnescapeBackslashes(std::u16string_view text);

}  // namespace Orvo
