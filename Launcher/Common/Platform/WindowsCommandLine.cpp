#include "Launcher/Common/Platform/WindowsCommandLine.h"

namespace BramwickPlatform {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Reads a run of backslashes at text[i]; a following double quote makes them escapes.
void ReadBackslashes(std::u16string_view text, size_t& i, std::u16string& argument) {
    size_t count = 0;
    while (i < text.size() && text[i] == u'\\') { ++count; ++i; }
    if (i < text.size() && text[i] == u'"') {
        argument.append(count / 2, u'\\');
        if (count % 2 == 1) {
            argument += u'"';
            ++i;
        }
        return;
    }
    argument.append(count, u'\\');
}

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view text) {
    std::vector<std::u16string> arguments;
    size_t i = 0;
    while (true) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size()) break;
        std::u16string argument;
        bool inQuotes = false;
        while (i < text.size() && (inQuotes || !IsBlank(text[i]))) {
            if (text[i] == u'\\') {
                ReadBackslashes(text, i, argument);
            } else if (text[i] == u'"') {
                if (inQuotes && i + 1 < text.size() && text[i + 1] == u'"') {
                    argument += u'"';  // "" inside quotes is a literal quote
                    i += 2;
                } else {
                    inQuotes = !inQuotes;
                    ++i;
                }
            } else {
                argument += text[i++];
            }
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::u16string EncloseInQuotes(std::u16string_view argument) {
    std::u16string out = u"\"";
    size_t backslashes = 0;
    for (char16_t c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, u'\\');
    out += u'"';
    return out;
}

std::u16string QuoteArgument(std::u16string_view argument) {
    if (!argument.empty() && argument.find_first_of(u" \t\"") == std::u16string_view::npos) {
        return std::u16string(argument);
    }
    return EncloseInQuotes(argument);
}

std::u16string JoinCommandLine(const std::vector<std::u16string>& arguments) {
    std::u16string text;
    for (const auto& argument : arguments) {
        if (!text.empty()) text += u' ';
        text += QuoteArgument(argument);
    }
    return text;
}

}  // namespace BramwickPlatform
