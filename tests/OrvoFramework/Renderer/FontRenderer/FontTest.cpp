/*
 * Tests LFont's shared font list and its check for installed families. LFont::Create hands out one
 * font per key of face, size and style, with the face compared without regard to case. Each new
 * font gets a higher id, and a font leaves the list once its last holder lets go. ListedFamilies
 * stands in for the system's families through SetFontFamilySource, which returns the source it
 * replaces so each test can put it back.
 */
#include "Renderer/FontRenderer/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Kernel/Utf.h"
#include "Renderer/FontRenderer/FontFamilySource.h"

namespace Orvo {
namespace {

// Reports a fixed list of family names and counts how often it is asked, so tests can see whether
// the installed list is cached or enumerated again.
class ListedFamilies : public IFontFamilySource {
public:
    explicit ListedFamilies(std::vector<const char16_t*> names, std::vector<const char16_t*> aliases = {})
        : m_names(std::move(names)), m_aliases(std::move(aliases)) {}
    void EnumerateFamilies(const std::function<void(const WString&)>& report) override {
        ++calls;
        for (const char16_t* name : m_names) {
            report(WString(name));
        }
    }
    bool ResolvesThroughAlias(const WString& face) override {
        // A face counts as reachable through an alias when it equals one of the listed aliases.
        return std::any_of(m_aliases.begin(), m_aliases.end(), [&](const char16_t* alias) { return face == alias; });
    }
    int calls = 0;

private:
    std::vector<const char16_t*> m_names;
    std::vector<const char16_t*> m_aliases;
};

// Font faces no other test uses, so each test starts from an empty font list for its keys.
TEST(Font, EqualKeysShareOneFontIgnoringFaceCase) {
    RCPtr<LFont> arial = LFont::Create(WString(u"KeyTestArial"), 9.0f, 0);
    RCPtr<LFont> lower = LFont::Create(WString(u"keytestarial"), 9.0f, 0);
    EXPECT_EQ(arial.Get(), lower.Get());
    // A size of 9.5 instead of 9 or a style of 1 instead of 0 is a different key, so each gives a
    // separate font.
    EXPECT_NE(LFont::Create(WString(u"KeyTestArial"), 9.5f, 0).Get(), arial.Get());
    EXPECT_NE(LFont::Create(WString(u"KeyTestArial"), 9.0f, 1).Get(), arial.Get());
    // The face keeps the case it was first created with, not the case of a later lookup.
    EXPECT_TRUE(arial->GetFace() == u"KeyTestArial");
    // FindFont matches the face regardless of case and gives an index of at least 0 when found, or
    // -1 when absent.
    EXPECT_GE(LFont::FindFont(WString(u"KEYTESTARIAL"), 9.0f, 0), 0);
}

TEST(Font, NewFontsTakeConsecutiveIds) {
    RCPtr<LFont> first = LFont::Create(WString(u"IdTestA"), 10.0f, 0);
    RCPtr<LFont> second = LFont::Create(WString(u"IdTestB"), 10.0f, 0);
    EXPECT_GE(LFont::GetUniqueID(first), 1);
    EXPECT_EQ(LFont::GetUniqueID(second), LFont::GetUniqueID(first) + 1);
}

TEST(Font, LastHolderTakesTheFontOutOfTheList) {
    const WString face(u"LifetimeTest");
    int32_t oldId = 0;
    {
        RCPtr<LFont> font = LFont::Create(face, 11.0f, 2);
        oldId = LFont::GetUniqueID(font);
        RCPtr<LFont> again = LFont::Create(face, 11.0f, 2);
        // Two local holders read as a count of 3, so the count includes one reference beyond them.
        EXPECT_EQ(font->GetReferenceCount(), 3);
    }
    EXPECT_EQ(LFont::FindFont(face, 11.0f, 2), -1);
    RCPtr<LFont> remade = LFont::Create(face, 11.0f, 2);
    // Ids are not reused: the remade font gets a higher id than the one that left the list.
    EXPECT_GT(LFont::GetUniqueID(remade), oldId);
}

TEST(Font, NaNSizeNeverMatchesYetLeavesTheListWithItsHolder) {
    const int32_t before = LFont::GetFontList().GetCount();
    {
        RCPtr<LFont> a = LFont::Create(WString(u"NaNTest"), std::nanf(""), 0);
        RCPtr<LFont> b = LFont::Create(WString(u"NaNTest"), std::nanf(""), 0);
        // NaN never equals itself, so the second Create cannot find the first font and adds
        // another entry.
        EXPECT_NE(a.Get(), b.Get());
        EXPECT_EQ(LFont::GetFontList().GetCount(), before + 2);
    }
    EXPECT_EQ(LFont::GetFontList().GetCount(), before);
}

TEST(Font, InstalledFamiliesAreListedOnceUnderTheirFamilyNames) {
    IFontFamilySource* previous = SetFontFamilySource(nullptr);
    EXPECT_FALSE(LFont::IsFontInstalled(WString(u"Montserrat")));

    // An enumeration that reports nothing leaves the list empty, so the next check enumerates again.
    ListedFamilies none(std::vector<const char16_t*>{});
    SetFontFamilySource(&none);
    EXPECT_FALSE(LFont::IsFontInstalled(WString(u"Montserrat")));
    EXPECT_FALSE(LFont::IsFontInstalled(WString(u"Montserrat")));
    // An empty enumeration is not kept, so each of the two checks enumerates again.
    EXPECT_EQ(none.calls, 2);

    ListedFamilies families({u"Montserrat Regular", u"Montserrat Bold", u"Nunito Regular", u"DejaVu Sans"});
    SetFontFamilySource(&families);
    EXPECT_TRUE(LFont::IsFontInstalled(WString(u"mONTSERRAT")));
    // A reported "Montserrat Regular" is listed as "Montserrat", while "Montserrat Bold" keeps its
    // full name.
    EXPECT_FALSE(LFont::IsFontInstalled(WString(u"Montserrat Regular")));
    EXPECT_TRUE(LFont::IsFontInstalled(WString(u"Montserrat Bold")));
    EXPECT_TRUE(LFont::IsFontInstalled(WString(u"nunito")));
    EXPECT_TRUE(LFont::IsFontInstalled(WString(u"DejaVu Sans")));
    EXPECT_FALSE(LFont::IsFontInstalled(WString(u"Arial")));
    EXPECT_FALSE(LFont::IsFontInstalled(WString(u"")));
    // Six checks but one enumeration: a non-empty list is kept after the first.
    EXPECT_EQ(families.calls, 1);
    SetFontFamilySource(previous);
}

TEST(Font, AFaceTheSystemDrawsThroughAnAliasCountsAsInstalled) {
    // Liberation Sans and DejaVu Sans are enumerated, and the three faces are reachable only
    // through aliases.
    ListedFamilies families({u"Liberation Sans", u"DejaVu Sans"}, {u"Arial", u"Times New Roman", u"Courier New"});
    IFontFamilySource* previous = SetFontFamilySource(&families);
    for (const char16_t* face : {u"Arial", u"Times New Roman", u"Courier New"}) {
        EXPECT_TRUE(LFont::IsFontInstalled(WString(face))) << Platform::Utf16ToUtf8(face);
    }
    EXPECT_FALSE(LFont::IsFontInstalled(WString(u"No Such Family Anywhere")));
    SetFontFamilySource(previous);
}

}  // namespace
}  // namespace Orvo
