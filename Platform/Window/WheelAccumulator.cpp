#include "Platform/Window/WheelAccumulator.h"

namespace Platform {

std::optional<int32_t> WheelAccumulator::Add(Axis axis, int32_t delta) {
    // In 64 bits: a flood of movement in one direction must not overflow the remainder.
    const int64_t total = int64_t{m_remainder[axis]} + delta;
    if (total >= kUnitsPerNotch) {
        m_remainder[axis] = static_cast<int32_t>(total % kUnitsPerNotch);
        return axis == HORIZONTAL ? DIRECTION_RIGHT : DIRECTION_UP;
    }
    if (total <= -kUnitsPerNotch) {
        m_remainder[axis] = static_cast<int32_t>(total % kUnitsPerNotch);
        return axis == HORIZONTAL ? DIRECTION_LEFT : DIRECTION_DOWN;
    }
    m_remainder[axis] = static_cast<int32_t>(total);
    return std::nullopt;
}

}  // namespace Platform
