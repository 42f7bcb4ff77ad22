#pragma once
// The kernel's clock services: sleeping, the millisecond clock of the multimedia timer and its
// resolution requests (the system clock is already fine-grained, so those change nothing).
#include <cstdint>

namespace Platform {

void Sleep(uint32_t milliseconds);
// Milliseconds of a monotonic clock, truncated to 32 bits: callers take differences modulo 2^32.
uint32_t TimeGetTime();
// Both return 0 (no error).
uint32_t TimeBeginPeriod(uint32_t milliseconds);
uint32_t TimeEndPeriod(uint32_t milliseconds);

}  // namespace Platform
