/*
 * Fixes how the XML attribute readers turn text into values. A parameterized test runs ReadWhole,
 * ReadInteger or ReadLanguage on a single attribute named A and expects the reader to report it
 * found and to give the listed number. Two plain tests cover flags, reals, exact name matching,
 * untouched output for absent attributes, and reals larger than the float range.
 */
#include "ControlBase/Skin/XmlAttributeReaders.h"

#include <gtest/gtest.h>

#include <climits>

namespace Orvo {
namespace {

using namespace XmlAttributeReaders;

enum class Reader { Whole, Integer, Language };

struct NumberCase {
    Reader reader;
    const char16_t* text;
    int32_t expected;
};

class XmlNumberAttributeTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(XmlNumberAttributeTest, ConvertsLikeTheFormWasAlwaysRead) {
    const NumberCase& c = GetParam();
    const XmlAttributes attributes{{WString(u"A"), WString(c.text)}};
    // -777 matches no expected value, so a reader that leaves the output untouched fails the test.
    int32_t value = -777;
    bool found = false;
    switch (c.reader) {
        case Reader::Whole:
            found = ReadWhole(attributes, u"A", value);
            break;
        case Reader::Integer:
            found = ReadInteger(attributes, u"A", value);
            break;
        case Reader::Language:
            found = ReadLanguage(attributes, u"A", value);
            break;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(value, c.expected);
}

// As the cases show: ReadInteger takes at most four hex digits (0x12345 gives 0x1234), gives 0 for
// a capital 0X and stops at the first non-digit (42px gives 42). ReadWhole ignores hex (0x10 gives
// 0) and clamps to INT_MAX or INT_MIN. ReadLanguage accepts both 0x409 and 0X409 as 1033. Text
// that is not a number, such as abc or en, still counts as found and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Conversions, XmlNumberAttributeTest,
    ::testing::Values(NumberCase{Reader::Integer, u"0x1F", 31}, NumberCase{Reader::Integer, u"0x12345", 0x1234},
                      NumberCase{Reader::Integer, u"0X10", 0}, NumberCase{Reader::Integer, u"42px", 42},
                      NumberCase{Reader::Integer, u"0x", 0}, NumberCase{Reader::Integer, u"-7", -7},
                      NumberCase{Reader::Whole, u"0x10", 0}, NumberCase{Reader::Whole, u"  +12", 12},
                      NumberCase{Reader::Whole, u"abc", 0}, NumberCase{Reader::Whole, u"99999999999", INT_MAX},
                      NumberCase{Reader::Whole, u"-99999999999", INT_MIN},
                      NumberCase{Reader::Language, u"0x409", 1033}, NumberCase{Reader::Language, u"0X409", 1033},
                      NumberCase{Reader::Language, u"1031", 1031}, NumberCase{Reader::Language, u"0x", 0},
                      NumberCase{Reader::Language, u"en", 0}));

TEST(XmlAttributeReadersTest, AbsentAttributesLeaveTheOutputAlone) {
    const XmlAttributes attributes{{WString(u"Flag"), WString(u"true")}, {WString(u"Size"), WString(u"1.5em")}};
    bool flag = true;
    // The attribute is found, yet its lowercase value true reads as false.
    EXPECT_TRUE(ReadFlag(attributes, u"Flag", flag));
    EXPECT_FALSE(flag) << "only the exact text True is true";
    float size = 0.0f;
    EXPECT_TRUE(ReadReal(attributes, u"Size", size));
    EXPECT_FLOAT_EQ(size, 1.5f);

    int32_t number = 5;
    WString text(u"kept");
    EXPECT_FALSE(ReadInteger(attributes, u"flag", number)) << "names are matched exactly";
    EXPECT_FALSE(ReadText(attributes, u"Missing", text));
    // The failed reads leave both outputs as they were.
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(text == u"kept");
}

TEST(XmlAttributeReadersTest, RealsBeyondTheFloatRangeAreClamped) {
    const XmlAttributes attributes{{WString(u"R"), WString(u"1e300")}};
    float value = 0.0f;
    ASSERT_TRUE(ReadReal(attributes, u"R", value));
    EXPECT_GT(value, 3.0e38f);
}

}  // namespace
}  // namespace Orvo
