/*
 * Pins down how WString and NString format their arguments. Wide and narrow tables fix each
 * conversion to its Windows run-time meaning. Further tests cover the 16383-unit output limit,
 * cuts that never split a character, the lower-level FormatInto and FormatArgList, shared empty
 * output and formatting from several threads at once. The checked cases show FormatChecked
 * formatting only when the conversions consume exactly the given arguments; in each mismatched row
 * it returns the format text untouched.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "Utilities/Storage/StringFormat.h"
#include "Utilities/Storage/StringT.h"

using namespace Orvo;

namespace {

// Turns both string types into standard strings so gtest can compare them with literals and print
// both sides on failure.
std::u16string Text(const WString& s) { return std::u16string(s.View()); }
std::string Text(const NString& s) { return std::string(s.View()); }

// Each row keeps its formatting in a lambda, so the string is built inside the test that checks
// it.
struct WideCase {
    const char* name;
    std::function<WString()> format;
    const char16_t* expected;
};

std::string CaseName(const ::testing::TestParamInfo<WideCase>& info) { return info.param.name; }

}  // namespace

class WideFormat : public ::testing::TestWithParam<WideCase> {};
TEST_P(WideFormat, FollowsTheWindowsRunTimeMeanings) {
    EXPECT_EQ(Text(GetParam().format()), GetParam().expected);
}

const WString kName(u"Fl\u00fbte");

// Worked rows: with no size modifier %d reads only the low 32 bits, so 0x100000005 prints 5. The h
// and hh modifiers keep 16 and 8 bits, so 70000 - 65536 gives 4464 and 300 - 256 gives 44. The l
// modifier stays at 32 bits, so 0xFFFFFFFF under %ld is -1. %.2s on a followed by a surrogate pair
// gives only a, since two units would end inside the pair.
INSTANTIATE_TEST_SUITE_P(
    Table, WideFormat,
    ::testing::Values(
        WideCase{"WideTextForS", [] { return WString(u"%s: %d", u"name", 5); }, u"name: 5"},
        WideCase{"StringObjectForS", [] { return WString(u"File %s skipped", kName); }, u"File Fl\u00fbte skipped"},
        WideCase{"NarrowTextForCapitalS", [] { return WString(u"[%S]", "caf\xc3\xa9"); }, u"[caf\u00e9]"},
        WideCase{"NarrowTextForHs", [] { return WString(u"[%hs]", "ab"); }, u"[ab]"},
        WideCase{"WideTextForLs", [] { return WString(u"[%ls|%ws]", u"a", u"b"); }, u"[a|b]"},
        WideCase{"NullText", [] { return WString(u"[%s]", static_cast<const char16_t*>(nullptr)); }, u"[(null)]"},
        WideCase{"TextPrecisionAndWidth", [] { return WString(u"[%-6.3s|%6s]", u"abcdef", u"ab"); },
                 u"[abc   |    ab]"},
        WideCase{"PrecisionKeepsSurrogatePairsWhole", [] { return WString(u"[%.2s]", u"a\U0001F600"); }, u"[a]"},
        WideCase{"WideCharacter", [] { return WString(u"%c%c", u'\u00e9', 'x'); }, u"\u00e9x"},
        WideCase{"NarrowCharacter", [] { return WString(u"%C%hc", 'a', 'b'); }, u"ab"},
        WideCase{"Percent", [] { return WString(u"100%% %d", 1); }, u"100% 1"},
        WideCase{"I64", [] { return WString(u"%I64d %I64u", INT64_MIN, UINT64_MAX); },
                 u"-9223372036854775808 18446744073709551615"},
        WideCase{"LongLong", [] { return WString(u"%lld|%llx", -1ll, 0x1234567890ull); }, u"-1|1234567890"},
        WideCase{"NoModifierReads32Bits", [] { return WString(u"%d %u", 0x100000005ll, -1); }, u"5 4294967295"},
        WideCase{"I32AndHex", [] { return WString(u"%I32d (0x%02X)", 7, 10); }, u"7 (0x0A)"},
        WideCase{"ShortAndByte", [] { return WString(u"%hd %hhu %hx", 70000, 300, -1); }, u"4464 44 ffff"},
        WideCase{"LongIs32Bits", [] { return WString(u"%ld", 0xFFFFFFFFll); }, u"-1"},
        WideCase{"HexBytes", [] { return WString(u"0x%02x%02x%02x%02x", 1, 0xab, 0, 255); }, u"0x01ab00ff"},
        WideCase{"AlternateForms", [] { return WString(u"%#x %#X %#o %#x", 255, 255, 8, 0); }, u"0xff 0XFF 010 0"},
        WideCase{"LeftJustified", [] { return WString(u"[%-5d]", 42); }, u"[42   ]"},
        WideCase{"ZeroPadAfterSign", [] { return WString(u"[%05d|%+d|% d]", -42, 3, 3); }, u"[-0042|+3| 3]"},
        WideCase{"IntegerPrecision", [] { return WString(u"[%.3d|%.0d|%5.3d]", 7, 0, -7); }, u"[007|| -007]"},
        WideCase{"StarWidthAndPrecision", [] { return WString(u"[%*d|%-*d|%.*f]", 4, 1, 3, 2, 2, 3.14159); },
                 u"[   1|2  |3.14]"},
        WideCase{"NegativeStarWidthLeftJustifies", [] { return WString(u"[%*d]", -3, 1); }, u"[1  ]"},
        WideCase{"FixedWithWidthAndPrecision", [] { return WString(u"[%08.3f]", 3.14159); }, u"[0003.142]"},
        WideCase{"NegativeFixedZeroPadded", [] { return WString(u"[%08.2f]", -1.5); }, u"[-0001.50]"},
        WideCase{"LWithFloatingTakesDouble", [] { return WString(u"%Lf %.1Lf", 2.0, 0.25); }, u"2.000000 0.2"},
        WideCase{"Exponent", [] { return WString(u"%e %.2E", 12345.678, 0.000123); }, u"1.234568e+04 1.23E-04"},
        WideCase{"General", [] { return WString(u"%g %g %g %#g", 0.0001, 1e20, 100.0, 1.5); },
                 u"0.0001 1e+20 100 1.50000"},
        WideCase{"InfinityAndNan", [] {
                     using Limits = std::numeric_limits<double>;
                     // The zero flag does not pad NaN with zeros: %05f gives two spaces then nan.
                     // %F writes infinity in capitals.
                     return WString(u"%f %F %05f", Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN());
                 },
                 u"inf -INF   nan"},
        WideCase{"IntegerForFloating", [] { return WString(u"%.1f", 3); }, u"3.0"},
        WideCase{"Pointer", [] { return WString(u"%p", reinterpret_cast<void*>(0x12345678abcdull)); },
                 u"000012345678ABCD"},
        WideCase{"PointerThenInteger", [] { return WString(u"%p %d", reinterpret_cast<void*>(~uintptr_t{0}), 9); },
                 u"FFFFFFFFFFFFFFFF 9"},
        WideCase{"HandleSizedI", [] { return WString(u"%Ix %zu", ~uintptr_t{0}, size_t{12}); },
                 u"ffffffffffffffff 12"},
        WideCase{"MissingArgumentsReadAsZero", [] { return WString(u"%d %s|", 1); }, u"1 (null)|"},
        WideCase{"UnknownConversionStays", [] { return WString(u"%y %n %d", 4); }, u"%y %n 4"},
        WideCase{"FormatEndsInsideConversion", [] { return WString(u"a %-", 4); }, u"a %-"},
        WideCase{"EnumsAndBool", [] {
                     // A scoped enum and a bool are read as integers, giving 3 and 1.
                     enum class Colour { Red = 3 };
                     return WString(u"%d %d", Colour::Red, true);
                 },
                 u"3 1"}),
    CaseName);

// In a narrow format %s reads narrow text and %S reads wide text, which comes out as UTF-8.
TEST(NarrowFormat, ReadsNarrowTextForSAndWideForCapitalS) {
    EXPECT_EQ(Text(NString("%s/%S/%d", "caf\xc3\xa9", u"\u00e9t\u00e9", 3)), "caf\xc3\xa9/\xc3\xa9t\xc3\xa9/3");
    // The expected literal is split before b because a hex escape would otherwise swallow b as a
    // further digit.
    EXPECT_EQ(Text(NString("%c%C%lc", 'a', u'\u00e9', u'b')), "a\xc3\xa9" "b");
    // 0xFFFFFFFFFF needs 40 bits, so %I64x must read all 64 to give ten f digits.
    EXPECT_EQ(Text(NString("%08.3f|%I64x", 3.14159, 0xFFFFFFFFFFll)), "0003.142|ffffffffff");
}

// Without arguments the text is copied as it stands, so a lone % or a %d survives.
TEST(NarrowFormat, OneArgumentIsPlainTextNotAFormat) {
    EXPECT_EQ(Text(NString("100%")), "100%");
    EXPECT_EQ(Text(WString(u"%d")), u"%d");
}

// 16383 units is the longest output kept whole.
TEST(FormatLimit, TextOfExactly16383UnitsIsKept) {
    const std::u16string text(16383, u'x');
    const WString formatted(u"%s", text);
    EXPECT_EQ(formatted.GetLength(), 16383u);
    EXPECT_EQ(Text(formatted), text);
}

TEST(FormatLimit, LongerTextIsCutToTheBuffer) {
    const std::u16string text(20000, u'y');
    // The two literal units count against the limit: 2 + 16381 = 16383.
    EXPECT_EQ(Text(WString(u"ab%s", text)), u"ab" + std::u16string(16381, u'y'));
    // Padding counts too, so a width of 40000 is cut to the same 16383 units.
    EXPECT_EQ(WString(u"%40000d", 1).GetLength(), 16383u);
    EXPECT_EQ(NString("%s!", std::string(30000, 'z')).GetLength(), 16383u);
}

// 16382 units plus a two-unit surrogate pair would make 16384, one past the limit, so the whole
// pair is dropped. The narrow case drops both UTF-8 bytes of the character the same way.
TEST(FormatLimit, CutNeverSplitsACharacter) {
    const std::u16string wide = std::u16string(16382, u'a') + u"\U0001F600";
    EXPECT_EQ(WString(u"%s", wide).GetLength(), 16382u);
    const std::string narrow = std::string(16382, 'a') + "\xc3\xa9";
    EXPECT_EQ(NString("%s", narrow).GetLength(), 16382u);
}

// The size given counts the terminator: four units hold 123 and a zero, and the return counts
// units written without it. A one-unit buffer holds only the terminator.
TEST(FormatLimit, SmallBufferIsAlwaysTerminated) {
    char16_t buffer[4];
    const FormatArg args[] = {FormatArg(123456)};
    EXPECT_EQ(FormatInto(buffer, 4, u"%d", args), 3u);
    EXPECT_EQ(std::u16string(buffer), u"123");
    EXPECT_EQ(FormatInto(buffer, 1, u"%d", args), 0u);
    EXPECT_EQ(buffer[0], 0);
}

// A prepared FormatArg array wrapped in FormatArgList gives the same text as passing the arguments
// directly.
TEST(Format, ReadyArgumentListFormatsLikeTheVariadicForm) {
    const FormatArg args[] = {FormatArg(u"x"), FormatArg(3)};
    EXPECT_EQ(Text(WString(u"%s=%d", FormatArgList(args))), u"x=3");
}

// Equal pointers show the empty result reuses the buffer of EmptyString.
TEST(Format, EmptyOutputSharesTheEmptyBuffer) {
    EXPECT_EQ(WString(u"%s", u"").GetString(), EmptyString.GetString());
}

TEST(Format, ThreadsFormattingAtOnceEachGetTheirOwnText) {
    std::vector<std::thread> threads;
    // Each thread has its own counter, indexed by t, and the vector is never resized, so no two
    // threads write the same element.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 500; ++i) {
                const std::u16string expected = u"t" + std::u16string(1, u'0' + t) + u"-" +
                                                std::u16string(1, u'0' + i % 10);
                wrong[t] += Text(WString(u"t%d-%d", t, i % 10)) != expected;
                wrong[t] += Text(NString("%d", i)) != std::to_string(i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

struct CheckedCase {
    const char* name;
    const char16_t* format;
    std::function<WString(const WString&)> formatWith;
    const char16_t* expected;
};

std::string CheckedCaseName(const ::testing::TestParamInfo<CheckedCase>& info) { return info.param.name; }

// A translated label used as a format is formatted only when its conversions take exactly the arguments.
class CheckedFormat : public ::testing::TestWithParam<CheckedCase> {};
TEST_P(CheckedFormat, FormatsOnlyWhenTheConversionsTakeTheArguments) {
    EXPECT_EQ(Text(GetParam().formatWith(WString(GetParam().format))), GetParam().expected);
}

// Matching rows format normally, with %* consuming an integer and %% consuming nothing. Each
// mismatched row returns the format unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckedFormat,
    ::testing::Values(
        CheckedCase{"IntegerTaken", u"%d docked parts", [](const WString& f) { return FormatChecked(f, 3); },
                    u"3 docked parts"},
        CheckedCase{"TextTaken", u"%s (%u)", [](const WString& f) { return FormatChecked(f, u"Knob", 2u); },
                    u"Knob (2)"},
        CheckedCase{"StarWidthTakesAnInteger", u"[%*d]", [](const WString& f) { return FormatChecked(f, 4, 7); },
                    u"[   7]"},
        CheckedCase{"PercentTakesNothing", u"%d%%", [](const WString& f) { return FormatChecked(f, 50); }, u"50%"},
        CheckedCase{"TextWhereAnIntegerIsGiven", u"%s docked parts",
                    [](const WString& f) { return FormatChecked(f, 3); }, u"%s docked parts"},
        CheckedCase{"MoreConversionsThanArguments", u"%d of %d",
                    [](const WString& f) { return FormatChecked(f, 3); }, u"%d of %d"},
        CheckedCase{"FewerConversionsThanArguments", u"Docked parts",
                    [](const WString& f) { return FormatChecked(f, 3); }, u"Docked parts"},
        CheckedCase{"IntegerWhereAFloatingValueIsGiven", u"%d", [](const WString& f) { return FormatChecked(f, 1.5); },
                    u"%d"},
        CheckedCase{"StarWidthGivenText", u"%*d", [](const WString& f) { return FormatChecked(f, u"x", 7); },
                    u"%*d"},
        CheckedCase{"PointerWhereTextIsGiven", u"%p", [](const WString& f) { return FormatChecked(f, u"x"); },
                    u"%p"}),
    CheckedCaseName);

// The narrow FormatTakesArguments follows the same rules, and a null format with an empty list
// counts as agreeing.
TEST(CheckedFormat, NarrowFormatsAreCheckedAlike) {
    const FormatArg text[] = {FormatArg("x")};
    EXPECT_TRUE(FormatTakesArguments("%s", FormatArgList(text)));
    EXPECT_FALSE(FormatTakesArguments("%s %s", FormatArgList(text)));
    EXPECT_FALSE(FormatTakesArguments("%f", FormatArgList(text)));
    EXPECT_TRUE(FormatTakesArguments(static_cast<const char*>(nullptr), FormatArgList()));
}
