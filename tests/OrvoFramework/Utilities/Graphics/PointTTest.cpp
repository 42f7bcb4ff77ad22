/*
 * Checks RoundPoint, which rounds a pair of doubles to a PointL, and the plain value type RectT.
 * Each coordinate is rounded on its own, half away from zero, and held to the int32 range, with
 * NaN included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Utilities/Graphics/PointT.h"
#include "Utilities/Graphics/RectT.h"

using namespace Orvo;

struct RoundCase {
    double value;
    int32_t rounded;
};

void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << c.value << " -> " << c.rounded;
}

class RoundPointTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundPointTable, RoundsHalfAwayFromZeroAndHoldsToThe32BitRange) {
    // Each case runs as x and as y, so both coordinates follow the same rule.
    EXPECT_EQ(RoundPoint(GetParam().value, 0.0).x, GetParam().rounded);
    EXPECT_EQ(RoundPoint(0.0, GetParam().value).y, GetParam().rounded);
}

const double kInfinity = std::numeric_limits<double>::infinity();

// 2147483646.6 rounds to 2147483647, exactly INT32_MAX, and -2147483647.6 rounds to INT32_MIN.
// Larger values and infinities are held at the ends, and NaN goes to INT32_MIN.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundPointTable,
    ::testing::Values(RoundCase{0.0, 0}, RoundCase{2.5, 3}, RoundCase{-2.5, -3}, RoundCase{2.4999, 2},
                      RoundCase{-2.4999, -2}, RoundCase{0.5, 1}, RoundCase{-0.5, -1}, RoundCase{1e12, INT32_MAX},
                      RoundCase{-1e12, INT32_MIN}, RoundCase{2147483647.0, INT32_MAX},
                      RoundCase{2147483646.6, INT32_MAX}, RoundCase{-2147483648.0, INT32_MIN},
                      RoundCase{-2147483647.6, INT32_MIN}, RoundCase{kInfinity, INT32_MAX},
                      RoundCase{-kInfinity, INT32_MIN},
                      RoundCase{std::numeric_limits<double>::quiet_NaN(), INT32_MIN}));

TEST(RoundPoint, RoundsEachValueOfAPointSeparately) {
    EXPECT_EQ(RoundPoint(PointD{2.5, -2.5}), (PointL{3, -3}));
    EXPECT_EQ(RoundPoint(1e12, -1e12), (PointL{INT32_MAX, INT32_MIN}));
}

TEST(RectT, IsAPlainValueOfOriginAndSize) {
    RectL rect{1, 2, 30, 40};
    const RectL copy = rect;
    // Changing rect after the copy leaves copy alone, because a RectL is held by value.
    rect.width = 5;
    EXPECT_EQ(copy.GetSize().first, 30);
    EXPECT_EQ(copy.GetSize().second, 40);
    EXPECT_NE(rect, copy);
    // A default RectF has all four fields zero.
    EXPECT_EQ(RectF{}, (RectF{0.0f, 0.0f, 0.0f, 0.0f}));
}
