#pragma once
// Turns wheel movement into wheel steps as the framework expects them: 120 units make one notch, movement
// short of a notch is kept per axis until more arrives in the same direction (or is cancelled by movement
// the other way), and one event is sent however many notches arrived at once.
#include <array>
#include <cstdint>
#include <optional>

namespace Platform {

class WheelAccumulator {
public:
    static constexpr int32_t kUnitsPerNotch = 120;
    enum Axis : int32_t { VERTICAL = 0, HORIZONTAL = 1 };
    // Directions of a wheel event.
    static constexpr int32_t DIRECTION_DOWN = 0;
    static constexpr int32_t DIRECTION_UP = 1;
    static constexpr int32_t DIRECTION_LEFT = 2;
    static constexpr int32_t DIRECTION_RIGHT = 3;

    // Adds delta units (positive: up, or right) on the axis; the direction of the event to send when at
    // least one whole notch came together, else nothing.
    std::optional<int32_t> Add(Axis axis, int32_t delta);
    int32_t GetRemainder(Axis axis) const { return m_remainder[axis]; }
    // Forgets what was kept (the window lost the mouse).
    void Reset() { m_remainder = {0, 0}; }

private:
    std::array<int32_t, 2> m_remainder{0, 0};
};

}  // namespace Platform
