#include "Platform/Graphics/FontFunctions.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "Platform/Graphics/FontDesignMetrics.h"
#include "Platform/Kernel/Utf.h"

namespace Platform::Graphics {
namespace {

// Folder of the fonts-liberation2 package, read by the metric tests.
constexpr const char* kLiberationFolder = "/usr/share/fonts/truetype/liberation2/";

// Uses EXPECT because the function returns a value. The name is converted to UTF-8 for the failure
// message, and a failure yields a null FontFamilyPtr.
FontFamilyPtr FamilyNamed(const char16_t* name) {
    FontFamily* family = nullptr;
    EXPECT_EQ(CreateFontFamilyFromName(name, &family), Status::Ok) << Utf16ToUtf8(name);
    return FontFamilyPtr(family);
}

// The numbers as FreeType reads them from the file itself, apart from the library's own reading.
struct FileMetrics {
    // Zero stays here when the file cannot be opened; the test reads that as the package being
    // missing.
    uint16_t unitsPerEm = 0;
    uint16_t winAscent = 0;
    uint16_t winDescent = 0;
};

// Either FreeType step failing leaves all three fields at zero. A face without an OS/2 table
// leaves only the Win values at zero. The face is freed before the library.
FileMetrics ReadWithFreeType(const std::string& path) {
    FileMetrics metrics;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, path.c_str(), 0, &face) == 0) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        metrics.unitsPerEm = face->units_per_EM;
        metrics.winAscent = os2 ? os2->usWinAscent : 0;
        metrics.winDescent = os2 ? os2->usWinDescent : 0;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return metrics;
}

// A style's flags and the Liberation Sans file whose metrics that style must report.
struct StyleFile {
    int32_t style;
    const char* file;
};

class ArialMetrics : public ::testing::TestWithParam<StyleFile> {};

TEST_P(ArialMetrics, ComeFromTheWindowsCellOfTheStylesFace) {
    const FileMetrics expected = ReadWithFreeType(std::string(kLiberationFolder) + GetParam().file);
    ASSERT_GT(expected.unitsPerEm, 0) << "fonts-liberation2 is not installed";
    FontFamilyPtr arial = FamilyNamed(u"Arial");
    ASSERT_TRUE(arial);
    uint16_t em = 0, ascent = 0, descent = 0, spacing = 0;
    const int32_t style = GetParam().style;
    ASSERT_EQ(GetEmHeight(arial.get(), style, &em), Status::Ok);
    ASSERT_EQ(GetCellAscent(arial.get(), style, &ascent), Status::Ok);
    ASSERT_EQ(GetCellDescent(arial.get(), style, &descent), Status::Ok);
    ASSERT_EQ(GetLineSpacing(arial.get(), style, &spacing), Status::Ok);
    EXPECT_EQ(em, expected.unitsPerEm);
    EXPECT_EQ(ascent, expected.winAscent);
    EXPECT_EQ(descent, expected.winDescent);
    // The line spacing may add line gap, but it is never less than the ascent plus the descent.
    EXPECT_GE(spacing, ascent + descent);
}

// The last row adds FontStyleUnderline yet still expects the BoldItalic file, so underline does
// not select a different face.
INSTANTIATE_TEST_SUITE_P(Styles, ArialMetrics,
                         ::testing::Values(StyleFile{FontStyleRegular, "LiberationSans-Regular.ttf"},
                                           StyleFile{FontStyleBold, "LiberationSans-Bold.ttf"},
                                           StyleFile{FontStyleItalic, "LiberationSans-Italic.ttf"},
                                           StyleFile{FontStyleBoldItalic | FontStyleUnderline,
                                                     "LiberationSans-BoldItalic.ttf"}));

std::u16string NameOf(const FontFamily* family) {
    std::u16string name;
    EXPECT_EQ(GetFamilyName(family, &name), Status::Ok);
    return name;
}

TEST(FontFamilyByName, FindsInstalledFamiliesAndTheirStandInsWithoutRegardToCase) {
    // Each pair is the name asked for and the installed family name expected back. Different
    // letter cases must resolve to the same family.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Arial", u"Liberation Sans"},        {u"arial", u"Liberation Sans"},
        {u"Times New Roman", u"Liberation Serif"}, {u"Courier New", u"Liberation Mono"},
        {u"LIBERATION SANS", u"Liberation Sans"},  {u"dejavu sans mono", u"DejaVu Sans Mono"},
    };
    for (const auto& [asked, installed] : cases) {
        FontFamilyPtr family = FamilyNamed(asked);
        ASSERT_TRUE(family);
        EXPECT_EQ(NameOf(family.get()), installed);
    }
}

TEST(FontFamilyByName, FailsForAFamilyOnlyASubstituteWouldDraw) {
    for (const char16_t* name : {u"No Such Family Qx7", u"", u"sans-serif", u"Arial Unknown Cut"}) {
        // A non-null sentinel is used so that any write to the out value, even a null, is
        // detected.
        FontFamily* family = reinterpret_cast<FontFamily*>(0x1);
        EXPECT_EQ(CreateFontFamilyFromName(name, &family), Status::FontFamilyNotFound);
        EXPECT_EQ(family, reinterpret_cast<FontFamily*>(0x1)) << "the out value is left alone";
    }
}

TEST(FontFamilyByName, GenericFamiliesAreInstalledFamiliesThatCanBeNamed) {
    for (GenericFontFamily generic : {GenericFontFamily::SansSerif, GenericFontFamily::Serif,
                                      GenericFontFamily::Monospace}) {
        FontFamily* raw = nullptr;
        ASSERT_EQ(CreateGenericFontFamily(generic, &raw), Status::Ok);
        FontFamilyPtr family(raw);
        const std::u16string name = NameOf(family.get());
        ASSERT_FALSE(name.empty());
        // The generic family's own name must find the same family again.
        FontFamilyPtr again = FamilyNamed(name.c_str());
        ASSERT_TRUE(again);
        EXPECT_EQ(NameOf(again.get()), name);
    }
}

TEST(InstalledFontFamilies, ListEachInstalledFamilyOnceInOrder) {
    // The "stale" entry checks that the vector is replaced rather than appended to.
    std::vector<std::u16string> names{u"stale"};
    ASSERT_EQ(GetInstalledFontFamilies(&names), Status::Ok);
    for (const char16_t* expected : {u"Liberation Sans", u"DejaVu Sans", u"Droid Sans Fallback"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << "missing a family";
    }
    EXPECT_EQ(std::find(names.begin(), names.end(), u"stale"), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // A sorted list with no equal neighbours holds each family once.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

struct SizeCase {
    float emSize;
    Unit unit;
    float dpi;
};

class FontHeight : public ::testing::TestWithParam<SizeCase> {};

// Each case is an em of 12 pixels: a size in points follows the device, a size in pixels does not.
TEST_P(FontHeight, ScalesTheLineSpacingByTheEmInPixels) {
    FontFamilyPtr arial = FamilyNamed(u"Arial");
    ASSERT_TRUE(arial);
    uint16_t em = 0, spacing = 0;
    ASSERT_EQ(GetEmHeight(arial.get(), FontStyleRegular, &em), Status::Ok);
    ASSERT_EQ(GetLineSpacing(arial.get(), FontStyleRegular, &spacing), Status::Ok);
    Font* raw = nullptr;
    ASSERT_EQ(CreateFont(arial.get(), GetParam().emSize, FontStyleRegular, GetParam().unit, &raw), Status::Ok);
    FontPtr font(raw);
    float size = 0, height = 0;
    ASSERT_EQ(GetFontSize(font.get(), &size), Status::Ok);
    EXPECT_EQ(size, GetParam().emSize);
    ASSERT_EQ(GetFontHeightGivenDpi(font.get(), GetParam().dpi, &height), Status::Ok);
    EXPECT_NEAR(height, 12.0f * spacing / em, 1e-3);
}

// Every case works out to a 12 pixel em: 12 px at either DPI; 9 pt * 96 / 72 = 12; 12 pt * 72 / 72
// = 12; 4.5 pt * 192 / 72 = 12.
INSTANTIATE_TEST_SUITE_P(Units, FontHeight,
                         ::testing::Values(SizeCase{12, Unit::Pixel, 96}, SizeCase{12, Unit::Pixel, 144},
                                           SizeCase{9, Unit::Point, 96}, SizeCase{12, Unit::Point, 72},
                                           SizeCase{4.5f, Unit::Point, 192}));

TEST(FontBadInput, GivesAStatusAndLeavesTheOutValueAlone) {
    FontFamilyPtr arial = FamilyNamed(u"Arial");
    ASSERT_TRUE(arial);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // A size that is zero, negative, NaN or infinite is refused, and so are the World and Display
    // units and an out-of-range unit.
    const SizeCase bad[] = {{0, Unit::Pixel, 96},        {-3, Unit::Point, 96},        {nan, Unit::Pixel, 96},
                            {infinity, Unit::Point, 96}, {12, Unit::World, 96},        {12, Unit::Display, 96},
                            {12, static_cast<Unit>(99), 96}};
    for (const SizeCase& c : bad) {
        Font* font = nullptr;
        EXPECT_EQ(CreateFont(arial.get(), c.emSize, FontStyleRegular, c.unit, &font), Status::InvalidParameter)
            << c.emSize << " in unit " << static_cast<int>(c.unit);
        EXPECT_EQ(font, nullptr);
    }
    Font* raw = nullptr;
    EXPECT_EQ(CreateFont(nullptr, 12, FontStyleRegular, Unit::Pixel, &raw), Status::InvalidParameter);
    EXPECT_EQ(CreateFont(arial.get(), 12, FontStyleRegular, Unit::Pixel, nullptr), Status::InvalidParameter);
    ASSERT_EQ(CreateFont(arial.get(), 12, FontStyleRegular, Unit::Pixel, &raw), Status::Ok);
    FontPtr font(raw);
    float height = 0;
    // Each non-positive or non-finite DPI is refused.
    for (float dpi : {0.0f, -96.0f, nan, infinity}) {
        EXPECT_EQ(GetFontHeightGivenDpi(font.get(), dpi, &height), Status::InvalidParameter) << dpi;
    }
    FontFamily* family = nullptr;
    uint16_t units = 0;
    EXPECT_EQ(CreateFontFamilyFromName(nullptr, &family), Status::InvalidParameter);
    EXPECT_EQ(CreateFontFamilyFromName(u"Arial", nullptr), Status::InvalidParameter);
    EXPECT_EQ(GetEmHeight(nullptr, FontStyleRegular, &units), Status::InvalidParameter);
    EXPECT_EQ(GetCellAscent(arial.get(), FontStyleRegular, nullptr), Status::InvalidParameter);
    EXPECT_EQ(GetInstalledFontFamilies(nullptr), Status::InvalidParameter);
    EXPECT_EQ(DeleteFont(nullptr), Status::InvalidParameter);
    EXPECT_EQ(DeleteFontFamily(nullptr), Status::InvalidParameter);
}

TEST(FontFamilyLifetime, AFontOutlivesTheFamilyItWasMadeFrom) {
    FontFamily* family = nullptr;
    ASSERT_EQ(CreateFontFamilyFromName(u"Arial", &family), Status::Ok);
    Font* raw = nullptr;
    ASSERT_EQ(CreateFont(family, 10, FontStyleBold, Unit::Point, &raw), Status::Ok);
    FontPtr font(raw);
    // The family is deleted while the font built from it stays live.
    ASSERT_EQ(DeleteFontFamily(family), Status::Ok);
    float height = 0;
    EXPECT_EQ(GetFontHeightGivenDpi(font.get(), 96, &height), Status::Ok);
    EXPECT_GT(height, 0);
}

TEST(FontFaceFiles, ThatCannotBeReadGiveNoMetrics) {
    const std::string garbage = std::string(::testing::TempDir()) + "not-a-font.ttf";
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // read.
    std::ofstream(garbage) << "this is not a font file at all";
    EXPECT_FALSE(ReadFontDesignMetrics(FontFaceFile{garbage, 0}));
    EXPECT_FALSE(ReadFontDesignMetrics(FontFaceFile{garbage + ".missing", 0}));
    // Face index 7 of a real font file is refused as well.
    EXPECT_FALSE(ReadFontDesignMetrics(FontFaceFile{std::string(kLiberationFolder) + "LiberationSans-Regular.ttf", 7}));
    std::remove(garbage.c_str());
    // The fallback metrics must be usable: a positive em and a cell of positive height.
    const FontDesignMetrics fallback = FallbackFontDesignMetrics();
    EXPECT_GT(fallback.emHeight, 0);
    EXPECT_GT(fallback.cellAscent + fallback.cellDescent, 0);
}

}  // namespace
}  // namespace Platform::Graphics
