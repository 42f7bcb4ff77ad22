/*
 * Checks ColorF, a colour held as four float channels in 0..1. It is tested against its packed
 * 0xAARRGGBB form, against hex text read by SetFromHex and against text written by ToString.
 * ToARGB rounds half away from zero and holds each channel to 0..255, while ToString truncates, so
 * the two can differ for the same colour. The PrintTo overloads print each table row readably in
 * failure messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Utilities/Graphics/ColorF.h"

using namespace Orvo;

class ColorFromArgb : public ::testing::TestWithParam<uint32_t> {};

TEST_P(ColorFromArgb, PacksBackToTheSameValue) {
    EXPECT_EQ(ColorF(GetParam()).ToARGB(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, ColorFromArgb,
                         ::testing::Values(0x80FF0000u, 0x00000000u, 0xFFFFFFFFu, 0x12345678u, 0x7F807F80u,
                                           0x01FE02FDu));

TEST(ColorF, TakesEachChannelFromItsByte) {
    const ColorF color(0x80FF0000u);
    EXPECT_EQ(color.red, 1.0f);
    EXPECT_EQ(color.green, 0.0f);
    EXPECT_EQ(color.blue, 0.0f);
    // 0x80 is 128, so alpha is 128 / 255.
    EXPECT_FLOAT_EQ(color.alpha, 128.0f / 255.0f);
    EXPECT_EQ(ColorF(0xFF00FF00u).green, 1.0f);
    EXPECT_EQ(ColorF(0xFF0000FFu).blue, 1.0f);
}

struct HexCase {
    const char* text;
    uint32_t before;
    uint32_t after;
};

void PrintTo(const HexCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ColorFromHex : public ::testing::TestWithParam<HexCase> {};

// The text's length picks the channels: 2 digits set alpha, 6 set red, green and blue, and 8 set
// all four, with an optional 0x or 0X prefix. Any other length, such as 0, 3 or 9, leaves the
// colour as it was.
TEST_P(ColorFromHex, SetsTheChannelsItsLengthNames) {
    ColorF color(GetParam().before);
    EXPECT_EQ(color.SetFromHex(GetParam().text).ToARGB(), GetParam().after);
}

// In the last row, characters that are not hex digits read as zero while the length still picks
// the channels. Alpha 0x80 stays, and red, green and blue become 0.
INSTANTIATE_TEST_SUITE_P(Table, ColorFromHex,
                         ::testing::Values(HexCase{"0xff", 0x00123456u, 0xFF123456u},
                                           HexCase{"00ff00", 0x80123456u, 0x8000FF00u},
                                           HexCase{"80FF0000", 0x00000000u, 0x80FF0000u},
                                           HexCase{"0X80ff0000", 0x11111111u, 0x80FF0000u},
                                           HexCase{"fff", 0x12345678u, 0x12345678u},
                                           HexCase{"0x", 0x12345678u, 0x12345678u},
                                           HexCase{"", 0x12345678u, 0x12345678u},
                                           HexCase{"123456789", 0x12345678u, 0x12345678u},
                                           HexCase{"zzzzzz", 0x80123456u, 0x80000000u}));

TEST(ColorF, ANullHexTextChangesNothing) {
    ColorF color(0x12345678u);
    EXPECT_EQ(color.SetFromHex(nullptr).ToARGB(), 0x12345678u);
}

TEST(ColorF, PacksHalfAChannelRoundedAwayFromZero) {
    // 0.5 * 255 = 127.5, which rounds up to 128 = 0x80.
    EXPECT_EQ(ColorF(0.5f, 0.5f, 0.5f, 0.5f).ToARGB(), 0x80808080u);
}

TEST(ColorF, PacksChannelsOutsideTheRangeAtItsEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A channel above 1 packs as 0xFF and one below 0 packs as 0. NaN packs as 0, and each
    // infinity packs at its own end.
    EXPECT_EQ(ColorF(1.2f, -0.1f, 1e30f, -1e30f).ToARGB(), 0x00FF00FFu);
    EXPECT_EQ(ColorF(nan, inf, -inf, 1.0f).ToARGB(), 0xFF00FF00u);
}

TEST(ColorF, EqualsByFloatChannels) {
    // Comparison is on floats, so 0.0 equals -0.0 and NaN is unequal even to itself.
    EXPECT_EQ(ColorF(0x80FF0000u), ColorF(1.0f, 0.0f, -0.0f, 128.0f / 255.0f));
    EXPECT_NE(ColorF(0x80FF0000u), ColorF(0x80FF0001u));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(ColorF(nan, 0, 0, 0), ColorF(nan, 0, 0, 0));
}

struct TextCase {
    ColorF color;
    const char16_t* text;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << std::hex << c.color.ToARGB();
}

class ColorText : public ::testing::TestWithParam<TextCase> {};

// ToString writes "0x" and eight lower-case digits, truncating each channel. For example, 0.5 *
// 255 = 127.5 becomes 0x7f, where ToARGB gives 0x80.
TEST_P(ColorText, WritesAlphaRedGreenBlueTruncated) {
    EXPECT_EQ(GetParam().color.ToString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorText,
                         ::testing::Values(TextCase{ColorF(0x80FF0000u), u"0x80ff0000"},
                                           TextCase{ColorF(0x12345678u), u"0x12345678"},
                                           TextCase{ColorF(0.5f, 0.5f, 0.5f, 0.5f), u"0x7f7f7f7f"},
                                           TextCase{ColorF(1.2f, -0.1f, 0.0f, 1.0f), u"0xffff0000"},
                                           TextCase{ColorF(std::nanf(""), 0.0f, 0.0f, 1e30f), u"0xff000000"}));

TEST(ColorF, TextReadsBackToTheSameColour) {
    const ColorF color(0xC0FFEE42u);
    // ToString and SetFromHex agree on the 8-digit form, so a colour survives the trip through
    // text.
    EXPECT_EQ(ColorF().SetFromHex(color.ToString().ToUTF8().GetString()).ToARGB(), 0xC0FFEE42u);
}
