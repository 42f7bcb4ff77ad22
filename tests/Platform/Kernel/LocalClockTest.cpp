// The local wall clock's fields for moments in several time zones, and the system's clock read through them.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <ostream>
#include <string>

#include "Platform/Kernel/LocalClock.h"
#include "support/WallClock.h"

namespace Platform {

// Lets gtest print a SystemTime in failure messages as date, weekday number, and time down to
// milliseconds.
void PrintTo(const SystemTime& t, std::ostream* out) {
    *out << t.year << '-' << t.month << '-' << t.day << " (day " << t.dayOfWeek << ") " << t.hour << ':' << t.minute
         << ':' << t.second << '.' << t.milliseconds;
}

namespace {

// Sets the process's time zone for the length of a scope.
class ScopedTimeZone {
public:
    // Keeps any earlier TZ so the destructor can put it back, and an unset TZ is restored as unset
    // rather than empty; tzset makes the C library reread the zone at once.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = getenv("TZ")) {
            m_previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_previous) {
            setenv("TZ", m_previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

// A moment as seconds and nanoseconds since the epoch, the zone it is read in, and the expected
// fields. The third field is the weekday counted from Sunday as 0: 1970-01-01 was a Thursday,
// hence 4.
struct LocalTimeCase {
    const char* zone;
    int64_t seconds;
    int64_t nanoseconds;
    SystemTime expected;
};

class LocalTimeOfAMoment : public ::testing::TestWithParam<LocalTimeCase> {};

TEST_P(LocalTimeOfAMoment, HasTheFieldsOfThatZone) {
    const ScopedTimeZone zone(GetParam().zone);
    // Nanoseconds are cut to whole milliseconds, not rounded (999999999 gives 999). EST5 is five
    // hours behind UTC, so the epoch reads as 1969-12-31 19:00, and CET-1 carries the last second
    // of 2025 into 2026.
    EXPECT_EQ(LocalTimeAt(GetParam().seconds, GetParam().nanoseconds), GetParam().expected);
}

// 1767225599 is 2025-12-31 23:59:59 UTC, a Wednesday.
INSTANTIATE_TEST_SUITE_P(Table, LocalTimeOfAMoment,
                         ::testing::Values(LocalTimeCase{"UTC0", 0, 0, {1970, 1, 4, 1, 0, 0, 0, 0}},
                                           LocalTimeCase{"EST5", 0, 0, {1969, 12, 3, 31, 19, 0, 0, 0}},
                                           LocalTimeCase{"UTC0", 1767225599, 999999999,
                                                         {2025, 12, 3, 31, 23, 59, 59, 999}},
                                           LocalTimeCase{"CET-1", 1767225599, 999999999,
                                                         {2026, 1, 4, 1, 0, 59, 59, 999}}));

TEST(LocalClock, TheSystemsClockReadsTheWallClockOfTheProcesssZone) {
    const ScopedTimeZone zone("CET-1");
    // The clock is read between two wall-clock readings. With milliseconds zeroed, the result must
    // equal the local fields of one of those two seconds, which allows a second boundary to fall
    // between them.
    const time_t before = Testing::WallClockSeconds();
    SystemTime now = GetLocalClock().Now();
    const time_t after = Testing::WallClockSeconds();
    EXPECT_GE(now.milliseconds, 0);
    EXPECT_LT(now.milliseconds, 1000);
    now.milliseconds = 0;
    EXPECT_TRUE(now == LocalTimeAt(before, 0) || now == LocalTimeAt(after, 0));
}

}  // namespace
}  // namespace Platform
