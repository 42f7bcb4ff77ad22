#pragma once
// A rectangle by origin and size (x, y, width, height), the value the skin model, the renderers and the
// controls pass around. The framework uses it over 32-bit integers (pixels), floats (text layout) and doubles
// (the renderer's clip rectangles and control geometry).
#include <cstdint>

#include "ObjectBase/Pair.h"

namespace Orvo {

template <class T>
struct RectT {
    T x{};
    T y{};
    T width{};
    T height{};

    // The width and height.
    Pair<T, T> GetSize() const { return {width, height}; }
    bool operator==(const RectT& other) const = default;
};

// The design's rectangle over "long" is one of 32-bit integers.
using RectL = RectT<int32_t>;
using RectF = RectT<float>;
using RectD = RectT<double>;

}  // namespace Orvo
