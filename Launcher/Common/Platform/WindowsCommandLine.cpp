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

size_t TrailingBackslashes(std::u16string_view text) {
    const size_t last = text.find_last_not_of(u'\\');
    return last == std::u16string_view::npos ? text.size() : text.size() - last - 1;
}

// The argument written inside quotes that the text opened; its last backslashes are escapes
// only where the text's closing quote follows them.
std::u16string EscapeInsideQuotes(std::u16string_view argument, bool quoteFollows) {
    const std::u16string enclosed = EncloseInQuotes(argument);
    const size_t doubled = quoteFollows ? 0 : TrailingBackslashes(argument);
    return enclosed.substr(1, enclosed.size() - 2 - doubled);
}

// A replacement that starts with a quote, escaped or not, turns the backslashes written just
// before it into escapes; doubled, they stay the backslashes the text meant.
void AppendReplacement(std::u16string& out, const std::u16string& replacement) {
    const size_t leading = replacement.find_first_not_of(u'\\');
    if (leading != std::u16string::npos && replacement[leading] == u'"') {
        out.append(TrailingBackslashes(out), u'\\');
    }
    out += replacement;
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

std::u16string ReplaceWithArgument(std::u16string_view text, std::u16string_view placeholder,
                                   std::u16string_view argument) {
    std::u16string out;
    bool inQuotes = false;
    size_t i = 0;
    while (i < text.size()) {
        if (!placeholder.empty() && text.substr(i).starts_with(placeholder)) {
            i += placeholder.size();
            const bool quoteFollows = i < text.size() && text[i] == u'"';
            AppendReplacement(out, inQuotes ? EscapeInsideQuotes(argument, quoteFollows) : EncloseInQuotes(argument));
            continue;
        }
        const size_t backslashes = text.substr(i).find_first_not_of(u'\\');
        if (backslashes != 0) {
            // An odd run makes the quote after it a literal one, which neither opens nor closes.
            const size_t run = std::min(backslashes, text.size() - i);
            const bool escapesQuote = run % 2 == 1 && i + run < text.size() && text[i + run] == u'"';
            out.append(text.substr(i, run + (escapesQuote ? 1 : 0)));
            i += run + (escapesQuote ? 1 : 0);
            continue;
        }
        if (text[i] == u'"') {
            if (inQuotes && i + 1 < text.size() && text[i + 1] == u'"') {
                out += u"\"\"";  // a literal quote inside quotes
                i += 2;
                continue;
            }
            inQuotes = !inQuotes;
        }
        out += text[i++];
    }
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
