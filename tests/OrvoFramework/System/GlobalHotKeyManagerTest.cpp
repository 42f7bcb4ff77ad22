/*
 * Tests LGlobalHotKeyManager. On a key bound in its hotKeys map, it sends one notification named
 * after the binding to the receiver given at construction, with an LKeyParam carrying the key, and
 * returns S_OK. An unbound key returns S_FALSE so another manager can try it. The last test routes
 * the manager through an application notification center's posting receiver, so edit requests are
 * queued and reach the focus edit target only when the center processes its queue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Notification/KeyParam.h"
#include "Notification/Notification.h"
#include "Notification/NotificationCenter.h"
#include "System/ClipBoard.h"
#include "System/EditRequests.h"
#include "System/GlobalHotKeyManager.h"
#include "Utilities/Storage/StringAtom.h"

using namespace Orvo;

namespace {

// Keeps every notification it receives, in order; RemoveRegistration has nothing to undo and
// always returns S_OK.
class RecordingReceiver final : public LNotificationReceiver {
public:
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        received.push_back(notification);
    }
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>&, const char16_t*) override {
        return S_OK;
    }

    std::vector<ConstRCPtr<LNotification>> received;
};

// Parses key text such as "Ctrl+VKEY_C" into a KeyCode, the same way the manager's bindings are
// made.
KeyCode Key(const char16_t* text) {
    return KeyCode::FromText(WString(text));
}

}  // namespace

class GlobalHotKeys : public ::testing::Test {
protected:
    // ASSERT in SetUp ends the test before its body runs if the binding fails.
    void SetUp() override { ASSERT_EQ(manager->hotKeys.Bind(Key(u"Ctrl+VKEY_C"), WString(NID_EDIT_COPY_REQ)), S_OK); }

    RCPtr<RecordingReceiver> receiver{new RecordingReceiver};
    RCPtr<LGlobalHotKeyManager> manager{new LGlobalHotKeyManager(receiver)};
};

TEST_F(GlobalHotKeys, BoundKeySendsOneNotificationCarryingTheKey) {
    // 0x21430000 is the code Ctrl+VKEY_C binds to in the HotKeyMap tests. The sides value 0x04 is
    // nonzero, so the check shows the payload copies code and sides unchanged from the pressed key
    // and sets fromInput.
    const KeyCode pressed{0x21430000u, 0x04u, true};
    EXPECT_EQ(manager->ProcessKey(pressed), S_OK);
    ASSERT_EQ(receiver->received.size(), 1u);
    const LNotification& sent = *receiver->received[0];
    EXPECT_EQ(sent.name, InternString(NID_EDIT_COPY_REQ));
    const auto* param = dynamic_cast<const LKeyParam*>(sent.payload.Get());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->keyCode.code, pressed.code);
    EXPECT_EQ(param->keyCode.sides, pressed.sides);
    EXPECT_TRUE(param->fromInput);
}

TEST_F(GlobalHotKeys, UnboundKeyIsLeftForTheNextManager) {
    EXPECT_EQ(manager->ProcessKey(KeyCode{0x01430000u, 0, false}), S_FALSE);  // the release of Ctrl+C
    EXPECT_EQ(manager->ProcessKey(Key(u"VKEY_C")), S_FALSE);
    EXPECT_TRUE(receiver->received.empty());
}

// With a null receiver, a bound key is still consumed with S_OK and only an unbound key returns
// S_FALSE.
TEST_F(GlobalHotKeys, WithoutReceiverBoundKeysAreSwallowed) {
    const RCPtr<LGlobalHotKeyManager> silent(new LGlobalHotKeyManager(nullptr));
    ASSERT_EQ(silent->hotKeys.Bind(Key(u"VKEY_DELETE"), WString(NID_EDIT_DELETE_REQ)), S_OK);
    EXPECT_EQ(silent->ProcessKey(Key(u"VKEY_DELETE")), S_OK);
    EXPECT_EQ(silent->ProcessKey(Key(u"VKEY_INSERT")), S_FALSE);
}

namespace {

// One object serves as both focus and target and accepts every edit code, so only delivery decides
// what gets recorded.
class RecordingEditTarget final : public IEditTarget, public IEditFocus {
public:
    bool IsEditable() const override { return true; }
    bool CanPerformEdit(int32_t) const override { return true; }
    ORVORESULT PerformEdit(int32_t editCode) override {
        performed.push_back(editCode);
        return S_OK;
    }
    IEditTarget* GetFocusEditTarget() override { return this; }

    std::vector<int32_t> performed;
};

}  // namespace

// From a key that no control used to the focus control's edit, through the application center's queue.
TEST(EditRequestDelivery, HotKeyEditReachesTheFocusControlInTheNextIdlePass) {
    RecordingEditTarget focus;
    // The previous focus is restored only after the inner block, so the center, clipboard and
    // manager are destroyed while this focus is still installed.
    IEditFocus* previousFocus = SetEditFocus(&focus);
    {
        const RCPtr<LNotificationCenter> center = LNotificationCenter::Create(WString(u"application"));
        const RCPtr<LClipboard> clipboard = LClipboard::Create();
        ASSERT_EQ(clipboard->Initialize(ConstRCPtr<LNotificationDistributor>(center)), S_OK);
        // Sending to the center's posting receiver queues each notification instead of handling it
        // at once.
        const RCPtr<LGlobalHotKeyManager> hotKeys(
            new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(center->GetPostingReceiver())));
        ASSERT_EQ(hotKeys->hotKeys.Bind(Key(u"Ctrl+VKEY_V"), WString(NID_EDIT_PASTE_REQ)), S_OK);
        ASSERT_EQ(hotKeys->hotKeys.Bind(Key(u"VKEY_DELETE"), WString(NID_EDIT_DELETE_REQ)), S_OK);

        EXPECT_EQ(hotKeys->ProcessKey(Key(u"Ctrl+VKEY_V")), S_OK);
        EXPECT_EQ(hotKeys->ProcessKey(Key(u"VKEY_DELETE")), S_OK);
        // Nothing has been performed before the queue is processed.
        EXPECT_TRUE(focus.performed.empty());
        // One pass over the queue delivers both requests in the order the keys were processed:
        // paste, then delete.
        center->ProcessQueue(false);
        EXPECT_EQ(focus.performed, (std::vector<int32_t>{EDIT_PASTE, EDIT_DELETE}));
    }
    SetEditFocus(previousFocus);
}
