// A control's context menu with a notification receiver: the chosen item goes to that receiver, inside the
// click, with the menu and the item's index; without one it goes to the control itself.
#include <gtest/gtest.h>

#include "Notification/MenuActivationParam.h"
#include "OrvoFramework/Controls/MenuSkin.h"

namespace Orvo::Testing {
namespace {

// The button argument that Choose passes to Press and Release so that the target opens its context
// menu.
constexpr int32_t kRightButton = 4;

// Records the names and the activation payloads of what reaches it.
class ActivationRecorder : public LNotificationClient {
public:
    // Writes one entry to each of the three vectors per notification, so they stay the same length
    // and index together; without an activation payload the index is -2 and the menu is null,
    // which keeps it apart from any real item index, -1 included.
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        names.emplace_back(notification->name);
        const auto* activation = dynamic_cast<const LMenuActivationParam*>(notification->payload.Get());
        indices.push_back(activation ? activation->index : -2);
        menus.push_back(activation ? activation->GetItem<LMenuDescriptor>() : nullptr);
    }
    std::vector<std::u16string> names;
    std::vector<int> indices;
    std::vector<ConstRCPtr<LMenuDescriptor>> menus;
};

class ContextMenuReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The menu controls are registered before MakeMain builds the controls, so that the popup
        // can be made when the menu opens.
        RegisterMenuControls(kit);
        main = skin.MakeMain(kit, Json::array({KitControl("target", "Framework.Label", "Default",
                                                          KitLayout(20, 20, 100, 20))}));
        ASSERT_TRUE(main);
        target = kit.Find<LControl>(u"target");
        ASSERT_TRUE(target);
        // Two items, at indices 0 and 1; Choose(1) picks "Other", whose notification name is
        // NID_TEST_OTHER.
        target->SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(
            MakeMenu({{u"Rename...", u"NID_TEST_RENAME"}, {u"Other", u"NID_TEST_OTHER"}})));
    }
    // Clears the receiver that a test may have set on the target.
    void TearDown() override { target->SetNotificationReceiver(nullptr); }

    // Right-clicks the target and clicks item of the menu that opens.
    void Choose(int32_t item) {
        // (30, 30) lies inside the target, which spans x 20 to 120 and y 20 to 40.
        const PointL at{30, 30};
        kit.MoveTo(at);
        kit.Press(at, kRightButton);
        kit.Release(at, kRightButton);
        // The popup opened by the right-click is found under the target by the name
        // "target/contextMenu".
        const RCPtr<LPopupMenu> popup = kit.Find<LPopupMenu>(u"target/contextMenu");
        ASSERT_TRUE(popup);
        const PointD origin = popup->GetPositionInRoot();
        // Rows are taken as 14 high, so item 1 is clicked at origin.y + 21, the middle of the
        // second row, 10 pixels in from the left edge.
        kit.Click({static_cast<int32_t>(origin.x) + 10, static_cast<int32_t>(origin.y) + 14 * item + 7});
    }

    ControlKit kit;
    MenuSkin skin;
    RCPtr<LPanel> main;
    RCPtr<LControl> target;
    RCPtr<ActivationRecorder> recorder{new ActivationRecorder()};
};

TEST_F(ContextMenuReceiverTest, TheChosenItemReachesTheReceiverWithItsMenuAndIndex) {
    // With a receiver set, the chosen item goes to the recorder and not to the target.
    target->SetNotificationReceiver(ConstRCPtr<LNotificationReceiver>(recorder));
    Choose(1);
    ASSERT_EQ(recorder->names.size(), 1u);
    EXPECT_EQ(recorder->names[0], u"NID_TEST_OTHER");
    EXPECT_EQ(recorder->indices[0], 1);
    ASSERT_TRUE(recorder->menus[0]);
    EXPECT_EQ(recorder->menus[0]->items[1]->notificationName, WString(u"NID_TEST_OTHER"));
}

// The popup is opened directly, without a click, so only SetNotificationTarget's own results are
// checked.
TEST_F(ContextMenuReceiverTest, APopupTakesOneReceiverAndNoNullOne) {
    target->ShowContextMenu(target->GetMenuDescriptor());
    const RCPtr<LPopupMenu> popup = kit.Find<LPopupMenu>(u"target/contextMenu");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->SetNotificationTarget(ConstRCPtr<LNotificationReceiver>()), E_INVALIDARG);
    EXPECT_EQ(popup->SetNotificationTarget(ConstRCPtr<LNotificationReceiver>(recorder)), S_OK);
    EXPECT_EQ(popup->SetNotificationTarget(ConstRCPtr<LNotificationReceiver>(main)), E_FAIL);
    EXPECT_EQ(popup->GetNotificationTarget().Get(), static_cast<LNotificationReceiver*>(recorder.Get()));
}

}  // namespace
}  // namespace Orvo::Testing
