/*
 * Drives RetriggerableThreader, which runs one worker job at a time on its own thread. Trigger
 * hands it a worker, a data object and an optional event, and that event is signalled when the job
 * ends. RecordingWorker stands in for the job: it counts runs, remembers its data and, on request,
 * blocks until released or throws. With it the tests can hold the threader busy and watch a second
 * trigger being refused, check that job references are dropped, and see how Stop and the
 * destructor behave when the threader is idle or mid-job. They also check that the threader
 * recovers after a job fails.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "ObjectBase/Holder.h"
#include "Utilities/Storage/RetriggerableThreader.h"

using namespace Orvo;

namespace {

// Every wait is bounded by 60 s, so a threader that never signals fails the test instead of
// hanging it.
constexpr uint32_t kGenerousWaitMs = 60000;

// A job that records what it was given and, when told to, holds until released.
class RecordingWorker : public LThreadWorker {
public:
    // Sets started before it may block on release, so a test waiting on started knows the job is
    // inside DoWork and the threader is busy.
    int DoWork(const ConstRCPtr<LRefCountedObject>& data) override {
        ++runs;
        lastData = data.Get();
        started.Set();
        if (hold) {
            release.Wait(INFINITE);
        }
        if (fail) {
            throw std::runtime_error("job failed");
        }
        return 7;
    }

    // Atomic because the test thread reads these while the threader's thread writes them.
    std::atomic<int> runs{0};
    std::atomic<const LRefCountedObject*> lastData{nullptr};
    std::atomic<bool> hold{false};
    // Set only before the worker is triggered, and read only inside DoWork.
    bool fail = false;
    Event started{true};
    Event release{true};
};

RCPtr<RecordingWorker> MakeWorker(bool hold = false) {
    RCPtr<RecordingWorker> worker(new RecordingWorker());
    worker->hold = hold;
    return worker;
}

}  // namespace

TEST(RetriggerableThreaderTest, RunsEachTriggeredJobAndSignalsItsEnd) {
    RetriggerableThreader threader(u"converter");
    EXPECT_EQ(threader.ToString(), WString(u"converter"));
    RCPtr<LEvent> done(new LEvent());
    RCPtr<RecordingWorker> worker = MakeWorker();
    for (int run = 1; run <= 3; ++run) {
        RCPtr<LHolder<int>> data = LHolder<int>::Create(run);
        ASSERT_EQ(threader.Trigger(worker, data, done, Thread::THREAD_PRIORITY_NORMAL), S_OK);
        ASSERT_EQ(done->Wait(kGenerousWaitMs), WAIT_OBJECT_0);
        // By the time done fires the threader already reports idle, so the next Trigger in the
        // loop is accepted.
        EXPECT_FALSE(threader.IsBusy());
        EXPECT_EQ(worker->runs.load(), run);
        EXPECT_EQ(worker->lastData.load(), data.Get());
        EXPECT_EQ(data->GetReferenceCount(), 1);  // the threader let go of the job's data
    }
}

TEST(RetriggerableThreaderTest, SecondTriggerWhileBusyIsRefusedAndNeverRunsLater) {
    RetriggerableThreader threader;
    RCPtr<LEvent> done(new LEvent());
    RCPtr<RecordingWorker> first = MakeWorker(true);
    RCPtr<RecordingWorker> second = MakeWorker();
    ASSERT_EQ(threader.Trigger(first, nullptr, done, 0), S_OK);
    ASSERT_EQ(first->started.Wait(kGenerousWaitMs), WAIT_OBJECT_0);
    EXPECT_TRUE(threader.IsBusy());
    // The refused trigger returns E_FAIL, and the check after first's release shows it is not kept
    // to run later.
    EXPECT_EQ(threader.Trigger(second, nullptr, nullptr, 0), E_FAIL);
    first->release.Set();
    ASSERT_EQ(done->Wait(kGenerousWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(second->runs.load(), 0);

    // Once idle, the threader takes the next job.
    ASSERT_EQ(threader.Trigger(second, nullptr, done, 0), S_OK);
    ASSERT_EQ(done->Wait(kGenerousWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(second->runs.load(), 1);
    EXPECT_EQ(first->runs.load(), 1);
}

// A never-triggered threader's thread is first started by the destructor, which must let its loop see
// that it is quitting and end at once. The destruction runs on a helper thread, so that a loop that waits
// for a job instead fails here rather than hanging the test (that helper is then left behind).
TEST(RetriggerableThreaderTest, DestroyingANeverTriggeredThreaderRunsNoJob) {
    constexpr auto kPromptEnd = std::chrono::seconds(20);  // well below the destructor's own 60 s wait
    // Allocated with new so the helper thread can delete it and may be left running past the end
    // of the test.
    auto* threader = new RetriggerableThreader(u"never triggered");
    // The promise lives in a shared_ptr copied into the lambda, so a helper detached after a
    // timeout still sets a live promise after the test has returned.
    auto destroyed = std::make_shared<std::promise<void>>();
    std::future<void> done = destroyed->get_future();
    std::thread destroyer([threader, destroyed] {
        delete threader;
        destroyed->set_value();
    });
    if (done.wait_for(kPromptEnd) != std::future_status::ready) {
        destroyer.detach();
        FAIL() << "destroying a threader that was never triggered did not end";
    }
    destroyer.join();
}

TEST(RetriggerableThreaderTest, DestructionLetsARunningJobEndAndSignalsIt) {
    RCPtr<LEvent> done(new LEvent());
    RCPtr<RecordingWorker> worker = MakeWorker(true);
    auto threader = std::make_unique<RetriggerableThreader>();
    ASSERT_EQ(threader->Trigger(worker, nullptr, done, 0), S_OK);
    ASSERT_EQ(worker->started.Wait(kGenerousWaitMs), WAIT_OBJECT_0);
    // The destructor starts on another thread while the job is still held; releasing the job
    // afterwards lets the destructor's wait for the running job end.
    std::thread destroyer([&] { threader.reset(); });
    worker->release.Set();
    destroyer.join();
    EXPECT_EQ(worker->runs.load(), 1);
    // A zero timeout: done must already be signalled once the destructor has returned.
    EXPECT_EQ(done->Wait(0), WAIT_OBJECT_0);
    // Only the test's reference remains, so the destroyed threader holds none on the worker.
    EXPECT_EQ(worker->GetReferenceCount(), 1);
}

TEST(RetriggerableThreaderTest, StopOnAnIdleThreaderLeavesItUsable) {
    RetriggerableThreader threader;
    RCPtr<LEvent> done(new LEvent());
    RCPtr<RecordingWorker> worker = MakeWorker();
    // Stop on a threader that was never triggered, and again after a finished job, must leave
    // Trigger working.
    threader.Stop();
    ASSERT_EQ(threader.Trigger(worker, nullptr, done, 0), S_OK);
    ASSERT_EQ(done->Wait(kGenerousWaitMs), WAIT_OBJECT_0);
    threader.Stop();
    ASSERT_EQ(threader.Trigger(worker, nullptr, done, 0), S_OK);
    ASSERT_EQ(done->Wait(kGenerousWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(worker->runs.load(), 2);
}

TEST(RetriggerableThreaderTest, AJobThatThrowsStillEndsAndTheThreaderGoesOn) {
    RetriggerableThreader threader;
    RCPtr<LEvent> done(new LEvent());
    RCPtr<RecordingWorker> failing = MakeWorker();
    failing->fail = true;
    ASSERT_EQ(threader.Trigger(failing, nullptr, done, 0), S_OK);
    // done is signalled even though DoWork threw, and the following Trigger is still accepted.
    ASSERT_EQ(done->Wait(kGenerousWaitMs), WAIT_OBJECT_0);
    RCPtr<RecordingWorker> next = MakeWorker();
    ASSERT_EQ(threader.Trigger(next, nullptr, done, 0), S_OK);
    ASSERT_EQ(done->Wait(kGenerousWaitMs), WAIT_OBJECT_0);
    EXPECT_EQ(next->runs.load(), 1);
}
