#pragma once
// The millisecond clock that waits of a moment are measured on (how long a window waits for its frame, say).
// Tests install a clock of their own, so that a wait can run out without the test sleeping; the program reads
// the system's monotonic clock.
#include <cstdint>

#include "Platform/Window/ScopedService.h"

namespace Platform {

class ITickClock {
public:
    virtual ~ITickClock() = default;
    // Milliseconds, truncated to 32 bits: callers take differences modulo 2^32.
    virtual uint32_t Ticks() = 0;
};

// The current clock: the installed one, else the system's.
ITickClock& GetTickClock();
// Installs a clock (null puts the system's back); returns the one installed before.
ITickClock* SetTickClock(ITickClock* clock);
using ScopedTickClock = ScopedService<ITickClock, &SetTickClock>;

}  // namespace Platform
