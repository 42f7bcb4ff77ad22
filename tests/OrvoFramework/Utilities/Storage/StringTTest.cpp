/*
 * Exercises the shared-buffer string type through WString and NString. Copies share one buffer and
 * a change makes its own copy first, while empty results reuse the single buffer of EmptyString.
 * Lock hands out a private writable room of a given unit count; later assignments and appends stay
 * within it, and Unlock trims the buffer to the text written. Editing, searching and comparing are
 * pinned at their edges, ending with conversion between UTF-16 and UTF-8.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Utilities/Storage/IntAndString.h"
#include "Utilities/Storage/StringT.h"

using namespace Orvo;

namespace {

std::u16string Text(const WString& s) { return std::u16string(s.View()); }

const WString kAbcdef(u"abcdef");

}  // namespace

// Worked rows on abcdef: a negative start counts back from the end, so -3 is index 3 and (-3, 2)
// gives de. A start of -10 is index -4; with count 7 the window -4..3 is cut to 0..3, giving abc,
// while counts 4 and 2 end at or before 0 and give nothing. A count of 4294967295 runs to the end
// without wrapping.
struct MidCase {
    int32_t start;
    uint32_t count;
    const char16_t* expected;
};
class StringMid : public ::testing::TestWithParam<MidCase> {};
TEST_P(StringMid, CutsTheWindowToTheString) {
    EXPECT_EQ(Text(kAbcdef.Mid(GetParam().start, GetParam().count)), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, StringMid,
                         ::testing::Values(MidCase{-3, 2, u"de"}, MidCase{-10, 7, u"abc"}, MidCase{-10, 4, u""},
                                           MidCase{-10, 2, u""}, MidCase{4, 100, u"ef"}, MidCase{6, 1, u""},
                                           MidCase{2, 0, u""}, MidCase{2, 4294967295u, u"cdef"}));

TEST(StringT, MidWithoutCountRunsToTheEnd) {
    EXPECT_EQ(Text(kAbcdef.Mid(2)), u"cdef");
    EXPECT_EQ(Text(kAbcdef.Mid(-2)), u"ef");
}

TEST(StringT, EmptyResultsShareTheEmptyBuffer) {
    EXPECT_EQ(kAbcdef.Mid(6, 1).GetString(), WString::GetEmptyString().GetString());
    EXPECT_EQ(WString().GetString(), EmptyString.GetString());
    // A string built from one zero unit has length 0 and equals EmptyString, yet holds its own
    // buffer.
    const WString zero{char16_t(0)};
    EXPECT_NE(zero.GetString(), EmptyString.GetString());
    EXPECT_EQ(zero.GetLength(), 0u);
    EXPECT_TRUE(zero == EmptyString);
}

TEST(StringT, CopiesShareTheBuffer) {
    const WString a(u"abc");
    const WString b(a);
    WString c;
    c = a;
    EXPECT_EQ(b.GetString(), a.GetString());
    EXPECT_EQ(c.GetString(), a.GetString());
    // GetSize is in bytes: three units plus the terminator make 4 x 2 = 8.
    EXPECT_EQ(a.GetBuffer()->GetSize(), 8u);
    EXPECT_EQ(a.GetLength(), 3u);
}

TEST(StringT, InsertAtTheEndStartOrInsideAndNotPastTheEnd) {
    WString s(u"abcdef");
    EXPECT_EQ(s.Insert(6, WString(u"X")), S_OK);
    EXPECT_EQ(Text(s), u"abcdefX");
    // Inserting at the length appends, while one past it is refused with E_INVALIDARG and leaves
    // the text as it was.
    EXPECT_EQ(s.Insert(8, WString(u"Y")), E_INVALIDARG);
    EXPECT_EQ(Text(s), u"abcdefX");
    EXPECT_EQ(s.Insert(3, WString(u"-")), S_OK);
    EXPECT_EQ(Text(s), u"abc-defX");
    WString ab(u"ab");
    // A count of 1 takes only x from xy.
    EXPECT_EQ(ab.Insert(0, u"xy", 1), S_OK);
    EXPECT_EQ(Text(ab), u"xab");
    // The narrow text ends at its terminator long before 100, and its two UTF-8 bytes become the
    // single unit é.
    EXPECT_EQ(ab.Insert(1, "\xc3\xa9", 100), S_OK);
    EXPECT_EQ(Text(ab), u"x\u00e9ab");
}

TEST(StringT, RemoveOnlyInsideTheString) {
    WString s(u"abcdef");
    // Both ends of the span must lie inside the text: start 6 on a six-unit string is refused even
    // for zero units, and so is 4 + 3 = 7.
    EXPECT_FALSE(s.Remove(6, 0));
    EXPECT_FALSE(s.Remove(4, 3));
    EXPECT_TRUE(s.Remove(1, 2));
    EXPECT_EQ(Text(s), u"adef");
    EXPECT_TRUE(s.Remove(0, 4));
    EXPECT_EQ(s.GetString(), EmptyString.GetString());
}

struct RemoveAllCase {
    const char16_t* text;
    const char16_t* sub;
    const char16_t* result;
    int32_t count;
};
class StringRemoveAll : public ::testing::TestWithParam<RemoveAllCase> {};
// Scanning resumes where a match was removed, not at the join it creates: aabb loses its middle ab
// once, leaving ab. An empty pattern removes nothing.
TEST_P(StringRemoveAll, ResumesAtTheRemovalPoint) {
    WString s(GetParam().text);
    EXPECT_EQ(s.RemoveAll(WString(GetParam().sub)), GetParam().count);
    EXPECT_EQ(Text(s), GetParam().result);
}
INSTANTIATE_TEST_SUITE_P(Table, StringRemoveAll,
                         ::testing::Values(RemoveAllCase{u"xabyab", u"ab", u"xy", 2},
                                           RemoveAllCase{u"aabb", u"ab", u"ab", 1},
                                           RemoveAllCase{u"xyz", u"ab", u"xyz", 0},
                                           RemoveAllCase{u"xyz", u"", u"xyz", 0}));

struct ReplaceCase {
    const char16_t* find;
    const char16_t* replacement;
    int32_t maxCount;
    const char16_t* expected;
    int32_t replaced;
};
class StringReplace : public ::testing::TestWithParam<ReplaceCase> {};
// Rows: X to XX doubles each X without matching the inserted ones. maxCount -1 means no limit and
// 0 replaces nothing. An empty find string or an empty replacement leaves the text and returns 0,
// and a find string as long as the text replaces it whole.
TEST_P(StringReplace, NeverSearchesTheInsertedText) {
    WString text(u"aXbXc");
    EXPECT_EQ(text.Replace(WString(GetParam().find), WString(GetParam().replacement), GetParam().maxCount),
              GetParam().replaced);
    EXPECT_EQ(Text(text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, StringReplace,
                         ::testing::Values(ReplaceCase{u"X", u"XX", -1, u"aXXbXXc", 2}, ReplaceCase{u"X", u"XX", 1, u"aXXbXc", 1},
                                           ReplaceCase{u"X", u"", -1, u"aXbXc", 0}, ReplaceCase{u"", u"Y", -1, u"aXbXc", 0},
                                           ReplaceCase{u"X", u"Y", 0, u"aXbXc", 0}, ReplaceCase{u"aXbXc", u"-", 5, u"-", 1},
                                           ReplaceCase{u"XbX", u"", 1, u"aXbXc", 0}, ReplaceCase{u"Z", u"Y", -1, u"aXbXc", 0}));

TEST(StringT, FindGivesTheFirstOccurrence) {
    const WString s(u"abcabc");
    EXPECT_EQ(s.Find(WString(u"bc")), 1);
    EXPECT_EQ(s.Find(WString(u"bc"), 2), 4);
    EXPECT_EQ(s.Find(WString(u"x")), -1);
    // An empty pattern is found at the start, and a search from the length finds nothing.
    EXPECT_EQ(s.Find(WString()), 0);
    EXPECT_EQ(s.Find(WString(u"a"), 6), -1);
    const NString narrow("a.b-c");
    EXPECT_EQ(narrow.FindOneOf(NString(".-"), 0), 1);
    EXPECT_EQ(narrow.FindOneOf(NString(".-"), 2), 3);
    EXPECT_EQ(narrow.FindOneOf(NString("x"), 0), -1);
}

TEST(StringT, ReplaceCharsAndTrimRight) {
    WString path(u"a/b\\c");
    path.ReplaceChars(u"/\\", u'_');
    EXPECT_EQ(Text(path), u"a_b_c");
    path.ReplaceChars(u"_", 0);
    EXPECT_EQ(Text(path), u"a_b_c");
    const WString blanks(u" \t");
    EXPECT_EQ(Text(WString(u"ab \t ").TrimRight(blanks)), u"ab");
    EXPECT_EQ(Text(WString(u"   ").TrimRight(blanks)), u"");
    EXPECT_EQ(Text(WString(u"ab").TrimRight(blanks)), u"ab");
}

TEST(StringT, ComparisonsAreOrdinalAndCaseFoldingIsAsciiOnly) {
    const WString abc(u"abc");
    // The flag asks for case sensitivity: false matches abc with ABC, while true puts abc after
    // ABC because a is above A.
    EXPECT_EQ(abc.Compare(WString(u"ABC"), false), 0);
    EXPECT_EQ(abc.Compare(WString(u"ABC"), true), 1);
    EXPECT_TRUE(WString(u"ab") < abc);
    EXPECT_FALSE(WString(u"b") < abc);
    // Order is by code unit, so z (0x7A) sorts before é (0xE9), and case folding leaves é and É
    // apart.
    EXPECT_TRUE(WString(u"z") < WString(u"\u00e9"));
    EXPECT_FALSE(abc < abc);
    EXPECT_NE(WString(u"\u00e9").Compare(WString(u"\u00c9"), false), 0);
    EXPECT_TRUE(WString() == static_cast<const char16_t*>(nullptr));
    EXPECT_FALSE(abc == static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(abc == u"abc");
    EXPECT_TRUE(u"abc" == abc);
    EXPECT_TRUE(abc != u"abd");
    EXPECT_TRUE(abc.StartsWith(WString(u"ab")));
    EXPECT_TRUE(abc.EndsWith(WString(u"bc")));
    EXPECT_TRUE(abc.StartsWith(WString()));
    EXPECT_FALSE(abc.EndsWith(WString(u"xabc")));
    EXPECT_EQ(Text(WString(u"a\u00e9-z").ToUpper()), u"A\u00e9-Z");
    EXPECT_EQ(Text(WString(u"A\u00c9-Z").ToLower()), u"a\u00c9-z");
}

TEST(StringT, LockGivesAPrivateRoomAndUnlockTrimsIt) {
    const WString shared(u"abc");
    WString s(shared);
    // Locking a shared string copies it into a buffer of its own, so the room differs from the
    // other holder's text; Lock(0) keeps the current size.
    char16_t* room = s.Lock(0);
    ASSERT_NE(room, nullptr);
    EXPECT_NE(room, shared.GetString());
    EXPECT_EQ(std::u16string(room), u"abc");
    EXPECT_EQ(s.GetBuffer()->GetSize(), 8u);
    // A second Lock while locked returns nullptr. The test expects Unlock to return 0 for the held
    // lock and 1 once none is held.
    EXPECT_EQ(s.Lock(0), nullptr);
    EXPECT_EQ(s.Unlock(), 0);
    EXPECT_EQ(s.GetBuffer()->GetSize(), 8u);
    EXPECT_EQ(s.Unlock(), 1);
    WString cut(u"abc");
    // A room of two units holds one character and the terminator, so abc is cut to a.
    cut.Lock(2);
    cut.Unlock();
    EXPECT_EQ(Text(cut), u"a");
}

TEST(StringT, WritingIntoALockedRoom) {
    WString s;
    char16_t* room = s.Lock(10);
    std::memcpy(room, u"xy", 3 * sizeof(char16_t));
    EXPECT_EQ(s.GetLength(), 2u);
    s.Unlock();
    // While locked, the length is read up to the first zero. Unlock trims the ten-unit room to the
    // written text: two units and the terminator make 6 bytes.
    EXPECT_EQ(s.GetBuffer()->GetSize(), 6u);
    EXPECT_EQ(Text(s), u"xy");
    s.Lock(10)[0] = 0;
    s.Unlock();
    // Writing a zero first leaves empty text, and Unlock then switches to the shared empty buffer.
    EXPECT_EQ(s.GetString(), EmptyString.GetString());
}

TEST(StringT, LockedStringIsNeverWrittenPastItsRoom) {
    WString s;
    s.Lock(4);
    // Assignments into a four-unit room keep three units and the terminator, and the size stays 8
    // bytes.
    s.Assign(u"abcdefgh");
    EXPECT_EQ(s.GetBuffer()->GetSize(), 8u);
    EXPECT_EQ(Text(s), u"abc");
    s = WString(u"0123456789");
    EXPECT_EQ(Text(s), u"012");
    s.Unlock();
    EXPECT_EQ(Text(s), u"012");
}

// A copy or assignment from a locked string takes a fresh unlocked buffer, so the room stays
// private to s.
TEST(StringT, CopyOfALockedStringHasItsOwnShareableBuffer) {
    WString s(u"ab");
    s.Lock(10);
    const WString copy(s);
    EXPECT_NE(copy.GetString(), s.GetString());
    EXPECT_FALSE(copy.IsLocked());
    EXPECT_TRUE(s.IsLocked());
    EXPECT_EQ(Text(copy), u"ab");
    WString assigned;
    assigned = s;
    EXPECT_NE(assigned.GetString(), s.GetString());
    EXPECT_FALSE(assigned.IsLocked());
}

TEST(StringT, AppendingToALockedStringKeepsTheLock) {
    WString s(u"ab");
    s.Lock(0);
    s += WString(u"cd");
    EXPECT_TRUE(s.IsLocked());
    // The room grows to fit: abcd and its terminator need 10 bytes, and the lock is kept.
    EXPECT_EQ(s.GetBuffer()->GetSize(), 10u);
    EXPECT_EQ(Text(s), u"abcd");
}

TEST(StringT, AppendingJoinsAndLeavesOperandsAlone) {
    const WString a(u"ab");
    WString b(a);
    b += WString(u"cd");
    EXPECT_EQ(Text(a), u"ab");
    EXPECT_EQ(Text(b), u"abcd");
    b += b;
    EXPECT_EQ(Text(b), u"abcdabcd");
    EXPECT_EQ(Text(a + WString(u"!")), u"ab!");
    EXPECT_FALSE(b.IsLocked());
}

TEST(StringT, SetCharAtChecksTheIndex) {
    NString s("abc");
    const NString before(s);
    EXPECT_THROW(s.SetCharAt(3, '_'), std::runtime_error);
    // Setting a character to the value it already has keeps the shared buffer. A different value
    // copies first, so before still reads abc. Index 3 equals the length and throws.
    s.SetCharAt(1, 'b');
    EXPECT_EQ(s.GetString(), before.GetString());  // nothing allocated
    s.SetCharAt(1, '_');
    EXPECT_TRUE(s == "a_c");
    EXPECT_TRUE(before == "abc");
}

// The adopted buffer is read only up to its first zero byte, giving length 2 of the six bytes.
TEST(StringT, NarrowStringAdoptsAByteBufferUpToItsFirstZero) {
    RCPtr<LIBuffer> bytes = ByteBuffer::Create(6, 0, false);
    std::memcpy(bytes->GetData(), "ab\0cd!", 6);
    const NString s(bytes);
    EXPECT_EQ(s.GetLength(), 2u);
    EXPECT_TRUE(s == "ab");
}

TEST(StringT, ConvertsBetweenUtf16AndUtf8) {
    const WString wide(u"a\u00e9\u20ac\U0001F3B8");
    EXPECT_EQ(wide.GetLength(), 5u);  // the guitar is a surrogate pair
    const NString narrow = wide.ToUTF8();
    EXPECT_STREQ(narrow.GetString(), "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb8");
    // UTF-8 needs 1 + 2 + 3 + 4 = 10 bytes for these four characters.
    EXPECT_EQ(narrow.GetLength(), 10u);
    EXPECT_TRUE(WString(narrow) == wide);
    EXPECT_TRUE(WString("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb8") == wide);
    WString part;
    // The count is in bytes: three bytes take the two bytes of é and then x.
    part.AssignNarrow("\xc3\xa9xyz", 3);
    EXPECT_EQ(Text(part), u"\u00e9x");
    EXPECT_TRUE(WString(NString()) == EmptyString);
}

TEST(IntAndString, StartsWithAnEmptyString) {
    const IntAndString record;
    EXPECT_TRUE(record.string.IsEmpty());
}
