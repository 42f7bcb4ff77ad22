#include "Launcher/Common/BramwickCommandLine.h"

#include "Launcher/Common/BramwickNames.h"
#include "Launcher/Common/Platform/LauncherText.h"
#include "Launcher/Common/Platform/WindowsCommandLine.h"

namespace {

bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// An argument that is the msiargs switch on its own: switch marks, then the name in any case.
bool IsMsiArgsSwitch(std::u16string_view argument) {
    const size_t name = argument.find_first_not_of(u"-/");
    return name != 0 && name != std::u16string_view::npos &&
           BramwickPlatform::LowerAsciiLetters(argument.substr(name)) == BramwickNames::kMsiArgsSwitch;
}

// A value the user closed in delimiters of their own: it begins and ends with the same punctuation
// mark. "-" and "/" do not count: msiexec options begin with them and paths end with them.
bool HasOwnDelimiters(std::u16string_view value) {
    if (value.size() < 2 || value.front() != value.back()) return false;
    const char16_t mark = value.front();
    return mark > u' ' && mark < 0x7F && !IsAsciiLetterOrDigit(mark) && mark != u'-' && mark != u'/';
}

// A delimiter the value does not hold, so that the value ends where it really ends: a double quote
// where it can be, else a vertical bar, else the first other character that is free.
char16_t FreeDelimiter(std::u16string_view value) {
    for (const char16_t preferred : {u'"', u'|'}) {
        if (value.find(preferred) == std::u16string_view::npos) return preferred;
    }
    for (char32_t c = u'!'; c <= 0xFFFF; ++c) {
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        if (!surrogate && value.find(static_cast<char16_t>(c)) == std::u16string_view::npos) {
            return static_cast<char16_t>(c);
        }
    }
    return u'"';  // no single argument holds every character
}

std::u16string DelimitedValue(const std::u16string& value) {
    if (HasOwnDelimiters(value)) return value;
    const char16_t delimiter = FreeDelimiter(value);
    return delimiter + value + delimiter;
}

}  // namespace

std::u16string MakeBramwickCommandLine(const std::vector<std::u16string>& arguments) {
    std::u16string text;
    bool valueFollows = false;
    for (const auto& argument : arguments) {
        if (!text.empty()) text += u' ';
        text += valueFollows ? DelimitedValue(argument) : BramwickPlatform::QuoteArgument(argument);
        valueFollows = !valueFollows && IsMsiArgsSwitch(argument);
    }
    return text;
}
