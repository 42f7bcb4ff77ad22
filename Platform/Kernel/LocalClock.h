#pragma once
// The local wall clock: the date and time in the user's time zone, in the fields of the Windows SYSTEMTIME.
// Tests install a clock of their own; the program reads the system's.
#include <cstdint>

#include "Platform/Window/ScopedService.h"

namespace Platform {

struct SystemTime {
    int32_t year = 0;
    int32_t month = 0;      // 1 January to 12 December
    int32_t dayOfWeek = 0;  // 0 Sunday to 6 Saturday
    int32_t day = 0;        // of the month, from 1
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t milliseconds = 0;

    bool operator==(const SystemTime&) const = default;
};

class ILocalClock {
public:
    virtual ~ILocalClock() = default;
    virtual SystemTime Now() = 0;
};

// The local time of a moment given as seconds and nanoseconds since 1970-01-01 UTC, in the process's time zone
// (TZ, else the system's).
SystemTime LocalTimeAt(int64_t seconds, int64_t nanoseconds);

// The current clock: the installed one, else the system's.
ILocalClock& GetLocalClock();
// Installs a clock (null puts the system's back); returns the one installed before.
ILocalClock* SetLocalClock(ILocalClock* clock);
using ScopedLocalClock = ScopedService<ILocalClock, &SetLocalClock>;

}  // namespace Platform
