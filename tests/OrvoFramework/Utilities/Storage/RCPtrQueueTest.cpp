/*
 * Exercises RCPtrQueue, a first-in first-out queue of reference-counted pointers. Its Enqueue
 * returns the new count, and its Dequeue hands back the oldest element or throws when the queue is
 * empty. The tests check the count and the error path, and that order holds across ring growth
 * after the read index has wrapped. They also check that elements leave by move and are released
 * with the queue, and that a queue built over a shared Mutex keeps every enqueue made from several
 * threads.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "Utilities/Storage/RCPtrQueue.h"

using namespace Orvo;

namespace {

// Counts destructions in a static so a test can see which queued objects were released; every test
// in the file shares the count, so a test that reads it resets it first.
class LEvent : public virtual LRefCountedObject {
public:
    explicit LEvent(int value) : value(value) {}
    ~LEvent() override { ++destroyed; }
    int value;
    static inline int destroyed = 0;
};

RCPtr<LEvent> Make(int value) {
    return RCPtr<LEvent>(new LEvent(value));
}

TEST(RCPtrQueue, CountsEnqueuedMinusDequeued) {
    RCPtrQueue<LEvent> queue;
    EXPECT_EQ(queue.GetCount(), 0);
    // Enqueue returns the count after the insertion, so the first call gives 1 and the second 2.
    EXPECT_EQ(queue.Enqueue(Make(1)), 1);
    EXPECT_EQ(queue.Enqueue(Make(2)), 2);
    EXPECT_EQ(queue.Dequeue()->value, 1);
    EXPECT_EQ(queue.GetCount(), 1);
}

TEST(RCPtrQueue, EmptyDequeueThrowsAndChangesNothing) {
    RCPtrQueue<LEvent> queue;
    try {
        queue.Dequeue();
        FAIL();
    } catch (const std::runtime_error& e) {
        // The message must name both the error kind and the operation that failed.
        EXPECT_NE(std::string(e.what()).find("Runtime Error"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Dequeue"), std::string::npos);
    }
    // A failed Dequeue leaves the count at zero instead of taking it below.
    EXPECT_EQ(queue.GetCount(), 0);
    queue.Enqueue(Make(1));
    queue.Dequeue();
    EXPECT_THROW(queue.Dequeue(), std::runtime_error);
    EXPECT_EQ(queue.GetCount(), 0);
}

// The ring holds one element fewer than its length; the queue is first wrapped by `shift` elements
// (the read index then lies past the write index) and then filled past several growths.
class RCPtrQueueGrowth : public ::testing::TestWithParam<int> {};

TEST_P(RCPtrQueueGrowth, KeepsOrderAndCountWhileGrowingWrapped) {
    // Each dummy enqueue and dequeue pair moves both indices on by one, so each parameter starts
    // the fills below at a different ring position.
    const int shift = GetParam();
    RCPtrQueue<LEvent> queue;
    for (int i = 0; i < shift; ++i) {
        queue.Enqueue(Make(-1));
        queue.Dequeue();
    }
    int next = 0;
    for (; next < 255; ++next) {
        ASSERT_EQ(queue.Enqueue(Make(next)), next + 1);
    }
    // Past 256 entries the ring length is no longer a power of two.
    for (; next < 600; ++next) {
        ASSERT_EQ(queue.Enqueue(Make(next)), next + 1);
        ASSERT_EQ(queue.GetCount(), next + 1);
    }
    // Taking out the first 300 leaves 300 stored with the read index in the middle of the grown
    // ring, so the next 300 enqueues wrap inside it before it grows again.
    for (int expected = 0; expected < 300; ++expected) {
        ASSERT_EQ(queue.Dequeue()->value, expected);
    }
    for (; next < 900; ++next) {  // wrap again inside the grown ring, then grow once more
        queue.Enqueue(Make(next));
    }
    // 600 enqueued, 300 dequeued and 300 more enqueued give 600 - 300 + 300 = 600.
    EXPECT_EQ(queue.GetCount(), 600);
    for (int expected = 300; expected < 900; ++expected) {
        ASSERT_EQ(queue.Dequeue()->value, expected);
    }
    EXPECT_EQ(queue.GetCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shifts, RCPtrQueueGrowth, ::testing::Values(0, 1, 100, 255, 256, 300));

TEST(RCPtrQueue, DroppingTheQueueReleasesWhatItHolds) {
    // Reset because other tests in the file also destroy LEvents.
    LEvent::destroyed = 0;
    RCPtr<LEvent> kept = Make(1);
    {
        RCPtrQueue<LEvent> queue;
        queue.Enqueue(kept);
        queue.Enqueue(Make(2));
        // kept itself plus the copy held by the queue give 2.
        EXPECT_EQ(kept->GetReferenceCount(), 2);
        RCPtr<LEvent> out = queue.Dequeue();
        EXPECT_EQ(kept->GetReferenceCount(), 2);  // moved out, not copied
    }
    EXPECT_EQ(kept->GetReferenceCount(), 1);
    // Only the event built by Make(2) dies: kept still holds event 1, while event 2 had no holder
    // but the queue.
    EXPECT_EQ(LEvent::destroyed, 1);
}

TEST(RCPtrQueue, ProducersOnOtherThreadsShareTheLock) {
    Mutex lock;
    // The queue gets the address of a Mutex declared here; the four producers below enqueue
    // through it at once, and 4 × 200 = 800 shows that no insertion was lost.
    RCPtrQueue<LEvent> queue(&lock);
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&queue] {
            for (int i = 0; i < 200; ++i) {
                queue.Enqueue(Make(i));
            }
        });
    }
    for (auto& producer : producers) {
        producer.join();
    }
    EXPECT_EQ(queue.GetCount(), 800);
}

}  // namespace
