/*
 * Tests VariantBase, a value holding a scalar of one of many types, a string, a byte block or an
 * array of nested values. A table fixes what every getter returns for each stored kind. The other
 * tests cover data sizes, copying, the packed record with its 12-byte header of three
 * little-endian 32-bit words, refusal of malformed records, array access, and an ordering that
 * Compare and IsLess must share. Helpers build values, arrays and hand-made records so that
 * expected bytes are written out directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "OrvoFramework/Utilities/Storage/NestedVariantFixtures.h"
#include "Utilities/Storage/VariantBase.h"

using namespace Orvo;

namespace {

// Lets table rows hold a setter and build the value only when the test runs.
VariantBase Make(const std::function<void(VariantBase&)>& set) {
    VariantBase v;
    set(v);
    return v;
}

// Elements are built as variants first and handed to SetArray as one contiguous run.
VariantBase Int32Array(std::initializer_list<int32_t> values) {
    std::vector<VariantBase> elements;
    for (int32_t value : values) {
        elements.push_back(Make([value](VariantBase& v) { v.Set(value); }));
    }
    VariantBase array;
    array.SetArray(elements.data(), static_cast<uint32_t>(elements.size()));
    return array;
}

VariantBase Bytes(std::vector<uint8_t> bytes) {
    VariantBase v;
    v.Set(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return v;
}

// Sizes the output with GetPackedSize and checks that Pack returns exactly that many bytes
// written.
std::vector<uint8_t> Packed(const IVariant& v) {
    std::vector<uint8_t> record(v.GetPackedSize());
    const int32_t written = v.Pack(record.data(), static_cast<uint32_t>(record.size()));
    EXPECT_EQ(written, static_cast<int32_t>(record.size()));
    return record;
}

// Writes each header field as four little-endian bytes, then the payload. For example, Record({16,
// 1, 6}, {7, 0, 0, 0}) is 16 bytes whose first word, 16, is the whole record's size.
std::vector<uint8_t> Record(std::initializer_list<uint32_t> header, std::vector<uint8_t> payload = {}) {
    std::vector<uint8_t> record;
    for (uint32_t field : header) {
        for (int i = 0; i < 4; ++i) {
            record.push_back(static_cast<uint8_t>(field >> (8 * i)));
        }
    }
    record.insert(record.end(), payload.begin(), payload.end());
    return record;
}

}  // namespace

// One row of the conversion table: what every getter gives for one stored value.
struct Conversion {
    const char* name;
    std::function<void(VariantBase&)> set;
    int8_t i8;
    int16_t i16;
    int32_t i32;
    int64_t i64;
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    uint64_t u64;
    double d;
    bool b;
};

// Names the parameter in gtest's failure output instead of a byte dump.
void PrintTo(const Conversion& c, std::ostream* out) {
    *out << c.name;
}

class VariantConversion : public ::testing::TestWithParam<Conversion> {};

// Float is checked against the table's double cast to float, so one column serves both getters.
TEST_P(VariantConversion, EveryGetterFollowsTheTable) {
    const Conversion& c = GetParam();
    const VariantBase v = Make(c.set);
    EXPECT_EQ(v.GetInt8(), c.i8);
    EXPECT_EQ(v.GetInt16(), c.i16);
    EXPECT_EQ(v.GetInt32(), c.i32);
    EXPECT_EQ(v.GetInt64(), c.i64);
    EXPECT_EQ(v.GetUInt8(), c.u8);
    EXPECT_EQ(v.GetUInt16(), c.u16);
    EXPECT_EQ(v.GetUInt32(), c.u32);
    EXPECT_EQ(v.GetUInt64(), c.u64);
    EXPECT_DOUBLE_EQ(v.GetDouble(), c.d);
    EXPECT_FLOAT_EQ(v.GetFloat(), static_cast<float>(c.d));
    EXPECT_EQ(v.GetBool(), c.b);
}

constexpr uint64_t kAllOnes = ~0ull;

// Worked rows: integers narrow by keeping their low bits, so 0x123456789A (78187493530) gives
// 0x9A, which is -102 as int8. Doubles round halves away from zero, 2.5 to 3 and -2.5 to -3, and
// the low byte of -3, 0xFD, is the uint8 value. UInt64Max reads as 18446744073709551616.0 because
// the nearest double to 2^64 - 1 is 2^64. Bytes are read little-endian only as far as they go, and
// an array reads as 0 but true.
INSTANTIATE_TEST_SUITE_P(
    Table, VariantConversion,
    ::testing::Values(
        Conversion{"Empty", [](VariantBase&) {}, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
        Conversion{"BoolTrue", [](VariantBase& v) { v.Set(true); }, 1, 1, 1, 1, 1, 1, 1, 1, 1, true},
        Conversion{"BoolFalse", [](VariantBase& v) { v.Set(false); }, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
        Conversion{"Int8MinusOne", [](VariantBase& v) { v.Set(int8_t{-1}); }, -1, -1, -1, -1, 255, 255,
                   0xFFFFFFFFu, kAllOnes, -1, true},
        Conversion{"UInt8Max", [](VariantBase& v) { v.Set(uint8_t{255}); }, -1, 255, 255, 255, 255, 255, 255, 255,
                   255, true},
        Conversion{"Int16MinusTwo", [](VariantBase& v) { v.Set(int16_t{-2}); }, -2, -2, -2, -2, 0xFE, 0xFFFE,
                   0xFFFFFFFEu, kAllOnes - 1, -2, true},
        Conversion{"UInt16Max", [](VariantBase& v) { v.Set(uint16_t{0xFFFF}); }, -1, -1, 0xFFFF, 0xFFFF, 0xFF,
                   0xFFFF, 0xFFFF, 0xFFFF, 65535, true},
        Conversion{"Int32MinusOne", [](VariantBase& v) { v.Set(int32_t{-1}); }, -1, -1, -1, -1, 255, 0xFFFF,
                   0xFFFFFFFFu, kAllOnes, -1, true},
        Conversion{"UInt32Max", [](VariantBase& v) { v.Set(uint32_t{0xFFFFFFFFu}); }, -1, -1, -1, 0xFFFFFFFFll,
                   255, 0xFFFF, 0xFFFFFFFFu, 0xFFFFFFFFull, 4294967295.0, true},
        Conversion{"Int64Big", [](VariantBase& v) { v.Set(int64_t{0x123456789A}); }, -102, 0x789A, 0x3456789A,
                   0x123456789All, 0x9A, 0x789A, 0x3456789Au, 0x123456789Aull, 78187493530.0, true},
        Conversion{"UInt64Max", [](VariantBase& v) { v.Set(kAllOnes); }, -1, -1, -1, -1, 255, 0xFFFF,
                   0xFFFFFFFFu, kAllOnes, 18446744073709551616.0, true},
        Conversion{"DoubleHalfUp", [](VariantBase& v) { v.Set(2.5); }, 3, 3, 3, 3, 3, 3, 3, 3, 2.5, true},
        Conversion{"DoubleHalfDown", [](VariantBase& v) { v.Set(-2.5); }, -3, -3, -3, -3, 0xFD, 0xFFFD,
                   0xFFFFFFFDu, kAllOnes - 2, -2.5, true},
        Conversion{"DoubleBelowHalf", [](VariantBase& v) { v.Set(2.4999); }, 2, 2, 2, 2, 2, 2, 2, 2, 2.4999, true},
        Conversion{"FloatHalf", [](VariantBase& v) { v.Set(0.5f); }, 1, 1, 1, 1, 1, 1, 1, 1, 0.5, true},
        Conversion{"DoubleBeyondInt32", [](VariantBase& v) { v.Set(1e10); }, -1, -1, INT32_MAX, 10000000000ll,
                   255, 0xFFFF, 0xFFFFFFFFu, 10000000000ull, 1e10, true},
        Conversion{"String", [](VariantBase& v) { v.Set("abc"); }, 3, 3, 3, 3, 3, 3, 3, 3, 3, true},
        Conversion{"EmptyString", [](VariantBase& v) { v.Set(""); }, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
        Conversion{"ThreeBytes",
                   [](VariantBase& v) {
                       const uint8_t bytes[] = {1, 2, 3};
                       v.Set(bytes, 3);
                   },
                   1, 0x0201, 0x030201, 0x030201, 1, 0x0201, 0x030201, 0x030201, 0x030201, true},
        Conversion{"NoBytes", [](VariantBase& v) { v.Set(nullptr, 0); }, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
        Conversion{"Array", [](VariantBase& v) { v = Int32Array({7, 8}); }, 0, 0, 0, 0, 0, 0, 0, 0, 0, true}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

// NaN reads as 0 for integers but true as a bool, and out-of-range doubles saturate to the limits
// of the requested type.
TEST(VariantBase, NaNAndOutOfRangeFloatsConvertWithoutFault) {
    VariantBase v;
    v.Set(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(v.GetInt32(), 0);
    EXPECT_EQ(v.GetUInt64(), 0u);
    EXPECT_TRUE(v.GetBool());
    v.Set(-1e300);
    EXPECT_EQ(v.GetInt64(), INT64_MIN);
    EXPECT_EQ(v.GetInt32(), INT32_MIN);
    v.Set(1e300);
    EXPECT_EQ(v.GetUInt64(), kAllOnes);
    EXPECT_EQ(v.GetUInt32(), 0xFFFFFFFFu);
}

// The string's data size counts its terminator, so abc gives 4. A null text is stored as empty,
// and GetString returns nullptr once the value is no longer a string.
TEST(VariantBase, AStringKeepsItsTerminatorInItsLength) {
    VariantBase v;
    EXPECT_EQ(v.Set("abc"), VariantType::String);
    uint32_t size = 0;
    EXPECT_STREQ(static_cast<const char*>(v.GetData(size)), "abc");
    EXPECT_EQ(size, 4u);
    EXPECT_STREQ(v.GetString(), "abc");
    v.Set(static_cast<const char*>(nullptr));
    EXPECT_STREQ(v.GetString(), "");
    v.Set(5);
    EXPECT_EQ(v.GetString(), nullptr);
}

// An empty variant reports no data and overwrites the size with 0.
TEST(VariantBase, ScalarsReportTheirNaturalWidth) {
    VariantBase v;
    uint32_t size = 99;
    EXPECT_EQ(v.GetData(size), nullptr);
    EXPECT_EQ(size, 0u);
    const std::pair<std::function<void()>, uint32_t> cases[] = {
        {[&] { v.Set(true); }, 1},        {[&] { v.Set(int16_t{1}); }, 2}, {[&] { v.Set(1.0f); }, 4},
        {[&] { v.Set(uint32_t{1}); }, 4}, {[&] { v.Set(1.0); }, 8},        {[&] { v.Set(int64_t{1}); }, 8}};
    for (const auto& [set, width] : cases) {
        set();
        v.GetData(size);
        EXPECT_EQ(size, width);
    }
}

TEST(VariantBase, CopiesOwnTheirData) {
    VariantBase original;
    original.Set("text");
    VariantBase copy(original);
    VariantBase assigned;
    assigned = original;
    // The copy's text sits at a different address, so changing the original later leaves it alone,
    // and self-assignment keeps the text.
    EXPECT_NE(copy.GetString(), original.GetString());
    original.Set("other");
    EXPECT_STREQ(copy.GetString(), "text");
    EXPECT_STREQ(assigned.GetString(), "text");
    copy = copy;
    EXPECT_STREQ(copy.GetString(), "text");
}

TEST(VariantBase, SettingFromItsOwnBytesKeepsThem) {
    VariantBase v;
    v.Set("abcdef");
    // The source points into the variant's own string, so the new text must be taken before the
    // old storage goes.
    v.Set(v.GetString() + 2);
    EXPECT_STREQ(v.GetString(), "cdef");
    uint32_t size = 0;
    const void* data = v.GetData(size);
    v.Set(data, 2);
    EXPECT_EQ(v.GetType(), VariantType::Bytes);
    // Two bytes are read little-endian: c is the low byte and d the high.
    EXPECT_EQ(v.GetInt16(), 'c' | 'd' << 8);
}

// An empty byte block has no data pointer, yet its copy keeps the Bytes type and equals it.
TEST(VariantBase, CopiesOfEmptyBlocksShareNothing) {
    VariantBase empty;
    empty.Set(nullptr, 0);
    VariantBase copy(empty);
    uint32_t size = 1;
    EXPECT_EQ(copy.GetData(size), nullptr);
    EXPECT_EQ(copy.GetType(), VariantType::Bytes);
    EXPECT_TRUE(copy.IsEqual(empty));
}

TEST(VariantBase, IsNegativeOnlyForSignedValuesBelowZero) {
    EXPECT_TRUE(Make([](VariantBase& v) { v.Set(int8_t{-1}); }).IsNegative());
    EXPECT_TRUE(Make([](VariantBase& v) { v.Set(int64_t{-1}); }).IsNegative());
    EXPECT_TRUE(Make([](VariantBase& v) { v.Set(-0.5f); }).IsNegative());
    EXPECT_FALSE(Make([](VariantBase& v) { v.Set(uint64_t{kAllOnes}); }).IsNegative());
    EXPECT_FALSE(Make([](VariantBase& v) { v.Set(uint8_t{255}); }).IsNegative());
    EXPECT_FALSE(Make([](VariantBase& v) { v.Set("-1"); }).IsNegative());
}

// 16 is the record size: 12 header bytes plus the 4-byte payload. The malformed rows below show
// that the second field is the format and the third the tag.
TEST(VariantPacking, AnInt32PacksToItsRecord) {
    VariantBase v;
    v.Set(7);
    EXPECT_EQ(Packed(v), Record({16, 1, 6}, {7, 0, 0, 0}));
    VariantBase read;
    ASSERT_EQ(read.Unpack(Packed(v).data(), 16), S_OK);
    EXPECT_EQ(read.GetType(), VariantType::Int32);
    EXPECT_EQ(read.GetInt32(), 7);
}

TEST(VariantPacking, EmptyValuesAndArraysPackToABareHeader) {
    // An empty value and an empty array both pack to just the 12-byte header, told apart by their
    // tags 0 and 16. Unpacking replaces whatever the target held, here an int32.
    EXPECT_EQ(Packed(VariantBase()), Record({12, 1, 0}));
    VariantBase emptyArray;
    emptyArray.SetArray(static_cast<const VariantBase*>(nullptr), 0);
    EXPECT_EQ(emptyArray.GetType(), VariantType::Array);
    EXPECT_EQ(Packed(emptyArray), Record({12, 1, 16}));
    VariantBase read;
    read.Set(3);
    ASSERT_EQ(read.Unpack(Packed(emptyArray).data(), 12), S_OK);
    EXPECT_TRUE(read.IsArray());
    EXPECT_EQ(read.GetArrayCount(), 0u);
}

struct Sample {
    const char* name;
    std::function<void(VariantBase&)> set;
};

void PrintTo(const Sample& s, std::ostream* out) {
    *out << s.name;
}

class VariantRoundTrip : public ::testing::TestWithParam<Sample> {};

// Unpack must rebuild a value that both IsEqual and Compare accept as the original.
TEST_P(VariantRoundTrip, UnpacksToAnEqualValue) {
    const VariantBase v = Make(GetParam().set);
    const std::vector<uint8_t> record = Packed(v);
    VariantBase read;
    ASSERT_EQ(read.Unpack(record.data(), static_cast<uint32_t>(record.size())), S_OK);
    EXPECT_TRUE(read.IsEqual(v));
    EXPECT_EQ(read.Compare(v), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, VariantRoundTrip,
    ::testing::Values(
        Sample{"Bool", [](VariantBase& v) { v.Set(true); }},
        Sample{"Int8", [](VariantBase& v) { v.Set(int8_t{-100}); }},
        Sample{"UInt16", [](VariantBase& v) { v.Set(uint16_t{65000}); }},
        Sample{"Int64", [](VariantBase& v) { v.Set(int64_t{-1234567890123}); }},
        Sample{"UInt64", [](VariantBase& v) { v.Set(kAllOnes); }},
        Sample{"Float", [](VariantBase& v) { v.Set(-1.25f); }},
        Sample{"Double", [](VariantBase& v) { v.Set(3.141592653589793); }},
        Sample{"String", [](VariantBase& v) { v.Set("d\xc3\xa9j\xc3\xa0 vu"); }},
        Sample{"Bytes", [](VariantBase& v) { v = Bytes({0, 255, 0, 7}); }},
        Sample{"Array", [](VariantBase& v) { v = Int32Array({1, -2, 3}); }},
        Sample{"NestedArray",
                   [](VariantBase& v) {
                       VariantBase text;
                       text.Set("x");
                       const VariantBase inner = Int32Array({4, 5});
                       // The same text variant appears twice and an array is passed as an element,
                       // so packing nests arrays; SetArray takes its elements through IVariant
                       // pointers.
                       IVariant* items[] = {&text, const_cast<VariantBase*>(&inner), &text};
                       v.SetArray(items, 3);
                   }}),
    [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.name); });

// A record with format 0 uses legacy codes that Unpack maps: code 2 becomes Int32 and code 9 a
// string. The string record's 15 bytes are 12 of header plus hi and its terminator.
TEST(VariantPacking, ALegacyRecordMapsItsCode) {
    VariantBase v;
    const auto int32Record = Record({16, 0, 2}, {9, 0, 0, 0});
    ASSERT_EQ(v.Unpack(int32Record.data(), 16), S_OK);
    EXPECT_EQ(v.GetType(), VariantType::Int32);
    EXPECT_EQ(v.GetInt32(), 9);
    const auto stringRecord = Record({15, 0, 9}, {'h', 'i', 0});
    ASSERT_EQ(v.Unpack(stringRecord.data(), 15), S_OK);
    EXPECT_STREQ(v.GetString(), "hi");
}

// 15 bytes are one short of the 16 this record needs, and the refusal leaves every byte of out as
// 0xAA.
TEST(VariantPacking, PackRefusesANullOrTooSmallOutputAndWritesNothing) {
    VariantBase v;
    v.Set(7);
    std::vector<uint8_t> out(15, 0xAA);
    EXPECT_EQ(v.Pack(nullptr, 100), E_FAIL);
    EXPECT_EQ(v.Pack(out.data(), 15), E_FAIL);
    EXPECT_EQ(out, std::vector<uint8_t>(15, 0xAA));
}

struct Malformed {
    const char* name;
    std::vector<uint8_t> record;
    uint32_t available;
    // Whether the refusal leaves the current value untouched; rows marked false only promise the
    // value is no longer the old string.
    bool keepsTheValue;
};

void PrintTo(const Malformed& m, std::ostream* out) {
    *out << m.name;
}

class MalformedRecord : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedRecord, IsRefused) {
    VariantBase v;
    v.Set("before");
    EXPECT_EQ(v.Unpack(GetParam().record.data(), GetParam().available), E_FAIL);
    if (GetParam().keepsTheValue) {
        EXPECT_STREQ(v.GetString(), "before");
    } else {
        EXPECT_NE(v.GetType(), VariantType::String);
    }
}

// Rows that keep the value fault in the header: too few bytes for a header, a size of 0 or below
// 12, a size past the available bytes, an unknown format, tag or legacy code, or a payload missing
// or present against its tag. Rows that may leave a different value are an int32 with 3 bytes, a
// string without terminator, and the reserved tags 12 and 7.
INSTANTIATE_TEST_SUITE_P(
    Records, MalformedRecord,
    ::testing::Values(Malformed{"ElevenBytes", Record({11, 1, 0}), 11, true},
                      Malformed{"SizeZero", Record({0, 1, 6}, {1, 0, 0, 0}), 16, true},
                      Malformed{"SizeBelowHeader", Record({4, 1, 6}, {1, 0, 0, 0}), 16, true},
                      Malformed{"LongerThanAvailable", Record({16, 1, 6}, {1, 0, 0, 0}), 15, true},
                      Malformed{"UnknownFormat", Record({16, 2, 6}, {1, 0, 0, 0}), 16, true},
                      Malformed{"UnknownTag", Record({16, 1, 17}, {1, 0, 0, 0}), 16, true},
                      Malformed{"UnknownLegacyCode", Record({16, 0, 11}, {1, 0, 0, 0}), 16, true},
                      Malformed{"ScalarWithoutPayload", Record({12, 1, 6}), 12, true},
                      Malformed{"EmptyWithPayload", Record({13, 1, 0}, {1}), 13, true},
                      Malformed{"PayloadOfTheWrongSize", Record({15, 1, 6}, {1, 0, 0}), 15, false},
                      Malformed{"StringWithoutTerminator", Record({14, 1, 15}, {'a', 'b'}), 14, false},
                      Malformed{"ReservedExternalData", Record({16, 1, 12}, {1, 2, 3, 4}), 16, false},
                      Malformed{"ReservedLegacyPointer", Record({16, 0, 7}, {1, 2, 3, 4}), 16, false}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST(VariantArray, CountsAndReadsItsElements) {
    const VariantBase array = Int32Array({10, 20, 30});
    EXPECT_EQ(array.GetArrayCount(), 3u);
    VariantBase element;
    // GetArrayElement returns 0 on success; index 3 of three is refused with -1 and empties the
    // target.
    ASSERT_EQ(array.GetArrayElement(1, element), 0);
    EXPECT_EQ(element.GetInt32(), 20);
    element.Set("stale");
    EXPECT_EQ(array.GetArrayElement(3, element), -1);
    EXPECT_TRUE(element.IsEmpty());
}

TEST(VariantArray, MayHoldAndReplaceItself) {
    VariantBase v;
    v.Set(5);
    IVariant* items[] = {&v, &v};
    // Each element is copied from v before v turns into the array. GetArrayElement may then write
    // an element into the array itself.
    v.SetArray(items, 2);
    EXPECT_EQ(v.GetArrayCount(), 2u);
    ASSERT_EQ(v.GetArrayElement(1, v), 0);
    EXPECT_EQ(v.GetType(), VariantType::Int32);
    EXPECT_EQ(v.GetInt32(), 5);
}

TEST(VariantArray, CopiesElementsFromAnyVariantInterface) {
    VariantBase a;
    a.Set("a");
    VariantBase b;
    b.Set(2.0);
    const IVariant* items[] = {&a, &b};
    VariantBase array;
    EXPECT_EQ(array.SetArray(items, 2), VariantType::Array);
    VariantBase element;
    array.GetArrayElement(0, element);
    EXPECT_STREQ(element.GetString(), "a");
    array.GetArrayElement(1, element);
    EXPECT_EQ(element.GetDouble(), 2.0);
}

struct MalformedArray {
    const char* name;
    std::vector<uint8_t> payload;
    uint32_t count;
};

void PrintTo(const MalformedArray& m, std::ostream* out) {
    *out << m.name;
}

class MalformedArrayData : public ::testing::TestWithParam<MalformedArray> {};

// Unpacking the array record succeeds even when its element run is bad, and the count stops at the
// elements read before the fault.
TEST_P(MalformedArrayData, StopsTheWalkAtTheBadRecord) {
    const std::vector<uint8_t> record =
        Record({static_cast<uint32_t>(12 + GetParam().payload.size()), 1, 16}, GetParam().payload);
    VariantBase array;
    ASSERT_EQ(array.Unpack(record.data(), static_cast<uint32_t>(record.size())), S_OK);
    EXPECT_EQ(array.GetArrayCount(), GetParam().count);
    VariantBase element;
    EXPECT_EQ(array.GetArrayElement(GetParam().count, element), -1);
    if (GetParam().count > 0) {
        EXPECT_EQ(array.GetArrayElement(0, element), 0);
        EXPECT_EQ(element.GetInt32(), 7);
    }
}

// A well-formed int32 record holding 7, used as the good element before each fault.
const std::vector<uint8_t> kSevenRecord = Record({16, 1, 6}, {7, 0, 0, 0});

std::vector<uint8_t> SevenThen(const std::vector<uint8_t>& rest) {
    std::vector<uint8_t> run = kSevenRecord;
    run.insert(run.end(), rest.begin(), rest.end());
    return run;
}

// Each bad element stands first or follows one good int32 7: a size of 0 or 5, a record claiming
// 40 bytes where only 14 remain, or 5 trailing bytes, too few for any header.
INSTANTIATE_TEST_SUITE_P(
    Runs, MalformedArrayData,
    ::testing::Values(MalformedArray{"SizeZeroFirst", Record({0, 1, 6}, {7, 0, 0, 0}), 0},
                      MalformedArray{"SizeZeroAfterOne", SevenThen(Record({0, 1, 0})), 1},
                      MalformedArray{"SizeBelowHeader", SevenThen(Record({5, 1, 0})), 1},
                      MalformedArray{"RunsPastTheEnd", SevenThen(Record({40, 1, 14}, {1, 2})), 1},
                      MalformedArray{"TrailingBytes", SevenThen({1, 2, 3, 4, 5}), 1}),
    [](const ::testing::TestParamInfo<MalformedArray>& info) { return std::string(info.param.name); });

struct Ordering {
    const char* name;
    std::function<VariantBase()> a;
    std::function<VariantBase()> b;
    int32_t compare;
};

void PrintTo(const Ordering& o, std::ostream* out) {
    *out << o.name;
}

class VariantOrdering : public ::testing::TestWithParam<Ordering> {};

// Compare must be antisymmetric, and IsLess must agree with its sign.
TEST_P(VariantOrdering, ComparesBothWaysConsistently) {
    const VariantBase a = GetParam().a();
    const VariantBase b = GetParam().b();
    EXPECT_EQ(a.Compare(b), GetParam().compare);
    EXPECT_EQ(b.Compare(a), -GetParam().compare);
    EXPECT_EQ(a.IsLess(b), GetParam().compare < 0);
}

// Returns a factory so each test builds fresh variants from the row.
template <class T>
std::function<VariantBase()> Of(T value) {
    return [value] { return Make([value](VariantBase& v) { v.Set(value); }); };
}

std::function<VariantBase()> OfBytes(std::vector<uint8_t> bytes) {
    return [bytes] { return Bytes(bytes); };
}

std::function<VariantBase()> OfArray(std::vector<std::function<VariantBase()>> elements) {
    return [elements] {
        std::vector<VariantBase> values;
        for (const auto& make : elements) {
            values.push_back(make());
        }
        VariantBase array;
        array.SetArray(values.data(), static_cast<uint32_t>(values.size()));
        return array;
    };
}

const std::function<VariantBase()> kEmpty = [] { return VariantBase(); };

// Worked rows: numbers compare by value across types, and (1 << 62) + 1 beats 1 << 62 because the
// comparison is exact, where a double would round both to 2^62. Bytes are unsigned and a shorter
// prefix sorts first. String bytes are signed, so 0x80 is -128 and sorts before a, and a shorter
// string sorts first whatever its characters, b before ab. An empty value sorts before false and
// before an empty string. Arrays pass over equivalent elements such as 5 and 5.0 and decide on the
// next one.
INSTANTIATE_TEST_SUITE_P(
    Pairs, VariantOrdering,
    ::testing::Values(
        Ordering{"Int32BelowDouble", Of(5), Of(5.5), -1}, Ordering{"Int32EqualsDouble", Of(5), Of(5.0), 0},
        Ordering{"BoolBelowInt16", Of(true), Of(int16_t{2}), -1},
        Ordering{"NegativeInt64BelowUInt64", Of(int64_t{-1}), Of(uint64_t{0}), -1},
        Ordering{"LargeIntegersExactly", Of(int64_t{(1ll << 62) + 1}), Of(uint64_t{1ull << 62}), 1},
        Ordering{"UInt64AboveInt32", Of(kAllOnes), Of(int32_t{5}), 1},
        Ordering{"HugeDoubleAboveUInt64", Of(1e30), Of(kAllOnes), 1},
        Ordering{"TinyDoubleBelowInt64", Of(-1e30), Of(int64_t{INT64_MIN}), -1},
        Ordering{"NegativeDoubleAgainstInt64", Of(-3.0), Of(int64_t{-2}), -1},
        Ordering{"UInt8Unsigned", Of(uint8_t{200}), Of(uint8_t{100}), 1},
        Ordering{"Int8Signed", Of(int8_t{-1}), Of(int8_t{1}), -1},
        Ordering{"ShorterBytesFirst", OfBytes({1, 2}), OfBytes({1, 2, 0}), -1},
        Ordering{"BytesUnsigned", OfBytes({2}), OfBytes({1}), 1},
        Ordering{"HighBytesUnsigned", OfBytes({0x80}), OfBytes({0x7F}), 1},
        Ordering{"StringsSigned", Of("\x80"), Of("a"), -1},
        Ordering{"StringsByLengthFirst", Of("b"), Of("ab"), -1},
        Ordering{"StringsByCharacters", Of("B"), Of("a"), -1},
        Ordering{"EmptyFirst", kEmpty, Of(false), -1}, Ordering{"EmptyBeforeStrings", kEmpty, Of(""), -1},
        Ordering{"EmptiesEqual", kEmpty, kEmpty, 0},
        Ordering{"ArraysByElement", OfArray({Of(1), Of(2)}), OfArray({Of(1), Of(3)}), -1},
        Ordering{"ArrayPrefixFirst", OfArray({Of(1)}), OfArray({Of(1), Of(0)}), -1},
        Ordering{"ArraysPastEquivalentElements", OfArray({Of(5), Of(1)}), OfArray({Of(5.0), Of(2)}), -1},
        Ordering{"EmptyArrayFirst", OfArray({}), OfArray({kEmpty}), -1},
        Ordering{"EqualArrays", OfArray({Of("x"), Of(2)}), OfArray({Of("x"), Of(2)}), 0}),
    [](const ::testing::TestParamInfo<Ordering>& info) { return std::string(info.param.name); });

// Checks irreflexivity, asymmetry and transitivity over every triple of the eight arrays before
// relying on std::sort, which needs a strict weak order.
TEST(VariantOrdering, SortsArraysAsAStrictWeakOrder) {
    std::vector<VariantBase> arrays = {Int32Array({3}),    Int32Array({1, 2}), Int32Array({}),
                                       Int32Array({1}),    Int32Array({2, 0}), Int32Array({1, 2, 0}),
                                       Int32Array({1, 2}), Int32Array({-5, 9})};
    for (const auto& a : arrays) {
        EXPECT_FALSE(a.IsLess(a));
        for (const auto& b : arrays) {
            EXPECT_FALSE(a.IsLess(b) && b.IsLess(a));
            for (const auto& c : arrays) {
                if (a.IsLess(b) && b.IsLess(c)) {
                    EXPECT_TRUE(a.IsLess(c));
                }
            }
        }
    }
    std::sort(arrays.begin(), arrays.end(), [](const VariantBase& x, const VariantBase& y) { return x.IsLess(y); });
    // Arrays order element by element with a prefix first, unlike strings: {1, 2, 0} sorts before
    // {2, 0} although it is longer, and the two equal {1, 2} sit side by side.
    const std::vector<VariantBase> expected = {Int32Array({}),     Int32Array({-5, 9}), Int32Array({1}),
                                               Int32Array({1, 2}), Int32Array({1, 2}),  Int32Array({1, 2, 0}),
                                               Int32Array({2, 0}), Int32Array({3})};
    for (size_t i = 0; i < arrays.size(); ++i) {
        EXPECT_TRUE(arrays[i].IsEqual(expected[i])) << i;
    }
}

// Arrays whose elements are equivalent without being equal (5 and 5.0) must be ordered past them, at
// every level of nesting, and Compare must agree with IsLess.
TEST(VariantOrdering, NestedArraysKeepAStrictWeakOrder) {
    const std::vector<VariantBase> values = {
        OfArray({})(),
        OfArray({OfArray({})})(),
        OfArray({OfArray({kEmpty})})(),
        OfArray({OfArray({Of(int8_t{-1})})})(),
        OfArray({OfArray({Of(5)})})(),
        OfArray({OfArray({Of(5.0)})})(),
        OfArray({OfArray({Of(uint8_t{5}), Of(0)})})(),
        OfArray({OfArray({Of(5)}), Of(1)})(),
        OfArray({OfArray({Of(5.0)}), Of(int64_t{2})})(),
        OfArray({OfArray({Of(5.0f)}), Of(2)})(),
        OfArray({OfArray({Of(6)})})(),
        OfArray({OfArray({OfArray({OfArray({Of(1)})})})})(),
        OfArray({OfArray({OfArray({OfArray({Of(1.0)})})})})(),
        OfArray({OfArray({OfArray({OfArray({Of(2)})})})})(),
        OfArray({OfArray({Of(kAllOnes)})})(),
    };
    Testing::ExpectAStrictWeakOrderThatCompareAgreesWith(values);
}

TEST(VariantOrdering, TheGeneratedNestingIsTheFoundRecord) {
    // Checks the generator against a stored 24-level record, so the deep records below are built
    // the same way.
    EXPECT_EQ(Testing::NestedArrayRecord(24, 7), Testing::kNestedArray24Record);
}

// Arrays nested hundreds of levels deep compare in one walk down: with both-way comparisons at every
// level the work doubled with each level.
class NestedArrayOrdering : public ::testing::TestWithParam<uint32_t> {};

TEST_P(NestedArrayOrdering, ComparesWithItselfAndWithADifferentInnermostValue) {
    const std::vector<uint8_t> record = Testing::NestedArrayRecord(GetParam(), 7);
    const std::vector<uint8_t> larger = Testing::NestedArrayRecord(GetParam(), 8);
    VariantBase a;
    VariantBase same;
    VariantBase above;
    // Two unpacks of one record give equal but separate values, and the record built with 8
    // differs only in the innermost element.
    ASSERT_EQ(a.Unpack(record.data(), static_cast<uint32_t>(record.size())), S_OK);
    ASSERT_EQ(same.Unpack(record.data(), static_cast<uint32_t>(record.size())), S_OK);
    ASSERT_EQ(above.Unpack(larger.data(), static_cast<uint32_t>(larger.size())), S_OK);
    EXPECT_EQ(a.Compare(same), 0);
    EXPECT_FALSE(a.IsLess(same));
    EXPECT_FALSE(same.IsLess(a));
    EXPECT_EQ(a.Compare(above), -1);
    EXPECT_EQ(above.Compare(a), 1);
    EXPECT_TRUE(a.IsLess(above));
    EXPECT_FALSE(above.IsLess(a));
}

INSTANTIATE_TEST_SUITE_P(Levels, NestedArrayOrdering, ::testing::Values(24u, 800u));

TEST(VariantEquality, ComparesValuesInTheirOwnWidthAndKind) {
    EXPECT_TRUE(Of(5)().IsEqual(Of(5)()));
    // Equality keeps the kind: int32 5 and uint32 5 are not equal. NaN is not equal to itself,
    // while 0.0 and -0.0 are equal.
    EXPECT_FALSE(Of(5)().IsEqual(Of(5u)()));
    EXPECT_FALSE(Of(std::numeric_limits<double>::quiet_NaN())().IsEqual(Of(std::numeric_limits<double>::quiet_NaN())()));
    EXPECT_TRUE(Of(0.0)().IsEqual(Of(-0.0)()));
    EXPECT_TRUE(Bytes({1, 2}).IsEqual(Bytes({1, 2})));
    EXPECT_FALSE(Bytes({1, 2}).IsEqual(Bytes({1, 2, 0})));
    EXPECT_TRUE(Int32Array({1, 2}).IsEqual(Int32Array({1, 2})));
}
