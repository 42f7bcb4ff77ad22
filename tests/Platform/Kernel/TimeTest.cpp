/*
 * Checks that the clock advances at least as far as a sleep lasted, and that a timer-resolution
 * request and its release both return zero.
 */
#include <gtest/gtest.h>

#include "Platform/Kernel/Time.h"

TEST(TimeTest, ClockAdvancesAtLeastBySleptTime) {
    const uint32_t before = Platform::TimeGetTime();
    Platform::Sleep(5);
    // The counter wraps: differences are taken modulo 2^32.
    EXPECT_GE(uint32_t(Platform::TimeGetTime() - before), 5u);
}

TEST(TimeTest, TimerResolutionRequestsSucceed) {
    EXPECT_EQ(Platform::TimeBeginPeriod(1), 0u);
    EXPECT_EQ(Platform::TimeEndPeriod(1), 0u);
}
