/*
 * Checks MeasureTextLine and DrawTextLine on single lines of text. Drawn ink must lie inside the
 * measured box, trailing spaces count, and line breaks do not start new lines. Point sizes follow
 * the resolution, East Asian text is laid out from a covering font, and bad input gives a status
 * with nothing drawn and the out value untouched. TextSurface is a transparent cairo surface to
 * draw into, and FindInk gives the bounds of well-covered pixels.
 */
#include "Platform/Graphics/TextFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Platform/Graphics/FontFunctions.h"
#include "Platform/Kernel/Utf.h"

namespace Platform::Graphics {
namespace {

constexpr float kDpi = 96;
constexpr uint32_t kOpaqueRed = 0xFFFF0000u;

// When the family is not found the font stays null and an empty FontPtr is returned. The caller's
// ASSERT_TRUE then stops the test rather than using a null font.
FontPtr MakeFont(const char16_t* familyName, float emSize, int32_t style = FontStyleRegular,
                 Unit unit = Unit::Pixel) {
    FontFamily* family = nullptr;
    EXPECT_EQ(CreateFontFamilyFromName(familyName, &family), Status::Ok);
    FontFamilyPtr owned(family);
    Font* font = nullptr;
    if (family != nullptr) {
        EXPECT_EQ(CreateFont(family, emSize, style, unit, &font), Status::Ok);
    }
    return FontPtr(font);
}

RectF Measure(const Font* font, const std::u16string& text, float dpi = kDpi) {
    // Preset to -1 so that a call which leaves the box unwritten shows up as a mismatch.
    RectF bounds{-1, -1, -1, -1};
    EXPECT_EQ(MeasureTextLine(font, text.c_str(), static_cast<int32_t>(text.size()), dpi, &bounds), Status::Ok);
    return bounds;
}

// The columns and rows that drawing inked.
struct Ink {
    int pixels = 0;
    // These start values let the first inked pixel set every bound through min and max. With no
    // ink they stay as they are and pixels stays 0.
    int left = std::numeric_limits<int>::max();
    int right = -1;
    int top = std::numeric_limits<int>::max();
    int bottom = -1;
};

// A transparent ARGB32 surface to draw lines of text into.
class TextSurface {
public:
    TextSurface(int width, int height)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), m_cr(cairo_create(m_surface)) {}
    ~TextSurface() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }

    Status Draw(const Font* font, const std::u16string& text, float x, float y, uint32_t argb = kOpaqueRed) {
        return DrawTextLine(m_cr, font, text.c_str(), static_cast<int32_t>(text.size()), kDpi, x, y, argb,
                            TextRasterMode{});
    }

    // Pixels of at least a quarter coverage; fainter antialiasing fringes do not count.
    Ink FindInk() {
        // cairo requires a flush before a surface's data is read directly.
        cairo_surface_flush(m_surface);
        Ink ink;
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                // The top byte of an ARGB32 word is alpha, and 64 of 255 is the quarter coverage.
                if ((Pixel(x, y) >> 24) >= 64) {
                    ++ink.pixels;
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
            }
        }
        return ink;
    }

    uint32_t Pixel(int x, int y) const {
        // Rows are found by stride, and each pixel is a native premultiplied ARGB word.
        const unsigned char* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    int Width() const { return cairo_image_surface_get_width(m_surface); }
    int Height() const { return cairo_image_surface_get_height(m_surface); }
    cairo_t* Context() { return m_cr; }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

struct DrawCase {
    const char16_t* family;
    int32_t style;
    const char16_t* text;
};

class MeasuredAndDrawn : public ::testing::TestWithParam<DrawCase> {};

// Auto-sizing gives a control the measured width; what is drawn must fit in it.
TEST_P(MeasuredAndDrawn, InkLiesWithinTheMeasuredBox) {
    FontPtr font = MakeFont(GetParam().family, 16, GetParam().style);
    ASSERT_TRUE(font);
    const std::u16string text = GetParam().text;
    const RectF box = Measure(font.get(), text);
    ASSERT_GT(box.width, 0);
    constexpr float kX = 10, kY = 6;
    TextSurface surface(400, 40);
    ASSERT_EQ(surface.Draw(font.get(), text, kX, kY), Status::Ok);
    const Ink ink = surface.FindInk();
    ASSERT_GT(ink.pixels, 0);
    // A pixel of antialiasing either side; italics may lean into the leading pad, never past the origin.
    EXPECT_GE(ink.left, kX);
    if ((GetParam().style & FontStyleItalic) == 0) {
        // box.x is the leading pad. With kX 10 and a pad of 1.5, upright ink may start no earlier
        // than floor(11.5) - 1 = 10.
        EXPECT_GE(ink.left, std::floor(kX + box.x) - 1) << "upright glyphs start after the leading pad";
    }
    // The right and bottom edges allow one pixel past the ceiling of the box's far side for
    // antialiasing.
    EXPECT_LE(ink.right, std::ceil(kX + box.x + box.width) + 1);
    EXPECT_GE(ink.top, kY - 1);
    EXPECT_LE(ink.bottom, std::ceil(kY + box.y + box.height) + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MeasuredAndDrawn,
    ::testing::Values(DrawCase{u"Arial", FontStyleRegular, u"Hello, World"},
                      DrawCase{u"Arial", FontStyleRegular, u"Wg|jy Qp"},
                      DrawCase{u"Arial", FontStyleBold | FontStyleUnderline, u"Bold and underlined"},
                      DrawCase{u"Times New Roman", FontStyleItalic, u"fjord leaning"},
                      DrawCase{u"Courier New", FontStyleStrikeout, u"MMMM iiii"},
                      DrawCase{u"Arial", FontStyleRegular, u"Mixed 日本語 한국어 中文"}));

TEST(TextLine, CountsTrailingSpacesWhereTheyAreDrawn) {
    FontPtr font = MakeFont(u"Arial", 16);
    ASSERT_TRUE(font);
    const RectF bare = Measure(font.get(), u"ab");
    const RectF spaced = Measure(font.get(), u"ab   ");
    // Three spaces at a 16 pixel size must add more than 6 pixels of width.
    EXPECT_GT(spaced.width, bare.width + 6);
    EXPECT_EQ(spaced.x, bare.x);
    // A bar after the spaces is drawn where the spaced text's measured width ends: its ink keeps the
    // distance from the end of the box that it has when drawn alone.
    TextSurface alone(60, 30);
    ASSERT_EQ(alone.Draw(font.get(), u"|", 0, 0), Status::Ok);
    // The bar's rightmost ink column, measured from where its own box starts.
    const float barFromBoxStart = static_cast<float>(alone.FindInk().right) - Measure(font.get(), u"|").x;
    TextSurface after(200, 30);
    ASSERT_EQ(after.Draw(font.get(), u"ab   |", 0, 0), Status::Ok);
    // That offset added to the end of the spaced box gives where the bar must land, within a
    // pixel.
    EXPECT_NEAR(static_cast<float>(after.FindInk().right), spaced.x + spaced.width + barFromBoxStart, 1.0f);
}

TEST(TextLine, DrawsInTheGivenColour) {
    FontPtr font = MakeFont(u"Arial", 24, FontStyleBold);
    ASSERT_TRUE(font);
    TextSurface surface(120, 40);
    ASSERT_EQ(surface.Draw(font.get(), u"HH", 2, 2, 0xFF2060C0u), Status::Ok);
    bool foundSolid = false;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // Only fully covered pixels can match exactly, and an opaque colour's premultiplied
            // word equals its straight one.
            if (surface.Pixel(x, y) == 0xFF2060C0u) {
                foundSolid = true;
            }
        }
    }
    EXPECT_TRUE(foundSolid) << "the stems of H are solid pixels of the colour";
}

TEST(TextLine, StaysOneLineWhenTheTextHoldsLineBreaks) {
    FontPtr font = MakeFont(u"Arial", 16);
    ASSERT_TRUE(font);
    const RectF plain = Measure(font.get(), u"upper");
    for (const std::u16string text : {u"upper\nlower", u"upper\r\nlower", u"upper\u2028lower"}) {
        const RectF box = Measure(font.get(), text);
        // Each kind of break keeps the height of a single line, while the text after it still adds
        // width.
        EXPECT_EQ(box.height, plain.height) << Utf16ToUtf8(text);
        EXPECT_GT(box.width, plain.width);
        TextSurface surface(300, 60);
        ASSERT_EQ(surface.Draw(font.get(), text, 0, 0), Status::Ok);
        // No ink may fall below the one line's box, so nothing was drawn on a second line.
        EXPECT_LE(surface.FindInk().bottom, std::ceil(box.height) + 1) << Utf16ToUtf8(text);
    }
}

TEST(TextLine, SizesInPointsFollowTheResolution) {
    FontPtr pixels = MakeFont(u"Arial", 12, FontStyleRegular, Unit::Pixel);
    FontPtr points = MakeFont(u"Arial", 9, FontStyleRegular, Unit::Point);
    ASSERT_TRUE(pixels && points);
    const std::u16string text = u"Resolution";
    const RectF atPixels = Measure(pixels.get(), text);
    // 9 points at 96 dpi is 9 * 96 / 72 = 12 pixels, matching the 12 pixel font; at 192 dpi it is
    // 24 pixels.
    const RectF atPoints = Measure(points.get(), text, 96);
    EXPECT_NEAR(atPoints.width, atPixels.width, 0.5f);
    EXPECT_NEAR(atPoints.height, atPixels.height, 0.01f);
    FontPtr doublePixels = MakeFont(u"Arial", 24, FontStyleRegular, Unit::Pixel);
    ASSERT_TRUE(doublePixels);
    EXPECT_NEAR(Measure(points.get(), text, 192).width, Measure(doublePixels.get(), text).width, 0.5f);
    // A size given in pixels ignores the resolution.
    EXPECT_NEAR(Measure(pixels.get(), text, 192).width, atPixels.width, 0.01f);
}

class EastAsianText : public ::testing::TestWithParam<const char16_t*> {};

// Skins name Latin faces; the built-in translations must still show, from a fallback font.
TEST_P(EastAsianText, IsMeasuredAndDrawnInALatinFont) {
    FontPtr font = MakeFont(u"Arial", 16);
    ASSERT_TRUE(font);
    const RectF box = Measure(font.get(), GetParam());
    EXPECT_GT(box.width, 16.0f);
    TextSurface surface(300, 40);
    ASSERT_EQ(surface.Draw(font.get(), GetParam(), 4, 4), Status::Ok);
    const Ink ink = surface.FindInk();
    EXPECT_GT(ink.pixels, 40);
    EXPECT_LE(ink.right, std::ceil(4 + box.x + box.width) + 1);
    // Laid out with the glyphs of one of the installed fonts that have the characters, not as boxes for
    // missing glyphs, which are wider.
    bool asInACoveringFont = false;
    // A width within a pixel of one of these covering fonts shows real glyphs were used, not the
    // wider boxes for missing ones.
    for (const char16_t* covering : {u"Droid Sans Fallback", u"NanumGothic"}) {
        FontPtr coveringFont = MakeFont(covering, 16);
        ASSERT_TRUE(coveringFont);
        asInACoveringFont |= std::fabs(Measure(coveringFont.get(), GetParam()).width - box.width) <= 1.0f;
    }
    EXPECT_TRUE(asInACoveringFont) << box.width;
}

INSTANTIATE_TEST_SUITE_P(Scripts, EastAsianText,
                         ::testing::Values(u"日本語のテキスト", u"한국어텍스트", u"简体中文文本", u"繁體中文"));

TEST(TextLine, FallsBackToTheDefaultFamilyAndStillDraws) {
    FontFamily* family = nullptr;
    // An unknown family gives FontFamilyNotFound, and the generic sans serif family stands in for
    // it.
    ASSERT_EQ(CreateFontFamilyFromName(u"Skin Face Not Installed", &family), Status::FontFamilyNotFound);
    ASSERT_EQ(CreateGenericFontFamily(GenericFontFamily::SansSerif, &family), Status::Ok);
    FontFamilyPtr fallback(family);
    Font* raw = nullptr;
    ASSERT_EQ(CreateFont(fallback.get(), 9, FontStyleRegular, Unit::Point, &raw), Status::Ok);
    FontPtr font(raw);
    const RectF box = Measure(font.get(), u"Fallback");
    EXPECT_GT(box.width, 0);
    EXPECT_GT(box.height, 0);
    TextSurface surface(200, 30);
    ASSERT_EQ(surface.Draw(font.get(), u"Fallback", 0, 0), Status::Ok);
    EXPECT_GT(surface.FindInk().pixels, 20);
}

TEST(TextLine, EmptyTextIsAnEmptyBoxAndDrawsNothing) {
    FontPtr font = MakeFont(u"Arial", 16);
    ASSERT_TRUE(font);
    RectF bounds{1, 2, 3, 4};
    ASSERT_EQ(MeasureTextLine(font.get(), u"", 0, kDpi, &bounds), Status::Ok);
    EXPECT_EQ(bounds.x + bounds.y + bounds.width + bounds.height, 0);
    // A length of 0 wins over the text pointed to, so nothing of "ignored" is measured.
    ASSERT_EQ(MeasureTextLine(font.get(), u"ignored", 0, kDpi, &bounds), Status::Ok);
    EXPECT_EQ(bounds.width, 0);
    TextSurface surface(50, 30);
    EXPECT_EQ(surface.Draw(font.get(), u"", 0, 0), Status::Ok);
    EXPECT_EQ(surface.FindInk().pixels, 0);
}

TEST(TextLine, LengthMinusOneEndsAtTheNullAndALoneSurrogateIsStillDrawn) {
    FontPtr font = MakeFont(u"Arial", 16);
    ASSERT_TRUE(font);
    RectF terminated{};
    // A length of -1 measures up to the terminating null, giving the width of "abc".
    ASSERT_EQ(MeasureTextLine(font.get(), u"abc", -1, kDpi, &terminated), Status::Ok);
    EXPECT_FLOAT_EQ(terminated.width, Measure(font.get(), u"abc").width);
    const std::u16string broken = u"a\xD800" u"b";
    // A lone high surrogate still takes width instead of being dropped.
    EXPECT_GT(Measure(font.get(), broken).width, Measure(font.get(), u"ab").width);
    TextSurface surface(100, 30);
    EXPECT_EQ(surface.Draw(font.get(), broken, 0, 0), Status::Ok);
}

TEST(TextLine, BadInputGivesAStatusAndDrawsNothing) {
    FontPtr font = MakeFont(u"Arial", 16);
    FontPtr huge = MakeFont(u"Arial", 5000);
    ASSERT_TRUE(font && huge);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const Font* font;
        const char16_t* text;
        int32_t length;
        float dpi;
        float x;
        Status expected;
    };
    // The refused inputs are a null font or text, a length below -1, and a resolution that is
    // zero, negative or NaN. A NaN resolution is refused even for empty text, so that check runs
    // before empty text is handled. A 5000 pixel font gives ValueOverflow instead of
    // InvalidParameter.
    const Case cases[] = {
        {nullptr, u"text", 4, kDpi, 0, Status::InvalidParameter},
        {font.get(), nullptr, 4, kDpi, 0, Status::InvalidParameter},
        {font.get(), nullptr, -1, kDpi, 0, Status::InvalidParameter},
        {font.get(), u"text", -2, kDpi, 0, Status::InvalidParameter},
        {font.get(), u"text", 4, 0, 0, Status::InvalidParameter},
        {font.get(), u"text", 4, -96, 0, Status::InvalidParameter},
        {font.get(), u"text", 4, nan, 0, Status::InvalidParameter},
        {font.get(), u"", 0, nan, 0, Status::InvalidParameter},
        {huge.get(), u"text", 4, kDpi, 0, Status::ValueOverflow},
    };
    TextSurface surface(60, 30);
    for (const Case& c : cases) {
        RectF bounds{7, 7, 7, 7};
        // Measuring and drawing each case must give the same status.
        EXPECT_EQ(MeasureTextLine(c.font, c.text, c.length, c.dpi, &bounds), c.expected) << c.length << " " << c.dpi;
        EXPECT_EQ(bounds.width, 7) << "the out value is left alone";
        EXPECT_EQ(DrawTextLine(surface.Context(), c.font, c.text, c.length, c.dpi, c.x, 0, kOpaqueRed,
                               TextRasterMode{}),
                  c.expected);
    }
    EXPECT_EQ(MeasureTextLine(font.get(), u"text", 4, kDpi, nullptr), Status::InvalidParameter);
    EXPECT_EQ(DrawTextLine(nullptr, font.get(), u"text", 4, kDpi, 0, 0, kOpaqueRed, TextRasterMode{}),
              Status::InvalidParameter);
    // A NaN drawing position is refused as well.
    EXPECT_EQ(DrawTextLine(surface.Context(), font.get(), u"text", 4, kDpi, nan, 0, kOpaqueRed, TextRasterMode{}),
              Status::InvalidParameter);
    // None of the refused calls left any ink on the surface.
    EXPECT_EQ(surface.FindInk().pixels, 0);
}

}  // namespace
}  // namespace Platform::Graphics
