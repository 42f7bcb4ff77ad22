/*
 * Checks drawable visual parts made from descriptors. It covers what they draw through a recording
 * renderer, and the colour they report at a point under each resize type, whether the area matches
 * their own size or is larger or smaller. A 20 by 10 PNG written in SetUp supplies a sheet whose
 * pixel colours encode their position, so each answer names the source pixel it came from. Tinted
 * images and gradient colour parts get bitmaps of their own, while untinted images and run-time
 * bitmaps draw the bitmap they were given.
 */
#include "ControlBase/Looks/VisualPart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "support/PngFixture.h"
#include "support/ThrownMessage.h"
#include "support/RecordingRenderer.h"
#include "support/StandInProgram.h"

namespace Orvo {
namespace {

using Op = RecordingRenderer::Op;

constexpr int32_t kSheetWidth = 20;
constexpr int32_t kSheetHeight = 10;

// Every pixel tells its position (red 12 * x, green 12 * y), except (2, 2), which is fully transparent.
uint32_t SheetPixel(int32_t x, int32_t y) {
    // The largest channel values, 19 * 12 = 228 and 9 * 12 = 108, fit in a byte, so every other
    // pixel has a distinct colour.
    if (x == 2 && y == 2) {
        return 0;
    }
    return 0xFF000000u | uint32_t(x * 12) << 16 | uint32_t(y * 12) << 8;
}

// Fills row by row with x varying fastest, matching the width and height passed to WritePngFile.
std::vector<uint32_t> SheetPixels() {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < kSheetHeight; ++y) {
        for (int32_t x = 0; x < kSheetWidth; ++x) {
            pixels.push_back(SheetPixel(x, y));
        }
    }
    return pixels;
}

class VisualPartTest : public ::testing::Test {
protected:
    // Each test writes a fresh sheet into its own folder, and its path becomes the image file name
    // of every sheet part.
    void SetUp() override {
        m_sheet = WString(
            OrvoTest::WritePngFile(m_folder.Path(), "sheet.png", kSheetWidth, kSheetHeight, SheetPixels()).c_str());
    }

    // The part cut from the sheet at (0, 0) of that size.
    ConstRCPtr<LVisualPartDescriptor> SheetPart(int32_t width, int32_t height, int32_t resizeType,
                                                const ConstRCPtr<LColorizer>& colorizer = nullptr) const {
        return LVisualPartDescriptor::CreateImagePart(NamedRect{m_sheet, 0, 0, width, height}, resizeType, colorizer,
                                                      1.0f, NamedRect());
    }

    // Clears earlier records so only this draw's calls come back; a draw that does not return S_OK
    // fails the test.
    std::vector<RecordingRenderer::Record> Draw(const ConstRCPtr<LVisualPart>& part, float width, float height) {
        m_renderer->ClearRecords();
        EXPECT_EQ(part->Draw(ConstRCPtr<LRenderer>(m_renderer), width, height), S_OK);
        return m_renderer->GetRecords();
    }

    OrvoTest::StandInFolder m_folder;
    WString m_sheet;
    RCPtr<RecordingRenderer> m_renderer{new RecordingRenderer()};
};

ConstRCPtr<LColorizer> Solid(const ColorF& color) {
    return LColorizer::Create(color, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0);
}

// For every resize type, an untinted part draws its descriptor's bitmap once and passes the type
// through. The 15.4 by 20.5 area becomes a 15 by 21 rectangle, rounded to nearest.
TEST_F(VisualPartTest, UntintedImageDrawsTheSharedBitmapWithItsResizeType) {
    for (const int32_t type : {RESIZE_STRETCH, RESIZE_TILE, RESIZE_CENTER, RESIZE_FIT}) {
        const ConstRCPtr<LVisualPartDescriptor> descriptor = SheetPart(10, 10, type);
        const ConstRCPtr<LVisualPart> part = descriptor->GetVisualPart();
        ASSERT_TRUE(part);
        EXPECT_EQ(part->GetBitmap().Get(), descriptor->GetBitmap().Get());
        const auto records = Draw(part, 15.4f, 20.5f);
        ASSERT_EQ(records.size(), 1u) << type;
        EXPECT_EQ(records[0].op, Op::DrawBitmap);
        EXPECT_EQ(records[0].bitmap, part->GetBitmap().Get());
        EXPECT_EQ(records[0].rect, (RectL{0, 0, 15, 21}));
        EXPECT_EQ(records[0].resizeType, type);
    }
}

// Each colour part fills one rectangle with blending, at alpha 0.8 * 0.5 = 0.4. Stretch and tile
// fill the whole area, and fit rounds 15.5 and 14.4 to 16 and 14. Centre keeps the 10 by 10 size
// at (15 - 10) / 2 = 2.5 and (5 - 10) / 2 = -2.5, taken toward zero to 2 and -2.
TEST_F(VisualPartTest, SolidColourPartFillsWithBlending) {
    const ConstRCPtr<LColorizer> green = Solid(ColorF(0, 1, 0, 0.8f));
    const struct {
        int32_t type;
        float areaWidth, areaHeight;
        RectL expected;
    } cases[] = {
        {RESIZE_STRETCH, 15, 15, {0, 0, 15, 15}},
        {RESIZE_TILE, 15, 15, {0, 0, 15, 15}},
        {RESIZE_FIT, 15.5f, 14.4f, {0, 0, 16, 14}},
        {RESIZE_CENTER, 15, 15, {2, 2, 10, 10}},
        {RESIZE_CENTER, 5, 5, {-2, -2, 10, 10}},
    };
    for (const auto& c : cases) {
        const ConstRCPtr<LVisualPart> part =
            LVisualPartDescriptor::CreateColorPart(green, 10, 10, c.type, 0.5f, NamedRect())->GetVisualPart();
        EXPECT_FALSE(part->GetBitmap());
        const auto records = Draw(part, c.areaWidth, c.areaHeight);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].op, Op::FillRect);
        EXPECT_EQ(records[0].rect, c.expected) << c.type;
        EXPECT_TRUE(records[0].flag);
        EXPECT_FLOAT_EQ(records[0].color.alpha, 0.4f);
        EXPECT_EQ(part->GetColorAtPoint(9, 9), ColorF(0, 1, 0, 0.4f).ToARGB());
    }
}

// With a part alpha of 0, nothing is drawn and the reported colour has an alpha byte of 0.
TEST_F(VisualPartTest, InvisibleColourDrawsNothingAndAnswersNoAlpha) {
    const ConstRCPtr<LVisualPart> part =
        LVisualPartDescriptor::CreateColorPart(Solid(ColorF(1, 0, 0, 1)), 4, 4, RESIZE_STRETCH, 0.0f, NamedRect())
            ->GetVisualPart();
    EXPECT_TRUE(Draw(part, 4, 4).empty());
    EXPECT_EQ(part->GetColorAtPoint(1, 1) >> 24, 0u);
}

// A blue tint gives the part a bitmap of its own in which each pixel turns blue but keeps its
// source alpha, and asking again returns the same drawable. The gradient colour part becomes an 8
// by 3 bitmap whose left column is the start colour, drawn with the part's resize type.
TEST_F(VisualPartTest, TintedImageAndGradientFillGetBitmapsOfTheirOwn) {
    const ConstRCPtr<LVisualPartDescriptor> tintedDescriptor = SheetPart(10, 10, RESIZE_STRETCH, Solid(ColorF(0, 0, 1, 1)));
    const ConstRCPtr<LVisualPart> tinted = tintedDescriptor->GetVisualPart();
    EXPECT_NE(tinted->GetBitmap().Get(), tintedDescriptor->GetBitmap().Get());
    EXPECT_EQ(tinted->GetColorAtPoint(5, 5), 0xFF0000FFu);
    EXPECT_EQ(tinted->GetColorAtPoint(2, 2), 0x000000FFu);  // the transparent pixel stays transparent
    EXPECT_EQ(tintedDescriptor->GetVisualPart().Get(), tinted.Get());

    const ConstRCPtr<LColorizer> gradient =
        LColorizer::Create(ColorF(1, 0, 0, 1), COLORIZER_LINEAR_GRADIENT, ColorF(0, 0, 1, 1), 0, 0, 1, 0);
    const ConstRCPtr<LVisualPart> fill =
        LVisualPartDescriptor::CreateColorPart(gradient, 8, 3, RESIZE_TILE, 1.0f, NamedRect())->GetVisualPart();
    ASSERT_TRUE(fill->GetBitmap());
    EXPECT_EQ(fill->GetBitmap()->GetWidth(), 8);
    EXPECT_EQ(fill->GetColorAtPoint(0, 2), 0xFFFF0000u);
    const auto records = Draw(fill, 30, 30);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].op, Op::DrawBitmap);
    EXPECT_EQ(records[0].resizeType, RESIZE_TILE);
}

// When the area equals the part, the point is rounded, so 4.5 becomes 5. Otherwise it is mapped
// and truncated: stretching 10 to 20 maps (7, 9) to (3.5, 4.5), then (3, 4); tiling takes 25 mod
// 10 = 5; centring 10 in 20 shifts by 5. Fit puts 20 by 10 into 20 by 20 at scale 1 with bands of
// 5, so y 5 reads row 0. Into 10 by 10 the scale is 0.5 with bands of 2.5, so (3, 4) reads (6, 3).
// Into 40 by 20 the scale is 2 with no band, so (3, 1) reads (1, 0).
TEST_F(VisualPartTest, ColourAtAPointOfAnAreaFollowsTheResizeType) {
    const uint32_t none = LVisualPart::kNoColor;
    const struct {
        const char* what;
        int32_t width, height, type;
        float x, y, areaWidth, areaHeight;
        uint32_t expected;
    } cases[] = {
        {"own size", 10, 10, RESIZE_STRETCH, 5.0f, 5.0f, 10, 10, SheetPixel(5, 5)},
        {"own size rounds the point", 10, 10, RESIZE_TILE, 4.5f, 3.4f, 10, 10, SheetPixel(5, 3)},
        {"outside the area", 10, 10, RESIZE_STRETCH, -1.0f, 3.0f, 20, 20, none},
        {"not a number", 10, 10, RESIZE_STRETCH, NAN, 3.0f, 20, 20, none},
        {"stretched larger", 10, 10, RESIZE_STRETCH, 7.0f, 9.0f, 20, 20, SheetPixel(3, 4)},
        // (2, 2) is transparent: the next pixel of its column answers.
        {"stretched to half", 10, 10, RESIZE_STRETCH, 1.0f, 1.0f, 5, 5, SheetPixel(2, 3)},
        {"tiled", 10, 10, RESIZE_TILE, 25.0f, 3.0f, 30, 30, SheetPixel(5, 3)},
        {"centred", 10, 10, RESIZE_CENTER, 10.0f, 10.0f, 20, 20, SheetPixel(5, 5)},
        {"beside the centred part", 10, 10, RESIZE_CENTER, 2.0f, 2.0f, 20, 20, none},
        {"fitted, band above", 20, 10, RESIZE_FIT, 10.0f, 2.0f, 20, 20, none},
        {"fitted, band below", 20, 10, RESIZE_FIT, 10.0f, 17.0f, 20, 20, none},
        {"fitted, inside", 20, 10, RESIZE_FIT, 10.0f, 5.0f, 20, 20, SheetPixel(10, 0)},
        {"fitted smaller", 20, 10, RESIZE_FIT, 3.0f, 4.0f, 10, 10, SheetPixel(6, 3)},
        {"fitted smaller, band above", 20, 10, RESIZE_FIT, 3.0f, 1.0f, 10, 10, none},
        {"fitted in proportion", 20, 10, RESIZE_FIT, 3.0f, 1.0f, 40, 20, SheetPixel(1, 0)},
    };
    for (const auto& c : cases) {
        const ConstRCPtr<LVisualPart> part = SheetPart(c.width, c.height, c.type)->GetVisualPart();
        EXPECT_EQ(part->GetColorAtPoint(c.x, c.y, c.areaWidth, c.areaHeight), c.expected) << c.what;
    }
}

TEST_F(VisualPartTest, OnlyAnUnknownResizeTypeRaises) {
    // Resize type 7 is none of the four named types. A point at the part's own size is read
    // without mapping, but any other area throws a runtime error naming GetColorAtPoint.
    const ConstRCPtr<LVisualPart> part = SheetPart(10, 10, 7)->GetVisualPart();
    EXPECT_EQ(part->GetColorAtPoint(5.0f, 5.0f, 10, 10), SheetPixel(5, 5));
    EXPECT_EQ(OrvoTest::ThrownMessage([&] { part->GetColorAtPoint(5.0f, 5.0f, 20, 20); }),
              "Runtime Error : Orvo::LVisualPart::GetColorAtPoint : OrvoFramework\\ControlBase\\VisualPart : Line 254");
}

// Without an area, points are checked against the part's own 10 by 10, so x 10 and y -1 fall
// outside. Centred in 15 by 15, the part covers (7, 7), while (1, 1) lies in the margin before it.
TEST_F(VisualPartTest, SolidPartAnswersItsColourInsideAndNothingOutside) {
    const ConstRCPtr<LVisualPart> part =
        LVisualPartDescriptor::CreateColorPart(Solid(ColorF(1, 0, 0, 1)), 10, 10, RESIZE_CENTER, 1.0f, NamedRect())
            ->GetVisualPart();
    EXPECT_EQ(part->GetColorAtPoint(0, 0), 0xFFFF0000u);
    EXPECT_EQ(part->GetColorAtPoint(10, 0), LVisualPart::kNoColor);
    EXPECT_EQ(part->GetColorAtPoint(0, -1), LVisualPart::kNoColor);
    EXPECT_EQ(part->GetColorAtPoint(7.0f, 7.0f, 15, 15), 0xFFFF0000u);
    EXPECT_EQ(part->GetColorAtPoint(1.0f, 1.0f, 15, 15), LVisualPart::kNoColor);
}

// A tile of zero width or height has no cell to map a point into, so no colour is reported.
TEST_F(VisualPartTest, TiledPartOfNoWidthAnswersNothing) {
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{5, 0}}) {
        const ConstRCPtr<LVisualPart> part =
            LVisualPartDescriptor::CreateColorPart(Solid(ColorF(1, 0, 0, 1)), width, height, RESIZE_TILE, 1.0f,
                                                   NamedRect())
                ->GetVisualPart();
        EXPECT_EQ(part->GetColorAtPoint(3.0f, 3.0f, 10, 10), LVisualPart::kNoColor);
    }
}

// An image that cannot be read leaves a part that shows nothing, whatever its colorizer and resize type.
TEST_F(VisualPartTest, PartWithoutImageDrawsNothingAndAnswersNothing) {
    // The path names a file that SetUp never wrote, so loading the image fails.
    const WString missing((m_folder.Path() / "missing.png").c_str());
    for (const auto& colorizer : {ConstRCPtr<LColorizer>(), Solid(ColorF(1, 0, 0, 1))}) {
        for (const int32_t type : {RESIZE_STRETCH, RESIZE_TILE, RESIZE_CENTER, RESIZE_FIT}) {
            const ConstRCPtr<LVisualPartDescriptor> descriptor =
                LVisualPartDescriptor::CreateImagePart(NamedRect{missing, 0, 0, 4, 4}, type, colorizer, 1.0f, NamedRect());
            const ConstRCPtr<LVisualPart> part = descriptor->GetVisualPart();
            ASSERT_TRUE(part);
            EXPECT_FALSE(part->GetBitmap());
            EXPECT_TRUE(Draw(part, 8, 8).empty());
            // The point is checked with no area, at the part's own size, and within a larger area.
            EXPECT_EQ(part->GetColorAtPoint(1, 1), LVisualPart::kNoColor);
            EXPECT_EQ(part->GetColorAtPoint(1.0f, 1.0f, 4, 4), LVisualPart::kNoColor);
            EXPECT_EQ(part->GetColorAtPoint(3.0f, 3.0f, 8, 8), LVisualPart::kNoColor);
        }
    }
}

// A 0 by 0 location means the whole file. The descriptor keeps 0, but the drawable takes the
// loaded 20 by 10, and its far corner (19, 9) reads the sheet's pixel.
TEST_F(VisualPartTest, WholeImageLocationTakesTheBitmapsSize) {
    const ConstRCPtr<LVisualPartDescriptor> descriptor = SheetPart(0, 0, RESIZE_STRETCH);
    EXPECT_EQ(descriptor->GetWidth(), 0);
    const ConstRCPtr<LVisualPart> part = descriptor->GetVisualPart();
    EXPECT_EQ(part->GetWidth(), kSheetWidth);
    EXPECT_EQ(part->GetHeight(), kSheetHeight);
    EXPECT_EQ(part->GetColorAtPoint(19, 9), SheetPixel(19, 9));
}

// The drawable holds its descriptor in the registry; once both are let go, the part is made anew.
TEST_F(VisualPartTest, DrawableKeepsItsDescriptorRegisteredUntilLetGo) {
    ConstRCPtr<LVisualPartDescriptor> descriptor = SheetPart(3, 3, RESIZE_STRETCH);
    const WString name = descriptor->GetName();
    ConstRCPtr<LVisualPart> part = descriptor->GetVisualPart();
    EXPECT_EQ(part->GetDescriptor().Get(), descriptor.Get());
    // Dropping the descriptor alone leaves it registered, because the drawable still holds it.
    descriptor = nullptr;
    EXPECT_TRUE(LVisualPartDescriptor::Find(name, false));
    part = nullptr;
    EXPECT_FALSE(LVisualPartDescriptor::Find(name, false));
}

// Each run-time bitmap object gets its own part with a generated name, even when two bitmaps share
// a size and colour. The same object gives the same part back, and a null bitmap is refused.
TEST_F(VisualPartTest, RunTimeBitmapGetsAPartOfItsOwn) {
    EXPECT_FALSE(LVisualPartDescriptor::CreateBitmapPart(nullptr, RESIZE_FIT, 1.0f, NamedRect()));
    const ConstRCPtr<LBitmap> first = LBitmap::CreateFilledBitmap({6, 4}, ColorF(0, 1, 0, 1));
    const ConstRCPtr<LBitmap> second = LBitmap::CreateFilledBitmap({6, 4}, ColorF(0, 1, 0, 1));
    const ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::CreateBitmapPart(first, RESIZE_FIT, 1.0f, NamedRect());
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->IsBitmapPart());
    EXPECT_EQ(part->GetWidth(), 6);
    EXPECT_EQ(part->GetBitmap().Get(), first.Get());
    EXPECT_EQ(part->GetName().GetString()[0], u'*');
    EXPECT_EQ(LVisualPartDescriptor::CreateBitmapPart(first, RESIZE_FIT, 1.0f, NamedRect()).Get(), part.Get());
    const ConstRCPtr<LVisualPartDescriptor> other = LVisualPartDescriptor::CreateBitmapPart(second, RESIZE_FIT, 1.0f, NamedRect());
    EXPECT_NE(other.Get(), part.Get());
    EXPECT_FALSE(other->GetName() == part->GetName());

    const ConstRCPtr<LVisualPart> drawable = part->GetVisualPart();
    const auto records = Draw(drawable, 12, 4);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bitmap, first.Get());
    EXPECT_EQ(records[0].resizeType, RESIZE_FIT);
}

// A bitmap cut from a loaded file is recognised as that file's rectangle, so it joins the image
// part for 2, 1, 5, 5 instead of becoming a bitmap part. It still draws the cut object itself, and
// its top-left reads the sheet's (2, 1).
TEST_F(VisualPartTest, BitmapCutFromANamedImageSharesThatImagesPart) {
    const ConstRCPtr<LBitmap> sheet = LBitmap::Load(m_sheet);
    const ConstRCPtr<LBitmap> cut = sheet->CreateSubBitmap(2, 1, 5, 5);
    const ConstRCPtr<LVisualPartDescriptor> part = LVisualPartDescriptor::CreateBitmapPart(cut, RESIZE_TILE, 1.0f, NamedRect());
    ASSERT_TRUE(part);
    EXPECT_FALSE(part->IsBitmapPart());
    EXPECT_EQ(part.Get(), LVisualPartDescriptor::CreateImagePart(NamedRect{m_sheet, 2, 1, 5, 5}, RESIZE_TILE, nullptr,
                                                                 1.0f, NamedRect())
                              .Get());
    EXPECT_EQ(part->GetBitmap().Get(), cut.Get());
    const ConstRCPtr<LVisualPart> drawable = part->GetVisualPart();
    const auto records = Draw(drawable, 5, 5);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bitmap, cut.Get());
    EXPECT_EQ(drawable->GetColorAtPoint(0, 0), SheetPixel(2, 1));
}

}  // namespace
}  // namespace Orvo
