#pragma once
// The progress bar of the splash window, from 0 to 100: set to a position, or stepped from a start to an
// end position over some seconds, in four equal steps a second (whole steps; the bar stops short of the
// end when the distance does not divide). A window can only be drawn on the UI thread, which is busy
// while the splash shows, so the bar keeps no timer: its position is worked out from the clock whenever
// the window gets to draw it.
#include <cstdint>

namespace Orvo {

class SplashProgress {
public:
    static constexpr uint32_t kStepMilliseconds = 250;
    static constexpr int32_t kStepsPerSecond = 4;

    // Sets the bar to position (kept within 0..100) and stops any stepping.
    void SetPosition(int32_t position);
    // From now (a millisecond clock, differences taken modulo 2^32) the bar stands at start and advances
    // by (end - start) / (seconds * 4) every 250 ms, seconds * 4 times. With no seconds it stands at end.
    void Animate(int32_t start, int32_t end, int32_t seconds, uint32_t now);
    // The position at the time now.
    int32_t GetPosition(uint32_t now) const;
    // Whether steps are still to come after now.
    bool IsStepping(uint32_t now) const;

private:
    int32_t StepsTaken(uint32_t now) const;

    int32_t m_position = 0;
    int32_t m_step = 0;
    int32_t m_stepCount = 0;
    uint32_t m_animationStart = 0;
};

}  // namespace Orvo
