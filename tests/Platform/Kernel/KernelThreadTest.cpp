/*
 * Checks that a KernelThread is created suspended and runs its routine once, only after Resume,
 * and never runs it if destroyed unresumed. It also checks that a cancel request reaches the
 * routine through the static IsCancelRequested, and that priority settings are recorded. Each
 * routine receives its counter or flag through the void pointer, as an atomic since two threads
 * touch it.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Platform/Kernel/KernelThread.h"

using Platform::KernelThread;

namespace {

int CountRun(void* counter) {
    ++*static_cast<std::atomic<int>*>(counter);
    return 0;
}

int RunUntilCancelled(void* sawCancel) {
    // Spins until cancelled; the test hangs if RequestCancel never reaches this thread.
    while (!KernelThread::IsCancelRequested()) {
    }
    *static_cast<std::atomic<bool>*>(sawCancel) = true;
    return 0;
}

}  // namespace

TEST(KernelThreadTest, RoutineRunsOnceAfterResume) {
    std::atomic<int> runs{0};
    KernelThread thread(&CountRun, &runs);
    ASSERT_TRUE(thread.IsCreated());
    EXPECT_EQ(runs.load(), 0);
    EXPECT_TRUE(thread.Resume());
    // A thread that has already been resumed cannot be resumed again.
    EXPECT_FALSE(thread.Resume());
    thread.Join();
    EXPECT_EQ(runs.load(), 1);
}

TEST(KernelThreadTest, ThreadNeverResumedEndsWithoutRunningItsRoutine) {
    std::atomic<int> runs{0};
    { KernelThread thread(&CountRun, &runs); }
    EXPECT_EQ(runs.load(), 0);
}

TEST(KernelThreadTest, CancelRequestReachesTheRoutineWhichIsThenJoined) {
    std::atomic<bool> sawCancel{false};
    KernelThread thread(&RunUntilCancelled, &sawCancel);
    thread.Resume();
    thread.RequestCancel();
    thread.Join();
    EXPECT_TRUE(sawCancel);
    // The cancel request applies to the thread it was sent to, not to the thread calling
    // IsCancelRequested here.
    EXPECT_FALSE(KernelThread::IsCancelRequested());
}

TEST(KernelThreadTest, PrioritiesAreRecorded) {
    std::atomic<int> runs{0};
    KernelThread thread(&CountRun, &runs);
    EXPECT_TRUE(thread.SetPriority(2));
    EXPECT_EQ(thread.GetPriority(), 2);
    EXPECT_TRUE(thread.SetPriorityBoost(false));
    EXPECT_FALSE(thread.IsPriorityBoostEnabled());
}
