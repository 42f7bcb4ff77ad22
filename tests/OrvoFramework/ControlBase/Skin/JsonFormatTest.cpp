/*
 * Tests the JsonFormat helpers that turn JSON values and texts into skin values, and the
 * JsonSkinRecords readers built on them. Covered are colour texts, enumerated texts read in both
 * directions, numbers coerced and clamped to their type, and the record readers for part files and
 * look texts. Failures are Json::type_error exceptions: some carry the library's own ids, and the
 * rest carry ids 1000 and 399 with the helpers' messages. TypeErrorOf turns a throw into an (id,
 * message) pair so each error can be compared as a value.
 */
#include "ControlBase/Skin/JsonFormat.h"

#include <gtest/gtest.h>

#include <ostream>

#include "ControlBase/Skin/JsonSkinRecords.h"

namespace Orvo {
namespace {

using namespace JsonFormat;

// Runs body and returns the type_error it raises (id and message after the library's prefix).
template <class Body>
std::pair<int, std::string> TypeErrorOf(Body body) {
    // The library's messages start with a bracketed tag ending in "] "; only the text after it is
    // kept. Exceptions other than type_error are not caught here.
    try {
        body();
    } catch (const Json::type_error& error) {
        std::string what = error.what();
        return {error.id, what.substr(what.find("] ") + 2)};
    }
    // No throw gives {0, ""}, which fails any comparison with an expected error.
    return {0, ""};
}

struct ColorCase {
    const char* text;
    float red, green, blue, alpha;
};

class ColorText : public ::testing::TestWithParam<ColorCase> {};

// 1e-4 absorbs rounding of x / 255; for example, 0x3A = 58 and 58 / 255 ≈ 0.2275.
TEST_P(ColorText, ReadsChannelsByLength) {
    const ColorCase& c = GetParam();
    const ColorF color = ParseColorText(c.text);
    EXPECT_NEAR(color.red, c.red, 1e-4);
    EXPECT_NEAR(color.green, c.green, 1e-4);
    EXPECT_NEAR(color.blue, c.blue, 1e-4);
    EXPECT_NEAR(color.alpha, c.alpha, 1e-4);
}

// Eight digits give RGBA and six give RGB with alpha 0. Two digits set only alpha: 0x80 / 255 ≈
// 0.50196. The expected values for "#FFxxxxxx" fit digits read as one number that stops at "x":
// 0xFF then lands in the alpha byte.
INSTANTIATE_TEST_SUITE_P(Table, ColorText,
                         ::testing::Values(ColorCase{"#3A9EFCFF", 0.2275f, 0.6196f, 0.9882f, 1.0f},
                                           ColorCase{"#3a9efc", 0.2275f, 0.6196f, 0.9882f, 0.0f},
                                           ColorCase{"#80", 0.0f, 0.0f, 0.0f, 0.50196f},
                                           // a character that is not a digit ends the number
                                           ColorCase{"#FFxxxxxx", 0.0f, 0.0f, 0.0f, 1.0f},
                                           ColorCase{"#zz", 0.0f, 0.0f, 0.0f, 0.0f}));

// A length with no channel layout gets id 399. A text without a leading "#", including the empty
// one, gets id 1000.
TEST(ColorTextErrors, NameTheirCause) {
    EXPECT_EQ(TypeErrorOf([] { ParseColorText("#123"); }),
              std::make_pair(399, std::string("unexpected color length")));
    EXPECT_EQ(TypeErrorOf([] { ParseColorText("3A9EFCFF"); }),
              std::make_pair(1000, std::string("color must start with '#'")));
    EXPECT_EQ(TypeErrorOf([] { ParseColorText(""); }),
              std::make_pair(1000, std::string("color must start with '#'")));
}

// One enumerated-text case: parse is the reader under test, and an empty message means the text
// must parse to value.
struct EnumCase {
    int32_t (*parse)(const std::string&);
    const char* text;
    int32_t value;           // when message is empty
    const char* message;     // the error for a text outside the table
};

class EnumeratedText : public ::testing::TestWithParam<EnumCase> {};

// Matching is exact and case-sensitive: "Solid" and "Wrap" are rejected although "solid" and
// "wrap" are known.
TEST_P(EnumeratedText, MatchesExactlyOrFails) {
    const EnumCase& c = GetParam();
    if (c.message[0] == 0) {
        EXPECT_EQ(c.parse(c.text), c.value);
    } else {
        EXPECT_EQ(TypeErrorOf([&] { c.parse(c.text); }), std::make_pair(1000, std::string(c.message)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnumeratedText,
    ::testing::Values(EnumCase{ParseColorizerType, "radialGradient", 2, ""},
                      EnumCase{ParseColorizerType, "Solid", 0, "unexpected color type: Solid"},
                      EnumCase{ParseResizeType, "center", 2, ""},
                      EnumCase{ParseResizeType, "centre", 0, "unexpected resize type: centre"},
                      EnumCase{ParseComponentStorage, "external", 0, ""},
                      EnumCase{ParseComponentStorage, "internal", 1, ""},
                      EnumCase{ParseComponentStorage, "disk", 0, "unexpected component storage type: disk"},
                      EnumCase{ParseTextOverflow, "wrap", 2, ""},
                      EnumCase{ParseTextOverflow, "Wrap", 0, "unexpected text overflow type value"},
                      EnumCase{ParseCreateParamTypeText, "bool", 0, ""},
                      EnumCase{ParseCreateParamTypeText, "string", 3, ""},
                      EnumCase{ParseCreateParamTypeText, "boolean", 0, "unexpected create param type value"}));

// Pairs a reader with its writer. count marks the first value past the end of the table.
struct EnumTable {
    int32_t (*parse)(const std::string&);
    const char* (*text)(int32_t);
    int32_t count;  // values 0 .. count - 1 have texts
};

// Names each row after its first text so gtest output stays readable.
void PrintTo(const EnumTable& table, std::ostream* out) { *out << table.text(0); }

class EnumeratedValue : public ::testing::TestWithParam<EnumTable> {};

// What the writer writes for a value, the reader reads back as that value; other values have no text.
TEST_P(EnumeratedValue, TextsReadBackAsTheirValues) {
    const EnumTable& table = GetParam();
    for (int32_t value = 0; value < table.count; ++value) {
        ASSERT_NE(table.text(value), nullptr) << value;
        EXPECT_EQ(table.parse(table.text(value)), value);
    }
    EXPECT_EQ(table.text(-1), nullptr);
    EXPECT_EQ(table.text(table.count), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, EnumeratedValue,
                         ::testing::Values(EnumTable{ParseColorizerType, ColorizerTypeText, 3},
                                           EnumTable{ParseResizeType, ResizeTypeText, 3},
                                           EnumTable{ParseComponentStorage, ComponentStorageText, 2},
                                           EnumTable{ParseTextOverflow, TextOverflowText, 3},
                                           EnumTable{ParseCreateParamTypeText, CreateParamTypeText, 4}));

// Reals are truncated toward zero (-3.9 gives -3), booleans count as 0 or 1, and results are
// clamped to the target's range. So 1e300 gives INT32_MAX or the largest float, and a negative
// unsigned gives 0.
TEST(ValueKinds, NumbersAcceptRealsAndFlagsAndHoldToTheirRange) {
    EXPECT_EQ(ReadInt(Json::parse("140.0")), 140);
    EXPECT_EQ(ReadInt(Json::parse("-3.9")), -3);
    EXPECT_EQ(ReadInt(Json::parse("true")), 1);
    EXPECT_EQ(ReadInt(Json::parse("1e300")), INT32_MAX);
    EXPECT_EQ(ReadInt(Json::parse("-99999999999")), INT32_MIN);
    EXPECT_EQ(ReadUnsigned(Json::parse("1031")), 1031u);
    EXPECT_EQ(ReadUnsigned(Json::parse("-5.5")), 0u);
    EXPECT_FLOAT_EQ(ReadReal(Json::parse("false")), 0.0f);
    EXPECT_EQ(ReadReal(Json::parse("1e300")), std::numeric_limits<float>::max());
}

// Wrong JSON kinds raise the library's own type errors (302, 303). RequireArray raises its own
// error 1000, while RequireArrayOfKind leaves it to the library.
TEST(ValueKinds, WrongKindsRaiseTheLibrarysErrors) {
    EXPECT_EQ(TypeErrorOf([] { ReadInt(Json::parse("\"7\"")); }),
              std::make_pair(302, std::string("type must be number, but is string")));
    EXPECT_EQ(TypeErrorOf([] { ReadBool(Json::parse("1")); }),
              std::make_pair(302, std::string("type must be boolean, but is number")));
    EXPECT_EQ(TypeErrorOf([] { ReadText(Json::parse("null")); }).first, 303);
    EXPECT_EQ(TypeErrorOf([] { RequireArray(Json::parse("{}")); }),
              std::make_pair(1000, std::string("array expected")));
    EXPECT_EQ(TypeErrorOf([] { RequireArrayOfKind(Json::parse("3")); }),
              std::make_pair(302, std::string("type must be array, but is number")));
}

TEST(ValueKinds, TextsAreConvertedFromUtf8) {
    EXPECT_EQ(ReadText(Json::parse("\"Gr\\u00fc\\u00dfe \xE2\x82\xAC\"")), WString(u"Grüße €"));
}

// "tile" reads as resize 1. The image takes its size from the part's width and height, which is
// why its height is 20. With no alpha modifier given, colorizerAlphaMod stays empty.
TEST(PartFileRecord, ReadsImageColorizerAndMask) {
    const PartFileRecord record = JsonSkinRecords::ReadPartFile(Json::parse(R"({
        "width": 10, "height": 20, "resize": "tile",
        "imageFile": "a.png", "imageLocX": 3, "imageLocY": 4,
        "colorizer": {"type": "linearGradient", "color": "#FF000080", "gradientEndX": 1},
        "maskFile": "m.png", "maskLocX": 1, "maskLocY": 2})"));
    EXPECT_EQ(record.resize, 1);
    ASSERT_TRUE(record.image);
    EXPECT_EQ(record.image->fileName, WString(u"a.png"));
    EXPECT_EQ(record.image->x, 3);
    EXPECT_EQ(record.image->height, 20);
    ASSERT_TRUE(record.colorizer);
    const auto& colorizer = std::get<ColorizerRecord>(*record.colorizer);
    EXPECT_EQ(colorizer.type, 1);
    EXPECT_FLOAT_EQ(colorizer.gradientEndX, 1.0f);
    ASSERT_TRUE(record.mask);
    EXPECT_EQ(record.mask->y, 2);
    EXPECT_FALSE(record.colorizerAlphaMod);
}

// A part needs a colorizer or a non-empty imageFile.
TEST(PartFileRecord, RefusesWhatCannotMakeAPart) {
    EXPECT_EQ(TypeErrorOf([] {
                  JsonSkinRecords::ReadPartFile(Json::parse(R"({"width":1,"height":1,"resize":"tile"})"));
              }).second,
              "neither colorizer nor imageFile is defined");
    EXPECT_EQ(TypeErrorOf([] {
                  JsonSkinRecords::ReadPartFile(Json::parse(
                      R"({"width":1,"height":1,"resize":"tile","imageFile":"","colorizer":{"type":"solid","color":"#00"}})"));
              }).second,
              "'imageFile' is defined but empty");
    // a colorizer named by text, as the descriptor does it, is not a part file's colorizer
    EXPECT_EQ(TypeErrorOf([] {
                  JsonSkinRecords::ReadPartFile(Json::parse(R"({"width":1,"height":1,"resize":"tile","colorizer":"c"})"));
              }).first,
              304);
}

// Each offset pair must be an array of exactly two. A one-element array raises the library's
// out_of_range, and a string raises type error 302.
TEST(LookTextRecord, TwoElementArraysMustBeArraysOfTwo) {
    Json text = Json::parse(R"({"xAlignment":0.5,"xRelOffset":[0,1],"xAbsOffset":[2,-3],"yAlignment":1,
                                "yRelOffset":[0.25,0.75],"yAbsOffset":[4,5],"part":"fg"})");
    const LookTextRecord record = JsonSkinRecords::ReadLookText(text);
    EXPECT_EQ(record.xAbsOffset[1], -3);
    EXPECT_FLOAT_EQ(record.yRelOffset[1], 0.75f);
    text["yAbsOffset"] = Json::array({1});
    EXPECT_THROW(JsonSkinRecords::ReadLookText(text), Json::out_of_range);
    text["yAbsOffset"] = "no";
    EXPECT_EQ(TypeErrorOf([&] { JsonSkinRecords::ReadLookText(text); }),
              std::make_pair(302, std::string("type must be array, but is string")));
}

}  // namespace
}  // namespace Orvo
