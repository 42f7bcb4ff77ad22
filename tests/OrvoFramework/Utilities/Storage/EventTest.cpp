/*
 * Runs the signal tests once for an auto-reset and once for a manual-reset Event. An auto-reset
 * signal is consumed by a single successful wait, while a manual-reset signal stays set until
 * Reset. Wait returns WAIT_OBJECT_0 when signalled and WAIT_TIMEOUT when the time runs out. A
 * separate test checks that one Set releases four waiters on a manual-reset event.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Utilities/Storage/Event.h"

using Orvo::Event;

// name becomes the suffix of each test's name through the lambda in INSTANTIATE_TEST_SUITE_P.
// autoReset is passed to the Event constructor.
struct EventKind {
    const char* name;
    bool autoReset;
};

class EventSignal : public ::testing::TestWithParam<EventKind> {};

TEST_P(EventSignal, AutoResetIsConsumedByOneWaitManualResetStays) {
    Event event(GetParam().autoReset);
    EXPECT_FALSE(event.IsSet());
    EXPECT_TRUE(event.Set());
    EXPECT_EQ(event.Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(event.IsSet(), !GetParam().autoReset);
    // A one-millisecond wait times out after an auto-reset signal has been consumed, and still
    // succeeds for a manual-reset event.
    EXPECT_EQ(event.Wait(1), GetParam().autoReset ? WAIT_TIMEOUT : WAIT_OBJECT_0);
}

TEST_P(EventSignal, ResetClearsTheSignal) {
    Event event(GetParam().autoReset);
    event.Set();
    EXPECT_TRUE(event.Reset());
    EXPECT_EQ(event.Wait(5), WAIT_TIMEOUT);
}

TEST_P(EventSignal, SetFromAnotherThreadWakesAWaiterWithoutLimit) {
    Event event(GetParam().autoReset);
    // WAIT_FAILED as the start value makes a thread that never stored a result fail the check.
    uint32_t result = WAIT_FAILED;
    std::thread waiter([&] { result = event.Wait(INFINITE); });
    // Set may run before or after the thread reaches Wait. The test expects WAIT_OBJECT_0 in both
    // orders, so a signal set ahead of the wait must still be seen.
    event.Set();
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EventSignal,
                         ::testing::Values(EventKind{"AutoReset", true}, EventKind{"ManualReset", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventTest, ManualResetReleasesEveryWaiter) {
    Event event(false);
    constexpr int kWaiters = 4;
    std::vector<uint32_t> results(kWaiters, WAIT_FAILED);
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i) {
        // Each waiter writes only its own slot, so the results vector needs no lock.
        waiters.emplace_back([&, i] { results[i] = event.Wait(INFINITE); });
    }
    event.Set();
    for (auto& waiter : waiters) {
        waiter.join();
    }
    EXPECT_EQ(results, std::vector<uint32_t>(kWaiters, WAIT_OBJECT_0));
}
