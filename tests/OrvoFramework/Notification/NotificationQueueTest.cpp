/*
 * Tests posting through notification queues. LNotificationCenter holds posted notifications and
 * distributes them to its own registered clients only when ProcessQueue drains it, and
 * LNotificationCenterManager finds centers by name and drains them all. The Posting fixture
 * creates a fresh center per test; its Post helper returns the number queued after the post, or an
 * error. Tests cover posting order, the posted mark that stops one object being queued twice, and
 * posts, clears and throws during a drain. They also cover idle drains, standalone queues with a
 * target distributor, worker-thread posting with recycling on, and releasing centers.
 */
#include "Notification/NotificationQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "Notification/NotificationCenterManager.h"
#include "ObjectBase/Holder.h"
#include "RecordingClient.h"

namespace Orvo {
namespace {

using Testing::DeliveryLog;
using Testing::MakeDistributor;
using Testing::RecordingClient;
using Strings = std::vector<std::string>;

// Two identifiers, so order across different names can be checked.
constexpr char16_t kA[] = u"NID_TEST_A";
constexpr char16_t kB[] = u"NID_TEST_B";

// A queue of its own, as root windows and the status bar are.
class StandaloneQueue : public LNotificationQueue {};

class Posting : public ::testing::Test {
protected:
    void SetUp() override { center = LNotificationCenter::Create(u"test"); }
    // The center is released first; SetNotificationRecycling is a free function, so its setting
    // would otherwise carry into later tests.
    void TearDown() override {
        center = nullptr;
        SetNotificationRecycling(false);
    }

    // Registers on the center as a distributor, passing flags such as NOTIFY_LATEST_ONLY through.
    RCPtr<RecordingClient> Client(const std::string& label, const char16_t* name, int flags = 0) {
        auto client = RecordingClient::Create(label, log);
        client->RegisterNotification(RCPtr<LNotificationDistributor>(center), name, flags);
        return client;
    }
    int32_t Post(const char16_t* name) { return center->Post(LNotification::Create(name)); }

    DeliveryLog log;
    RCPtr<LNotificationCenter> center;
};

// Three posts count 1, 2, 3 and deliver nothing. The drain keeps posting order: A for the first
// kA, B for kB, then LatestA and A for the second kA. LatestA is skipped for the first kA because
// a later kA is still queued, and it comes before A because it registered later.
TEST_F(Posting, DeliversOnTheDrainInPostingOrderAndLatestOnlyGetsTheLastOne) {
    auto a = Client("A", kA), b = Client("B", kB), latest = Client("LatestA", kA, NOTIFY_LATEST_ONLY);
    EXPECT_EQ(Post(kA), 1);
    EXPECT_EQ(Post(kB), 2);
    EXPECT_EQ(Post(kA), 3);
    EXPECT_TRUE(log.Take().empty()) << "posting delivers nothing by itself";
    // False means nothing is left queued after the drain.
    EXPECT_FALSE(center->ProcessQueue(false));
    EXPECT_EQ(log.Take(), (Strings{"A", "B", "LatestA", "A"}));
}

// A pending object cannot be queued again: the second post is refused, as is nullptr. The drain
// clears posted, after which the same object can be posted and is delivered a second time.
TEST_F(Posting, SameNotificationCanBePostedAgainOnlyAfterTheDrain) {
    auto a = Client("A", kA);
    const auto notification = LNotification::Create(kA);
    EXPECT_EQ(center->Post(notification), 1);
    EXPECT_EQ(center->Post(notification), E_INVALIDARG);
    EXPECT_EQ(center->Post(nullptr), E_INVALIDARG);
    center->ProcessQueue(false);
    EXPECT_FALSE(notification->posted);
    EXPECT_EQ(center->Post(notification), 1);
    center->ProcessQueue(false);
    EXPECT_EQ(log.Take(), (Strings{"A", "A"}));
}

// B, posted from A's handler, is held for later; ProcessQueue returns true to report work left,
// and the next drain delivers B and returns false.
TEST_F(Posting, NotificationPostedWhileDrainingWaitsForTheNextDrain) {
    auto a = Client("A", kA), b = Client("B", kB);
    a->onReceive = [&](auto&, auto&) { Post(kB); };
    Post(kA);
    EXPECT_TRUE(center->ProcessQueue(false));
    EXPECT_EQ(log.Take(), (Strings{"A"}));
    EXPECT_FALSE(center->ProcessQueue(false));
    EXPECT_EQ(log.Take(), (Strings{"B"}));
}

// A notification stays marked until its delivery is over, so a handler cannot queue the very object it is
// handling (which would repeat it on every drain).
TEST_F(Posting, HandlerPostingTheNotificationItHandlesIsRefused) {
    auto a = Client("A", kA);
    std::vector<int32_t> results;
    a->onReceive = [&](auto&, const ConstRCPtr<LNotification>& notification) {
        results.push_back(center->Post(notification));
    };
    const auto notification = LNotification::Create(kA);
    ASSERT_EQ(center->Post(notification), 1);
    // The re-post from the handler is refused once, so the second drain finds nothing and the log
    // keeps a single "A".
    EXPECT_FALSE(center->ProcessQueue(false));
    EXPECT_EQ(results, (std::vector<int32_t>{E_INVALIDARG}));
    EXPECT_FALSE(center->ProcessQueue(false));
    EXPECT_EQ(log.Take(), (Strings{"A"}));
    EXPECT_FALSE(notification->posted);
}

// Even when a client throws out of ProcessQueue, the mark is cleared and the object is not kept
// queued: posting it again counts 1.
TEST_F(Posting, AHandlerThatThrowsStillClearsTheMark) {
    auto a = Client("A", kA);
    a->onReceive = [&](auto&, auto&) { throw std::runtime_error("handler failed"); };
    const auto notification = LNotification::Create(kA);
    ASSERT_EQ(center->Post(notification), 1);
    EXPECT_THROW(center->ProcessQueue(false), std::runtime_error);
    EXPECT_FALSE(notification->posted);
    EXPECT_EQ(center->Post(notification), 1);
}

// An idle drain distributes NID_IDLE once even with an empty queue; a normal drain does not.
TEST_F(Posting, IdleDrainDistributesIdleOnceEvenWhenEmpty) {
    auto idle = Client("Idle", NID_IDLE);
    EXPECT_FALSE(center->ProcessQueue(true));
    EXPECT_EQ(log.Take(), (Strings{"Idle"}));
    EXPECT_FALSE(center->ProcessQueue(false));
    EXPECT_TRUE(log.Take().empty());
}

// Three kA are queued; A's handler clears the queue on its first delivery, so the drain ends after
// one delivery and reports nothing left.
TEST_F(Posting, ClientClearingTheQueueItIsDrainedFromEndsTheDrain) {
    auto a = Client("A", kA);
    a->onReceive = [&](auto&, auto&) { center->Clear(); };
    Post(kA), Post(kA), Post(kA);
    EXPECT_FALSE(center->ProcessQueue(false));
    EXPECT_EQ(log.Take(), (Strings{"A"}));
}

// The first delivery is logged and then throws out of ProcessQueue; the second kA stays queued and
// the next drain delivers it.
TEST_F(Posting, ClientThatThrowsLeavesTheRestQueuedForTheNextDrain) {
    auto a = Client("A", kA);
    bool thrown = false;
    a->onReceive = [&](auto&, auto&) {
        if (!std::exchange(thrown, true)) {
            throw std::runtime_error("handler failed");
        }
    };
    Post(kA), Post(kA);
    EXPECT_THROW(center->ProcessQueue(false), std::runtime_error);
    EXPECT_FALSE(center->ProcessQueue(false));
    EXPECT_EQ(log.Take(), (Strings{"A", "A"}));
}

// Without a target, Post fails with E_FAIL and leaves the notification unmarked. A target can be
// set only once. Detach drops the queued notification, clears its mark and empties the queue;
// afterwards targets and posts are both refused, and the queue holds no internal references.
TEST(NotificationQueue, WithoutTargetRefusesPostsAndAfterDetachRefusesTargets) {
    RCPtr<StandaloneQueue> queue(new StandaloneQueue);
    const auto notification = LNotification::Create(kA);
    EXPECT_EQ(queue->Post(notification), E_FAIL);
    EXPECT_FALSE(notification->posted);
    auto distributor = MakeDistributor();
    EXPECT_EQ(queue->SetTargetDistributor(distributor), S_OK);
    EXPECT_EQ(queue->SetTargetDistributor(distributor), E_FAIL);
    EXPECT_EQ(queue->Post(notification), 1);
    queue->Detach();
    EXPECT_FALSE(notification->posted);
    EXPECT_EQ(queue->GetQueuedCount(), 0);
    EXPECT_EQ(queue->SetTargetDistributor(distributor), E_FAIL);
    EXPECT_EQ(queue->Post(notification), E_FAIL);
    EXPECT_EQ(queue->GetReferenceCount(), 1);
    EXPECT_EQ(queue->GetInternalReferenceCount(), 0);
}

// The posting receiver queues a new notification with the same payload instead of the object it
// got. The original stays unmarked, and the client later receives a different object that carries
// the identical payload pointer.
TEST(NotificationQueue, PostingReceiverQueuesACopyOfWhatItReceives) {
    DeliveryLog log;
    RCPtr<StandaloneQueue> queue(new StandaloneQueue);
    auto target = MakeDistributor();
    queue->SetTargetDistributor(target);
    auto client = RecordingClient::Create("A", log);
    client->RegisterNotification(target, kA);
    const auto original = LNotification::Create(kA, LHolder<int>::Create(5));
    queue->GetPostingReceiver()->Receive(nullptr, original);
    EXPECT_FALSE(original->posted);
    EXPECT_EQ(queue->GetQueuedCount(), 1);
    client->onReceive = [&](auto&, const ConstRCPtr<LNotification>& received) {
        EXPECT_NE(received.Get(), original.Get());
        EXPECT_EQ(received->payload.Get(), original->payload.Get());
    };
    queue->ProcessQueue(false);
    EXPECT_EQ(log.Take(), (Strings{"A"}));
    client->UnregisterAllNotifications();
    queue->Detach();
}

// With recycling on, a worker posts 1000 notifications, and all of them stay queued until the main
// thread drains. Delivery happens on the draining thread in posting order, checked through the int
// payloads 0 to 999.
TEST(NotificationQueue, WorkerPostsThatOutnumberTheRingAllArriveInOrderOnTheDrainingThread) {
    constexpr int kPosts = 1000;
    SetNotificationRecycling(true);
    RCPtr<LNotificationCenter> center = LNotificationCenter::Create(u"worker");
    std::vector<int> received;
    const auto drainer = std::this_thread::get_id();
    bool allOnDrainer = true;
    DeliveryLog log;
    auto client = RecordingClient::Create("A", log);
    client->RegisterNotification(RCPtr<LNotificationDistributor>(center), kA);
    client->onReceive = [&](auto&, const ConstRCPtr<LNotification>& notification) {
        allOnDrainer = allOnDrainer && std::this_thread::get_id() == drainer;
        // The payload is converted to the holder type to read the index that was posted.
        received.push_back(ConstRCPtr<LHolder<int>>(notification->payload)->Get());
    };
    std::thread worker([&] {
        for (int i = 0; i < kPosts; ++i) {
            center->Post(LNotification::Create(kA, LHolder<int>::Create(i)));
        }
    });
    worker.join();
    EXPECT_EQ(center->GetQueuedCount(), kPosts);
    EXPECT_FALSE(center->ProcessQueue(false));
    ASSERT_EQ(received.size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) {
        ASSERT_EQ(received[i], i);
    }
    EXPECT_TRUE(allOnDrainer);
    center = nullptr;
    SetNotificationRecycling(false);
}

// The main thread keeps running idle drains while the worker posts. next counts deliveries, and
// inOrder checks that each payload equals its position.
TEST(NotificationQueue, WorkerPostingWhileTheUiThreadDrainsLosesNothing) {
    constexpr int kPosts = 3000;
    SetNotificationRecycling(true);
    RCPtr<LNotificationCenter> center = LNotificationCenter::Create(u"concurrent");
    DeliveryLog log;
    auto client = RecordingClient::Create("A", log);
    client->RegisterNotification(RCPtr<LNotificationDistributor>(center), kA);
    int next = 0;
    bool inOrder = true;
    client->onReceive = [&](auto&, const ConstRCPtr<LNotification>& notification) {
        inOrder = inOrder && ConstRCPtr<LHolder<int>>(notification->payload)->Get() == next++;
    };
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kPosts; ++i) {
            center->Post(LNotification::Create(kA, LHolder<int>::Create(i)));
        }
        done = true;
    });
    // The loop ends only when the worker has set done and nothing is queued, so posts made just
    // before done was set are still drained.
    while (!done || center->GetQueuedCount() > 0) {
        center->ProcessQueue(true);
    }
    worker.join();
    EXPECT_EQ(next, kPosts);
    EXPECT_TRUE(inOrder);
    center = nullptr;
    SetNotificationRecycling(false);
}

// A payload count of 2 shows the queued notification holds a reference. Releasing the center's
// last reference unregisters the client and leaves it with only the test's reference. It also
// drops the queued notification undelivered, so the payload is back to 1.
TEST(NotificationCenter, ReleasingTheLastReferenceUnregistersClientsDropsQueuedAndDestroysIt) {
    DeliveryLog log;
    RCPtr<LNotificationCenter> center = LNotificationCenter::Create(u"short-lived");
    auto client = RecordingClient::Create("A", log);
    client->RegisterNotification(RCPtr<LNotificationDistributor>(center), kA);
    const auto payload = LHolder<int>::Create(1);
    center->Post(LNotification::Create(kA, payload));
    EXPECT_EQ(payload->GetReferenceCount(), 2);
    center = nullptr;
    EXPECT_EQ(client->GetRegistrationCount(), 0);
    EXPECT_EQ(client->GetReferenceCount(), 1);
    EXPECT_EQ(client->GetInternalReferenceCount(), 0);
    EXPECT_EQ(payload->GetReferenceCount(), 1) << "the queued notification went undelivered";
    EXPECT_TRUE(log.Take().empty());
}

// GetInstance returns a reference to the manager pointer. An empty name gives no center,
// FindCenter does not create one, and GetCenter returns an existing center or creates it. Names
// compare exactly, so "Application" is a separate center.
TEST(NotificationCenterManager, FindsCentersByExactNameAndDrainsThemAll) {
    auto& instance = LNotificationCenterManager::GetInstance();
    const auto& manager = instance;
    EXPECT_FALSE(manager->GetCenter(u""));
    EXPECT_FALSE(manager->FindCenter(u"application"));
    auto application = manager->GetCenter(LNotificationCenterManager::GetApplicationCenterName());
    ASSERT_TRUE(application);
    EXPECT_EQ(manager->GetCenter(u"application").Get(), application.Get());
    EXPECT_EQ(manager->FindCenter(WString(u"application")).Get(), application.Get());
    auto upper = manager->GetCenter(u"Application");
    EXPECT_NE(upper.Get(), application.Get());

    DeliveryLog log;
    auto a = RecordingClient::Create("App", log), b = RecordingClient::Create("Upper", log);
    a->RegisterNotification(RCPtr<LNotificationDistributor>(application), kA);
    b->RegisterNotification(RCPtr<LNotificationDistributor>(upper), kA);
    application->Post(LNotification::Create(kA));
    upper->Post(LNotification::Create(kA));
    // ProcessAllQueues drains the newest center first; after the centers and the manager are all
    // released, neither client has a registration left.
    EXPECT_FALSE(manager->ProcessAllQueues(false));
    EXPECT_EQ(log.Take(), (Strings{"Upper", "App"})) << "the last created center drains first";
    application = nullptr;
    upper = nullptr;
    instance = nullptr;
    EXPECT_EQ(a->GetRegistrationCount(), 0);
    EXPECT_EQ(b->GetRegistrationCount(), 0);
}

}  // namespace
}  // namespace Orvo
