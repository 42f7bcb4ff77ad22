/*
 * Tests StringArray lookups and copying. Find compares texts from a start index, optionally
 * ignoring case, and returns the first matching index or -1. FindByPointer matches only the exact
 * character buffer. A copied array shares each string's buffer, yet the copy's own additions and
 * replacements stay out of the original.
 */
#include <gtest/gtest.h>

#include "Utilities/Storage/StringArrayT.h"

using namespace Orvo;

namespace {

StringArray MakeArray(std::initializer_list<const char16_t*> texts) {
    StringArray array;
    for (const char16_t* text : texts) {
        array.Add(WString(text));
    }
    return array;
}

struct FindCase {
    const char16_t* text;
    bool caseSensitive;
    uint32_t start;
    int32_t expected;
};

class StringArrayFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(StringArrayFind, FindsTheFirstMatchFromTheStart) {
    // Holds two empty strings and two spellings of alpha, so the table can check that a start
    // index skips earlier matches.
    const StringArray array = MakeArray({u"Alpha", u"", u"beta", u"ALPHA", u""});
    const FindCase& c = GetParam();
    EXPECT_EQ(array.Find(WString(c.text), c.caseSensitive, c.start), c.expected);
}

// For example, "alpha" without case from 1 skips index 0 and finds ALPHA at 3, and "" from 2 finds
// the second empty entry at 4; a start equal to or past the count of 5 gives -1.
INSTANTIATE_TEST_SUITE_P(Table, StringArrayFind,
                         ::testing::Values(FindCase{u"Alpha", true, 0, 0}, FindCase{u"ALPHA", true, 0, 3},
                                           FindCase{u"alpha", true, 0, -1}, FindCase{u"alpha", false, 0, 0},
                                           FindCase{u"alpha", false, 1, 3}, FindCase{u"", true, 0, 1},
                                           FindCase{u"", true, 2, 4}, FindCase{u"BETA", false, 0, 2},
                                           FindCase{u"Alpha", true, 5, -1}, FindCase{u"Alpha", false, 9, -1},
                                           FindCase{u"gamma", false, 0, -1}));

TEST(StringArray, FindByPointerWantsTheVeryCharacters) {
    StringArray array = MakeArray({u"one", u"two"});
    const WString copy(u"two");
    EXPECT_EQ(array.FindByPointer(array[1].GetString()), 1);
    // An equal text in another buffer is not found by pointer.
    EXPECT_EQ(array.FindByPointer(copy.GetString()), -1);
    EXPECT_EQ(array.Find(array[1], false), 1);
}

TEST(StringArray, CopySharesTheStringsAndStaysIndependent) {
    StringArray array = MakeArray({u"one", u"two"});
    StringArray copy(array);
    EXPECT_EQ(copy.GetCount(), 2);
    // The copy points at the same characters as the original, yet the Add and the assignment below
    // do not reach the original.
    EXPECT_EQ(copy[1].GetString(), array[1].GetString());
    copy.Add(WString(u"three"));
    copy.GetAt(0) = WString(u"uno");
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_TRUE(array[0] == u"one");
}

TEST(StringArray, EmptyArrayFindsNothing) {
    const StringArray array;
    EXPECT_EQ(array.Find(WString(), true, 0), -1);
    EXPECT_EQ(array.FindByPointer(nullptr), -1);
}

}  // namespace
