/*
 * Translates file-dialog settings to and from the dialog program's argument list: ToCommandLine
 * writes options that ParseFileDialogCommandLine reads back, and mode names go both ways through
 * one table. ParseFilterText turns bar-separated description and pattern text into filters.
 * CaseInsensitiveGlob and WithDefaultExtension adjust patterns and the chosen file name.
 */
#include "Platform/Shell/FileDialogProtocol.h"

#include <array>
#include <charconv>
#include <utility>

namespace Platform {

namespace {

// One table serves both directions, so any mode written by NameOfMode is one that ModeFromName
// accepts.
constexpr std::array<std::pair<FileDialogMode, std::string_view>, 5> ModeNames{{
    {FileDialogMode::Open, "open"},
    {FileDialogMode::OpenMultiple, "open-multiple"},
    {FileDialogMode::Save, "save"},
    {FileDialogMode::Folder, "folder"},
    {FileDialogMode::Message, "message"},
}};

std::optional<unsigned long> WindowIdFromText(std::string_view text) {
    unsigned long id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Only a whole decimal number is taken: empty text, a sign, spaces, trailing characters or a
    // value past unsigned long all give nullopt.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
}

std::optional<FileDialogMode> ModeFromName(std::string_view name) {
    for (const auto& [mode, modeName] : ModeNames) {
        if (modeName == name) {
            return mode;
        }
    }
    return std::nullopt;
}

std::string_view NameOfMode(FileDialogMode mode) {
    for (const auto& [known, name] : ModeNames) {
        if (known == mode) {
            return name;
        }
    }
    // A mode that is not in the table is written as open.
    return "open";
}

std::vector<std::string> SplitPatterns(std::string_view patterns) {
    std::vector<std::string> result;
    size_t start = 0;
    // Using <= visits the empty piece after the last ';' and then drops it; e.g. " *.txt ;*.log;"
    // gives "*.txt" and "*.log", and empty text gives nothing. Only spaces are trimmed.
    while (start <= patterns.size()) {
        const size_t end = std::min(patterns.find(';', start), patterns.size());
        std::string_view pattern = patterns.substr(start, end - start);
        while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
        while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
        if (!pattern.empty()) {
            result.emplace_back(pattern);
        }
        start = end + 1;
    }
    return result;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::vector<std::string> ToCommandLine(const FileDialogArguments& arguments) {
    // --mode is always written, which the parser requires; empty texts are left out and so parse
    // back as empty.
    std::vector<std::string> line{"--mode", std::string(NameOfMode(arguments.mode))};
    const std::pair<const char*, const std::string*> texts[] = {
        {"--title", &arguments.title},
        {"--folder", &arguments.initialFolder},
        {"--name", &arguments.defaultName},
        {"--extension", &arguments.defaultExtension},
        {"--buttons", &arguments.buttons},
        {"--icon", &arguments.icon},
    };
    for (const auto& [option, value] : texts) {
        if (!value->empty()) {
            line.push_back(option);
            line.push_back(*value);
        }
    }
    if (arguments.overwritePrompt) {
        line.push_back("--overwrite-prompt");
    }
    if (arguments.parentWindow != 0) {
        line.insert(line.end(), {"--parent", std::to_string(arguments.parentWindow)});
    }
    for (const FileDialogFilter& filter : arguments.filters) {
        std::string patterns;
        for (const std::string& pattern : filter.patterns) {
            // Patterns are joined with ';', the separator SplitPatterns splits on when the line is
            // parsed.
            patterns += (patterns.empty() ? "" : ";") + pattern;
        }
        line.insert(line.end(), {"--filter", filter.description, patterns});
    }
    return line;
}

std::optional<FileDialogArguments> ParseFileDialogCommandLine(std::span<const std::string> line) {
    FileDialogArguments arguments;
    bool modeGiven = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const std::string& option = line[i];
        // This counts the arguments after the option; an option missing its value falls to the
        // last branch and fails the whole parse, e.g. a trailing --title.
        const size_t left = line.size() - i - 1;
        std::string* text = option == "--title"       ? &arguments.title
                            : option == "--folder"    ? &arguments.initialFolder
                            : option == "--name"      ? &arguments.defaultName
                            : option == "--extension" ? &arguments.defaultExtension
                            : option == "--buttons"   ? &arguments.buttons
                            : option == "--icon"      ? &arguments.icon
                                                      : nullptr;
        // A repeated text, --mode or --parent option keeps its last value.
        if (text != nullptr && left >= 1) {
            *text = line[++i];
        } else if (option == "--mode" && left >= 1) {
            const std::optional<FileDialogMode> mode = ModeFromName(line[++i]);
            if (!mode) {
                return std::nullopt;
            }
            arguments.mode = *mode;
            modeGiven = true;
        } else if (option == "--parent" && left >= 1) {
            const std::optional<unsigned long> window = WindowIdFromText(line[++i]);
            if (!window) {
                return std::nullopt;
            }
            arguments.parentWindow = *window;
        } else if (option == "--overwrite-prompt") {
            arguments.overwritePrompt = true;
        } else if (option == "--filter" && left >= 2) {
            // A filter takes two values, its description and then its patterns; an empty patterns
            // argument gives a filter with no patterns.
            arguments.filters.push_back({line[i + 1], SplitPatterns(line[i + 2])});
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    // A line without --mode is rejected even when every other option parsed.
    return modeGiven ? std::optional(arguments) : std::nullopt;
}

std::vector<FileDialogFilter> ParseFilterText(std::string_view filter) {
    std::vector<FileDialogFilter> filters;
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Bars split the text into parts; a trailing bar adds no empty part, so "Text|*.txt|All|*.*|"
    // gives four parts.
    while (start < filter.size()) {
        const size_t bar = std::min(filter.find('|', start), filter.size());
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    // Parts pair up as description then patterns; an unpaired last part is dropped, as is a pair
    // whose patterns are all blank.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::vector<std::string> patterns = SplitPatterns(parts[i + 1]);
        if (!patterns.empty()) {
            filters.push_back({std::string(parts[i]), std::move(patterns)});
        }
    }
    return filters;
}

std::string CaseInsensitiveGlob(std::string_view pattern) {
    // "*.*" becomes "*" so that names without any dot match as well.
    if (pattern == "*.*") {
        return "*";
    }
    std::string glob;
    for (const char c : pattern) {
        if (IsAsciiLetter(c)) {
            // Setting bit 0x20 lowercases an ASCII letter; e.g. "*.Txt" becomes "*.[tT][xX][tT]".
            const char lower = static_cast<char>(c | 0x20);
            const char upper = static_cast<char>(lower - 'a' + 'A');
            glob += {'[', lower, upper, ']'};
        } else {
            glob += c;
        }
    }
    return glob;
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
    if (!extension.empty() && extension.front() == '.') {
        extension.remove_prefix(1);
    }
    const size_t slash = path.rfind('/');
    const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    const size_t dot = name.rfind('.');
    // A dot at the start of the name (".profile") or at its end ("notes.") does not count as an
    // extension.
    const bool hasExtension = dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
    // A path ending in '/' has an empty name and comes back unchanged, as does a name that already
    // has an extension.
    if (extension.empty() || name.empty() || hasExtension) {
        return std::string(path);
    }
    std::string result(path);
    // result is not empty here because name is not; e.g. "notes." with ".txt" gives "notes.txt",
    // and "/a/report" gives "/a/report.txt".
    if (result.back() != '.') {
        result += '.';
    }
    return result + std::string(extension);
}

}  // namespace Platform
