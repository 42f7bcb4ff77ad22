/*
 * Tests how LBitmap applies a colorizer: solid tints of a loaded image or of the same image used
 * as a mask, filled and colorized bitmaps made from scratch, linear gradients whose points are
 * fractions of the size truncated to whole pixels, and the errors raised for refused inputs. Every
 * check reads pixels back as ARGB through PixelOf, and gradient pixels are compared per channel
 * within a tolerance by ExpectNear. Sources are written as one-row PNGs into a per-test folder and
 * loaded through LBitmap::Load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "Utilities/Graphics/Bitmap.h"
#include "support/PngFixture.h"
#include "support/ThrownMessage.h"
#include "support/StandInProgram.h"

namespace Orvo {
namespace {

using Size = Pair<int32_t, int32_t>;

const ColorF kRed(1, 0, 0, 1);
const ColorF kBlue(0, 0, 1, 1);

// Only the colour and the solid type matter to these tests; the end colour and the points are
// zero.
ConstRCPtr<LColorizer> Solid(const ColorF& color) { return LColorizer::Create(color, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0); }

// The points lie on y 0, so the gradient runs along x; startX and endX are fractions of the width,
// e.g. 0.55 of 10 pixels is pixel 5.
ConstRCPtr<LColorizer> Linear(const ColorF& from, const ColorF& to, float startX, float endX) {
    return LColorizer::Create(from, COLORIZER_LINEAR_GRADIENT, to, startX, 0, endX, 0);
}

uint32_t PixelOf(const ConstRCPtr<LBitmap>& bitmap, int32_t x, int32_t y = 0) {
    return bitmap->GetPixelColor(x, y).ToARGB();
}

// Each channel of a drawn gradient may differ from the exact value by the rounding of its blending.
void ExpectNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // Shifts 24, 16, 8 and 0 pick alpha, red, green and blue; e.g. an actual 0xFF7F0081 against an
    // expected 0xFF800080 differs by 1 in red and in blue, and passes.
    for (const int shift : {24, 16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - e), tolerance) << std::hex << "actual " << actual << " expected " << expected;
    }
}

class BitmapColorizing : public ::testing::Test {
protected:
    ConstRCPtr<LBitmap> LoadImage(const std::string& name, int32_t width, const std::vector<uint32_t>& pixels) {
        const auto path = OrvoTest::WritePngFile(m_folder.Path(), name, width, 1, pixels);
        return LBitmap::Load(WString(path.c_str()));
    }

    OrvoTest::StandInFolder m_folder;
};

// A solid colorizer on a source pixel and on black pixels of alpha 0x80 and 0: the colour channels move
// towards the colour, the alpha of every pixel stays.
struct TintCase {
    const char* name;
    ColorF color;
    int32_t type;
    ColorF endColor;
    // Scales the colour's strength: 0.5 moves each channel half way from the source value towards
    // the colour.
    float alphaModifier;
    uint32_t source;
    // The expected result for the source pixel. E.g. RedAtHalfAlpha on 0xFF41C080: red 0x41 +
    // (0xFF - 0x41) / 2 = 0xA0, green 0xC0 / 2 = 0x60, blue 0x80 / 2 = 0x40, alpha kept, giving
    // 0xFFA06040.
    uint32_t expected;
    uint32_t expectedFromBlack;  // without alpha
};

class SolidTint : public BitmapColorizing, public ::testing::WithParamInterface<TintCase> {};

// Source bytes are chosen so that no result lies on a rounding boundary of the float arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Table, SolidTint,
    ::testing::Values(
        TintCase{"OpaqueRed", kRed, COLORIZER_SOLID, ColorF(), 1.0f, 0xFF41C080u, 0xFFFF0000u, 0xFF0000u},
        TintCase{"TransparentColourChangesNothing", ColorF(0, 0, 0, 0), COLORIZER_SOLID, ColorF(), 1.0f,
                 0xFF41C080u, 0xFF41C080u, 0x000000u},
        TintCase{"WhiteAtHalfAlpha", ColorF(1, 1, 1, 1), COLORIZER_SOLID, ColorF(), 0.5f, 0xFF4181C1u, 0xFFA0C0E0u,
                 0x808080u},
        TintCase{"RedAtHalfAlpha", kRed, COLORIZER_SOLID, ColorF(), 0.5f, 0xFF41C080u, 0xFFA06040u, 0x800000u},
        // Past full strength the channels are held to 0..255 rather than wrapping around.
        TintCase{"AlphaModifierAboveOneSaturates", kRed, COLORIZER_SOLID, ColorF(), 2.0f, 0xFF41C080u, 0xFFFF0000u,
                 0xFF0000u},
        TintCase{"GradientOfOneColourTintsLikeSolid", kRed, COLORIZER_LINEAR_GRADIENT, kRed, 1.0f, 0xFF41C080u,
                 0xFFFF0000u, 0xFF0000u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SolidTint, ChangesColourChannelsAndKeepsAlpha) {
    const TintCase& c = GetParam();
    // The end points run from 0 to 1 along x; only the one-colour gradient case makes them matter.
    const ConstRCPtr<LColorizer> colorizer = LColorizer::Create(c.color, c.type, c.endColor, 0, 0, 1, 0);
    const ConstRCPtr<LBitmap> source = LoadImage("tint.png", 3, {c.source, 0x80000000u, 0x00000000u});
    ASSERT_TRUE(source);
    // A mask alone is colorized as a bitmap is.
    for (const bool asMask : {false, true}) {
        // The result takes the source's width of 3, not the 99 passed, as checked below.
        const ConstRCPtr<LBitmap> tinted = LBitmap::ApplyColorizer(colorizer, c.alphaModifier, Size{99, 99},
                                                                   asMask ? nullptr : source, asMask ? source : nullptr);
        ASSERT_TRUE(tinted);
        EXPECT_EQ(PixelOf(tinted, 0), c.expected) << std::hex << PixelOf(tinted, 0);
        // The black pixel of alpha 0x80 keeps that alpha over the tinted colour bits.
        EXPECT_EQ(PixelOf(tinted, 1), 0x80000000u | c.expectedFromBlack);
        EXPECT_EQ(PixelOf(tinted, 2), c.expectedFromBlack);
        EXPECT_EQ(tinted->GetSize().first, 3);
    }
}

TEST_F(BitmapColorizing, ResultIsANewBitmapAndTheSourceStaysAsLoaded) {
    const ConstRCPtr<LBitmap> source = LoadImage("keep.png", 2, {0xFF102030u, 0xFF405060u});
    ASSERT_TRUE(source);
    const ConstRCPtr<LColorizer> red = Solid(kRed);
    // Tints only the sub-bitmap's one pixel, 0xFF405060, which full-strength red replaces. The
    // result is 1 pixel wide though 2 was passed, has no parent and no name, and shows the
    // colorizer's name as its text.
    const ConstRCPtr<LBitmap> tinted = LBitmap::ApplyColorizer(red, 1.0f, Size{2, 1}, source->CreateSubBitmap(1, 0, 1, 1), nullptr);
    EXPECT_NE(tinted.Get(), source.Get());
    EXPECT_EQ(tinted->GetColorizer().Get(), red.Get());
    EXPECT_FALSE(tinted->GetParent());
    EXPECT_TRUE(tinted->GetName().IsEmpty());
    EXPECT_TRUE(tinted->ToString() == red->GetName());
    EXPECT_EQ(tinted->GetSize().first, 1);
    EXPECT_EQ(PixelOf(tinted, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(source, 0), 0xFF102030u);
    EXPECT_EQ(PixelOf(source, 1), 0xFF405060u);
    // Loading by name again gives the cached source, still unchanged.
    EXPECT_EQ(PixelOf(LBitmap::Load(source->GetName()), 1), 0xFF405060u);
}

TEST_F(BitmapColorizing, FilledBitmapHoldsTheStraightColourInEveryRow) {
    const ConstRCPtr<LBitmap> filled = LBitmap::CreateFilledBitmap(Size{3, 2}, ColorF(1, 0.5f, 0, 0.5f));
    ASSERT_TRUE(filled);
    EXPECT_FALSE(filled->GetColorizer());
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            // The colour channels are not multiplied by the alpha: 1, 0.5 and 0 at alpha 0.5 give
            // 0xFF, 0x80 and 0x00 under alpha 0x80.
            EXPECT_EQ(PixelOf(filled, x, y), 0x80FF8000u) << x << "," << y;
        }
    }
}

TEST_F(BitmapColorizing, ColorizedSolidTakesTheAlphaModifier) {
    const ConstRCPtr<LColorizer> red = Solid(kRed);
    const ConstRCPtr<LBitmap> filled = LBitmap::CreateColorizedBitmap(red, 0.5f, Size{2, 2});
    // The modifier scales the alpha of a fill: 1 times 0.5 gives alpha 0x80, with red at full.
    EXPECT_EQ(PixelOf(filled, 1, 1), 0x80FF0000u);
    EXPECT_EQ(filled->GetColorizer().Get(), red.Get());
}

TEST_F(BitmapColorizing, LinearGradientRunsFromStartToEndAndStartsOver) {
    const ConstRCPtr<LColorizer> gradient = Linear(kRed, kBlue, 0, 1);
    const ConstRCPtr<LBitmap> bitmap = LBitmap::CreateColorizedBitmap(gradient, 1.0f, Size{100, 20});
    EXPECT_EQ(bitmap->GetColorizer().Get(), gradient.Get());
    EXPECT_EQ(PixelOf(bitmap, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(bitmap, 0, 19), 0xFFFF0000u);
    // Each column takes x / width of the way: x 50 of 100 gives 0x80 in both red and blue, and x
    // 99 gives red 255 * 0.01, about 3, and blue about 252. Rows 0 and 19 match, so the gradient
    // does not vary with y.
    ExpectNear(PixelOf(bitmap, 50, 10), 0xFF800080u);
    ExpectNear(PixelOf(bitmap, 99, 5), 0xFF0300FCu);
}

// 10 * 0.55 is 5.5: the start is pixel 5 (truncated), where the first colour is exact.
TEST_F(BitmapColorizing, GradientPointsAreTruncatedToWholePixels) {
    const ConstRCPtr<LBitmap> bitmap = LBitmap::CreateColorizedBitmap(Linear(kRed, kBlue, 0.55f, 0), 1.0f, Size{10, 1});
    EXPECT_EQ(PixelOf(bitmap, 5), 0xFFFF0000u);
    // The gradient runs from pixel 5 (red) back to pixel 0 (blue). Pixel 3 is 2/5 of the way, so
    // red is 255 * 0.6 = 0x99 and blue is 255 * 0.4 = 0x66.
    ExpectNear(PixelOf(bitmap, 3), 0xFF990066u);
}

TEST_F(BitmapColorizing, FirstColourShowsThroughATransparentGradient) {
    // The points here are in pixels, from 0 to 10 along x, and false asks for a linear fill; the
    // end colour has alpha 0.
    const ConstRCPtr<LBitmap> bitmap = LBitmap::CreateGradientFilledBitmap(Size{10, 1}, kRed, ColorF(0, 0, 1, 0),
                                                                           Pair<int32_t, int32_t>{0, 0},
                                                                           Pair<int32_t, int32_t>{10, 0}, false);
    EXPECT_EQ(PixelOf(bitmap, 0), 0xFFFF0000u);
    for (int32_t x = 0; x < 10; ++x) {
        const uint32_t pixel = PixelOf(bitmap, x);
        EXPECT_EQ(pixel >> 24, 0xFFu) << x;
        EXPECT_GT((pixel >> 16) & 0xFF, pixel & 0xFF) << x;  // more red than blue everywhere
    }
    // The last pixel stays within 30 of pure red on every channel.
    ExpectNear(PixelOf(bitmap, 9), 0xFFFF0000u, 30);
}

TEST_F(BitmapColorizing, GradientCoversTheTransparentPixelsOfAnImage) {
    const ConstRCPtr<LBitmap> source = LoadImage("clear.png", 4, {0u, 0u, 0u, 0u});
    // The source is 4 fully transparent pixels. The result starts red at pixel 0 and is opaque
    // throughout, while the loaded source stays transparent.
    const ConstRCPtr<LBitmap> covered = LBitmap::ApplyColorizer(Linear(kRed, kBlue, 0, 1), 1.0f, Size{1, 1}, source, nullptr);
    ExpectNear(PixelOf(covered, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(covered, 3) >> 24, 0xFFu);
    EXPECT_EQ(PixelOf(source, 0), 0u);
}

TEST_F(BitmapColorizing, RadialColorizerOfOneColourWorksAsSolid) {
    const ConstRCPtr<LColorizer> radial = LColorizer::Create(kRed, COLORIZER_RADIAL_GRADIENT, kRed, 0.5f, 0.5f, 1, 1);
    // With both colours red, the centre and radius do not change the pixels: pixel 1,1 is pure
    // red.
    EXPECT_EQ(PixelOf(LBitmap::CreateColorizedBitmap(radial, 1.0f, Size{2, 2}), 1, 1), 0xFFFF0000u);
}

TEST_F(BitmapColorizing, RefusalsRaiseTheirOwnMessages) {
    const ConstRCPtr<LBitmap> image = LoadImage("refuse.png", 1, {0xFF000000u});
    const ConstRCPtr<LColorizer> red = Solid(kRed);
    const ConstRCPtr<LColorizer> radial = LColorizer::Create(kRed, COLORIZER_RADIAL_GRADIENT, kBlue, 0.5f, 0.5f, 1, 1);
    const std::string prefix = "Orvo::LBitmap::";
    // Each expected message ends with the position in the Bitmap source where the error is raised,
    // so moving that code changes these strings.
    const std::string file = " : OrvoFramework\\Utilities\\Graphics\\Bitmap : Line ";
    const std::string colorized = "Runtime Error : " + prefix + "CreateColorizedBitmap" + file + "456";
    // A colorized bitmap made from a radial colorizer fails inside CreateGradientFilledBitmap, so
    // that message is expected for both radial cases; the three CreateColorizedBitmap refusals
    // share one message.
    const struct {
        const char* what;
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {"bitmap and mask", [&] { LBitmap::ApplyColorizer(red, 1, Size{1, 1}, image, image); },
         "Domain Error : " + prefix + "ApplyColorizer" + file + "628"},
        {"no colorizer for a bitmap", [&] { LBitmap::ApplyColorizer(nullptr, 1, Size{1, 1}, image, nullptr); },
         "Runtime Error : " + prefix + "ApplyColorizer" + file + "557"},
        {"no colorizer for a mask", [&] { LBitmap::ApplyColorizer(nullptr, 1, Size{1, 1}, nullptr, image); },
         "Runtime Error : " + prefix + "ApplyColorizer" + file + "557"},
        {"zero width", [&] { LBitmap::ApplyColorizer(red, 1, Size{0, 10}, nullptr, nullptr); }, colorized},
        {"negative height", [&] { LBitmap::CreateColorizedBitmap(red, 1, Size{10, -1}); }, colorized},
        {"no colorizer", [&] { LBitmap::CreateColorizedBitmap(nullptr, 1, Size{1, 1}); }, colorized},
        {"empty fill", [&] { LBitmap::CreateFilledBitmap(Size{0, 1}, kRed); },
         "Runtime Error : " + prefix + "CreateFilledBitmap" + file + "489"},
        {"radial fill", [&] { LBitmap::CreateGradientFilledBitmap(Size{1, 1}, kRed, kBlue, {0, 0}, {1, 1}, true); },
         "Domain Error : " + prefix + "CreateGradientFilledBitmap" + file + "533"},
        {"radial colorizer", [&] { LBitmap::CreateColorizedBitmap(radial, 1, Size{4, 4}); },
         "Domain Error : " + prefix + "CreateGradientFilledBitmap" + file + "533"},
    };
    for (const auto& c : cases) {
        // Each case is checked and labelled on its own, so one run reports every mismatched
        // message.
        EXPECT_EQ(OrvoTest::ThrownMessage(c.call), c.message) << c.what;
    }
}

}  // namespace
}  // namespace Orvo
