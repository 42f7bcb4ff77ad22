#include "Launcher/Common/BramwickCommandLine.h"

#include "Launcher/Common/BramwickNames.h"
#include "Launcher/Common/Platform/LauncherText.h"
#include "Launcher/Common/Platform/WindowsCommandLine.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using Arguments = std::vector<std::u16string>;
using BramwickPlatform::ToUtf8;

constexpr const char* kWholeValueHint =
    "give the whole value as one argument, for example -msiargs '/i $MSIPATH /qn'";

bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The name of an argument that is a switch on its own (switch marks, then the name), in lower case.
std::u16string SwitchName(std::u16string_view argument) {
    const size_t name = argument.find_first_not_of(u"-/");
    if (name == 0 || name == std::u16string_view::npos) return {};
    return BramwickPlatform::LowerAsciiLetters(argument.substr(name));
}

// Where a switch name that starts at name ends, as the switch reader ends it.
size_t NameEnd(std::u16string_view word, size_t name) {
    return std::min(word.find_first_of(u"-/\" ", name), word.size());
}

// Where the switch name that begins the argument ends, as the switch reader ends it; npos when the
// argument begins with no switch mark.
size_t SwitchNameEnd(std::u16string_view argument) {
    const size_t name = argument.find_first_not_of(u"-/");
    if (name == 0 || name == std::u16string_view::npos) return std::u16string_view::npos;
    return NameEnd(argument, name);
}

// The switch mark before the first msiargs switch the switch reader finds in a word that is no value;
// npos when it finds none. A mark inside a word starts a switch as one at its start does
// (`x-msiargs`), and until an msiargs switch takes a value every mark starts a name.
size_t FindMsiArgsSwitch(std::u16string_view word) {
    for (size_t mark = word.find_first_of(u"-/"); mark != std::u16string_view::npos;
         mark = word.find_first_of(u"-/", mark + 1)) {
        const size_t end = NameEnd(word, mark + 1);
        if (BramwickPlatform::LowerAsciiLetters(word.substr(mark + 1, end - mark - 1)) ==
            BramwickNames::kMsiArgsSwitch) {
            return mark;
        }
    }
    return std::u16string_view::npos;
}

// The switch name that begins the argument, whatever text follows it, in lower case.
std::u16string LeadingSwitchName(std::u16string_view argument) {
    const size_t end = SwitchNameEnd(argument);
    if (end == std::u16string_view::npos) return {};
    const size_t name = argument.find_first_not_of(u"-/");
    return BramwickPlatform::LowerAsciiLetters(argument.substr(name, end - name));
}

bool IsMsiArgsSwitch(std::u16string_view argument) { return SwitchName(argument) == BramwickNames::kMsiArgsSwitch; }

bool IsLauncherSwitch(std::u16string_view argument) {
    const std::u16string name = LeadingSwitchName(argument);
    return name == BramwickNames::kMsiArgsSwitch || name == BramwickNames::kQuietSwitch;
}

// A mark a user may close the value in. "-" and "/" do not count: msiexec options begin with
// them and paths end with them; nor does "$", which begins the package placeholder.
bool IsDelimiterMark(char16_t c) {
    return c > u' ' && c < 0x7F && !IsAsciiLetterOrDigit(c) && c != u'-' && c != u'/' && c != u'$';
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A delimiter the value does not hold, so that the value ends where it really ends: a double quote
// where it can be, else a vertical bar, else the first other character that is free.
std::optional<char16_t> FreeDelimiter(std::u16string_view value) {
    for (const char16_t preferred : {u'"', u'|'}) {
        if (value.find(preferred) == std::u16string_view::npos) return preferred;
    }
    std::vector<bool> held(0x10000);
    for (const char16_t c : value) held[c] = true;
    for (char32_t c = u'!'; c <= 0xFFFF; ++c) {
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        if (!surrogate && !held[c]) return static_cast<char16_t>(c);
    }
    return std::nullopt;
}

// The value after an msiargs switch, written as the switch reader is to find it, and how many
// arguments it took.
struct MsiArgsValue {
    std::u16string text;
    size_t argumentCount = 1;
    std::string refusal;
    // The user closed the value in marks of their own, so it ends where they closed it.
    bool closedByTheUser = false;
};

MsiArgsValue Refused(const std::string& why) { return {{}, 0, why + ": " + kWholeValueHint}; }

// What may follow a value. After one the launcher closed, only a switch of its own: any other text
// or switch can only be a piece of the value that the shell split off, and the launcher would pass
// the value on without it. After one the user closed, any switch, which the switch reader ignores
// unless it is its own; other text is still a piece split off (`"/i" $MSIPATH "/qn"` unquoted).
bool MayFollow(const MsiArgsValue& value, std::u16string_view argument) {
    if (IsLauncherSwitch(argument)) return true;
    return value.closedByTheUser && !argument.empty() && (argument.front() == u'-' || argument.front() == u'/');
}

// Marks around the value are the user's delimiters only where they hold it whole; a value that
// also holds its first mark inside (`"/i" $MSIPATH "/qn"`, `|x|y|`) is quoting of its own and is
// taken whole between a mark it does not hold.
MsiArgsValue OneArgument(const std::u16string& value) {
    if (value.size() >= 2 && IsDelimiterMark(value.front()) && value.find(value.front(), 1) == value.size() - 1) {
        return {value, 1, {}, true};
    }
    const auto delimiter = FreeDelimiter(value);
    if (!delimiter) return {{}, 0, "the -msiargs value holds every character, so no mark is left to close it in"};
    return {*delimiter + value + *delimiter, 1, {}, false};
}

// A value opened by a mark in one argument and closed by it at the end of a later one: the user
// wrote delimiters around several words and the shell split them, so the words are joined again.
// Nothing when the opening mark is never held again: it is then part of a one-argument value.
std::optional<MsiArgsValue> SpreadOverArguments(const Arguments& arguments, size_t first) {
    const std::u16string& opening = arguments[first];
    if (opening.empty() || !IsDelimiterMark(opening.front()) ||
        opening.find(opening.front(), 1) != std::u16string::npos) {
        return std::nullopt;
    }
    const char16_t mark = opening.front();
    for (size_t last = first + 1; last < arguments.size(); ++last) {
        const size_t at = arguments[last].find(mark);
        if (at == std::u16string::npos) continue;
        if (at + 1 != arguments[last].size()) {
            return Refused("the -msiargs value opened with " + ToUtf8(std::u16string(1, mark)) +
                           " ends in the middle of the argument " + ToUtf8(arguments[last]));
        }
        std::u16string text = opening;
        for (size_t i = first + 1; i <= last; ++i) text += u' ' + arguments[i];
        return MsiArgsValue{std::move(text), last - first + 1, {}, true};
    }
    return std::nullopt;
}

// An msiargs switch inside a word (`x-msiargs`) or typed in one argument with its value
// (`'-msiargs "/i $MSIPATH /qn"'`, as the command line of the switch reader would read it) is split
// into the words it holds: the text before the switch, the switch, the value in its marks, and the
// words after the closing mark. A value without marks of its own around it cannot be told from the
// words after it: the reason for refusing it is returned, else nothing.
std::string SplitAtMsiArgsSwitch(Arguments& arguments, size_t at) {
    const std::u16string word = arguments[at];
    const size_t mark = FindMsiArgsSwitch(word);
    if (mark == std::u16string::npos) return {};
    // Marks alone before the name belong to the switch; other text before it stays a word of its own.
    const size_t switchStart = word.find_first_not_of(u"-/") < mark ? mark : 0;
    const size_t nameEnd = NameEnd(word, mark + 1);
    if (switchStart == 0 && nameEnd == word.size()) return {};
    const size_t open = word.find_first_not_of(u" \t", nameEnd);
    const size_t close = open == std::u16string::npos ? open : word.find(word[open], open + 1);
    if (open != std::u16string::npos && (!IsDelimiterMark(word[open]) || close == std::u16string::npos)) {
        return "the -msiargs value in \"" + ToUtf8(word) + "\" is not closed in marks of its own";
    }
    Arguments words;
    if (switchStart != 0) words.push_back(word.substr(0, switchStart));
    words.push_back(word.substr(switchStart, nameEnd - switchStart));
    if (open != std::u16string::npos) {
        words.push_back(word.substr(open, close + 1 - open));
        std::u16string piece;
        for (const char16_t c : std::u16string_view(word).substr(close + 1)) {
            if (!IsBlank(c)) {
                piece += c;
            } else if (!piece.empty()) {
                words.push_back(std::exchange(piece, {}));
            }
        }
        if (!piece.empty()) words.push_back(piece);
    }
    arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(at));
    arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(at), words.begin(), words.end());
    return {};
}

MsiArgsValue ReadMsiArgsValue(const Arguments& arguments, size_t first) {
    const auto spread = SpreadOverArguments(arguments, first);
    const MsiArgsValue value = spread ? *spread : OneArgument(arguments[first]);
    if (!value.refusal.empty()) return value;
    const size_t next = first + value.argumentCount;
    if (next < arguments.size() && !MayFollow(value, arguments[next])) {
        return Refused("the -msiargs value ends before \"" + ToUtf8(arguments[next]) +
                       "\", which is no switch of the launcher");
    }
    return value;
}

}  // namespace

CommandLineText MakeBramwickCommandLine(const Arguments& given) {
    Arguments arguments = given;
    std::u16string text;
    for (size_t i = 0; i < arguments.size();) {
        if (const std::string refusal = SplitAtMsiArgsSwitch(arguments, i); !refusal.empty()) {
            return {{}, refusal + ": " + kWholeValueHint};
        }
        if (!text.empty()) text += u' ';
        text += BramwickPlatform::QuoteArgument(arguments[i]);
        const bool valueFollows = IsMsiArgsSwitch(arguments[i]) && i + 1 < arguments.size();
        ++i;
        if (!valueFollows) continue;
        const MsiArgsValue value = ReadMsiArgsValue(arguments, i);
        if (!value.refusal.empty()) return {{}, value.refusal};
        text += u' ' + value.text;
        i += value.argumentCount;
    }
    return {std::move(text), {}};
}
