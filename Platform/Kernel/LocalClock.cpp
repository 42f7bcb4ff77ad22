/*
 * Reads the local wall clock. The system clock takes CLOCK_REALTIME and turns it into SystemTime
 * fields through localtime_r, and GetLocalClock returns whichever clock SetLocalClock installed,
 * else that system clock.
 */
#include "Platform/Kernel/LocalClock.h"

#include <time.h>

#include <atomic>

namespace Platform {
namespace {

class SystemLocalClock final : public ILocalClock {
public:
    SystemTime Now() override {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return LocalTimeAt(now.tv_sec, now.tv_nsec);
    }
};

// Read and swapped atomically; null means the system clock.
std::atomic<ILocalClock*> installedClock{nullptr};

}  // namespace

SystemTime LocalTimeAt(int64_t seconds, int64_t nanoseconds) {
    const time_t moment = static_cast<time_t>(seconds);
    tm local{};
    SystemTime time;
    if (localtime_r(&moment, &local) == nullptr) {
        // A moment localtime_r cannot convert yields all-zero fields.
        return time;
    }
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.dayOfWeek = local.tm_wday;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    // A leap second reads as the last second of its minute, as SYSTEMTIME has no second 60.
    time.second = local.tm_sec < 60 ? local.tm_sec : 59;
    // Truncates: 999,999,999 ns gives 999 ms.
    time.milliseconds = static_cast<int32_t>(nanoseconds / 1000000);
    return time;
}

ILocalClock& GetLocalClock() {
    static SystemLocalClock systemClock;
    ILocalClock* installed = installedClock.load();
    return installed ? *installed : systemClock;
}

ILocalClock* SetLocalClock(ILocalClock* clock) { return installedClock.exchange(clock); }

}  // namespace Platform
