/*
 * Checks that ShapedLineCache::Find returns the same shared line for an equal request and a new
 * line for any change of font, text, resolution or raster mode. It also checks that the cache
 * holds at most its capacity by dropping the least recently used line, and keeps nothing for a
 * refused request.
 */
#include "Platform/Graphics/ShapedLineCache.h"

#include <gtest/gtest.h>

#include <string>

#include "TestFonts.h"

namespace Platform::Graphics {
namespace {

constexpr float kDpi = 96;

// A failed Find leaves the line empty, so it reads as a null pointer here.
std::shared_ptr<const TextLine> Find(ShapedLineCache& cache, const Font& font, const std::u16string& text,
                                     TextRasterMode mode = TextRasterMode{}, float dpi = kDpi) {
    std::shared_ptr<const TextLine> line;
    EXPECT_EQ(cache.Find(font, text, dpi, mode, line), Status::Ok);
    return line;
}

// Everything that changes a line's shape or box makes a line of its own; the same request finds the same.
TEST(ShapedLineCache, EachDifferenceInFontTextResolutionOrModeIsALineOfItsOwn) {
    ShapedLineCache cache(16);
    const FontPtr arial = MakePixelFont(u"Arial", 12);
    const FontPtr larger = MakePixelFont(u"Arial", 13);
    const FontPtr bold = MakePixelFont(u"Arial", 12, FontStyleBold);
    const FontPtr serif = MakePixelFont(u"Times New Roman", 12);
    const std::shared_ptr<const TextLine> first = Find(cache, *arial, u"Ready");

    const std::shared_ptr<const TextLine> others[] = {
        Find(cache, *larger, u"Ready"),
        Find(cache, *bold, u"Ready"),
        Find(cache, *serif, u"Ready"),
        Find(cache, *arial, u"Ready "),
        Find(cache, *arial, u"Ready", TextRasterMode{CAIRO_ANTIALIAS_NONE, true}),
        Find(cache, *arial, u"Ready", TextRasterMode{}, 120),
    };
    for (const auto& other : others) {
        EXPECT_NE(other, first);
    }
    // The first line plus six differing ones make 7.
    EXPECT_EQ(cache.GetCount(), 7u);
    EXPECT_EQ(Find(cache, *arial, u"Ready"), first);
    // Lines are matched by the font's value rather than by the Font object, so an equal font made
    // anew finds the cached line.
    EXPECT_EQ(Find(cache, *MakePixelFont(u"Arial", 12), u"Ready"), first) << "an equal font made anew";
    EXPECT_EQ(cache.GetCount(), 7u);
    EXPECT_GT(others[3]->GetBounds().width, first->GetBounds().width) << "the trailing space counts";
}

// Order from oldest with capacity 3: a b c, then using a gives b c a, and d drops b to give c a d.
// Using a gives c d a, b drops c to give d a b, e drops d to give a b e, and f drops a.
TEST(ShapedLineCache, HoldsItsCapacityLettingTheLeastRecentlyUsedGo) {
    ShapedLineCache cache(3);
    const FontPtr font = MakePixelFont(u"Arial", 12);
    const std::shared_ptr<const TextLine> a = Find(cache, *font, u"a");
    Find(cache, *font, u"b");
    Find(cache, *font, u"c");
    EXPECT_EQ(Find(cache, *font, u"a"), a) << "a is now the most recent";
    Find(cache, *font, u"d");  // lets b go
    EXPECT_EQ(cache.GetCount(), 3u);
    EXPECT_EQ(Find(cache, *font, u"a"), a);
    EXPECT_EQ(cache.GetCount(), 3u);
    Find(cache, *font, u"b");  // shaped again, letting c go
    Find(cache, *font, u"e");  // lets d go, then a
    Find(cache, *font, u"f");
    EXPECT_NE(Find(cache, *font, u"a"), a);
    EXPECT_GT(a->GetBounds().width, 0) << "a line let go stays usable while it is held";
}

TEST(ShapedLineCache, RefusedLinesAreNotKept) {
    ShapedLineCache cache(4);
    const FontPtr font = MakePixelFont(u"Arial", 12);
    std::shared_ptr<const TextLine> line;
    // A resolution of 0 is refused; the line stays null and nothing is counted.
    EXPECT_EQ(cache.Find(*font, u"x", 0, TextRasterMode{}, line), Status::InvalidParameter);
    EXPECT_FALSE(line);
    EXPECT_EQ(cache.GetCount(), 0u);
}

}  // namespace
}  // namespace Platform::Graphics
