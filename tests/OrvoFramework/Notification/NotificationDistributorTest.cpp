/*
 * Tests how LNotificationDistributor delivers notifications and keeps its registrations, using
 * RecordingClient objects that append their labels to a shared DeliveryLog, so each test compares
 * the log with an expected delivery order. The Distribution fixture gives every test a fresh
 * distributor and a helper that distributes a new kPing notification to it. The tests cover
 * newest-first order, clients added, removed or destroyed during delivery, nested and concurrent
 * delivery, duplicate registration, argument checks and reference counts. They also cover objects
 * that are client and distributor at once. Most tests unregister their clients at the end.
 */
#include "Notification/NotificationDistributor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Notification/NotificationClient.h"
#include "RecordingClient.h"

namespace Orvo {
namespace {

using Testing::DeliveryLog;
using Testing::MakeDistributor;
using Testing::RecordingClient;
using Strings = std::vector<std::string>;

// Two distinct identifiers let one client hold two registrations on the same distributor.
constexpr char16_t kPing[] = u"NID_TEST_PING";
constexpr char16_t kPong[] = u"NID_TEST_PONG";

class Distribution : public ::testing::Test {
protected:
    // Every client made here writes into the fixture's log, so one Take() sees the deliveries of
    // all of them in order.
    RCPtr<RecordingClient> Client(const std::string& label) { return RecordingClient::Create(label, log); }

    // Returns the distributor's result unchanged, so tests can assert S_OK when someone was served
    // and S_FALSE when nobody is registered for kPing.
    ORVORESULT Ping() { return distributor->Distribute(LNotification::Create(kPing)); }

    DeliveryLog log;
    RCPtr<LNotificationDistributor> distributor = MakeDistributor();
};

// Registering A, B, C in that order gives delivery C, B, A: the newest registration is served
// first.
TEST_F(Distribution, ServesTheMostRecentlyRegisteredClientFirst) {
    auto a = Client("A"), b = Client("B"), c = Client("C");
    for (auto* client : {&a, &b, &c}) {
        (*client)->RegisterNotification(distributor, kPing);
    }
    EXPECT_EQ(Ping(), S_OK);
    EXPECT_EQ(log.Take(), (Strings{"C", "B", "A"}));
    // The comma operator only sequences the three unregister calls.
    a->UnregisterAllNotifications(), b->UnregisterAllNotifications(), c->UnregisterAllNotifications();
}

TEST_F(Distribution, ReportsWhenNobodyIsRegistered) {
    // A null notification is refused as an argument error before any client is looked at.
    EXPECT_EQ(distributor->Distribute(nullptr), E_INVALIDARG);
    EXPECT_EQ(Ping(), S_FALSE);
    auto a = Client("A");
    a->RegisterNotification(distributor, kPing);
    a->UnregisterNotification(distributor, kPing);
    EXPECT_EQ(Ping(), S_FALSE) << "a pool whose clients all left";
    EXPECT_TRUE(log.Take().empty());
}

// Which client unregisters which one while "C" is being served, and who is served then.
struct UnregisterCase {
    const char* name;
    std::string unregistered;
    Strings firstDelivery;
    Strings secondDelivery;
};

class UnregisteringDuringDelivery : public Distribution, public ::testing::WithParamInterface<UnregisterCase> {};

TEST_P(UnregisteringDuringDelivery, ServesEveryRemainingClientOnce) {
    std::map<std::string, RCPtr<RecordingClient>> clients;
    for (const char* label : {"A", "B", "C"}) {
        clients[label] = Client(label);
        clients[label]->RegisterNotification(distributor, kPing);
    }
    bool done = false;
    // The done guard makes the removal happen once, so the second Ping shows the pool after the
    // removal.
    clients["C"]->onReceive = [&](auto&, auto&) {
        if (!done) {
            done = true;
            EXPECT_EQ(clients[GetParam().unregistered]->UnregisterNotification(distributor, kPing), S_OK);
        }
    };
    Ping();
    EXPECT_EQ(log.Take(), GetParam().firstDelivery);
    Ping();
    EXPECT_EQ(log.Take(), GetParam().secondDelivery);
    for (auto& [label, client] : clients) {
        client->UnregisterAllNotifications();
    }
}

// Case "Itself": C is served, removes itself, and B and A are still served in that pass;
// afterwards only B, A. Case "NextLower": C removes B before B's turn, so B is skipped at once and
// stays gone. A removed client that was not yet served is skipped, and no remaining client is
// served twice.
INSTANTIATE_TEST_SUITE_P(Table, UnregisteringDuringDelivery,
                         ::testing::Values(UnregisterCase{"Itself", "C", {"C", "B", "A"}, {"B", "A"}},
                                           UnregisterCase{"NextLower", "B", {"C", "A"}, {"C", "A"}},
                                           UnregisterCase{"Lowest", "A", {"C", "B"}, {"C", "B"}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Distribution, ClientDestroyedDuringDeliveryIsNotCalledAndDoesNotDangle) {
    auto a = Client("A"), b = Client("B"), c = Client("C");
    a->RegisterNotification(distributor, kPing);
    b->RegisterNotification(distributor, kPing);
    c->RegisterNotification(distributor, kPing);
    // Dropping b while C runs destroys B in mid-delivery; B must not be called and its
    // registration must be gone, leaving 2.
    c->onReceive = [&](auto&, auto&) { b = nullptr; };  // the last outside reference to B
    Ping();
    EXPECT_EQ(log.Take(), (Strings{"C", "A"}));
    EXPECT_EQ(distributor->GetRegistrationCount(), 2);
    a->UnregisterAllNotifications(), c->UnregisterAllNotifications();
}

// A registration made during a delivery is not seen by that pass; on the next pass Late comes
// first because it is the newest.
TEST_F(Distribution, ClientRegisteredDuringDeliveryWaitsForTheNextOne) {
    auto a = Client("A"), late = Client("Late");
    a->RegisterNotification(distributor, kPing);
    a->onReceive = [&](auto&, auto&) { late->RegisterNotification(distributor, kPing); };
    Ping();
    EXPECT_EQ(log.Take(), (Strings{"A"}));
    Ping();
    EXPECT_EQ(log.Take(), (Strings{"Late", "A"}));
    a->UnregisterAllNotifications(), late->UnregisterAllNotifications();
}

// On its first call C's handler pings again: the inner pass serves C, B, A, then the outer pass
// goes on with B, A, giving C, C, B, A, B, A. std::exchange flips the flag so the nesting happens
// only once.
TEST_F(Distribution, NestedDeliveryOfTheSameIdentifierSkipsNobody) {
    auto a = Client("A"), b = Client("B"), c = Client("C");
    a->RegisterNotification(distributor, kPing);
    b->RegisterNotification(distributor, kPing);
    c->RegisterNotification(distributor, kPing);
    bool nested = false;
    c->onReceive = [&](auto&, auto&) {
        if (!std::exchange(nested, true)) {
            Ping();
        }
    };
    Ping();
    EXPECT_EQ(log.Take(), (Strings{"C", "C", "B", "A", "B", "A"}));
    a->UnregisterAllNotifications(), b->UnregisterAllNotifications(), c->UnregisterAllNotifications();
}

// Registering the same pair again returns the same identifier pointer and replaces the flags with
// 6, while RegisterClient reports the existing pair with S_FALSE. Both sides keep a single entry,
// so there is one delivery. After the first unregister succeeds, a second one returns S_FALSE and
// the flags lookup fails with E_FAIL.
TEST_F(Distribution, RegisteringTwiceKeepsOneEntryWithTheNewFlags) {
    auto a = Client("A");
    const char16_t* atom = a->RegisterNotification(distributor, kPing, 0);
    EXPECT_EQ(a->RegisterNotification(distributor, kPing, 6), atom);
    EXPECT_EQ(distributor->RegisterClient(a, kPing, 6), S_FALSE);
    int flags = 0;
    EXPECT_EQ(distributor->GetClientFlags(a, kPing, flags), S_OK);
    EXPECT_EQ(flags, 6);
    EXPECT_EQ(a->GetRegistrationCount(), 1);
    EXPECT_EQ(distributor->GetRegistrationCount(), 1);
    Ping();
    EXPECT_EQ(log.Take(), (Strings{"A"}));
    EXPECT_EQ(a->UnregisterNotification(distributor, kPing), S_OK);
    EXPECT_EQ(a->UnregisterNotification(distributor, kPing), S_FALSE);
    EXPECT_EQ(distributor->GetClientFlags(a, kPing, flags), E_FAIL);
}

// Client-side registration shows refusal by returning nullptr, while the distributor's own calls
// return E_INVALIDARG; both an empty and a null name are refused.
TEST_F(Distribution, RefusesMissingArguments) {
    auto a = Client("A");
    EXPECT_EQ(a->RegisterNotification(nullptr, kPing), nullptr);
    EXPECT_EQ(a->RegisterNotification(distributor, u""), nullptr);
    EXPECT_EQ(a->RegisterNotification(distributor, nullptr), nullptr);
    EXPECT_EQ(distributor->RegisterClient(nullptr, kPing, 0), E_INVALIDARG);
    EXPECT_EQ(distributor->UnregisterClient(nullptr, kPing), E_INVALIDARG);
    EXPECT_EQ(distributor->UnregisterClient(a, u""), E_INVALIDARG);
    EXPECT_EQ(distributor->UnregisterClientFromAll(nullptr), E_INVALIDARG);
    a->RegisterNotification(distributor, kPing);
    EXPECT_EQ(a->UnregisterNotification(nullptr, kPing), E_INVALIDARG);
    EXPECT_EQ(a->UnregisterNotification(distributor, u""), E_INVALIDARG);
    a->UnregisterAllNotifications();
}

// Distribute on its own does not post the notification, and a client registered with
// NOTIFY_LATEST_ONLY is skipped for such a delivery.
TEST_F(Distribution, LatestOnlyClientIgnoresNotificationsThatWereNeverPosted) {
    auto a = Client("A"), latest = Client("Latest");
    a->RegisterNotification(distributor, kPing);
    latest->RegisterNotification(distributor, kPing, NOTIFY_LATEST_ONLY);
    Ping();
    EXPECT_EQ(log.Take(), (Strings{"A"}));
    a->UnregisterAllNotifications(), latest->UnregisterAllNotifications();
}

// Two registrations raise the distributor's reference count and give the client an internal count
// of 2; UnregisterAllNotifications returns how many it removed. Afterwards every count is back at
// the baseline taken before registering.
TEST_F(Distribution, ReferenceCountsReturnToTheirBaselineAfterUnregistering) {
    auto a = Client("A");
    const int32_t distributorBaseline = distributor->GetReferenceCount();
    const int32_t clientBaseline = a->GetReferenceCount();
    a->RegisterNotification(distributor, kPing);
    a->RegisterNotification(distributor, kPong);
    EXPECT_GT(distributor->GetReferenceCount(), distributorBaseline);
    EXPECT_EQ(a->GetInternalReferenceCount(), 2);
    EXPECT_EQ(a->UnregisterAllNotifications(), 2);
    EXPECT_EQ(distributor->GetReferenceCount(), distributorBaseline);
    EXPECT_EQ(distributor->GetInternalReferenceCount(), 0);
    EXPECT_EQ(a->GetReferenceCount(), clientBaseline);
    EXPECT_EQ(a->GetInternalReferenceCount(), 0);
    EXPECT_FALSE(distributor->HasClient(a));
}

// A client that counts its destruction.
class CountedClient : public LNotificationClient {
public:
    explicit CountedClient(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedClient() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// Dropping the only outside reference destroys the client even though it still has three
// registrations on two distributors. Both distributors end with no entries and only the test's own
// reference.
TEST_F(Distribution, ClientReleasedWhileRegisteredLeavesEveryDistributorAndIsDestroyed) {
    int destroyed = 0;
    auto other = MakeDistributor();
    RCPtr<CountedClient> client(new CountedClient(destroyed));
    client->RegisterNotification(distributor, kPing);
    client->RegisterNotification(distributor, kPong);
    client->RegisterNotification(other, kPing);
    client = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(distributor->GetRegistrationCount(), 0);
    EXPECT_EQ(other->GetRegistrationCount(), 0);
    EXPECT_EQ(distributor->GetReferenceCount(), 1);
    EXPECT_EQ(other->GetReferenceCount(), 1);
    EXPECT_EQ(Ping(), S_FALSE);
}

// Like the framework's controls: a client and a distributor at once, each listening to the other.
class Node : public LNotificationClient, public LNotificationDistributor {
public:
    explicit Node(int& destroyed) : m_destroyed(destroyed) {}
    ~Node() override { ++m_destroyed; }
    ORVORESULT ReleaseInternalReferences() override {
        NotifyClientsOfRemoval();
        return LNotificationClient::ReleaseInternalReferences();
    }

private:
    int& m_destroyed;
};

// first registers on second once and second registers on first twice. Releasing first destroys it
// and leaves second with no registrations on either side and only the test's reference; releasing
// second then destroys it too.
TEST(DistributorAndClient, ObjectsRegisteredWithEachOtherAreBothDestroyedWhenReleased) {
    int destroyed = 0;
    RCPtr<Node> first(new Node(destroyed));
    RCPtr<Node> second(new Node(destroyed));
    first->RegisterNotification(RCPtr<LNotificationDistributor>(second), kPing);
    second->RegisterNotification(RCPtr<LNotificationDistributor>(first), kPing);
    second->RegisterNotification(RCPtr<LNotificationDistributor>(first), kPong);
    first = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(second->LNotificationClient::GetRegistrationCount(), 0);
    EXPECT_EQ(second->LNotificationDistributor::GetRegistrationCount(), 0);
    EXPECT_EQ(second->GetReferenceCount(), 1);
    second = nullptr;
    EXPECT_EQ(destroyed, 2);
}

// Two threads each ping 2000 times while the main thread adds and removes a short-lived visitor
// 200 times; Steady must receive exactly 4000 deliveries. received is atomic because both threads
// run the handler.
TEST_F(Distribution, ConcurrentDeliveriesServeEveryStayingClientEachTime) {
    constexpr int kRounds = 2000;
    auto steady = Client("Steady");
    steady->RegisterNotification(distributor, kPing);
    std::atomic<int> received{0};
    steady->onReceive = [&](auto&, auto&) { ++received; };
    auto ping = [&] {
        for (int i = 0; i < kRounds; ++i) {
            Ping();
        }
    };
    std::thread first(ping), second(ping);
    for (int i = 0; i < 200; ++i) {
        auto visitor = Client("Visitor");
        visitor->RegisterNotification(distributor, kPing);
        visitor->UnregisterNotification(distributor, kPing);
    }
    first.join();
    second.join();
    EXPECT_EQ(received, 2 * kRounds);
    steady->UnregisterAllNotifications();
    EXPECT_EQ(distributor->GetReferenceCount(), 1);
}

}  // namespace
}  // namespace Orvo
