/*
 * Tests the narrow and wide conversions and formatting helpers of NString and WString, together
 * with the UtfConversion cursor functions. Conversion from UTF-8 stops at the first illegal
 * sequence, returns E_FAIL and keeps what was converted before it. Conversion from UTF-16 encodes
 * a lone surrogate on its own but fails on a pair cut by the given length. The cursor functions
 * must stop in front of the character they could not convert. The remaining tests cover number
 * formatting and parsing, hex and Base64 blocks, the file name character set, constant names and
 * ToStringOrEmpty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Utilities/Storage/StringT.h"
#include "Utilities/Storage/UtfConversion.h"

using namespace Orvo;

namespace {

// Copies the view into a standard string so gtest can compare and print it.
std::u16string Text(const WString& s) { return std::u16string(s.View()); }
std::string Text(const NString& s) { return std::string(s.View()); }

// A length of -1 in these tests reads up to the terminator; the helper returns the text and passes
// the status out through result.
NString FromWide(const std::u16string& units, int32_t length, ORVORESULT& result) {
    NString out;
    result = out.SetFromWide(units.c_str(), length);
    return out;
}

WString FromNarrow(const std::string& bytes, int32_t length, ORVORESULT& result) {
    WString out;
    result = out.SetFromNarrow(bytes.c_str(), length);
    return out;
}

}  // namespace

struct NarrowToWideCase {
    std::string bytes;
    ORVORESULT result;
    std::u16string expected;
};
class SetFromNarrowTable : public ::testing::TestWithParam<NarrowToWideCase> {};
TEST_P(SetFromNarrowTable, StopsAtTheFirstIllegalSequenceAndKeepsWhatCameBefore) {
    ORVORESULT result = S_OK;
    const WString out = FromNarrow(GetParam().bytes, -1, result);
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(Text(out), GetParam().expected);
}
// The rows that return S_OK convert in full; each E_FAIL row keeps only the text before the bad
// bytes, and empty input gives an empty text with S_OK.
INSTANTIATE_TEST_SUITE_P(
    Table, SetFromNarrowTable,
    ::testing::Values(NarrowToWideCase{"a\xF0\x9F\x98\x80", S_OK, u"a\xD83D\xDE00"},
                      NarrowToWideCase{"a\xC0\x80" "b", E_FAIL, u"a"},                 // overlong
                      NarrowToWideCase{"a\xED\xA0\x80", E_FAIL, u"a"},                  // encoded surrogate
                      NarrowToWideCase{"x\xF4\x90\x80\x80", E_FAIL, u"x"},              // above U+10FFFF
                      NarrowToWideCase{"x\x80y", E_FAIL, u"x"},                         // stray continuation
                      NarrowToWideCase{"x\xF8\x88\x80\x80\x80", E_FAIL, u"x"},          // 5-byte form
                      NarrowToWideCase{"x\xC3", E_FAIL, u"x"},                          // cut by the terminator
                      NarrowToWideCase{"caf\xC3\xA9 \xE2\x82\xAC", S_OK, u"caf\u00e9 \u20ac"},
                      NarrowToWideCase{"", S_OK, u""}));

TEST(SetFromWide, LoneSurrogatesCrossWhole) {
    ORVORESULT result = E_FAIL;
    // A high surrogate followed by a non-surrogate is written on its own as three bytes instead of
    // failing.
    const NString out = FromWide(std::u16string{0xD800, u'a'}, -1, result);
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(Text(out), "\xED\xA0\x80" "a");
    EXPECT_EQ(Text(FromWide(u"a\U0001F600", -1, result)), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(result, S_OK);
}

TEST(SetFromWide, HighSurrogateEndingAnExplicitRangeFails) {
    ORVORESULT result = S_OK;
    // Length 2 ends the range between the two halves of a pair; the lone high half at the end
    // fails, while the 'a' before it stays.
    const NString out = FromWide(std::u16string{u'a', 0xD83D, 0xDE00}, 2, result);
    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(Text(out), "a");
}

TEST(SetFromWide, LengthZeroGivesAnEmptyTextAndNullGivesTheSharedEmptyBuffer) {
    ORVORESULT result = E_FAIL;
    EXPECT_TRUE(FromWide(u"abc", 0, result).IsEmpty());
    EXPECT_EQ(result, S_OK);
    NString out("x");
    EXPECT_EQ(out.SetFromWide(nullptr, -1), S_OK);
    // A null source replaces "x" with a pointer to the shared empty buffer rather than a buffer of
    // its own.
    EXPECT_EQ(out.GetString(), EmptyNarrowString.GetString());
}

TEST(SetFromNarrow, ExplicitLengthIsCutAtAZeroInside) {
    ORVORESULT result = E_FAIL;
    // The length of 5 covers the zero at index 2, and conversion stops there, giving a length of
    // 2.
    const WString out = FromNarrow(std::string("ab\0cd", 5), 5, result);
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(Text(out), u"ab");
    EXPECT_EQ(out.GetLength(), 2u);
}

TEST(SetFromNarrow, StaticFormFillsTheGivenBuffer) {
    RCPtr<LIBuffer> buffer;
    EXPECT_EQ(WString::SetFromNarrow(buffer, "hi", -1), S_OK);
    ASSERT_TRUE(buffer);
    // 6 bytes: two UTF-16 units of 2 bytes each plus a 2-byte terminator.
    EXPECT_EQ(buffer->GetSize(), 6u);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(buffer->GetData())), u"hi");
}

TEST(AssignNarrow, CharacterCutByTheByteLimitIsDropped) {
    WString s;
    // A limit of 2 bytes takes 'h' and only the lead byte of the two-byte character, which is
    // dropped without failing the whole text; with 3 bytes it is included.
    s.AssignNarrow("h\xC3\xA9", 2);
    EXPECT_EQ(Text(s), u"h");
    s.AssignNarrow("h\xC3\xA9", 3);
    EXPECT_EQ(Text(s), u"h\u00e9");
}

TEST(UtfCursors, StopWithBothCursorsAtTheCharacterNotConverted) {
    const char16_t source[] = {u'a', 0xD83D, 0xDE00};
    char target[3];
    const char16_t* in = source;
    char* out = target;
    // The target has 3 bytes: 'a' uses one, and the pair needs four, more than the two left, so
    // none of it is written.
    EXPECT_EQ(Utf16ToUtf8(in, source + 3, out, target + 3), UTF_TARGET_EXHAUSTED);
    EXPECT_EQ(in, source + 1);
    EXPECT_EQ(out, target + 1);

    const char bytes[] = "a\xE2\x82";
    char16_t units[4];
    const char* from = bytes;
    char16_t* to = units;
    // Within 3 bytes the three-byte sequence after 'a' lacks its last byte, so conversion stops
    // right after 'a'.
    EXPECT_EQ(Utf8ToUtf16(from, bytes + 3, to, units + 4), UTF_SOURCE_EXHAUSTED);
    EXPECT_EQ(from, bytes + 1);
    EXPECT_EQ(to, units + 1);

    const char pair[] = "\xF0\x9F\x98\x80";
    from = pair;
    to = units;
    // A four-byte sequence needs two UTF-16 units but the target has room for one, so the source
    // cursor does not move.
    EXPECT_EQ(Utf8ToUtf16(from, pair + 4, to, units + 1), UTF_TARGET_EXHAUSTED);
    EXPECT_EQ(from, pair);
}

struct LegalCase {
    std::vector<unsigned char> bytes;
    bool legal;
};
class IsLegalUtf8Table : public ::testing::TestWithParam<LegalCase> {};
// The length comes from the vector, so the function judges exactly these bytes as one sequence.
TEST_P(IsLegalUtf8Table, JudgesOneSequence) {
    const auto& bytes = GetParam().bytes;
    EXPECT_EQ(IsLegalUtf8(bytes.data(), static_cast<int32_t>(bytes.size())), GetParam().legal);
}
// Each legal sequence sits next to an illegal neighbour: overlong forms, encoded surrogates, a
// value above U+10FFFF, a non-continuation byte, a stray continuation and a five-byte lead.
INSTANTIATE_TEST_SUITE_P(Table, IsLegalUtf8Table,
                         ::testing::Values(LegalCase{{0x41}, true}, LegalCase{{0x80}, false},
                                           LegalCase{{0xC2, 0x80}, true}, LegalCase{{0xC1, 0xBF}, false},
                                           LegalCase{{0xE0, 0xA0, 0x80}, true}, LegalCase{{0xE0, 0x9F, 0x80}, false},
                                           LegalCase{{0xED, 0x9F, 0xBF}, true}, LegalCase{{0xED, 0xA0, 0x80}, false},
                                           LegalCase{{0xF0, 0x90, 0x80, 0x80}, true},
                                           LegalCase{{0xF0, 0x8F, 0x80, 0x80}, false},
                                           LegalCase{{0xF4, 0x8F, 0xBF, 0xBF}, true},
                                           LegalCase{{0xF4, 0x90, 0x80, 0x80}, false},
                                           LegalCase{{0xE2, 0x82, 0x41}, false},
                                           LegalCase{{0xF8, 0x88, 0x80, 0x80, 0x80}, false}));

TEST(Numbers, IntegersWithAndWithoutZeroPadding) {
    // The width counts the sign, so -5 at width 3 is a minus and two digits; width -1 or 0 adds no
    // padding.
    EXPECT_EQ(Text(WString::FromInt64(-5, 3)), u"-05");
    EXPECT_EQ(Text(WString::FromInt64(42, -1)), u"42");
    EXPECT_EQ(Text(WString::FromInt64(7, 0)), u"7");
    // INT64_MIN has no positive int64 counterpart, so this checks that the most negative value is
    // written in full.
    EXPECT_EQ(Text(WString::FromInt64(INT64_MIN, -1)), u"-9223372036854775808");
    EXPECT_EQ(Text(WString::FromUInt64(4294967295u, -1)), u"4294967295");
    EXPECT_EQ(Text(WString::FromUInt64(12, 5)), u"00012");
    EXPECT_EQ(Text(WString::FromUInt64(UINT64_MAX, -1)), u"18446744073709551615");
}

TEST(Numbers, DoublesInFixedPoint) {
    // The second argument is the number of decimals: -1 gives six, and 0 rounds 3.14159 to "3".
    EXPECT_EQ(Text(WString::FromDouble(2.0, -1)), u"2.000000");
    EXPECT_EQ(Text(WString::FromDouble(2.5, 1)), u"2.5");
    EXPECT_EQ(Text(WString::FromDouble(3.14159, 0)), u"3");
    EXPECT_EQ(Text(WString::FromDouble(-0.125, 3)), u"-0.125");
}

struct ToDoubleCase {
    const char16_t* text;
    double expected;
};
class ToDoubleTable : public ::testing::TestWithParam<ToDoubleCase> {};
TEST_P(ToDoubleTable, ReadsTheLongestNumericPrefix) {
    EXPECT_EQ(WString(GetParam().text).ToDouble(), GetParam().expected);
}
// Leading spaces are skipped and reading stops at the first character that cannot continue the
// number: "1,5" gives 1 since the comma is not a decimal point, "0x10" reads as hexadecimal 16,
// and text with no number gives 0.
INSTANTIATE_TEST_SUITE_P(Table, ToDoubleTable,
                         ::testing::Values(ToDoubleCase{u"  3.25abc", 3.25}, ToDoubleCase{u"-1e3", -1000.0},
                                           ToDoubleCase{u"+.5", 0.5}, ToDoubleCase{u"abc", 0.0},
                                           ToDoubleCase{u"", 0.0}, ToDoubleCase{u"1,5", 1.0},
                                           ToDoubleCase{u"0x10", 16.0}, ToDoubleCase{u"7\u00e9", 7.0}));

TEST(Numbers, FormattedNumbersReadBackExactly) {
    for (const double value : {0.0, 1.5, -273.15, 1234567.125, 1e-6, 44100.0}) {
        // Seventeen decimals are enough for each of these values to parse back to the same double.
        EXPECT_EQ(WString::FromDouble(value, 17).ToDouble(), value) << value;
    }
    // Every integer up to 2^53 in size is exact as a double, and -9007199254740992 is -2^53, so
    // each comparison is exact.
    for (const int64_t value : {0ll, -1ll, 2147483648ll, -9007199254740992ll}) {
        EXPECT_EQ(WString::FromInt64(value, -1).ToDouble(), static_cast<double>(value));
    }
    // An exponent beyond the double range reads as infinity instead of failing.
    EXPECT_TRUE(std::isinf(WString(u"1e999").ToDouble()));
}

struct ByteBlockCase {
    std::string bytes;
    int32_t encoding;
    const char* expected;
};
class ByteBlockTable : public ::testing::TestWithParam<ByteBlockCase> {};
TEST_P(ByteBlockTable, EncodesTheBlock) {
    const auto& bytes = GetParam().bytes;
    const NString text(GetParam().encoding, reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(Text(text), GetParam().expected);
}
// Hex writes two uppercase digits per byte. Base64 pads a last group of one byte with "==" and one
// of two bytes with "=". The encoding value 2 gives an empty text even for three bytes.
INSTANTIATE_TEST_SUITE_P(Table, ByteBlockTable,
                         ::testing::Values(ByteBlockCase{std::string("\x00\xAB\xFF", 3), ENCODING_HEX, "00ABFF"},
                                           ByteBlockCase{"", ENCODING_HEX, ""},
                                           ByteBlockCase{"M", ENCODING_BASE64, "TQ=="},
                                           ByteBlockCase{"Ma", ENCODING_BASE64, "TWE="},
                                           ByteBlockCase{"Man", ENCODING_BASE64, "TWFu"},
                                           ByteBlockCase{"", ENCODING_BASE64, ""},
                                           ByteBlockCase{std::string("\xFB\xFF\x00\x01", 4), ENCODING_BASE64,
                                                         "+/8AAQ=="},
                                           ByteBlockCase{"Man", 2, ""}));

TEST(ByteBlocks, HexAndBase64RoundTripEveryByte) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // 256 bytes give 512 hex digits, read back two at a time as base-16 numbers.
    const std::string hex = Text(NString(ENCODING_HEX, data, 256));
    std::string fromHex;
    for (size_t i = 0; i < hex.size(); i += 2) {
        fromHex += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    EXPECT_EQ(fromHex, bytes);

    const std::string base64 = Text(NString(ENCODING_BASE64, data, 256));
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string fromBase64;
    uint32_t bits = 0;
    int count = 0;
    // Each Base64 character adds 6 bits; once 8 or more are pending, the top 8 of them form the
    // next byte, and reading stops at the first '='. Bits that overflow uint32 were all emitted
    // already.
    for (const char c : base64) {
        if (c == '=') {
            break;
        }
        bits = (bits << 6) | static_cast<uint32_t>(alphabet.find(c));
        count += 6;
        if (count >= 8) {
            count -= 8;
            fromBase64 += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    // 256 bytes make 85 full groups of 3 plus one leftover byte, so 86 groups of 4 characters, 344
    // in all.
    EXPECT_EQ(base64.size(), 344u);
    EXPECT_EQ(fromBase64, bytes);
}

TEST(SmallOperations, ValidFileNameCharacters) {
    const std::u16string valid = Text(WString::GetValidFileNameCharacters());
    // 86 equals the 95 characters from space to tilde less the nine checked as excluded below.
    EXPECT_EQ(valid.size(), 86u);
    EXPECT_EQ(valid.substr(0, 2), u" !");
    EXPECT_EQ(valid.back(), u'~');
    for (const char16_t c : std::u16string(u"/\\:*?\"<>|")) {
        EXPECT_EQ(valid.find(c), std::u16string::npos) << static_cast<int>(c);
    }
}

TEST(SmallOperations, ConstantName) {
    // Letters are uppercased and '.' and '-' become '_'; leading separators are kept, so "..a"
    // gives "__A".
    EXPECT_EQ(Text(NString::MakeConstantName(NString("page.title-text"))), "PAGE_TITLE_TEXT");
    EXPECT_EQ(Text(NString::MakeConstantName(NString("..a"))), "__A");
    EXPECT_EQ(Text(NString::MakeConstantName(NString(""))), "");
}

namespace {
// Returns a fixed text so the test can tell that ToStringOrEmpty called it.
class Named : public LRefCountedObject {
public:
    WString ToString() const override { return WString(u"named"); }
};
}  // namespace

TEST(SmallOperations, ToStringOrEmpty) {
    // A null pointer gives an empty string instead of a call to ToString.
    EXPECT_TRUE(WString::ToStringOrEmpty(ConstRCPtr<Named>()).IsEmpty());
    EXPECT_EQ(Text(WString::ToStringOrEmpty(RCPtr<Named>(new Named))), u"named");
}
