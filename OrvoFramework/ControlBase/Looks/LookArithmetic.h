#pragma once
// The integer conversions of look layout and drawing: toward zero, held to the 32-bit range.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Orvo::LookArithmetic {

// Toward zero; beyond the 32-bit range held to its ends, NaN to 0.
inline int32_t Truncated(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

// An absolute skin value (an offset or a docked size) at the look's scale, truncated.
inline int32_t Scaled(int32_t value, float scale) { return Truncated(static_cast<float>(value) * scale); }

// A 64-bit intermediate held to the 32-bit range.
inline int32_t Saturated(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(value);
}

}  // namespace Orvo::LookArithmetic
