/*
 * Converts doubles to whole pixels for RoundPoint.
 */
#include "Utilities/Graphics/PointT.h"

#include <limits>

namespace Orvo {

namespace {

int32_t RoundToPixel(double value) {
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    // Negated so that NaN also fails the test and becomes the lowest value.
    if (!(value >= static_cast<double>(kLowest))) {
        return kLowest;
    }
    if (value > static_cast<double>(kHighest)) {
        return kHighest;
    }
    // The cast truncates, so the half added first rounds away from zero: 2.5 gives 3, -2.5 gives
    // -3.
    return static_cast<int32_t>(value < 0 ? value - 0.5 : value + 0.5);
}

}  // namespace

PointL RoundPoint(double x, double y) {
    return {RoundToPixel(x), RoundToPixel(y)};
}

}  // namespace Orvo
