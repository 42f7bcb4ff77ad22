// Work spread over the channel threads: every channel exactly once per call, all of it finished when the
// call returns, round after round, whatever the number of channels against the number of cores.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Audio/ChannelThreads.h"

namespace {

class ChannelThreadsRounds : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ChannelThreadsRounds, RunEveryChannelOnceAndFinishBeforeReturning) {
    const int channels = GetParam();
    Platform::ChannelThreads threads(channels);
    std::vector<int> runs(static_cast<size_t>(channels), 0);
    for (int round = 1; round <= 200; ++round) {
        std::atomic<int> calls{0};
        threads.ForEachChannel([&](int c) {
            ++runs[static_cast<size_t>(c)];
            ++calls;
        });
        ASSERT_EQ(calls.load(), channels);
        for (const int count : runs) {
            ASSERT_EQ(count, round);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ChannelThreadsRounds,
                         ::testing::Values(1, 2, 6, static_cast<int>(std::thread::hardware_concurrency()) + 3, 64));
