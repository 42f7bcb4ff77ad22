#include "Renderer/SnapRect.h"

#include <cmath>

namespace Orvo {

namespace {

constexpr double kRelativeTolerance = 2.220446049250313e-16;  // 2^-52

// The largest whole number not above the value, forgiving a value a rounding error short of one. Kept in
// double, so that no value is out of range.
double FloorWithTolerance(double value) {
    if (value >= 0) {
        return std::trunc(value + value * kRelativeTolerance);
    }
    return std::trunc(value - (value * kRelativeTolerance + 1));
}

}  // namespace

void SnapRectToPixels(RectD& rect) {
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    const double left = FloorWithTolerance(rect.x);
    const double top = FloorWithTolerance(rect.y);
    const double right = FloorWithTolerance(rect.x + rect.width);
    const double bottom = FloorWithTolerance(rect.y + rect.height);
    rect = {left, top, right - left, bottom - top};
}

}  // namespace Orvo
