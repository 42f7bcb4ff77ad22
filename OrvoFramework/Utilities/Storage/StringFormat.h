#pragma once
// The framework's own printf-style formatter, with the meanings of the Windows C run-time on every platform:
// - in a wide format "%s" and "%c" take wide texts and characters and "%S" / "%C" narrow (UTF-8) ones; in a
//   narrow format the other way round; "%hs" / "%hc" are always narrow and "%ls", "%ws", "%lc" always wide;
//   a text argument is converted to the output form whatever its own form;
// - integers: "d i u o x X" with the length modifiers "hh", "h", "l" (32 bits), "ll", "j", "q", "I64"
//   (64 bits), "I32" (32 bits), "I", "z", "t" (pointer-sized); no modifier reads 32 bits; "%p" gives 16
//   upper-case hexadecimal digits;
// - floating point: "f F e E g G a A"; "L" takes a double like "l"; always the "C" locale's ".";
// - flags "- + space # 0", field width and precision, either of them also as "*" taken from the arguments;
// - "%%" gives "%"; "%n" and unknown conversions are copied to the output as they stand.
// The output is cut to the capacity less one unit, never inside a character, and always terminated.
#include <cstddef>
#include <type_traits>

#include "Utilities/Storage/FormatArg.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

// Units of the formatting buffer of each form: a formatted text has at most 16383 units.
constexpr size_t kFormatBufferUnits = 16384;

// Formats into buffer (capacity units, at least 1); returns the number of units written before the
// terminator.
size_t FormatInto(char16_t* buffer, size_t capacity, const char16_t* format, FormatArgList args);
size_t FormatInto(char* buffer, size_t capacity, const char* format, FormatArgList args);

// True when the conversions of format take exactly args, in number and kind: "d i u o x X c C" and a "*"
// width or precision an integer, "s S" a text, "f F e E g G a A" a floating value, "p" a pointer.
bool FormatTakesArguments(const char16_t* format, FormatArgList args);
bool FormatTakesArguments(const char* format, FormatArgList args);

// A text that comes from a skin or a string table used as a format (a translated label with "%d" or
// "%s"): formatted when its conversions take exactly the arguments given, else the text as it stands, so
// a translation never makes a conversion read an argument that is not there.
WString FormatChecked(const WString& format, FormatArgList args);
template <class... Args>
    requires(sizeof...(Args) > 0 && (std::is_constructible_v<FormatArg, const Args&> && ...))
WString FormatChecked(const WString& format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatChecked(format, FormatArgList(list));
}

}  // namespace Orvo
