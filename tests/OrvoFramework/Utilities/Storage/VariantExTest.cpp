/*
 * Tests VariantEx: how copies share a reference-counted data buffer, how each getter reads a
 * string as a number or flag, the text ToString writes for each kind, and how Compare and IsLess
 * order values, including arrays nested hundreds of levels deep. The helpers Of, ArrayOf and Utf8
 * build values and turn their UTF-16 text into UTF-8 for the expectations. Parameterized tables
 * supply the getter, text and ordering cases, each one named after its row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Kernel/Utf.h"
#include "OrvoFramework/Utilities/Storage/NestedVariantFixtures.h"
#include "Utilities/Storage/Array.h"
#include "Utilities/Storage/VariantEx.h"

using namespace Orvo;

namespace {

// T is taken by value, so a string literal decays to const char* and picks the text overload of
// Set.
template <class T>
VariantEx Of(T value) {
    VariantEx v;
    v.Set(value);
    return v;
}

// Hands SetArray the vector's storage and its size, so an empty vector gives an array of zero
// elements, which is written as "<empty array>".
VariantEx ArrayOf(std::vector<VariantEx> elements) {
    VariantEx array;
    array.SetArray(elements.data(), static_cast<uint32_t>(elements.size()));
    return array;
}

// ToString returns a WString, and converting it lets every expected text be written as a UTF-8
// literal.
std::string Utf8(const WString& text) {
    return Platform::Utf16ToUtf8(text.View());
}

}  // namespace

// Three holders share one buffer: original, copy and assigned. Clearing the original drops the
// count to 2, and the text still reads back after the original is destroyed.
TEST(VariantEx, CopiesShareTheDataBufferAndOutliveTheOriginal) {
    auto original = std::make_unique<VariantEx>(Of("shared text"));
    VariantEx copy(*original);
    VariantEx assigned;
    assigned = copy;
    ASSERT_FALSE(original->GetDataBuffer().IsNull());
    EXPECT_EQ(copy.GetDataBuffer(), original->GetDataBuffer());
    EXPECT_EQ(original->GetDataBuffer()->GetReferenceCount(), 3);
    original->Clear();
    EXPECT_EQ(copy.GetDataBuffer()->GetReferenceCount(), 2);
    original.reset();
    EXPECT_STREQ(copy.GetString(), "shared text");
    // After self-assignment the shared text must still be readable.
    assigned = assigned;
    EXPECT_STREQ(assigned.GetString(), "shared text");
}

// Setting a scalar over a string releases the buffer rather than keeping it beside the number.
TEST(VariantEx, ScalarsHoldNoBuffer) {
    VariantEx v = Of("x");
    v.Set(5);
    EXPECT_TRUE(v.GetDataBuffer().IsNull());
    EXPECT_EQ(v.GetInt32(), 5);
}

// The Set on the copy must leave the first value's text alone and give the copy a buffer of its
// own.
TEST(VariantEx, ASetNeverWritesIntoASharedBuffer) {
    VariantEx first = Of("first");
    VariantEx second = first;
    second.Set("second");
    EXPECT_STREQ(first.GetString(), "first");
    EXPECT_NE(first.GetDataBuffer(), second.GetDataBuffer());
}

// Expected getter results for one string. i8, i64 and d also yield the expected UInt8, UInt64 and
// float results by a cast.
struct TextNumber {
    const char* text;
    bool b;
    int32_t i32;
    int8_t i8;
    uint16_t u16;
    int64_t i64;
    uint32_t u32;
    double d;
};

// Names each case in gtest output by its quoted text instead of a byte dump.
void PrintTo(const TextNumber& t, std::ostream* out) {
    *out << '"' << t.text << '"';
}

class StringGetters : public ::testing::TestWithParam<TextNumber> {};

TEST_P(StringGetters, ReadTheText) {
    const VariantEx v = Of(GetParam().text);
    EXPECT_EQ(v.GetBool(), GetParam().b);
    EXPECT_EQ(v.GetInt32(), GetParam().i32);
    EXPECT_EQ(v.GetInt8(), GetParam().i8);
    EXPECT_EQ(v.GetUInt8(), static_cast<uint8_t>(GetParam().i8));
    EXPECT_EQ(v.GetUInt16(), GetParam().u16);
    EXPECT_EQ(v.GetInt64(), GetParam().i64);
    EXPECT_EQ(v.GetUInt64(), static_cast<uint64_t>(GetParam().i64));
    EXPECT_EQ(v.GetUInt32(), GetParam().u32);
    EXPECT_DOUBLE_EQ(v.GetDouble(), GetParam().d);
    EXPECT_FLOAT_EQ(v.GetFloat(), static_cast<float>(GetParam().d));
}

// Only "true" in any case reads as true, and "1" does not. Leading blanks and a sign are accepted,
// trailing junk is ignored and "2.5" truncates to 2. Narrow results wrap: -300 gives Int8 -44
// (-300+256) and UInt16 65236 (65536-300). Past int32, Int32 saturates and Int8/UInt16 keep its
// low bits (0x7FFFFFFF → -1, 65535), while UInt32 keeps the low bits of the int64 (5000000000-2^32
// = 705032704).
INSTANTIATE_TEST_SUITE_P(
    Table, StringGetters,
    ::testing::Values(TextNumber{"TRUE", true, 0, 0, 0, 0, 0, 0}, TextNumber{"true", true, 0, 0, 0, 0, 0, 0},
                      TextNumber{"True", true, 0, 0, 0, 0, 0, 0}, TextNumber{"yes", false, 0, 0, 0, 0, 0, 0},
                      TextNumber{"1", false, 1, 1, 1, 1, 1, 1}, TextNumber{" 42abc", false, 42, 42, 42, 42, 42, 42},
                      TextNumber{"abc", false, 0, 0, 0, 0, 0, 0}, TextNumber{"2.5", false, 2, 2, 2, 2, 2, 2.5},
                      TextNumber{"\t-300", false, -300, -44, 65236, -300, 4294966996u, -300},
                      TextNumber{"+7", false, 7, 7, 7, 7, 7, 7},
                      TextNumber{"5000000000", false, 2147483647, -1, 65535, 5000000000ll, 705032704u, 5e9},
                      TextNumber{"-99999999999999999999", false, INT32_MIN, 0, 0, INT64_MIN, 0, -1e20},
                      TextNumber{"", false, 0, 0, 0, 0, 0, 0}));

// Non-string kinds convert differently: a double 2.5 rounds to 3 instead of truncating, an int8 -1
// widens to 255 rather than sign-extending, and any nonzero int is true.
TEST(VariantEx, OtherKindsKeepTheBaseConversions) {
    EXPECT_EQ(Of(2.5).GetInt32(), 3);
    EXPECT_EQ(Of(int8_t{-1}).GetUInt16(), 255);
    EXPECT_EQ(Of(int8_t{-1}).GetUInt8(), 255);
    EXPECT_TRUE(Of(7).GetBool());
}

// A case label, a factory building the value fresh for each run, and the exact UTF-8 text
// expected.
struct TextForm {
    const char* name;
    std::function<VariantEx()> make;
    const char* text;
};

void PrintTo(const TextForm& t, std::ostream* out) {
    *out << t.name;
}

class VariantText : public ::testing::TestWithParam<TextForm> {};

TEST_P(VariantText, FollowsTheFormatOfItsKind) {
    EXPECT_EQ(Utf8(GetParam().make().ToString()), GetParam().text);
}

// Signed kinds below 64 bits add 32-bit hex (int8 -1 → 0xFFFFFFFF). Unsigned ones pad hex to their
// own width (uint16 10 → 0x000A). A negative int64 shows 16 digits but 255 shows 0xFF, uint64
// prints hex alone, and floats print six decimals. Array elements sit two spaces deeper per level.
INSTANTIATE_TEST_SUITE_P(
    Table, VariantText,
    ::testing::Values(
        TextForm{"Empty", [] { return VariantEx(); }, "<empty>"},
        TextForm{"True", [] { return Of(true); }, "true"}, TextForm{"False", [] { return Of(false); }, "false"},
        TextForm{"Int8", [] { return Of(int8_t{-1}); }, "-1 (0xFFFFFFFF)"},
        TextForm{"UInt8", [] { return Of(uint8_t{255}); }, "255 (0xFF)"},
        TextForm{"Int16", [] { return Of(int16_t{-2}); }, "-2 (0xFFFFFFFE)"},
        TextForm{"UInt16", [] { return Of(uint16_t{10}); }, "10 (0x000A)"},
        TextForm{"Int32", [] { return Of(int32_t{-1}); }, "-1 (0xFFFFFFFF)"},
        TextForm{"UInt32", [] { return Of(uint32_t{3000000000u}); }, "3000000000 (0xB2D05E00)"},
        TextForm{"Float", [] { return Of(1.5f); }, "1.500000"},
        TextForm{"Double", [] { return Of(-0.25); }, "-0.250000"},
        TextForm{"Int64", [] { return Of(int64_t{-2}); }, "-2 (0xFFFFFFFFFFFFFFFE)"},
        TextForm{"Int64Positive", [] { return Of(int64_t{255}); }, "255 (0xFF)"},
        TextForm{"UInt64", [] { return Of(uint64_t{255}); }, "FF"},
        TextForm{"String", [] { return Of("d\xc3\xa9j\xc3\xa0 vu"); }, "d\xc3\xa9j\xc3\xa0 vu"},
        TextForm{"EmptyArray", [] { return ArrayOf({}); }, "<empty array>"},
        TextForm{"Array", [] { return ArrayOf({Of(1), Of(2)}); }, "array(2):\n  [0] 1 (0x00000001)\n  [1] 2 (0x00000002)"},
        TextForm{"NestedArray", [] { return ArrayOf({Of("a"), ArrayOf({Of(true), ArrayOf({})})}); },
                 "array(2):\n  [0] a\n  [1] array(2):\n    [0] true\n    [1] <empty array>"},
        TextForm{"ArraysAroundAndAfterArrays",
                 [] { return ArrayOf({ArrayOf({ArrayOf({Of(1.5)}), VariantEx()}), Of(uint16_t{7}), ArrayOf({Of("z")})}); },
                 "array(3):\n  [0] array(2):\n    [0] array(1):\n      [0] 1.500000\n    [1] <empty>\n"
                 "  [1] 7 (0x0007)\n  [2] array(1):\n    [0] z"}),
    [](const ::testing::TestParamInfo<TextForm>& info) { return std::string(info.param.name); });

// Only the form is checked: non-empty and all upper-case hex digits; the bytes themselves do not
// show up.
TEST(VariantEx, AByteBlockIsWrittenAsItsSlotInHexadecimal) {
    VariantEx v;
    v.Set("\x01\x02", 2);
    const std::string text = Utf8(v.ToString());
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

// Elements are indented 2*max(level+1, 1) spaces: level 1 gives 4 and level 2 gives 6, while -3
// and -1 both give 2. A scalar ignores the level.
TEST(VariantEx, IndentsByLevel) {
    const VariantEx array = ArrayOf({Of(true)});
    EXPECT_EQ(Utf8(array.ToStringIndented(1)), "array(1):\n    [0] true");
    EXPECT_EQ(Utf8(array.ValueToString(2)), "array(1):\n      [0] true");
    EXPECT_EQ(Utf8(array.ToStringIndented(-3)), "array(1):\n  [0] true");
    // Below a level under zero the next level is still under zero: one step again.
    EXPECT_EQ(Utf8(ArrayOf({array}).ToStringIndented(-3)), "array(1):\n  [0] array(1):\n  [0] true");
    EXPECT_EQ(Utf8(ArrayOf({array}).ToStringIndented(-1)), "array(1):\n  [0] array(1):\n  [0] true");
    EXPECT_EQ(Utf8(ArrayOf({ArrayOf({array})}).ToStringIndented(-1)),
              "array(1):\n  [0] array(1):\n  [0] array(1):\n    [0] true");
    EXPECT_EQ(Utf8(Of(5).ToStringIndented(4)), "5 (0x00000005)");
}

// Elements given through IVariant are stored as VariantEx, so a VariantBase string reads back
// holding a data buffer. GetArrayElement returns 0 on success. Past the end it returns -1 and
// leaves the output empty.
TEST(VariantEx, BuildsArraysOfItsOwnKindFromAnyVariant) {
    VariantBase base;
    base.Set("from base");
    VariantEx number = Of(3);
    const IVariant* items[] = {&base, &number};
    VariantEx array;
    EXPECT_EQ(array.SetArray(items, 2), VariantType::Array);
    VariantEx element;
    ASSERT_EQ(array.GetArrayElement(0, element), 0);
    EXPECT_STREQ(element.GetString(), "from base");
    EXPECT_FALSE(element.GetDataBuffer().IsNull());
    EXPECT_EQ(array.GetArrayElement(2, element), -1);
    EXPECT_TRUE(element.IsEmpty());
}

// compare is the expected a.Compare(b); the reverse call must give its negation.
struct ExOrdering {
    const char* name;
    std::function<VariantEx()> a;
    std::function<VariantEx()> b;
    int32_t compare;
};

void PrintTo(const ExOrdering& o, std::ostream* out) {
    *out << o.name;
}

class VariantExOrdering : public ::testing::TestWithParam<ExOrdering> {};

TEST_P(VariantExOrdering, ComparesBothWaysConsistently) {
    const VariantEx a = GetParam().a();
    const VariantEx b = GetParam().b();
    EXPECT_EQ(a.Compare(b), GetParam().compare);
    EXPECT_EQ(b.Compare(a), -GetParam().compare);
}

// Defers building, so each test run makes its own values.
template <class T>
std::function<VariantEx()> Make(T value) {
    return [value] { return Of(value); };
}

// Strings compare by byte, so "B" < "a" and "b" > "aa" despite length. A string against a number
// compares as a number, so "10" > 9. The uint64 2^63 stays above 1, not negative. Empty precedes
// an empty string. Arrays compare element by element, and a shorter prefix comes first.
INSTANTIATE_TEST_SUITE_P(
    Pairs, VariantExOrdering,
    ::testing::Values(ExOrdering{"StringsByText", Make("abc"), Make("abd"), -1},
                      ExOrdering{"UpperCaseFirst", Make("B"), Make("a"), -1},
                      ExOrdering{"PrefixFirst", Make("ab"), Make("abc"), -1},
                      ExOrdering{"LongerButSmallerText", Make("b"), Make("aa"), 1},
                      ExOrdering{"EqualStrings", Make("x"), Make("x"), 0},
                      ExOrdering{"StringByItsNumber", Make("10"), Make(9), 1},
                      ExOrdering{"StringByItsNumberBelow", Make("2.5"), Make(3.0), -1},
                      ExOrdering{"SignedBySign", Make(int16_t{-5}), Make(int16_t{3}), -1},
                      ExOrdering{"UnsignedWhole", Make(uint64_t{1ull << 63}), Make(uint64_t{1}), 1},
                      ExOrdering{"EmptyFirst", [] { return VariantEx(); }, Make(""), -1},
                      ExOrdering{"EmptiesEqual", [] { return VariantEx(); }, [] { return VariantEx(); }, 0},
                      ExOrdering{"ArraysByElement", [] { return ArrayOf({Of("a"), Of(2)}); },
                                 [] { return ArrayOf({Of("a"), Of(3)}); }, -1},
                      ExOrdering{"ArrayPrefixFirst", [] { return ArrayOf({Of("a")}); },
                                 [] { return ArrayOf({Of("a"), Of("")}); }, -1},
                      ExOrdering{"ArraysByTextElements", [] { return ArrayOf({Of("B")}); },
                                 [] { return ArrayOf({Of("a")}); }, -1},
                      ExOrdering{"EqualArrays", [] { return ArrayOf({Of(1)}); }, [] { return ArrayOf({Of(1)}); },
                                 0}),
    [](const ::testing::TestParamInfo<ExOrdering>& info) { return std::string(info.param.name); });

TEST(VariantExOrdering, SortsAListOfArrays) {
    Array<VariantEx> list;
    for (const char* words : {"pear", "apple,kiwi", "apple", "", "apple,fig"}) {
        std::vector<VariantEx> elements;
        std::string rest = words;
        // Splits at each comma, and npos ends the loop after the last piece. An empty line yields
        // no elements and so an empty array.
        for (size_t comma; !rest.empty(); rest = comma == std::string::npos ? "" : rest.substr(comma + 1)) {
            comma = rest.find(',');
            elements.push_back(Of(rest.substr(0, comma).c_str()));
        }
        // Inserting at the current count appends.
        list.InsertAt(static_cast<uint32_t>(list.GetCount()), ArrayOf(elements));
    }
    std::vector<VariantEx> sorted;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        sorted.push_back(list.GetAt(i));
    }
    // std::sort needs IsLess to be a strict weak order, or its result is undefined. Expected:
    // empty, [apple], [apple,fig], [apple,kiwi], [pear].
    std::sort(sorted.begin(), sorted.end(), [](const VariantEx& x, const VariantEx& y) { return x.IsLess(y); });
    std::vector<std::string> texts;
    for (const VariantEx& v : sorted) {
        texts.push_back(Utf8(v.ToString()));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"<empty array>", "array(1):\n  [0] apple",
                                               "array(2):\n  [0] apple\n  [1] fig",
                                               "array(2):\n  [0] apple\n  [1] kiwi", "array(1):\n  [0] pear"}));
}

// Strings order by their text, numbers by value, at any depth; Compare agrees with IsLess.
TEST(VariantExOrdering, NestedArraysKeepAStrictWeakOrder) {
    // Includes 5 as int, double and int16 at the same depth, so equal values of different kinds
    // must land in one equivalence class.
    const std::vector<VariantEx> values = {
        ArrayOf({}),
        ArrayOf({ArrayOf({})}),
        ArrayOf({ArrayOf({VariantEx()})}),
        ArrayOf({ArrayOf({Of(5)})}),
        ArrayOf({ArrayOf({Of(5.0)})}),
        ArrayOf({ArrayOf({Of(int16_t{5}), Of(0)})}),
        ArrayOf({ArrayOf({Of(5)}), Of(1)}),
        ArrayOf({ArrayOf({Of(5.0)}), Of(2)}),
        ArrayOf({ArrayOf({Of(6)})}),
        ArrayOf({ArrayOf({Of(7)}), Of("b")}),
        ArrayOf({ArrayOf({Of(7)}), Of("B")}),
        ArrayOf({ArrayOf({Of(7)}), Of("ab")}),
        ArrayOf({ArrayOf({Of(7.0)}), Of("b"), Of("")}),
        ArrayOf({ArrayOf({ArrayOf({ArrayOf({Of(1)})})})}),
        ArrayOf({ArrayOf({ArrayOf({ArrayOf({Of(1.0f)})})})}),
    };
    Testing::ExpectAStrictWeakOrderThatCompareAgreesWith(values);
}

// Arrays nested hundreds of levels deep compare in one walk down and write their text in one pass.
class NestedVariantEx : public ::testing::TestWithParam<uint32_t> {
protected:
    // A failed Unpack is recorded as a test failure, but the value is still returned so the
    // caller's checks run.
    static VariantEx Unpacked(const std::vector<uint8_t>& record) {
        VariantEx value;
        EXPECT_EQ(value.Unpack(record.data(), static_cast<uint32_t>(record.size())), S_OK);
        return value;
    }
};

// The three records differ only in the innermost value, 7 or 8, so the order is decided at the
// deepest level.
TEST_P(NestedVariantEx, ComparesWithItselfAndWithADifferentInnermostValue) {
    const VariantEx a = Unpacked(Testing::NestedArrayRecord(GetParam(), 7));
    const VariantEx same = Unpacked(Testing::NestedArrayRecord(GetParam(), 7));
    const VariantEx above = Unpacked(Testing::NestedArrayRecord(GetParam(), 8));
    EXPECT_EQ(a.Compare(same), 0);
    EXPECT_FALSE(a.IsLess(same));
    EXPECT_EQ(a.Compare(above), -1);
    EXPECT_EQ(above.Compare(a), 1);
    EXPECT_TRUE(a.IsLess(above));
    EXPECT_FALSE(above.IsLess(a));
}

// Level L is indented 2L spaces. Every level holds "array(1):" except the last, which holds the 7.
TEST_P(NestedVariantEx, WritesEveryLevelIndentedOneStepFurther) {
    std::string expected = "array(1):";
    for (uint32_t level = 1; level <= GetParam(); ++level) {
        expected += "\n" + std::string(2 * level, ' ') + "[0] " + (level < GetParam() ? "array(1):" : "7 (0x00000007)");
    }
    EXPECT_EQ(Utf8(Unpacked(Testing::NestedArrayRecord(GetParam(), 7)).ToString()), expected);
}

// 24 levels is a modest depth, and 800 is deep enough that the walk down must stay sound.
INSTANTIATE_TEST_SUITE_P(Levels, NestedVariantEx, ::testing::Values(24u, 800u));
