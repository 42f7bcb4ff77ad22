#pragma once
// The wall clock's seconds as the system's local clock reads them, for tests that bound what it read: time()
// reads a coarser clock, which can still say the second before when this one has passed into the next.
#include <time.h>

namespace Platform::Testing {

inline time_t WallClockSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

}  // namespace Platform::Testing
