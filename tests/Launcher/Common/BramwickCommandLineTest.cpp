/*
 * Tests how the launcher's command-line reader fills the msiexec argument string, and how
 * MakeBramwickCommandLine rebuilds shell arguments into the one line that reader takes. One table
 * feeds raw command lines straight to CBramwick::ParseCommandLine over a fake platform. A second
 * table passes argument lists through MakeBramwickCommandLine first and expects no refusal.
 * Exhaustive tests build every short value or word from the characters that matter and check that
 * the value arrives whole, empty or replaced by the quiet arguments, and the last tests pin the
 * exact refusal text for lines whose value end cannot be told. Every read goes through
 * MsiArgsReadFrom, so each case parses on a fresh CBramwick.
 */
#include "Launcher/Common/Bramwick.h"
#include "Launcher/Common/BramwickCommandLine.h"
#include "Launcher/Common/Platform/LauncherText.h"
#include "support/FakeLauncherPlatform.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

// Runs one parse on a new CBramwick over a fake platform, so no state carries between cases, and
// returns only m_strMsiArgs. An empty string means either that no switch set it or that the last
// switch set it empty.
std::u16string MsiArgsReadFrom(std::u16string commandLine) {
    BramwickTests::FakeLauncherPlatform platform;
    CBramwick app(platform);
    app.m_lpCmdLine = std::move(commandLine);
    app.ParseCommandLine();
    return app.m_strMsiArgs;
}

// One row of the raw command-line table: the line as CBramwick receives it, and the msiexec
// arguments it must leave behind.
struct CommandLineCase {
    const char* label;
    std::u16string commandLine;
    std::u16string msiArgs;
};

// Lets gtest name a failing parameter by its label instead of dumping the struct's bytes.
void PrintTo(const CommandLineCase& value, std::ostream* out) { *out << value.label; }

class BramwickCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(BramwickCommandLine, SetsTheMsiexecArguments) {
    EXPECT_EQ(MsiArgsReadFrom(GetParam().commandLine), GetParam().msiArgs);
}

// The msiexec arguments a quiet switch produces. A case expects them wherever -quiet is the last
// switch that counts.
const std::u16string kQuiet = u"/i $MSIPATH /quiet";

// The name generator turns each label into the test's name, so labels must stay unique and valid
// as identifiers. The rows cover case folding and a hyphen inside a word starting a switch. They
// also check that the character after the name's blanks closes the value. Finally, a later switch
// replaces an earlier value, while an unclosed or absent value leaves the earlier one in place.
INSTANTIATE_TEST_SUITE_P(
    Table, BramwickCommandLine,
    ::testing::Values(
        CommandLineCase{"Empty", u"", u""},
        CommandLineCase{"UnknownSwitch", u"-passive /norestart", u""},
        CommandLineCase{"QuietAfterDash", u"-quiet", kQuiet},
        CommandLineCase{"QuietAfterSlashInCapitals", u"/QUIET", kQuiet},
        CommandLineCase{"QuietMixedCase", u"-QuIeT", kQuiet},
        CommandLineCase{"QuietFollowedByTabIsAnotherName", u"-quiet\tnow", u""},
        CommandLineCase{"QuietEndsAtNextSwitch", u"-quiet-other", kQuiet},
        CommandLineCase{"HyphenInsideAWordStartsASwitch", u"run-quiet", kQuiet},
        CommandLineCase{"MsiargsBetweenQuotes", u"-msiargs \"/qn /i $MSIPATH\"", u"/qn /i $MSIPATH"},
        CommandLineCase{"MsiargsBetweenBars", u"/msiargs |/qn /i $MSIPATH|", u"/qn /i $MSIPATH"},
        CommandLineCase{"MsiargsDelimiterIsADash", u"-msiargs -/qn-", u"/qn"},
        CommandLineCase{"MsiargsAfterSpacesAndTabs", u"-msiargs  \t |/qn|", u"/qn"},
        CommandLineCase{"MsiargsRightAfterTheName", u"-msiargs\"/qn\"", u"/qn"},
        CommandLineCase{"MsiargsNameEndsOnlyAtTheTerminators", u"-msiargs|/qn|", u""},
        CommandLineCase{"MsiargsEmptyValue", u"-msiargs ||", u""},
        CommandLineCase{"MsiargsSwitchesInsideTheValueIgnored", u"-msiargs |/x -quiet /y|", u"/x -quiet /y"},
        CommandLineCase{"MsiargsWithoutValue", u"-msiargs", u""},
        CommandLineCase{"MsiargsDelimiterIsTheLastCharacter", u"-quiet -msiargs |", kQuiet},
        CommandLineCase{"MsiargsUnclosedKeepsEarlierValue", u"-quiet -msiargs |/qn", kQuiet},
        CommandLineCase{"MsiargsUnclosedTextIsScannedForSwitches", u"-msiargs |/qn -quiet", kQuiet},
        CommandLineCase{"LastSwitchWinsQuietThenMsiargs", u"-quiet -msiargs |/qn|", u"/qn"},
        CommandLineCase{"LastSwitchWinsMsiargsThenQuiet", u"-msiargs |/qn| /quiet", kQuiet},
        CommandLineCase{"LastMsiargsWins", u"-msiargs |a| -msiargs \"b\"", u"b"},
        CommandLineCase{"EmptyMsiargsReplacesQuiet", u"-quiet -msiargs \"\"", u""}),
    [](const auto& info) { return std::string(info.param.label); });

// Arguments as a shell hands them over, rebuilt into one command line and read by the switch reader.
struct ArgumentsCase {
    const char* label;
    std::vector<std::u16string> arguments;
    std::u16string msiArgs;
};

void PrintTo(const ArgumentsCase& value, std::ostream* out) { *out << value.label; }

class BramwickArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(BramwickArguments, KeepTheMsiargsValueWhole) {
    // The refusal is asserted before parsing because a refused line has empty text, which would
    // read as no value and hide the cause.
    const CommandLineText commandLine = MakeBramwickCommandLine(GetParam().arguments);
    ASSERT_EQ(commandLine.refusal, "");
    EXPECT_EQ(MsiArgsReadFrom(commandLine.text), GetParam().msiArgs);
}

// These rows show that the rebuilt line keeps quotes, bars and delimiter-like characters inside a
// value. Only marks the user put around the whole value are dropped. A trailing -msiargs with no
// argument after it leaves the earlier quiet value.
INSTANTIATE_TEST_SUITE_P(
    Table, BramwickArguments,
    ::testing::Values(
        ArgumentsCase{"ValueWithoutSpaces", {u"-msiargs", u"/qn"}, u"/qn"},
        ArgumentsCase{"ValueWithSpaces", {u"-msiargs", u"/qn /i $MSIPATH"}, u"/qn /i $MSIPATH"},
        ArgumentsCase{"OwnQuotesKept", {u"-msiargs", u"\"/qn\""}, u"/qn"},
        ArgumentsCase{"OwnBarsKept", {u"-msiargs", u"|/i A=\"x y\"|"}, u"/i A=\"x y\""},
        ArgumentsCase{"QuotesInsideTheValue", {u"-msiargs", u"/i A=\"x y\""}, u"/i A=\"x y\""},
        ArgumentsCase{"QuotesAndBarsInsideTheValue", {u"-msiargs", u"/i A=\"x|y\""}, u"/i A=\"x|y\""},
        ArgumentsCase{"EveryPreferredDelimiterInsideTheValue", {u"-msiargs", u"A=\"!|\" B"}, u"A=\"!|\" B"},
        ArgumentsCase{"DashesAroundTheValueAreNotDelimiters", {u"-msiargs", u"-/qn-"}, u"-/qn-"},
        ArgumentsCase{"SlashesAroundTheValueAreNotDelimiters", {u"-msiargs", u"/qn TARGETDIR=/opt/x/"},
                      u"/qn TARGETDIR=/opt/x/"},
        ArgumentsCase{"LettersAroundTheValueAreNotDelimiters", {u"-msiargs", u"a/qna"}, u"a/qna"},
        ArgumentsCase{"LeadingBlankKept", {u"-msiargs", u" /qn"}, u" /qn"},
        ArgumentsCase{"SwitchInAnyCaseAfterAnyMarks", {u"--MsiArgs", u"/qn"}, u"/qn"},
        ArgumentsCase{"SwitchNameAsTheValue", {u"-msiargs", u"-msiargs"}, u"-msiargs"},
        ArgumentsCase{"QuotedArgumentBeforeTheSwitch", {u"say \"hi\"", u"-msiargs", u"/qn"}, u"/qn"},
        ArgumentsCase{"MissingValue", {u"-quiet", u"-msiargs"}, kQuiet},
        ArgumentsCase{"EmptyValue", {u"-quiet", u"-msiargs", u""}, u""},
        ArgumentsCase{"QuietAfterTheValueWins", {u"-msiargs", u"/qn", u"/Quiet"}, kQuiet},
        ArgumentsCase{"FirstMarkAlsoInsideTakenWhole", {u"-msiargs", u"|x|y|"}, u"|x|y|"},
        ArgumentsCase{"OneMarkThreeTimesTakenWhole", {u"-msiargs", u"@@@"}, u"@@@"},
        ArgumentsCase{"OwnDelimitersAroundNothing", {u"-quiet", u"-msiargs", u"@@"}, u""},
        ArgumentsCase{"DelimitersAroundSeveralArguments", {u"-msiargs", u"'/i", u"$MSIPATH", u"/qn'"},
                      u"/i $MSIPATH /qn"},
        ArgumentsCase{"LoneDelimitersAroundSeveralArguments", {u"-msiargs", u"|", u"/qn", u"|"}, u" /qn "},
        ArgumentsCase{"ValueBetweenDollarsIsNotDelimited", {u"-msiargs", u"$MSIPATH /qn $"}, u"$MSIPATH /qn $"},
        ArgumentsCase{"SwitchAndQuotedValueInOneArgument", {u"-msiargs \"/i $MSIPATH /qn\""}, u"/i $MSIPATH /qn"},
        ArgumentsCase{"SwitchAndValueInOneArgumentWithoutASpace", {u"/MsiArgs\"/qn A=x\""}, u"/qn A=x"},
        ArgumentsCase{"SwitchAndEmptyValueInOneArgument", {u"-quiet", u"-msiargs ''"}, u""},
        ArgumentsCase{"SwitchValueAndQuietInOneArgument", {u"-msiargs '/qn'  -quiet"}, kQuiet},
        ArgumentsCase{"SwitchWithBlanksInOneArgumentTakesTheNext", {u"-msiargs  ", u"/qn /i $MSIPATH"},
                      u"/qn /i $MSIPATH"},
        ArgumentsCase{"SwitchAndValueInOneArgumentThenQuiet", {u"-msiargs \"/qn\"", u"-quiet"}, kQuiet},
        ArgumentsCase{"LaterSwitchAndValueInOneArgumentWins", {u"-msiargs", u"/x", u"-msiargs \"/qn\""}, u"/qn"},
        ArgumentsCase{"OwnQuotesThenAnotherSwitch", {u"-msiargs", u"\"/qn\"", u"-log"}, u"/qn"},
        ArgumentsCase{"OwnBarsOverSeveralArgumentsThenAnotherSwitch",
                      {u"-msiargs", u"|/i", u"$MSIPATH|", u"/norestart", u"now"}, u"/i $MSIPATH"},
        ArgumentsCase{"SwitchOwnQuotesAndAnotherSwitchInOneArgument", {u"-msiargs \"/qn\" /log x"}, u"/qn"},
        ArgumentsCase{"SwitchInsideAWord", {u"x-msiargs", u"/i $MSIPATH PROP=\"a b\""}, u"/i $MSIPATH PROP=\"a b\""},
        ArgumentsCase{"SwitchInsideAWordAfterAnotherName", {u"-x/MsiArgs", u"/qn"}, u"/qn"},
        ArgumentsCase{"SwitchInsideAWordWithBlanksBefore", {u"a b-msiargs", u"/qn"}, u"/qn"},
        ArgumentsCase{"SwitchInsideAWordWithItsValue", {u"run-msiargs\"/qn\" -log"}, u"/qn"},
        ArgumentsCase{"QuietThenSwitchAndValueInOneWord", {u"-quiet -msiargs |/qn|"}, u"/qn"}),
    [](const auto& info) { return std::string(info.param.label); });

// Every value of up to four characters drawn from the marks, blanks and escapes that matter, as
// one argument: it reaches the switch reader whole, less the marks around it where those are the
// only ones it holds.
TEST(BramwickArguments, EveryShortValueReachesTheSwitchReaderWhole) {
    // Ten characters: the five that count as a value's own marks below (quote, apostrophe, bar, at
    // sign, backslash), plus blank, tab, slash, dash and a plain letter.
    const std::u16string alphabet = u"\"'|@ \t/-\\a";
    std::vector<std::u16string> values{u""};
    // Each pass extends only the values of the previous length, which sit between begin and end.
    // That gives 1 + 10 + 100 + 1000 + 10000 = 11111 values.
    for (size_t begin = 0, length = 1; length <= 4; ++length) {
        const size_t end = values.size();
        for (size_t i = begin; i < end; ++i) {
            for (const char16_t c : alphabet) values.push_back(values[i] + c);
        }
        begin = end;
    }
    for (const auto& value : values) {
        // A value counts as closed in its own marks only when its first character is one of the
        // five and appears again solely as the last character. For example, "|a|" expects "a",
        // while "|||" finds its second bar at index 1, not 2, and so expects the value whole.
        const bool ownMarks = value.size() >= 2 && u"\"'|@\\"sv.find(value.front()) != std::u16string_view::npos &&
                              value.find(value.front(), 1) == value.size() - 1;
        const std::u16string expected = ownMarks ? value.substr(1, value.size() - 2) : value;
        // The second list puts the value after a quiet switch and follows it with a -msiargs that
        // has no value. That switch must leave the value already read in place.
        for (const std::vector<std::u16string>& arguments :
             {std::vector<std::u16string>{u"-msiargs", value}, {u"-quiet", u"/MSIARGS", value, u"-msiargs"}}) {
            const CommandLineText commandLine = MakeBramwickCommandLine(arguments);
            ASSERT_EQ(commandLine.refusal, "") << BramwickPlatform::ToUtf8(value);
            ASSERT_EQ(MsiArgsReadFrom(commandLine.text), expected) << BramwickPlatform::ToUtf8(commandLine.text);
        }
    }
}

// Every word of up to four pieces drawn from the marks, blanks, quotes and names that matter, followed
// by a value: the switch reader gets the value whole, or none (the word holds no msiargs switch), or the
// line is refused; never a cut value. A switch may stand anywhere in a word.
TEST(BramwickArguments, AWordBeforeAValueNeverCutsIt) {
    // The value holds blanks and quotes, so a cut or a lost mark shows as a mismatch.
    const std::u16string value = u"/i $MSIPATH PROP=\"a b\"";
    // Nine pieces up to four long give 1 + 9 + 81 + 729 + 6561 = 7381 words, the count asserted
    // below.
    const std::vector<std::u16string> pieces{u"x", u" ", u"-", u"/", u"\"", u"'", u"\\", u"msiargs", u"quiet"};
    std::vector<std::u16string> words{u""};
    for (size_t begin = 0, length = 1; length <= 4; ++length) {
        const size_t end = words.size();
        for (size_t i = begin; i < end; ++i) {
            for (const auto& piece : pieces) words.push_back(words[i] + piece);
        }
        begin = end;
    }
    // These counters feed the totals checked after the loop; a refused word is skipped, not
    // failed.
    size_t accepted = 0;
    size_t whole = 0;
    size_t quiet = 0;
    for (const auto& word : words) {
        const CommandLineText commandLine = MakeBramwickCommandLine({word, value});
        if (!commandLine.refusal.empty()) continue;
        ++accepted;
        const std::u16string read = MsiArgsReadFrom(commandLine.text);
        // A read may be the whole value, empty when the word holds no msiargs switch, or kQuiet
        // when the word's quiet switch is the last to count.
        whole += read == value;
        quiet += read == kQuiet;
        EXPECT_TRUE(read == value || read.empty() || read == kQuiet)
            << BramwickPlatform::ToUtf8(word) << " gave " << BramwickPlatform::ToUtf8(read);
    }
    // Refused are only the 128 words in which an msiargs switch is followed by text not closed in marks of its
    // own (`-msiargs x`, `/msiargs"`, `x-msiargs-`); every other word is checked, and each way it may end is met.
    ASSERT_EQ(words.size(), 7381u);
    EXPECT_EQ(accepted, 7253u) << "refused words are never checked";
    EXPECT_EQ(whole, 200u);
    EXPECT_EQ(quiet, 284u);
}

// A switch typed in one argument with a value that has no marks of its own around it: where the value
// ends cannot be told.
TEST(BramwickArguments, SwitchAndValueWithoutItsOwnMarksInOneArgumentAreRefused) {
    // Each word follows -quiet, so a refusal must also discard that switch: the text is empty
    // rather than the quiet arguments.
    for (const std::u16string word : {u"-msiargs /i $MSIPATH /qn", u"-msiargs $MSIPATH$", u"-msiargs |/qn",
                                      u"-msiargs/qn", u"-MSIARGS -/qn-", u"x-msiargs/qn", u"/opt/msiargs/x"}) {
        const CommandLineText commandLine = MakeBramwickCommandLine({u"-quiet", word});
        EXPECT_EQ(commandLine.text, u"");
        EXPECT_EQ(commandLine.refusal, "the -msiargs value in \"" + BramwickPlatform::ToUtf8(word) +
                                           "\" is not closed in marks of its own: give the whole value as one "
                                           "argument, for example -msiargs '/i $MSIPATH /qn'");
    }
}

// Only a value closed in the user's own marks is known to end there; after one the launcher closed, a
// switch it does not know may be a piece of the value that the shell split off, and so may text after any value.
TEST(BramwickArguments, WhatFollowsAValueThatMayBeCutIsRefused) {
    // Each case names the argument the refusal message must quote, which is the first one after a
    // value that may have been cut.
    const struct {
        std::vector<std::u16string> arguments;
        const char* next;
    } cases[] = {{{u"-msiargs", u"/qn", u"-log"}, "-log"},
                 {{u"-msiargs", u"\"/qn\"", u"REBOOT=ReallySuppress"}, "REBOOT=ReallySuppress"},
                 {{u"x-msiargs", u"/i", u"/qn"}, "/qn"}};
    // In these cases "-log" follows a value the launcher closed, "REBOOT=ReallySuppress" follows
    // even a value in the user's own quotes, and "/qn" follows the value of a switch found inside
    // a word.
    for (const auto& [arguments, next] : cases) {
        const CommandLineText commandLine = MakeBramwickCommandLine(arguments);
        EXPECT_EQ(commandLine.text, u"");
        EXPECT_EQ(commandLine.refusal, std::string("the -msiargs value ends before \"") + next +
                                           "\", which is no switch of the launcher: give the whole value as one "
                                           "argument, for example -msiargs '/i $MSIPATH /qn'");
    }
}

// Without a mark it does not hold the value could only reach the switch reader cut.
TEST(BramwickArguments, ValueHoldingEveryCharacterIsRefused) {
    std::u16string everything;
    // The counter is char32_t because a char16_t could never exceed 0xFFFF, so the loop would not
    // end. Starting at '!' leaves out blanks and control characters, and skipping 0xD800 to 0xDFFF
    // leaves out lone surrogates. That gives 65503 − 2048 = 63455 characters.
    for (char32_t c = u'!'; c <= 0xFFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) everything += static_cast<char16_t>(c);
    }
    // Every printable mark now appears in the value, so the rebuild has none left that could close
    // it.
    const CommandLineText commandLine = MakeBramwickCommandLine({u"-msiargs", u"x" + everything});
    EXPECT_EQ(commandLine.text, u"");
    EXPECT_EQ(commandLine.refusal, "the -msiargs value holds every character, so no mark is left to close it in");
}

}  // namespace
