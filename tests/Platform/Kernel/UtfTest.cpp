/*
 * Checks conversion between UTF-16 and UTF-8 in both directions on a table of well-formed strings.
 * It also checks that malformed input on either side becomes U+FFFD replacement characters instead
 * of failing.
 */
#include <gtest/gtest.h>

#include "Platform/Kernel/Utf.h"

using Platform::Utf16ToUtf8;
using Platform::Utf8ToUtf16;

struct UtfCase {
    std::u16string wide;
    std::string narrow;
};

class UtfRoundTrip : public ::testing::TestWithParam<UtfCase> {};

TEST_P(UtfRoundTrip, ConvertsBothWays) {
    EXPECT_EQ(Utf16ToUtf8(GetParam().wide), GetParam().narrow);
    EXPECT_EQ(Utf8ToUtf16(GetParam().narrow), GetParam().wide);
}

// The cases run from empty and ASCII strings through multi-byte sequences to a character beyond
// the basic plane, which the UTF-16 side holds as a surrogate pair.
INSTANTIATE_TEST_SUITE_P(Table, UtfRoundTrip,
                         ::testing::Values(UtfCase{u"", ""}, UtfCase{u"abc", "abc"},
                                           UtfCase{u"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},
                                           UtfCase{u"\u20ac", "\xe2\x82\xac"},
                                           UtfCase{u"\U0001F3B8", "\xf0\x9f\x8e\xb8"}));

TEST(UtfMalformed, LoneSurrogatesAndBadSequencesBecomeReplacementCharacters) {
    // The lone high surrogate gives one replacement, and the unit after it is still converted.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"a"), "\xef\xbf\xbd" "a");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xef\xbf\xbd");
    EXPECT_EQ(Utf8ToUtf16("\xff" "a"), u"\ufffda");
    // Each bad sequence in this group, whether truncated, overlong or an encoded surrogate, yields
    // one replacement in total, not one per byte.
    EXPECT_EQ(Utf8ToUtf16("\xe2\x82"), u"\ufffd");          // truncated
    EXPECT_EQ(Utf8ToUtf16("\xc0\xaf"), u"\ufffd");          // overlong
    EXPECT_EQ(Utf8ToUtf16("\xed\xa0\x80"), u"\ufffd");      // encoded surrogate
}
