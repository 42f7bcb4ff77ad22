/*
 * Tests LCreateParamTable, a map from parameter ID to a value and a type name, together with the
 * process-wide ID list and the conversions between type numbers and type names. Tables built with
 * Create, or changed through SetParamFromText, add their IDs to the sorted list that
 * CreateParamIds returns. Construction with new leaves that list alone, and removal never shrinks
 * it. Because the list persists across tests, each test uses IDs of its own and measures counts
 * against an earlier reading.
 */
#include "ControlBase/Skin/CreateParamTable.h"

#include <gtest/gtest.h>

#include <array>

namespace Orvo {
namespace {

// Builds entries keyed by the first column, each holding a value and a type name; a repeated ID
// keeps the last row.
LCreateParamTable::Entries MakeEntries(std::initializer_list<std::array<const char16_t*, 3>> rows) {
    LCreateParamTable::Entries entries;
    for (const auto& row : rows) {
        entries[WString(row[0])] = {WString(row[1]), WString(row[2])};
    }
    return entries;
}

// Lookups match case exactly; a miss or a null ID returns false and leaves the output untouched.
TEST(CreateParamTable, LooksIdsUpExactly) {
    RCPtr<LCreateParamTable> table = new LCreateParamTable(MakeEntries({{u"NOT_FOCUSABLE", u"true", u"Boolean"}}));
    WString value(u"kept");
    EXPECT_FALSE(table->GetValue(u"not_focusable", value));
    EXPECT_FALSE(table->GetValue(nullptr, value));
    EXPECT_TRUE(value == u"kept");
    EXPECT_TRUE(table->GetValue(u"NOT_FOCUSABLE", value));
    EXPECT_TRUE(value == u"true");
}

// Replacing an existing ID returns S_FALSE instead of S_OK and switches the type name to String
// without adding to the ID list; an empty or null ID is rejected, and the table stays at one
// entry.
TEST(CreateParamTable, SettingAnExistingIdReplacesValueAndType) {
    RCPtr<LCreateParamTable> table = LCreateParamTable::Create({});
    EXPECT_EQ(table->SetParamFromText(u"CPT_REPLACED", u"1", CREATE_PARAM_INTEGER), S_OK);
    const int32_t idCount = CreateParamIds().GetCount();
    EXPECT_EQ(table->SetParamFromText(u"CPT_REPLACED", u"x", CREATE_PARAM_STRING), S_FALSE);
    EXPECT_EQ(CreateParamIds().GetCount(), idCount);
    EXPECT_TRUE(table->GetEntries().at(WString(u"CPT_REPLACED")).second == u"String");
    EXPECT_EQ(table->SetParamFromText(u"", u"x", CREATE_PARAM_STRING), E_INVALIDARG);
    EXPECT_EQ(table->SetParamFromText(nullptr, u"x", CREATE_PARAM_STRING), E_INVALIDARG);
    EXPECT_EQ(table->GetEntries().size(), 1u);
}

// Type 7 is not one of the four named types, yet the value is stored with an empty type name;
// removal returns the value but leaves type at 42, and an empty name does not parse either.
TEST(CreateParamTable, UnknownTypeIsStoredNamelessAndLeavesTheCallersTypeOnRemoval) {
    RCPtr<LCreateParamTable> table = LCreateParamTable::Create({});
    ASSERT_EQ(table->SetParamFromText(u"ODD", u"v", 7), S_OK);
    EXPECT_TRUE(table->GetEntries().at(WString(u"ODD")).second.IsEmpty());
    WString value;
    int32_t type = 42;
    EXPECT_EQ(table->RemoveParam(u"ODD", value, type), S_OK);
    EXPECT_EQ(type, 42);
    EXPECT_TRUE(value == u"v");
    // The second removal finds nothing and returns E_INVALIDARG, the same code as an empty ID
    // gives.
    EXPECT_EQ(table->RemoveParam(u"ODD", value, type), E_INVALIDARG);
    EXPECT_EQ(table->RemoveParam(u"", value, type), E_INVALIDARG);
}

// Removal maps the stored name Real back to CREATE_PARAM_REAL, and R stays in the shared ID list
// after it leaves the table.
TEST(CreateParamTable, RemovalGivesTheTypeNumber) {
    RCPtr<LCreateParamTable> table = LCreateParamTable::Create(MakeEntries({{u"R", u"0.5", u"Real"}}));
    WString value;
    int32_t type = -1;
    EXPECT_EQ(table->RemoveParam(u"R", value, type), S_OK);
    EXPECT_EQ(type, CREATE_PARAM_REAL);
    EXPECT_TRUE(table->GetEntries().empty());
    EXPECT_GE(CreateParamIds().Find(WString(u"R")), 0) << "the id list only grows";
}

struct ParseCase {
    const char16_t* text;
    ORVORESULT result;
    int32_t type;
};

class CreateParamTypeText : public ::testing::TestWithParam<ParseCase> {};

// Only the four exact names parse, to 0 through 3; any other text, including a different case,
// returns E_INVALIDARG and leaves the -5 in place.
TEST_P(CreateParamTypeText, ParsesOnlyExactNames) {
    int32_t type = -5;
    EXPECT_EQ(ParseCreateParamType(GetParam().text, type), GetParam().result);
    EXPECT_EQ(type, GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(Table, CreateParamTypeText,
                         ::testing::Values(ParseCase{u"Boolean", S_OK, 0}, ParseCase{u"Integer", S_OK, 1},
                                           ParseCase{u"Real", S_OK, 2}, ParseCase{u"String", S_OK, 3},
                                           ParseCase{u"boolean", E_INVALIDARG, -5},
                                           ParseCase{u"bool", E_INVALIDARG, -5}, ParseCase{u"", E_INVALIDARG, -5}));

// Names exist only for types 0 to 3, and each name parses back to its number; out-of-range types
// fail and keep the caller's string.
TEST(CreateParamTypeName, NamesTheFourTypesOnly) {
    WString name(u"kept");
    EXPECT_EQ(GetCreateParamTypeName(4, name), E_FAIL);
    EXPECT_EQ(GetCreateParamTypeName(-1, name), E_FAIL);
    EXPECT_TRUE(name == u"kept");
    for (int32_t type = 0; type < 4; ++type) {
        ASSERT_EQ(GetCreateParamTypeName(type, name), S_OK);
        int32_t parsed = -1;
        EXPECT_EQ(ParseCreateParamType(name, parsed), S_OK);
        EXPECT_EQ(parsed, type);
    }
}

// Compare returns 0 for equal tables and 1 against null; a differing value, type name or ID case,
// or an empty table, gives -1 when compared from a's side.
TEST(CreateParamTable, ComparesIdsValuesAndTypeNames) {
    RCPtr<LCreateParamTable> empty = new LCreateParamTable({});
    RCPtr<LCreateParamTable> otherEmpty = new LCreateParamTable({});
    EXPECT_EQ(empty->Compare(otherEmpty.Get()), 0);
    EXPECT_EQ(empty->Compare(nullptr), 1);
    const auto base = MakeEntries({{u"A", u"1", u"Integer"}, {u"B", u"x", u"String"}});
    RCPtr<LCreateParamTable> a = new LCreateParamTable(base);
    RCPtr<LCreateParamTable> same = new LCreateParamTable(base);
    RCPtr<LCreateParamTable> otherValue = new LCreateParamTable(MakeEntries({{u"A", u"2", u"Integer"}, {u"B", u"x", u"String"}}));
    RCPtr<LCreateParamTable> otherType = new LCreateParamTable(MakeEntries({{u"A", u"1", u"Real"}, {u"B", u"x", u"String"}}));
    RCPtr<LCreateParamTable> otherCase = new LCreateParamTable(MakeEntries({{u"a", u"1", u"Integer"}, {u"B", u"x", u"String"}}));
    EXPECT_EQ(a->Compare(same.Get()), 0);
    EXPECT_EQ(a->Compare(otherValue.Get()), -1);
    EXPECT_EQ(a->Compare(otherType.Get()), -1);
    EXPECT_EQ(a->Compare(otherCase.Get()), -1);
    EXPECT_EQ(a->Compare(empty.Get()), -1);
}

// Creating CPI_B before CPI_A still leaves the two adjacent and in order, and adding CPI_A again
// leaves the count unchanged; the loop checks that the whole list is strictly increasing.
TEST(CreateParamIdList, StaysSortedWithoutDuplicates) {
    LCreateParamTable::Create(MakeEntries({{u"CPI_B", u"", u"String"}, {u"CPI_A", u"", u"String"}}));
    const int32_t count = CreateParamIds().GetCount();
    LCreateParamTable::Create(MakeEntries({{u"CPI_A", u"", u"String"}}));
    EXPECT_EQ(CreateParamIds().GetCount(), count);
    const StringArray& ids = CreateParamIds();
    const int32_t a = ids.Find(WString(u"CPI_A"));
    ASSERT_GE(a, 0);
    EXPECT_TRUE(ids[static_cast<uint32_t>(a + 1)] == u"CPI_B");
    for (int32_t i = 1; i < ids.GetCount(); ++i) {
        EXPECT_TRUE(ids[static_cast<uint32_t>(i - 1)] < ids[static_cast<uint32_t>(i)]);
    }
}

// A table made with new, even one holding an unseen ID, does not add that ID to the list.
TEST(CreateParamIdList, CopyConstructionAddsNoIds) {
    RCPtr<LCreateParamTable> copy = new LCreateParamTable(MakeEntries({{u"CPI_ONLY_COPY", u"", u"String"}}));
    EXPECT_LT(CreateParamIds().Find(WString(u"CPI_ONLY_COPY")), 0);
}

}  // namespace
}  // namespace Orvo
