/*
 * Tests splitting text at any character of a delimiter set. Tokenize turns the string itself into
 * its first token and returns what follows, so a loop that feeds the returned rest back in walks
 * every token. Split and SplitInto give all pieces at once, with a flag deciding whether a
 * trailing empty piece is kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utilities/Storage/StringArrayT.h"
#include "Utilities/Storage/StringT.h"

using namespace Orvo;

namespace {

std::vector<std::u16string> Pieces(const StringArray& array) {
    std::vector<std::u16string> pieces;
    for (int32_t i = 0; i < array.GetCount(); ++i) {
        pieces.emplace_back(array[static_cast<uint32_t>(i)].View());
    }
    return pieces;
}

}  // namespace

struct TokenizeCase {
    const char16_t* text;
    const char16_t* token;
    const char16_t* rest;
};
class Tokenize : public ::testing::TestWithParam<TokenizeCase> {};
// Leading delimiters are skipped before the token, but only one delimiter is consumed after it:
// ,,a,b gives a and b, while a,,b gives a and ,b.
TEST_P(Tokenize, TakesTheFirstTokenAndReturnsWhatFollowsItsDelimiter) {
    WString text(GetParam().text);
    const WString rest = text.Tokenize(WString(u","));
    EXPECT_EQ(std::u16string(text.View()), GetParam().token);
    EXPECT_EQ(std::u16string(rest.View()), GetParam().rest);
}
INSTANTIATE_TEST_SUITE_P(Table, Tokenize,
                         ::testing::Values(TokenizeCase{u"a,b,c", u"a", u"b,c"}, TokenizeCase{u",,a,b", u"a", u"b"},
                                           TokenizeCase{u"a,,b", u"a", u",b"}, TokenizeCase{u"abc", u"abc", u""},
                                           TokenizeCase{u",,,", u"", u""}, TokenizeCase{u"", u"", u""},
                                           TokenizeCase{u"a,", u"a", u""}, TokenizeCase{u",a", u"a", u""}));

TEST(TokenizeLoop, WalksEveryTokenOfAText) {
    WString rest(u" one  two;three ");
    std::vector<std::u16string> tokens;
    while (!rest.IsEmpty()) {
        WString token(rest);
        rest = token.Tokenize(WString(u" ;"));
        // A rest made only of delimiters yields an empty token, as ,,, does in the table, so empty
        // tokens are skipped.
        if (!token.IsEmpty()) {
            tokens.emplace_back(token.View());
        }
    }
    EXPECT_EQ(tokens, (std::vector<std::u16string>{u"one", u"two", u"three"}));
}

struct SplitCase {
    const char16_t* text;
    bool keepTrailingEmpty;
    std::vector<std::u16string> pieces;
};
class Split : public ::testing::TestWithParam<SplitCase> {};
TEST_P(Split, GivesThePiecesBetweenDelimiters) {
    const WString text(GetParam().text);
    StringArray out;
    // out starts with old, and the expected pieces show SplitInto replaces the array's contents
    // rather than appending.
    out.Add(WString(u"old"));
    const int32_t count = text.SplitInto(out, WString(u","), GetParam().keepTrailingEmpty);
    EXPECT_EQ(count, static_cast<int32_t>(GetParam().pieces.size()));
    EXPECT_EQ(Pieces(out), GetParam().pieces);
    EXPECT_EQ(Pieces(text.Split(WString(u","), GetParam().keepTrailingEmpty)), GetParam().pieces);
}
// Leading and middle empty pieces are kept, but a trailing one only with the flag: a, gives a
// alone, or a and an empty piece with the flag set. An empty text still gives one empty piece.
INSTANTIATE_TEST_SUITE_P(
    Table, Split,
    ::testing::Values(SplitCase{u"a,b", false, {u"a", u"b"}}, SplitCase{u"a,,b", false, {u"a", u"", u"b"}},
                      SplitCase{u",a", false, {u"", u"a"}}, SplitCase{u"a,", false, {u"a"}},
                      SplitCase{u"a,", true, {u"a", u""}}, SplitCase{u",", false, {u""}},
                      SplitCase{u",", true, {u"", u""}}, SplitCase{u"", false, {u""}},
                      SplitCase{u"abc", true, {u"abc"}}, SplitCase{u",,", true, {u"", u"", u""}}));

TEST(SplitMany, AnyDelimiterOfTheSetSeparates) {
    EXPECT_EQ(Pieces(WString(u"a;b c").Split(WString(u"; "), false)),
              (std::vector<std::u16string>{u"a", u"b", u"c"}));
}
