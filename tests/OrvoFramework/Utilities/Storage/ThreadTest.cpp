/*
 * Checks Thread's life cycle with a shared Job that counts runs and can block on an event until
 * released. The function runs once, set going by Start, by waiting on a thread never started or by
 * destroying one, and a second Start is refused. SetPriority accepts the seven listed levels and
 * refuses values beside them.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Utilities/Storage/Event.h"
#include "Utilities/Storage/Thread.h"

using Orvo::Event;
using Orvo::Thread;

namespace {

// A minute bounds each wait, so a hang fails the test rather than blocking it.
constexpr uint32_t kGenerousWaitMs = 60000;

// What a test thread does: counts its runs and, when told to, holds until released.
struct Job {
    std::atomic<int> runs{0};
    // Set before Start and only read by the thread afterward.
    bool hold = false;
    Event started{false};
    Event release{false};
};

int RunJob(void* userData) {
    auto* job = static_cast<Job*>(userData);
    ++job->runs;
    job->started.Set();
    if (job->hold) {
        job->release.Wait(INFINITE);
    }
    return 0;
}

}  // namespace

TEST(ThreadTest, RunsOnlyAfterStartAndIsFinishedWhenTheFunctionReturned) {
    Job job;
    Thread thread(&RunJob, &job);
    EXPECT_FALSE(thread.IsFinished());
    EXPECT_EQ(job.runs.load(), 0);
    EXPECT_TRUE(thread.Start());
    EXPECT_FALSE(thread.Start());
    EXPECT_TRUE(thread.WaitForFinish(kGenerousWaitMs));
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_EQ(job.runs.load(), 1);
}

TEST(ThreadTest, WaitingForAThreadNeverStartedStartsIt) {
    Job job;
    Thread thread(&RunJob, &job);
    EXPECT_TRUE(thread.WaitForFinish(kGenerousWaitMs));
    EXPECT_EQ(job.runs.load(), 1);
    EXPECT_FALSE(thread.Start());
}

TEST(ThreadTest, WaitTimesOutWhileTheFunctionRuns) {
    Job job;
    job.hold = true;
    Thread thread(&RunJob, &job);
    thread.Start();
    // Waiting for started first makes sure the 1 ms wait below times out while the function is
    // held, not before it began.
    ASSERT_EQ(job.started.Wait(kGenerousWaitMs), WAIT_OBJECT_0);
    EXPECT_FALSE(thread.WaitForFinish(1));
    EXPECT_FALSE(thread.IsFinished());
    job.release.Set();
    EXPECT_TRUE(thread.WaitForFinish(INFINITE));
    EXPECT_TRUE(thread.IsFinished());
}

TEST(ThreadTest, DestroyingAThreadNeverStartedRunsItsFunctionToTheEnd) {
    Job job;
    { Thread thread(&RunJob, &job); }
    EXPECT_EQ(job.runs.load(), 1);
}

struct PriorityCase {
    int priority;
    bool accepted;
};

class ThreadPriority : public ::testing::TestWithParam<PriorityCase> {};

// The accepted values -2 to 2, -15 and 15 are the Windows thread priority levels; 3, -3 and 16 lie
// between or beyond them.
TEST_P(ThreadPriority, OnlyTheSevenLevelsAreAccepted) {
    Job job;
    Thread thread(&RunJob, &job);
    EXPECT_EQ(thread.SetPriority(GetParam().priority), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Levels, ThreadPriority,
                         ::testing::Values(PriorityCase{-15, true}, PriorityCase{-2, true}, PriorityCase{-1, true},
                                           PriorityCase{0, true}, PriorityCase{1, true}, PriorityCase{2, true},
                                           PriorityCase{15, true}, PriorityCase{3, false},
                                           PriorityCase{-3, false}, PriorityCase{16, false}));
