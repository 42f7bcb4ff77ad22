#pragma once
// The arithmetic that placement, drawing and hit testing share: the one rounding rule for control
// geometry, the rectangle intersection and what counts as an empty rectangle.
#include <cstdint>

#include "Utilities/Graphics/PointT.h"
#include "Utilities/Graphics/RectT.h"

namespace Orvo::ControlGeometry {

// A width or height at or below this is empty (2^-52).
inline constexpr double kEmptyExtent = 2.220446049250313e-16;

// Half away from zero to a whole number; beyond the 64-bit range a value is held to its ends, NaN gives 0.
double Round(double value);
// Each of x, y, width and height rounded half away from zero and held to the 32-bit range.
RectL RoundRect(const RectD& rect);
RectD ToDouble(const RectL& rect);
// What both rectangles cover; a width or height at or below zero when they do not meet.
RectD Intersect(const RectD& a, const RectD& b);
bool IsEmpty(const RectD& rect);
// Whether the two rectangles overlap, edges that only touch not counting.
bool OverlapsStrictly(const RectD& a, const RectD& b);

}  // namespace Orvo::ControlGeometry
