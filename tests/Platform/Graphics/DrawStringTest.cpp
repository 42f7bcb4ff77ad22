// Text drawn through a graphics object: the line its measuring shaped, drawn by the graphics' state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "DrawingCanvas.h"
#include "Platform/Graphics/ShapedLineCache.h"
#include "Platform/Graphics/TextFunctions.h"
#include "TestFonts.h"

namespace Platform::Graphics {
namespace {

// The DPI passed to MeasureTextLine.
constexpr float kDpi = 96;

// Measuring a line and then drawing it shape it once; the drawn ink lies in the measured box.
TEST(DrawString, SharesTheLineItsMeasuringShaped) {
    // The cache is per thread. It is cleared first so the counts start at zero, and cleared again
    // at the end so later tests on this thread do not see this entry.
    ShapedLineCache& cache = ShapedLineCache::ForThisThread();
    cache.Clear();
    const FontPtr font = MakePixelFont(u"Arial", 14);
    const std::u16string text = u"Shared line, shaped once";
    RectF bounds;
    ASSERT_EQ(MeasureTextLine(font.get(), text.c_str(), static_cast<int32_t>(text.size()), kDpi, &bounds),
              Status::Ok);
    // Measuring adds exactly one shaped line.
    EXPECT_EQ(cache.GetCount(), 1u);

    DrawingCanvas canvas(260, 30);
    SetTextRenderingHint(canvas.graphics(), TextRenderingHint::AntiAliasGridFit);
    // Here the length is -1, so the text is read up to its terminator. Measuring passed the
    // explicit size, yet the count stays 1, so both lengths find the same cache entry.
    ASSERT_EQ(DrawString(canvas.graphics(), text.c_str(), -1, font.get(), 3, 2, 0xFF000000u), Status::Ok);
    EXPECT_EQ(cache.GetCount(), 1u);
    const DrawingCanvas::Box inked = canvas.Inked();
    EXPECT_GT(inked.count, 50);
    EXPECT_GE(inked.left, 3);
    // The right edge of the ink must not pass the origin 3 plus the measured right edge rounded
    // up, with one pixel of slack.
    EXPECT_LE(inked.left + inked.width, 3 + static_cast<int>(std::ceil(bounds.x + bounds.width)) + 1);
    cache.Clear();
}

// A translation of 20 and a world clip of (0, 0, 10, 30) leave device columns 20 to 30 for the
// bold "WWW". The setup calls' statuses are not checked.
TEST(DrawString, FollowsTheGraphicsTranslationClipAndHint) {
    const FontPtr font = MakePixelFont(u"Arial", 16, FontStyleBold);
    DrawingCanvas canvas(60, 30);
    TranslateWorldTransform(canvas.graphics(), 20, 0, MatrixOrder::Append);
    SetClipRect(canvas.graphics(), 0, 0, 10, 30, CombineMode::Replace);
    SetTextRenderingHint(canvas.graphics(), TextRenderingHint::SingleBitPerPixelGridFit);
    ASSERT_EQ(DrawString(canvas.graphics(), u"WWW", 3, font.get(), 0, 0, 0xFF0000FFu), Status::Ok);
    const DrawingCanvas::Box inked = canvas.Inked();
    EXPECT_GE(inked.left, 20);
    EXPECT_LE(inked.left + inked.width, 30);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const uint32_t pixel = canvas.Pixel(x, y);
            // Under the single-bit hint, each pixel is either untouched or exactly the opaque
            // blue, with no blended edge.
            ASSERT_TRUE(pixel == 0 || pixel == 0xFF0000FFu) << "hard-edged glyphs: " << std::hex << pixel;
        }
    }
    EXPECT_EQ(DrawString(nullptr, u"x", 1, font.get(), 0, 0, 0), Status::InvalidParameter);
    EXPECT_EQ(DrawString(canvas.graphics(), u"x", 1, nullptr, 0, 0, 0), Status::InvalidParameter);
    // The last refusal made on this graphics was the null-font call. The null-graphics call before
    // it cannot record anything on this graphics.
    EXPECT_EQ(GetLastGraphicsStatus(canvas.graphics()), Status::InvalidParameter);
}

// A carriage return inside a line shows nothing and takes no room: the line is measured and drawn as it is
// without it.
TEST(DrawString, CarriageReturnIsDrawnAsNothing) {
    const FontPtr font = MakePixelFont(u"Arial", 14);
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Wide\rWords", u"WideWords"}, {u"\rLead", u"Lead"}, {u"Tail\r", u"Tail"}, {u"\r\r", u""}};
    for (const auto& [withReturn, without] : cases) {
        // Each UTF-16 unit is narrowed to a char, which keeps these ASCII texts readable.
        SCOPED_TRACE(std::string(without.begin(), without.end()));
        RectF measured;
        RectF expected;
        ASSERT_EQ(MeasureTextLine(font.get(), withReturn.c_str(), -1, kDpi, &measured), Status::Ok);
        ASSERT_EQ(MeasureTextLine(font.get(), without.c_str(), -1, kDpi, &expected), Status::Ok);
        // The comparison is exact: a return must change the size by nothing at all, not merely by
        // a little.
        EXPECT_EQ(measured.width, expected.width);
        EXPECT_EQ(measured.height, expected.height);

        DrawingCanvas drawn(120, 30);
        DrawingCanvas reference(120, 30);
        ASSERT_EQ(DrawString(drawn.graphics(), withReturn.c_str(), -1, font.get(), 2, 2, 0xFF000000u), Status::Ok);
        ASSERT_EQ(DrawString(reference.graphics(), without.c_str(), -1, font.get(), 2, 2, 0xFF000000u), Status::Ok);
        // Counts pixels that differ between the two drawings; any difference fails.
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                differing += drawn.Pixel(x, y) != reference.Pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace Platform::Graphics
