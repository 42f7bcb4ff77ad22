#pragma once
// Text helpers of the code export: C++ identifiers made from skin class and control names, the escapes
// that keep a name inside a string literal or a JSON string, and plain text replacement.
#include <set>
#include <string>
#include <string_view>

#include "Utilities/Storage/StringT.h"

namespace Orvo::SkinUtils {

// Every byte that is not an ASCII letter, digit or "_" becomes "_"; a "_" goes in front of a result that
// is empty or starts with a digit ("9Lives" -> "_9Lives", "a-b.c" -> "a_b_c", "" -> "_").
NString MakeCppIdentifier(const NString& text);

// base when no name in taken is base, else base with the first free "_2", "_3", ... behind it (only the
// number behind a base that ends in "_", so that no double underscore arises); the name returned joins taken.
// Makes names unique that became equal as identifiers ("OK" and "Ok", "a-b" and "a.b").
std::string TakeUniqueName(const std::string& base, std::set<std::string>& taken);

// True for names such as "MyApp.MainPanel": one or more runs of ASCII letters, digits and "_", joined by
// single dots. The only class names the code export can write as they are into C++ and JSON text.
bool IsDottedIdentifier(const WString& name);

// The text for the inside of a C++ string literal: backslash and double quote escaped, control characters
// as octal escapes. Dotted identifiers come out unchanged.
std::string EscapeCString(std::string_view text);
// The text as a JSON string, quotes included; invalid UTF-8 becomes U+FFFD.
std::string QuoteJsonString(std::string_view text);

// Replaces every occurrence of find in text, left to right; the search goes on behind each inserted
// replacement, so inserted text is never searched again. Nothing happens for an empty find.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);

}  // namespace Orvo::SkinUtils
