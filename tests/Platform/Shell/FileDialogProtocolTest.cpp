/*
 * Tests the argument list passed to the dialog program. ToCommandLine's output must parse back
 * through ParseFileDialogCommandLine to the same settings, except for a message box's text, and
 * malformed lists must be rejected. Filter-string splitting, case-insensitive globs and default
 * extensions are checked from tables as well.
 */
#include <gtest/gtest.h>

#include "Platform/Shell/FileDialogProtocol.h"

using namespace Platform;
using Strings = std::vector<std::string>;

class FileDialogArgumentsRoundTrip : public ::testing::TestWithParam<FileDialogArguments> {};

// Everything but a box's text, which goes on standard input.
TEST_P(FileDialogArgumentsRoundTrip, ParsesBackToTheSameSettings) {
    const Strings line = ToCommandLine(GetParam());
    FileDialogArguments expected = GetParam();
    // The text never enters the argument list, so the parsed settings can match only once it is
    // emptied.
    expected.text.clear();
    EXPECT_EQ(ParseFileDialogCommandLine(line), expected);
    // No argument may contain the text. An empty text is skipped, because find of an empty string
    // succeeds in every argument.
    for (const std::string& argument : line) {
        EXPECT_TRUE(GetParam().text.empty() || argument.find(GetParam().text) == std::string::npos) << argument;
    }
}

// Builds a file-mode case; text, buttons, icon and parent window stay at their defaults.
FileDialogArguments Arguments(FileDialogMode mode, std::string title, std::string folder, std::string name,
                              std::string extension, bool overwritePrompt, std::vector<FileDialogFilter> filters) {
    FileDialogArguments arguments;
    arguments.mode = mode;
    arguments.title = std::move(title);
    arguments.initialFolder = std::move(folder);
    arguments.defaultName = std::move(name);
    arguments.defaultExtension = std::move(extension);
    arguments.overwritePrompt = overwritePrompt;
    arguments.filters = std::move(filters);
    return arguments;
}

// The message-box case sets the fields that file modes leave alone, including a multi-line text
// that must travel outside the argument list.
FileDialogArguments MessageBoxArguments() {
    FileDialogArguments arguments;
    arguments.mode = FileDialogMode::Message;
    arguments.title = "Sample Import Error";
    arguments.text = "The following files could not be imported:\n/a b/c.wav";
    arguments.buttons = "yesnocancel";
    arguments.icon = "error";
    arguments.parentWindow = 0x1e00007;
    return arguments;
}

// Beside the defaults, the cases put quotes, dashes and spaces into values, give one filter
// several patterns, and spell a folder like an option, so a value after an option must be taken as
// it is.
INSTANTIATE_TEST_SUITE_P(
    Table, FileDialogArgumentsRoundTrip,
    ::testing::Values(
        FileDialogArguments{},
        Arguments(FileDialogMode::OpenMultiple, "Open -- \"it\"", "/home/a b", "", "", false,
                  {{"Tab Separated Values Unicode (*.txt)", {"*.txt"}}, {"All Files (*.*)", {"*.*"}}}),
        Arguments(FileDialogMode::Save, "Save Localization Spreadsheet", "/tmp", "Untitled", ".txt", true,
                  {{"Text", {"*.txt", "*.csv"}}}),
        Arguments(FileDialogMode::Folder, "Select Folder to Save Converted Samples", "--mode", "", "", false, {}),
        MessageBoxArguments()));

// Each malformed list is refused: empty, no mode, an unknown mode, an option without its value, a
// filter with no pattern, or a stray word.
TEST(FileDialogCommandLine, MalformedArgumentsAreRejected) {
    EXPECT_FALSE(ParseFileDialogCommandLine(Strings{}));
    EXPECT_FALSE(ParseFileDialogCommandLine(Strings{"--title", "x"}));  // no mode
    EXPECT_FALSE(ParseFileDialogCommandLine(Strings{"--mode", "print"}));
    EXPECT_FALSE(ParseFileDialogCommandLine(Strings{"--mode", "open", "--title"}));
    EXPECT_FALSE(ParseFileDialogCommandLine(Strings{"--mode", "open", "--filter", "Text"}));
    EXPECT_FALSE(ParseFileDialogCommandLine(Strings{"--mode", "open", "stray"}));
    // The round trip above carries a parent window, so ToCommandLine must write it without a 0x
    // prefix.
    EXPECT_FALSE(ParseFileDialogCommandLine(Strings{"--mode", "message", "--parent", "0x12"}));
    EXPECT_FALSE(ParseFileDialogCommandLine(Strings{"--mode", "message", "--parent", ""}));
}

struct FilterCase {
    std::string text;
    std::vector<FileDialogFilter> filters;
};

class FilterTextParsing : public ::testing::TestWithParam<FilterCase> {};

// Filter text alternates description and pattern fields split on '|'. Patterns within a field are
// split on ';', trimmed, and empty ones dropped, so "*.wav; *.mp3;;*.flac" gives three. A
// description whose pattern field is empty or absent is dropped.
TEST_P(FilterTextParsing, GivesDescriptionAndPatternPairs) { EXPECT_EQ(ParseFilterText(GetParam().text), GetParam().filters); }

INSTANTIATE_TEST_SUITE_P(
    Table, FilterTextParsing,
    ::testing::Values(
        FilterCase{"", {}},
        FilterCase{"Tab Separated Values Unicode (*.txt)|*.txt|All Files (*.*)|*.*",
                   {{"Tab Separated Values Unicode (*.txt)", {"*.txt"}}, {"All Files (*.*)", {"*.*"}}}},
        FilterCase{"Audio|*.wav; *.mp3;;*.flac|", {{"Audio", {"*.wav", "*.mp3", "*.flac"}}}},
        FilterCase{"No patterns||Text|*.txt", {{"Text", {"*.txt"}}}},
        FilterCase{"Dangling description", {}}));

struct TextCase {
    std::string input;
    std::string expected;
};

class GlobConversion : public ::testing::TestWithParam<TextCase> {};

// "*.*" collapses to "*", so names without a dot also match. Each ASCII letter becomes a bracket
// of both cases, while digits, '?', '.' and non-ASCII bytes pass unchanged, e.g. "*.Mp3" becomes
// "*.[mM][pP]3".
TEST_P(GlobConversion, MatchesIgnoringCase) { EXPECT_EQ(CaseInsensitiveGlob(GetParam().input), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Table, GlobConversion,
                         ::testing::Values(TextCase{"*.*", "*"}, TextCase{"*", "*"},
                                           TextCase{"*.txt", "*.[tT][xX][tT]"},
                                           TextCase{"*.Mp3", "*.[mM][pP]3"},
                                           TextCase{"a?\xc3\xa9.b", "[aA]?\xc3\xa9.[bB]"}));

class DefaultExtension : public ::testing::TestWithParam<std::tuple<std::string, std::string, std::string>> {};

// The extension goes only onto a last component that lacks one. A dot in a folder name does not
// count, and neither does a hidden name's leading dot. A trailing dot is not doubled, the
// extension's own dot is optional, and an empty extension changes nothing.
TEST_P(DefaultExtension, IsAddedOnlyToANameWithoutOne) {
    const auto& [path, extension, expected] = GetParam();
    EXPECT_EQ(WithDefaultExtension(path, extension), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefaultExtension,
    ::testing::Values(std::tuple{"/d/Untitled", ".txt", "/d/Untitled.txt"}, std::tuple{"/d/Untitled", "txt", "/d/Untitled.txt"},
                      std::tuple{"/d/notes.csv", ".txt", "/d/notes.csv"}, std::tuple{"/d.x/notes", ".txt", "/d.x/notes.txt"},
                      std::tuple{"/d/.hidden", ".txt", "/d/.hidden.txt"}, std::tuple{"/d/name.", ".txt", "/d/name.txt"},
                      std::tuple{"/d/name", "", "/d/name"}));
