#include "Renderer/Gdi/GDIFontCache.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Platform/Graphics/TextFunctions.h"
#include "Platform/Kernel/Utf.h"

namespace Orvo {
namespace {

namespace Gfx = Platform::Graphics;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

RCPtr<LFont> Arial(float size, int32_t style = LFont::STYLE_REGULAR) {
    return LFont::Create(WString(u"Arial"), size, style);
}

struct Metrics {
    int32_t lineHeight = -1;
    int32_t topOffset = -1;
    int32_t bottomOffset = -1;
};

Metrics MetricsOf(LGDIFontCache& cache, const RCPtr<LFont>& font) {
    Metrics metrics;
    EXPECT_EQ(cache.GetFontMetrics(font, metrics.lineHeight, metrics.topOffset, metrics.bottomOffset), S_OK);
    return metrics;
}

float WidthOf(LGDIFontCache& cache, const char16_t* text, const RCPtr<LFont>& font) {
    return cache.MeasureText(WString(text), font).width;
}

// ---- the rules, with numbers worked by hand

struct LineMetricsCase {
    float heightAt72Dpi;
    float size;
    uint16_t emHeight;
    uint16_t cellAscent;
    uint16_t cellDescent;
    int32_t lineHeight;
    int32_t topOffset;
    int32_t bottomOffset;
};

class GDIFontLineMetricsRule : public ::testing::TestWithParam<LineMetricsCase> {};

TEST_P(GDIFontLineMetricsRule, RoundsTheCellAwayFromTheBaseline) {
    const LineMetricsCase& c = GetParam();
    const GDIFontLineMetrics metrics =
        ComputeGDIFontLineMetrics(c.heightAt72Dpi, c.size, c.emHeight, c.cellAscent, c.cellDescent);
    EXPECT_EQ(metrics.lineHeight, c.lineHeight);
    EXPECT_EQ(metrics.topOffset, c.topOffset);
    EXPECT_EQ(metrics.bottomOffset, c.bottomOffset);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GDIFontLineMetricsRule,
    ::testing::Values(
        // A height of 12 at 72 dpi is 16 pixels at 96; a cell of exactly 12 and 4 pixels stays so.
        LineMetricsCase{12.0f, 12.0f, 1000, 750, 250, 16, -12, 4},
        // A sixtieth of a pixel more above and below counts as a whole pixel each way.
        LineMetricsCase{12.0f, 12.0f, 1000, 751, 251, 16, -13, 5},
        // No family (empty em) and no font (size 0): nothing divides by zero, everything is 0.
        LineMetricsCase{0.0f, 0.0f, 0, 0, 0, 0, 0, 0},
        LineMetricsCase{15.0f, 12.0f, 0, 750, 250, 20, 0, 0},
        // A height beyond 32 bits is held to its end rather than wrapping.
        LineMetricsCase{1e30f, 1.0f, 1000, 750, 250, std::numeric_limits<int32_t>::max(), -1, 1}));

struct WidthCase {
    float right;
    int32_t screenDpi;
    float width;
};

class GDIMeasuredWidthRule : public ::testing::TestWithParam<WidthCase> {};

TEST_P(GDIMeasuredWidthRule, RoundsUpAtLayoutResolutionAndAddsRoom) {
    EXPECT_EQ(ComputeGDIMeasuredWidth(GetParam().right, GetParam().screenDpi), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Table, GDIMeasuredWidthRule,
                         ::testing::Values(WidthCase{10.2f, 96, 14.0f},     // 11 plus 3
                                           WidthCase{0.0f, 96, 0.0f},       // nothing drawn, no room
                                           WidthCase{10.00005f, 96, 13.0f},  // within a ten-thousandth: not up
                                           WidthCase{100.0f, 120, 83.0f},    // 80 at 96 dpi, plus 3
                                           WidthCase{100.0f, 192, 53.0f},
                                           WidthCase{100.0f, 0, 103.0f}));  // unknown resolution reads as 96

// ---- fonts made through the graphics library

struct ArialCase {
    float size;
    int32_t lineHeight;
    int32_t topOffset;
    int32_t bottomOffset;
};

class GDIFontCacheArial : public ::testing::TestWithParam<ArialCase> {};

// Liberation Sans stands in for Arial with Arial's metrics: em 2048, cell 1854 above and 434 below, lines
// 2355 apart.
TEST_P(GDIFontCacheArial, MetricsMatchTheFaceAndTheGraphicsLibrary) {
    const ArialCase& c = GetParam();
    LGDIFontCache cache(96);
    const RCPtr<LFont> font = Arial(c.size);
    const Metrics metrics = MetricsOf(cache, font);
    EXPECT_EQ(metrics.lineHeight, c.lineHeight);
    EXPECT_EQ(metrics.topOffset, c.topOffset);
    EXPECT_EQ(metrics.bottomOffset, c.bottomOffset);

    // The size is read as points at 96 dpi; the line height is the library's own, rounded.
    const LGDIFontCache::Entry& entry = cache.FindFont(*font, Gfx::Unit::Point, 1.0f);
    float libraryHeight = 0;
    ASSERT_EQ(Gfx::GetFontHeightGivenDpi(entry.font.get(), 96.0f, &libraryHeight), Gfx::Status::Ok);
    EXPECT_NEAR(static_cast<float>(metrics.lineHeight), libraryHeight, 1.0f);
    // The cell fits in a line, and the line wastes little beyond it.
    const int32_t cell = metrics.bottomOffset - metrics.topOffset;
    EXPECT_GE(metrics.lineHeight, cell);
    EXPECT_LE(metrics.lineHeight, cell + 2);
}

INSTANTIATE_TEST_SUITE_P(Table, GDIFontCacheArial,
                         ::testing::Values(ArialCase{8.0f, 13, -10, 3}, ArialCase{10.0f, 16, -13, 3},
                                           ArialCase{12.0f, 19, -15, 4}, ArialCase{24.0f, 37, -29, 7}));

TEST(GDIFontCache, ArialIsMadeFromItsStandIn) {
    LGDIFontCache cache(96);
    const LGDIFontCache::Entry& entry = cache.FindFont(*Arial(10.0f), Gfx::Unit::Pixel, 1.0f);
    ASSERT_NE(entry.family, nullptr);
    ASSERT_NE(entry.font, nullptr);
    std::u16string name;
    Gfx::GetFamilyName(entry.family.get(), &name);
    EXPECT_EQ(name, u"Liberation Sans");
    EXPECT_TRUE(entry.face == u"Arial");
}

TEST(GDIFontCache, OneEntryPerFontUnitAndScale) {
    LGDIFontCache cache(96);
    const RCPtr<LFont> font = Arial(11.0f);
    const LGDIFontCache::Entry& pixels = cache.FindFont(*font, Gfx::Unit::Pixel, 1.0f);
    EXPECT_EQ(&cache.FindFont(*font, Gfx::Unit::Pixel, 1.0f), &pixels);
    EXPECT_EQ(cache.GetEntryCount(), 1);

    const LGDIFontCache::Entry& points = cache.FindFont(*font, Gfx::Unit::Point, 1.0f);
    const LGDIFontCache::Entry& scaled = cache.FindFont(*font, Gfx::Unit::Point, 2.0f);
    EXPECT_NE(&points, &pixels);
    EXPECT_NE(&scaled, &points);
    EXPECT_EQ(points.font->GetUnit(), Gfx::Unit::Point);
    EXPECT_EQ(scaled.size, 22.0f);
    EXPECT_EQ(cache.GetEntryCount(), 3);

    // Measuring asks for points, metrics for pixels: both already made, so asking again makes nothing.
    for (int i = 0; i < 3; ++i) {
        MetricsOf(cache, font);
        WidthOf(cache, u"Cache", font);
    }
    EXPECT_EQ(cache.GetEntryCount(), 3);
}

// Keys that differ in one field each, asked in an order unlike the cache's own; every second request of a key
// must find its entry, and entries already handed out must stay where they are while others are added.
TEST(GDIFontCache, FindsEveryKeyAgainAndKeepsEntriesInPlace) {
    LGDIFontCache cache(96);
    const RCPtr<LFont> fonts[] = {
        LFont::Create(WString(u"DejaVu Sans"), 9.0f, 0), Arial(9.0f),  Arial(9.0f, LFont::STYLE_BOLD),
        LFont::Create(WString(u"Courier New"), 9.0f, 0), Arial(12.0f), Arial(8.5f, LFont::STYLE_ITALIC),
        Arial(kNaN),                                     Arial(-4.0f), LFont::Create(WString(u"Times New Roman"), 9.0f, 0),
    };
    const LGDIFontCache::Entry& first = cache.FindFont(*fonts[0], Gfx::Unit::Point, 1.0f);
    for (const RCPtr<LFont>& font : fonts) {
        cache.FindFont(*font, Gfx::Unit::Point, 1.0f);
    }
    for (int round = 0; round < 2; ++round) {
        for (const RCPtr<LFont>& font : fonts) {
            const LGDIFontCache::Entry& entry = cache.FindFont(*font, Gfx::Unit::Point, 1.0f);
            EXPECT_TRUE(entry.face == font->GetFace());
            EXPECT_EQ(entry.style, font->GetStyle());
            if (entry.font) {
                EXPECT_EQ(entry.font->GetStyle(), font->GetStyle());
                EXPECT_EQ(entry.font->GetEmSize(), font->GetSize());
            }
        }
    }
    EXPECT_EQ(cache.GetEntryCount(), 9);
    EXPECT_EQ(&cache.FindFont(*fonts[0], Gfx::Unit::Point, 1.0f), &first);
    EXPECT_TRUE(first.face == u"DejaVu Sans");
}

TEST(GDIFontCache, UnknownFaceFallsBackToTheDefaultFamilyAndStillMeasures) {
    LGDIFontCache cache(96);
    const RCPtr<LFont> font = LFont::Create(WString(u"No Such Face Anywhere"), 10.0f, 0);
    const LGDIFontCache::Entry& entry = cache.FindFont(*font, Gfx::Unit::Point, 1.0f);
    ASSERT_NE(entry.family, nullptr);
    ASSERT_NE(entry.font, nullptr);

    Gfx::FontFamily* fallback = nullptr;
    ASSERT_EQ(Gfx::CreateGenericFontFamily(Gfx::GenericFontFamily::SansSerif, &fallback), Gfx::Status::Ok);
    const Gfx::FontFamilyPtr owned(fallback);
    std::u16string expected;
    std::u16string actual;
    Gfx::GetFamilyName(fallback, &expected);
    Gfx::GetFamilyName(entry.family.get(), &actual);
    EXPECT_EQ(actual, expected);

    const Metrics metrics = MetricsOf(cache, font);
    EXPECT_GT(metrics.lineHeight, 0);
    EXPECT_LT(metrics.topOffset, 0);
    EXPECT_GT(metrics.bottomOffset, 0);
    EXPECT_GT(WidthOf(cache, u"Fallback", font), 3.0f);
}

// ---- measuring

TEST(GDIFontCache, EmptyTextMeasuresEmptyWithoutMakingAFont) {
    LGDIFontCache cache(96);
    const RectF box = cache.MeasureText(WString(u""), Arial(10.0f));
    EXPECT_EQ(box, RectF{});
    EXPECT_EQ(cache.GetEntryCount(), 0);
}

TEST(GDIFontCache, BoxIsTheLineOfTheFontFromTheTopOfItsCell) {
    LGDIFontCache cache(96);
    const RCPtr<LFont> font = Arial(10.0f);
    const RectF box = cache.MeasureText(WString(u"Hello"), font);
    EXPECT_EQ(box.x, 0.0f);
    EXPECT_EQ(box.y, -13.0f);
    EXPECT_EQ(box.height, 16.0f);
    EXPECT_EQ(box.width, std::trunc(box.width));
    // Five letters of a 13.3-pixel em: more than two pixels each, less than an em each.
    EXPECT_GT(box.width, 5 * 2.0f);
    EXPECT_LT(box.width, 5 * 13.4f + 3 + 3);
}

struct WiderCase {
    const char16_t* wider;
    const char16_t* narrower;
};

class GDIFontCacheMeasuresWider : public ::testing::TestWithParam<WiderCase> {};

TEST_P(GDIFontCacheMeasuresWider, Table) {
    LGDIFontCache cache(96);
    const RCPtr<LFont> font = Arial(10.0f);
    EXPECT_GT(WidthOf(cache, GetParam().wider, font), WidthOf(cache, GetParam().narrower, font));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GDIFontCacheMeasuresWider,
    ::testing::Values(WiderCase{u"Hello   ", u"Hello"},                 // trailing spaces are part of the line
                      WiderCase{u" ", u""},                             // so is a line of one space
                      WiderCase{u"WWWW", u"iiii"},                      // advances, not character counts
                      WiderCase{u"\u5909\u63db\u304c\u5b8c\u4e86", u""},  // Japanese through the fallback fonts
                      WiderCase{u"\uc644\ub8cc", u""}));                // and Korean

TEST(GDIFontCache, JapaneseTextMeasuresAboutAnEmPerCharacter) {
    LGDIFontCache cache(96);
    const float width = WidthOf(cache, u"\u5909\u63db\u304c\u5b8c\u4e86", Arial(12.0f));
    // Five full-width characters of a 16-pixel em, plus the leading pad and the room on the right.
    EXPECT_GT(width, 5 * 14.0f);
    EXPECT_LT(width, 5 * 17.0f + 3 + 4);
}

// Text is measured at 96 dpi, where the renderer draws it, so layout sizes do not change with the screen's
// resolution.
TEST(GDIFontCache, WidthsDoNotDependOnTheScreenResolution) {
    const RCPtr<LFont> font = Arial(10.0f);
    LGDIFontCache at96(96);
    const float reference = WidthOf(at96, u"Conversion complete", font);
    for (const int32_t dpi : {120, 144, 192}) {
        LGDIFontCache cache(dpi);
        EXPECT_EQ(cache.GetScreenDpi(), dpi);
        EXPECT_EQ(WidthOf(cache, u"Conversion complete", font), reference) << dpi;
    }
}

// What the renderer inks drawing text at 96 dpi with the cache's font, from the origin of a surface.
struct Ink {
    int count = 0;
    int right = -1;
    int bottom = -1;
};

Ink InkOf(LGDIFontCache& cache, const LFont& font, const std::u16string& text) {
    constexpr int kWidth = 1000;
    constexpr int kHeight = 60;
    const LGDIFontCache::Entry& entry = cache.FindFont(font, Gfx::Unit::Point, 1.0f);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    Ink ink;
    if (Gfx::DrawTextLine(cr, entry.font.get(), text.c_str(), static_cast<int32_t>(text.size()), 96.0f, 0, 0,
                          0xFF000000u, Gfx::TextRasterMode{}) == Gfx::Status::Ok) {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < kWidth; ++x) {
                if ((row[x] >> 24) != 0) {
                    ++ink.count;
                    ink.right = std::max(ink.right, x);
                    ink.bottom = std::max(ink.bottom, y);
                }
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ink;
}

// What the renderer draws with the cache's font lies inside the box measured for it, on a screen of any
// resolution, where the controls' fonts are scaled with it.
class GDIFontCacheAtDpi : public ::testing::TestWithParam<int32_t> {};

TEST_P(GDIFontCacheAtDpi, DrawnTextStaysInsideItsMeasuredBox) {
    LGDIFontCache cache(GetParam());
    const float scale = static_cast<float>(GetParam()) / 96.0f;
    const std::u16string texts[] = {
        u"Wolf fjord Qy", u"Drag and drop files below, then press Convert", u"https://tessaly.example.org/support",
        u"The File %s exists in the selected folder, Would you like to Replace the old file with the new one?"};
    for (const float points : {8.0f, 9.0f, 10.0f, 12.0f, 14.0f}) {
        for (const int32_t style : {LFont::STYLE_REGULAR, LFont::STYLE_BOLD, LFont::STYLE_ITALIC}) {
            for (const std::u16string& text : texts) {
                const RCPtr<LFont> font = Arial(points * scale, style);
                const RectF box = cache.MeasureText(WString(text.c_str()), font);
                const Ink ink = InkOf(cache, *font, text);
                const std::string what = Platform::Utf16ToUtf8(text) + " at " + std::to_string(points) + " pt";
                EXPECT_GT(ink.count, 50) << what;
                EXPECT_LT(ink.right, static_cast<int>(box.width)) << what;
                EXPECT_LT(ink.bottom, static_cast<int>(box.height)) << what;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GDIFontCacheAtDpi, ::testing::Values(96, 92, 120, 144, 192));

// ---- fonts that make no sense

class GDIFontCacheBadSize : public ::testing::TestWithParam<float> {};

TEST_P(GDIFontCacheBadSize, GivesZeroMetricsAndAnEmptyWidth) {
    LGDIFontCache cache(96);
    const RCPtr<LFont> font = Arial(GetParam());
    const Metrics metrics = MetricsOf(cache, font);
    EXPECT_EQ(metrics.lineHeight, 0);
    EXPECT_EQ(metrics.topOffset, 0);
    EXPECT_EQ(metrics.bottomOffset, 0);
    const RectF box = cache.MeasureText(WString(u"Size"), font);
    EXPECT_EQ(box, RectF{});
    // Asking again finds the same entries, even for a size that equals nothing, itself included.
    cache.MeasureText(WString(u"Size"), font);
    EXPECT_EQ(cache.GetEntryCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, GDIFontCacheBadSize, ::testing::Values(0.0f, -10.0f, kNaN, kInfinity, -kInfinity));

TEST(GDIFontCache, NullFontIsRefused) {
    LGDIFontCache cache(96);
    Metrics metrics;
    EXPECT_EQ(cache.GetFontMetrics(nullptr, metrics.lineHeight, metrics.topOffset, metrics.bottomOffset),
              E_INVALIDARG);
    EXPECT_EQ(metrics.lineHeight, 0);
    EXPECT_EQ(metrics.topOffset, 0);
    EXPECT_EQ(metrics.bottomOffset, 0);
    EXPECT_EQ(cache.MeasureText(WString(u"Text"), nullptr), RectF{});
    EXPECT_EQ(cache.GetEntryCount(), 0);
}

}  // namespace
}  // namespace Orvo
