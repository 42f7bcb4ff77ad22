/*
 * Checks that SnapRectToPixels moves a rectangle's near and far edges down to whole pixels and
 * takes width and height from the snapped edges. A table of named cases drives one parameterized
 * test, and a separate test covers edges near the limits of double. PrintTo lets failure messages
 * show a RectD as its four fields.
 */
#include "Renderer/SnapRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Orvo {

// gtest finds this overload by argument-dependent lookup because it is in RectD's namespace, so a
// failing EXPECT_EQ prints (x, y, width, height) rather than raw bytes.
void PrintTo(const RectD& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}

namespace {

struct SnapCase {
    const char* name;
    RectD given;
    RectD expected;
};

class SnapRectToPixelsTable : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapRectToPixelsTable, MovesEveryEdgeToThePixelAtOrBeforeIt) {
    RectD rect = GetParam().given;
    SnapRectToPixels(rect);
    EXPECT_EQ(rect, GetParam().expected);
}

// Each case is traced through both edges. For SizeFollowsTheFarEdge, x goes from 0.2 to 0 and the
// far edge 3.9 to 3, so width is 3. For NegativeWidthTurnsAround, edges 10 and 5.5 become 5 and
// 10, giving x 5 and width 5. For SubPixelSliver, 4.2 and 4.7 both become 4, so the size is 0. A
// value one step below a whole number counts as that number, so the snap is not a plain floor.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapRectToPixelsTable,
    ::testing::Values(SnapCase{"Whole", {1, 2, 3, 4}, {1, 2, 3, 4}},
                      SnapCase{"HalvesFloorNotRound", {0.5, 0.5, 10, 10}, {0, 0, 10, 10}},
                      SnapCase{"SizeFollowsTheFarEdge", {0.2, 0.9, 3.7, 3.0}, {0, 0, 3, 3}},
                      SnapCase{"NegativeEdges", {-0.5, -2.5, 1, 1}, {-1, -3, 1, 1}},
                      SnapCase{"NegativeWholeEdges", {-3, -1, 2, 1}, {-3, -1, 2, 1}},
                      SnapCase{"NegativeWidthTurnsAround", {10, 0, -4.5, 5}, {5, 0, 5, 5}},
                      SnapCase{"NegativeHeightTurnsAround", {0, 10, 5, -10}, {0, 0, 5, 10}},
                      SnapCase{"JustBelowAWholeNumberCountsAsIt",
                               {std::nextafter(3.0, 0.0), 0, std::nextafter(4.0, 0.0), 1},
                               {3, 0, 4, 1}},
                      SnapCase{"SumWithRoundingError", {0.1 + 0.2, 0, 0.7, 1}, {0, 0, 1, 1}},
                      SnapCase{"SubPixelSliver", {4.2, 4.2, 0.5, 0.5}, {4, 4, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Edges far outside any pixel range are snapped without a conversion to integers that could overflow.
TEST(SnapRectToPixels, HugeEdgesStayFinite) {
    // The far x edge is -1e300 + 2e300 = 1e300, so width must stay above 1e300. y 0.5 snaps to 0,
    // and its far edge 1.5 snaps to 1, leaving height 1.
    RectD rect{-1e300, 0.5, 2e300, 1};
    SnapRectToPixels(rect);
    EXPECT_TRUE(std::isfinite(rect.x));
    EXPECT_TRUE(std::isfinite(rect.width));
    EXPECT_GT(rect.width, 1e300);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.height, 1);
}

}  // namespace
}  // namespace Orvo
