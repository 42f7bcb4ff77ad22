/*
 * Pins down the Windows command-line rules the launcher uses to hand text to programs.
 * SplitCommandLine breaks a text into arguments at spaces and tabs, following the rules for quotes
 * and backslashes. JoinCommandLine and EncloseInQuotes build texts that split back into exactly
 * the arguments given. ReplaceWithArgument puts a path in place of a placeholder so that it splits
 * back whole. OpenCommandFor chooses msiexec for packages. Most checks are round trips through
 * SplitCommandLine, so any quoting that gives the same arguments back passes.
 */
#include "Launcher/Common/Platform/WindowsCommandLine.h"
#include "Launcher/Common/Platform/LauncherText.h"
#include "Launcher/Common/Platform/ProcessRunner.h"

#include <gtest/gtest.h>

namespace {

using namespace BramwickPlatform;
using Arguments = std::vector<std::u16string>;

// One table row: label names the case in gtest output, text is the input, and arguments are the
// expected split.
struct SplitCase {
    const char* label;
    std::u16string text;
    Arguments arguments;
};
// Without this overload gtest would print the row's raw bytes on failure; this prints the label
// instead.
void PrintTo(const SplitCase& value, std::ostream* out) { *out << value.label; }

class SplitCommandLineTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTable, SplitsAsWindowsDoes) { EXPECT_EQ(SplitCommandLine(GetParam().text), GetParam().arguments); }

INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLineTable,
    ::testing::Values(SplitCase{"Empty", u"", {}},
                      SplitCase{"SpacesAndTabs", u"  /q \t/norestart  ", {u"/q", u"/norestart"}},
                      SplitCase{"QuotedPath", u"/i \"/a b/Corvex Installer.msi\" /quiet",
                                {u"/i", u"/a b/Corvex Installer.msi", u"/quiet"}},
                      SplitCase{"QuotesInsideAWord", u"PROP=\"a b\"c", {u"PROP=a bc"}},
                      SplitCase{"EmptyQuotedArgument", u"a \"\" b", {u"a", u"", u"b"}},
                      SplitCase{"EscapedQuote", u"say \\\"hi\\\"", {u"say", u"\"hi\""}},
                      SplitCase{"BackslashesBeforeQuoteHalve", u"\"C:\\\\\" x", {u"C:\\", u"x"}},
                      SplitCase{"BackslashesElsewhereKept", u"a\\\\b\\c", {u"a\\\\b\\c"}},
                      SplitCase{"DoubledQuoteInsideQuotes", u"\"a\"\"b\"", {u"a\"b"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(JoinCommandLine, SplitGivesTheSameArgumentsBack) {
    // The list holds cases that are hard to quote. An empty argument must still appear. A tab or
    // quote must not split or end an argument. Trailing backslashes must not escape a closing
    // quote. A leading double backslash must survive.
    const Arguments arguments{u"-msiargs", u"/i $MSIPATH /qn", u"", u"tab\there", u"q\"uote", u"end\\",
                              u"a b\\", u"\\\\server\\share", u"plain"};
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(arguments)), arguments);
}

TEST(JoinCommandLine, QuotesOnlyWhereNeeded) {
    // Only the argument containing spaces gets quotes; -quiet stays bare.
    EXPECT_EQ(JoinCommandLine({u"-quiet", u"/i $MSIPATH /qn"}), u"-quiet \"/i $MSIPATH /qn\"");
}

TEST(EncloseInQuotes, SplitGivesTheArgumentBackWholeWhateverItHolds) {
    // A path with nothing to protect still comes back inside quotes.
    EXPECT_EQ(EncloseInQuotes(u"/d/CorvexInstaller.msi"), u"\"/d/CorvexInstaller.msi\"");
    // Each value sits between /i and /quiet so the test shows its quoting neither swallows nor
    // merges a neighbour, as a trailing backslash before the closing quote could.
    for (const std::u16string value : {u"", u"two  spaces", u"da\"ta/x.msi", u"a\\\"b", u"back\\slash\\", u"tab\t"}) {
        EXPECT_EQ(SplitCommandLine(u"/i " + EncloseInQuotes(value) + u" /quiet"), (Arguments{u"/i", value, u"/quiet"}));
    }
}

// Where a text puts the placeholder, and the arguments it gives with the path for "@".
struct PlaceholderCase {
    const char* label;
    std::u16string text;
    Arguments arguments;
};
void PrintTo(const PlaceholderCase& value, std::ostream* out) { *out << value.label; }

class ReplaceWithArgumentTable : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(ReplaceWithArgumentTable, SplitGivesThePathBackWholeWhateverItHolds) {
    // The paths hold a space, a quote, a trailing backslash, and a tab followed by a backslash and
    // a quote; each of these reads differently inside and outside quotes.
    for (const std::u16string path : {u"/a b/x.msi", u"/da\"ta/x.msi", u"/back\\slash\\", u"/tab\there\\\"q"}) {
        Arguments expected = GetParam().arguments;
        for (auto& argument : expected) {
            // The search resumes after the inserted path so the path's own text is never
            // rescanned. For example, @|@ with /a b/x.msi (10 units) replaces at 0, then searches
            // from 10 and finds the @ at 11.
            for (size_t at = argument.find(u'@'); at != std::u16string::npos; at = argument.find(u'@', at + path.size())) {
                argument.replace(at, 1, path);
            }
        }
        // On failure the joined text is printed, to show what ReplaceWithArgument actually
        // produced.
        EXPECT_EQ(SplitCommandLine(ReplaceWithArgument(GetParam().text, u"$P", path)), expected)
            << ToUtf8(ReplaceWithArgument(GetParam().text, u"$P", path));
    }
}

// Rows put $P bare, in its own quotes, inside a longer quoted argument, after a backslash and
// after escaped or doubled quotes, because each position changes how the path must be escaped. For
// example, "/i $P /qn" must stay one argument, /i @ /qn.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceWithArgumentTable,
    ::testing::Values(PlaceholderCase{"Bare", u"/i $P /qn", {u"/i", u"@", u"/qn"}},
                      PlaceholderCase{"InItsOwnQuotes", u"/i \"$P\" /qn", {u"/i", u"@", u"/qn"}},
                      PlaceholderCase{"QuotedAtTheStart", u"\"$P\" /qn", {u"@", u"/qn"}},
                      PlaceholderCase{"QuotedPropertyValue", u"PKG=\"$P\" A=\"x y\"", {u"PKG=@", u"A=x y"}},
                      PlaceholderCase{"InsideALongerQuotedArgument", u"\"/i $P /qn\"", {u"/i @ /qn"}},
                      PlaceholderCase{"TwiceInOneQuotedArgument", u"\"$P|$P\"", {u"@|@"}},
                      PlaceholderCase{"AfterABackslash", u"\\$P", {u"\\@"}},
                      PlaceholderCase{"AfterAnEscapedQuote", u"\\\"$P x", {u"\"@", u"x"}},
                      PlaceholderCase{"AfterADoubledQuoteInsideQuotes", u"\"a\"\"$P\"", {u"a\"@"}},
                      PlaceholderCase{"NoPlaceholder", u"/qn \"a b\"", {u"/qn", u"a b"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OpenCommandFor, PackageIsOpenedByMsiexecAndProgramsRunDirectly) {
    // The .MSI extension matches whatever its case and opens through msiexec /i with the whole
    // path as one argument, despite its space; empty parameters add nothing.
    EXPECT_EQ(OpenCommandFor(u"/d/Corvex Installer.MSI", u""), (Arguments{u"msiexec", u"/i", u"/d/Corvex Installer.MSI"}));
    EXPECT_EQ(OpenCommandFor(u"/t/vcredist_x86.exe", u"/q /norestart"),
              (Arguments{u"/t/vcredist_x86.exe", u"/q", u"/norestart"}));
    // When the file is msiexec itself, its parameters are split and follow it directly, with no /i
    // added.
    EXPECT_EQ(OpenCommandFor(u"msiexec", u"/i \"/d/a b.msi\" /quiet"),
              (Arguments{u"msiexec", u"/i", u"/d/a b.msi", u"/quiet"}));
}

}  // namespace
