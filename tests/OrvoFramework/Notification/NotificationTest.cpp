/*
 * Tests how notifications are created and recycled. The Recycling fixture runs each case once with
 * recycling on and once with it off. Its cases check that the result does not depend on that
 * setting: the name is replaced by the interned id and the payload pointer is kept. The two plain
 * NotificationRecycling tests turn the pool on and off themselves. They check that a released
 * notification drops its payload at once, and that the next Create hands the same block back with
 * the new name and payload.
 */
#include "Notification/Notification.h"

#include <gtest/gtest.h>

#include "Notification/NotificationIdentifier.h"
#include "ObjectBase/Holder.h"

namespace Orvo {
namespace {

// Shared name text; the tests compare pointers, so a copy of it shows the stored name is not the
// caller's buffer.
constexpr char16_t kPing[] = u"NID_TEST_PING";

class Recycling : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { SetNotificationRecycling(GetParam()); }
    // Turning recycling off again keeps the setting from carrying into the tests after this
    // fixture.
    void TearDown() override { SetNotificationRecycling(false); }
};

TEST_P(Recycling, EmptyOrNullNameGivesNoNotification) {
    EXPECT_FALSE(LNotification::Create(u""));
    EXPECT_FALSE(LNotification::Create(nullptr));
    EXPECT_FALSE(LNotification::CreateNew(u""));
}

TEST_P(Recycling, NameIsInternedAndPayloadKept) {
    std::u16string text(kPing);
    const auto payload = LHolder<int>::Create(7);
    const auto notification = LNotification::Create(text.c_str(), payload);
    ASSERT_TRUE(notification);
    // The name must differ from the caller's buffer and equal the pointer that
    // InternNotificationId returns for the same text.
    EXPECT_NE(notification->name, text.c_str());
    EXPECT_EQ(notification->name, InternNotificationId(kPing));
    EXPECT_EQ(notification->payload.Get(), payload.Get());
    EXPECT_FALSE(notification->posted);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, Recycling, ::testing::Bool());

TEST(NotificationRecycling, ReleasedNotificationIsReusedWithTheNewNameAndPayload) {
    SetNotificationRecycling(true);
    auto oldPayload = LHolder<int>::Create(1);
    auto notification = LNotification::Create(kPing, oldPayload);
    const LNotification* first = notification.Get();
    // Two references: the local oldPayload and the one the notification holds.
    EXPECT_EQ(oldPayload->GetReferenceCount(), 2);
    // The test expects the payload to be released when the notification goes to the pool, not when
    // its block is reused later.
    notification = nullptr;
    EXPECT_EQ(oldPayload->GetReferenceCount(), 1) << "the payload goes at the first release";
    EXPECT_EQ(GetRecycledNotificationCount(), 1);

    auto newPayload = LHolder<int>::Create(2);
    notification = LNotification::Create(u"NID_TEST_OTHER", newPayload);
    // With one block in the pool, Create returns that same address instead of allocating.
    EXPECT_EQ(notification.Get(), first);
    EXPECT_EQ(notification->name, InternNotificationId(u"NID_TEST_OTHER"));
    EXPECT_EQ(notification->payload.Get(), newPayload.Get());
    // Taking the block out of the pool brings the count back to 0.
    EXPECT_EQ(GetRecycledNotificationCount(), 0);
    notification = nullptr;
    SetNotificationRecycling(false);
}

TEST(NotificationRecycling, SwitchingOffEmptiesThePool) {
    SetNotificationRecycling(true);
    {
        // Both are released at the end of the block, which leaves two in the pool.
        auto a = LNotification::Create(kPing);
        auto b = LNotification::Create(kPing);
    }
    EXPECT_EQ(GetRecycledNotificationCount(), 2);
    // Switching recycling off empties the pool at once.
    SetNotificationRecycling(false);
    EXPECT_EQ(GetRecycledNotificationCount(), 0);
    // Released notifications are freed from now on (a leak would show under the sanitizer).
    auto c = LNotification::Create(kPing);
    c = nullptr;
    EXPECT_EQ(GetRecycledNotificationCount(), 0);
}

}  // namespace
}  // namespace Orvo
