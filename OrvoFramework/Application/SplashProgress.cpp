/*
 * Keeps the splash bar within 0 to 100 and works out the animated position from the clock on each
 * query, without a timer.
 */
#include "Application/SplashProgress.h"

#include <algorithm>

namespace Orvo {
namespace {

// Takes 64 bits so that position + steps * step cannot overflow before it is clamped.
int32_t WithinBar(int64_t position) { return static_cast<int32_t>(std::clamp<int64_t>(position, 0, 100)); }

}  // namespace

void SplashProgress::SetPosition(int32_t position) {
    m_position = WithinBar(position);
    m_step = 0;
    m_stepCount = 0;
}

void SplashProgress::Animate(int32_t start, int32_t end, int32_t seconds, uint32_t now) {
    if (seconds <= 0) {
        SetPosition(end);  // Nothing to spread the steps over (and no step size to divide out).
        return;
    }
    m_position = WithinBar(start);
    // The seconds are capped at 0xFFFF before the multiplication; from 0 to 100 over 8 seconds
    // this gives 32 steps of 100 / 32 = 3, so the bar ends at 96.
    m_stepCount = std::min(seconds, 0xFFFF) * kStepsPerSecond;
    m_step = (end - start) / m_stepCount;
    m_animationStart = now;
}

int32_t SplashProgress::StepsTaken(uint32_t now) const {
    // Unsigned subtraction keeps the elapsed time right across a wrap of the millisecond clock.
    const uint32_t elapsed = now - m_animationStart;
    // Capped at the step count, so the bar stops once all steps are taken.
    return static_cast<int32_t>(std::min<uint32_t>(elapsed / kStepMilliseconds, static_cast<uint32_t>(m_stepCount)));
}

int32_t SplashProgress::GetPosition(uint32_t now) const {
    return WithinBar(m_position + static_cast<int64_t>(StepsTaken(now)) * m_step);
}

bool SplashProgress::IsStepping(uint32_t now) const { return StepsTaken(now) < m_stepCount; }

}  // namespace Orvo
