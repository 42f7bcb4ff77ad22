/*
 * Rounding and rectangle arithmetic for control geometry. Round rounds half away from zero and
 * holds values to the 64-bit range, and RoundRect applies RoundPoint to the position and to the
 * size. Intersect, IsEmpty and OverlapsStrictly work on x, y, width and height rectangles.
 */
#include "ControlBase/ControlGeometry.h"

#include <algorithm>
#include <cmath>

namespace Orvo::ControlGeometry {

double Round(double value) {
    if (std::isnan(value)) {
        return 0.0;
    }
    // 2^63 is exact; beyond it the 64-bit conversion of the design would overflow.
    constexpr double kLimit = 9223372036854775808.0;
    // The half is shifted away from zero before truncation: 2.5 gives 3.0 and then 3, -2.5 gives
    // -3.0 and then -3, and 2.4 gives 2.9 and then 2. Because signbit is used, -0.0 becomes -0.5
    // and then 0.
    const double shifted = std::signbit(value) ? value - 0.5 : value + 0.5;
    // The value is clamped before the cast, because converting a double outside the int64 range to
    // int64 is undefined behaviour.
    if (shifted >= kLimit) {
        return kLimit;
    }
    if (shifted <= -kLimit) {
        return -kLimit;
    }
    return static_cast<double>(static_cast<int64_t>(shifted));
}

RectL RoundRect(const RectD& rect) {
    const PointL position = RoundPoint(rect.x, rect.y);
    const PointL size = RoundPoint(rect.width, rect.height);
    return {position.x, position.y, size.x, size.y};
}

RectD ToDouble(const RectL& rect) {
    return {static_cast<double>(rect.x), static_cast<double>(rect.y), static_cast<double>(rect.width),
            static_cast<double>(rect.height)};
}

RectD Intersect(const RectD& a, const RectD& b) {
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double bottom = std::min(a.y + a.height, b.y + b.height);
    // The result is not clamped. For a {0,0,10,10} and b {20,0,5,5}, left is 20 and right is 10,
    // so the width is -10, which IsEmpty then reports as empty.
    return {left, top, right - left, bottom - top};
}

// The negated comparisons make a NaN width or height count as empty.
bool IsEmpty(const RectD& rect) { return !(rect.width > kEmptyExtent) || !(rect.height > kEmptyExtent); }

bool OverlapsStrictly(const RectD& a, const RectD& b) {
    // All four comparisons are strict. When a.x + a.width equals b.x, the first test fails and the
    // rectangles do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace Orvo::ControlGeometry
