/*
 * Tests LFontDescriptor, a font record in which -1 and empty values mark unset fields. Its text
 * form joins family, style, size, the relative flag, decoration and the two overflows with colons,
 * in that order. Equality and ordering compare those fields in turn, and the relative flag counts
 * only when the size is nonzero. ApplyOverridesTo builds a new descriptor from a base: it takes
 * each field the override sets, except decoration, and a relative size scales the base's size.
 */
#include "ControlBase/Skin/FontDescriptor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace Orvo {
namespace {

// Returns an otherwise default descriptor with only the size and the relative flag set, for the
// comparison tests.
RCPtr<LFontDescriptor> Font(float size, bool relative) {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->size = size;
    font->sizeIsRelative = relative;
    return font;
}

TEST(FontDescriptor, NewDescriptorHasNothingSet) {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    EXPECT_TRUE(font->family.IsEmpty());
    EXPECT_EQ(font->style, -1);
    EXPECT_EQ(font->size, 0.0f);
    EXPECT_FALSE(font->sizeIsRelative);
    EXPECT_EQ(font->xOverflow, -1);
    EXPECT_EQ(font->yOverflow, -1);
    // The default text is an empty family, style -1, size 0, flag 0, an empty decoration, and
    // overflows -1 and -1.
    EXPECT_TRUE(font->ToString() == u":-1:0:0::-1:-1");
    EXPECT_TRUE(font->IsDefault());
}

TEST(FontDescriptor, TextFormWritesSizeWithoutTrailingZeros) {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    font->family = WString(u"Arial");
    font->style = 3;
    font->size = 12.5f;
    font->sizeIsRelative = true;
    font->textDecoration = WString(u"under");
    font->xOverflow = 2;
    font->yOverflow = 0;
    // The size 12.5 is written as 12.5 and the flag as 1; the override test shows whole sizes
    // written as 10 and 15.
    EXPECT_TRUE(font->ToString() == u"Arial:3:12.5:1:under:2:0") << font->ToString().ToUTF8().GetString();
}

TEST(FontDescriptor, CopyHoldsEveryFieldAndIsIndependent) {
    RCPtr<LFontDescriptor> font = Font(1.5f, true);
    font->family = WString(u"Nunito");
    font->style = 1;
    font->textDecoration = WString(u"x");
    font->xOverflow = 1;
    font->yOverflow = 2;
    // CopyTo returns a new object with equal fields, and changing the copy's family leaves the
    // original unchanged.
    RCPtr<LFontDescriptor> copy = font->CopyTo();
    EXPECT_NE(copy.Get(), font.Get());
    EXPECT_TRUE(copy->IsEqual(font.Get()));
    EXPECT_TRUE(copy->ToString() == font->ToString());
    copy->family = WString(u"Other");
    EXPECT_TRUE(font->family == u"Nunito");
}

// At size 0 the relative flag is ignored by equality, ordering and IsDefault; at size 10 the
// absolute font sorts before the relative one.
TEST(FontDescriptor, RelativeFlagCountsOnlyForARealSize) {
    EXPECT_TRUE(Font(0.0f, false)->IsEqual(Font(0.0f, true).Get()));
    EXPECT_FALSE(Font(10.0f, false)->IsEqual(Font(10.0f, true).Get()));
    EXPECT_FALSE(Font(0.0f, false)->IsLess(Font(0.0f, true).Get()));
    EXPECT_TRUE(Font(10.0f, false)->IsLess(Font(10.0f, true).Get()));
    EXPECT_FALSE(Font(10.0f, true)->IsLess(Font(10.0f, false).Get()));
    EXPECT_TRUE(Font(0.0f, true)->IsDefault());
}

// A null argument is neither equal nor greater, and a NaN size is unequal even to itself and not
// default.
TEST(FontDescriptor, NullAndNaNAreNeverEqual) {
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    EXPECT_FALSE(font->IsEqual(static_cast<const LFontDescriptor*>(nullptr)));
    EXPECT_FALSE(font->IsLess(nullptr));
    RCPtr<LFontDescriptor> nan = Font(std::nanf(""), false);
    EXPECT_FALSE(nan->IsEqual(nan.Get()));
    EXPECT_FALSE(nan->IsDefault());
}

// Each pair differs in one field; the first must sort strictly before the second.
struct OrderCase {
    const char* name;
    std::function<void(LFontDescriptor&)> makeFirst;
    std::function<void(LFontDescriptor&)> makeSecond;
};

class FontDescriptorOrder : public ::testing::TestWithParam<OrderCase> {};

// Checking both directions and a self-comparison shows that IsLess is a strict order.
TEST_P(FontDescriptorOrder, IsStrictOnTheFirstDifferingField) {
    RCPtr<LFontDescriptor> a = LFontDescriptor::Create();
    RCPtr<LFontDescriptor> b = LFontDescriptor::Create();
    GetParam().makeFirst(*a);
    GetParam().makeSecond(*b);
    EXPECT_TRUE(a->IsLess(b.Get()));
    EXPECT_FALSE(b->IsLess(a.Get()));
    EXPECT_FALSE(a->IsEqual(b.Get()));
    EXPECT_FALSE(a->IsLess(a.Get()));
}

// Each case sets one field away from its default, except FamilyBeforeStyle, where the lower family
// wins despite a higher style; B sorts before a because family compares by code unit, and
// YOverflow shows the unset -1 sorting before 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, FontDescriptorOrder,
    ::testing::Values(
        OrderCase{"FamilyByCodeUnits", [](LFontDescriptor& f) { f.family = WString(u"B"); },
                  [](LFontDescriptor& f) { f.family = WString(u"a"); }},
        OrderCase{"FamilyBeforeStyle",
                  [](LFontDescriptor& f) {
                      f.family = WString(u"A");
                      f.style = 5;
                  },
                  [](LFontDescriptor& f) { f.family = WString(u"B"); }},
        OrderCase{"Style", [](LFontDescriptor& f) { f.style = 0; }, [](LFontDescriptor& f) { f.style = 1; }},
        OrderCase{"Size", [](LFontDescriptor& f) { f.size = 9.0f; }, [](LFontDescriptor& f) { f.size = 10.0f; }},
        OrderCase{"Decoration", [](LFontDescriptor& f) { f.textDecoration = WString(u"a"); },
                  [](LFontDescriptor& f) { f.textDecoration = WString(u"b"); }},
        OrderCase{"XOverflow", [](LFontDescriptor& f) { f.xOverflow = 0; },
                  [](LFontDescriptor& f) { f.xOverflow = 2; }},
        OrderCase{"YOverflow", [](LFontDescriptor& f) { f.yOverflow = -1; },
                  [](LFontDescriptor& f) { f.yOverflow = 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// What an override sets replaces the base's value; a relative size scales the base's size.
TEST(FontDescriptor, OverridesLayOnlyWhatTheySetOverTheBase) {
    RCPtr<LFontDescriptor> base = LFontDescriptor::Create();
    base->family = WString(u"Arial");
    base->style = 1;
    base->size = 10.0f;
    base->xOverflow = 0;
    base->yOverflow = 2;
    base->textDecoration = WString(u"under");
    const struct {
        const char* name;
        std::function<void(LFontDescriptor&)> set;
        const char16_t* expected;
    } cases[] = {
        {"nothing set keeps the base", [](LFontDescriptor&) {}, u"Arial:1:10:0:under:0:2"},
        {"relative size scales", [](LFontDescriptor& f) { f.size = 1.5f; f.sizeIsRelative = true; },
         u"Arial:1:15:0:under:0:2"},
        {"absolute size replaces", [](LFontDescriptor& f) { f.size = 12.0f; }, u"Arial:1:12:0:under:0:2"},
        {"family, style and overflows replace",
         [](LFontDescriptor& f) { f.family = WString(u"Courier New"); f.style = 2; f.xOverflow = 1; f.yOverflow = 0; },
         u"Courier New:2:10:0:under:1:0"},
        {"decoration is not carried", [](LFontDescriptor& f) { f.textDecoration = WString(u"strike"); },
         u"Arial:1:10:0:under:0:2"},
    };
    // Each case starts from a fresh default override, so unset fields take the base's values: a
    // relative 1.5 over a base of 10 gives 15, an absolute 12 replaces it, and decoration stays
    // under even when the override sets strike.
    for (const auto& c : cases) {
        RCPtr<LFontDescriptor> over = LFontDescriptor::Create();
        c.set(*over);
        RCPtr<LFontDescriptor> result;
        over->ApplyOverridesTo(result, base.Get());
        ASSERT_TRUE(result) << c.name;
        EXPECT_TRUE(result->ToString() == c.expected) << c.name << ": " << result->ToString().ToUTF8().GetString();
        // The result is always a new object, and the final check shows that the base itself never
        // changes.
        EXPECT_NE(result.Get(), base.Get()) << c.name;
    }
    EXPECT_TRUE(base->ToString() == u"Arial:1:10:0:under:0:2");
}

TEST(FontDescriptor, OverridesOverNoBaseStartFromAnEmptyFont) {
    RCPtr<LFontDescriptor> over = LFontDescriptor::Create();
    over->size = 1.5f;
    over->sizeIsRelative = true;
    over->family = WString(u"Arial");
    RCPtr<LFontDescriptor> result;
    // With no base, the override's family is taken, but a relative 1.5 has nothing to scale, so
    // the size stays 0 and the flag is written as 0.
    over->ApplyOverridesTo(result, nullptr);
    EXPECT_TRUE(result->ToString() == u"Arial:-1:0:0::-1:-1") << result->ToString().ToUTF8().GetString();
}

}  // namespace
}  // namespace Orvo
