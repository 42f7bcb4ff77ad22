/*
 * Implements sleeping and a 32-bit millisecond clock on CLOCK_MONOTONIC; the period requests do
 * nothing.
 */
#include "Platform/Kernel/Time.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace Platform {

void Sleep(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

uint32_t TimeGetTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, tv_sec 5 and tv_nsec 250000000 give 5250; the cast keeps the low 32 bits, so
    // the value wraps about every 49.7 days.
    const uint64_t milliseconds = uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(milliseconds);
}

uint32_t TimeBeginPeriod(uint32_t) {
    return 0;
}

uint32_t TimeEndPeriod(uint32_t) {
    return 0;
}

}  // namespace Platform
