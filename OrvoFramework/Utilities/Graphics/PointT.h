#pragma once
// A point (or a size) in x and y, and the one rule by which the framework turns doubles into whole pixels.
#include <cstdint>

namespace Orvo {

template <class T>
struct PointT {
    T x{};
    T y{};

    bool operator==(const PointT& other) const = default;
};

using PointL = PointT<int32_t>;
using PointF = PointT<float>;
using PointD = PointT<double>;

// Each value rounded half away from zero; values beyond the 32-bit range (and NaN, which goes low) are held
// to its ends. Used for points and sizes alike.
PointL RoundPoint(double x, double y);
inline PointL RoundPoint(const PointD& point) { return RoundPoint(point.x, point.y); }

}  // namespace Orvo
