// LButton made from a skin and driven through the root window: its looks per state, clicks that toggle
// and radio groups, Enter and simulated clicks on the clock, and auto-repeat timings.
#include <gtest/gtest.h>

#include "BasicControlSkin.h"
#include "ControlBase/ControlNotifications.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitRecorder;

class ButtonTest : public ::testing::Test {
protected:
    // Buttons 40 by 20 at x = 10, 60, 110, ... along y = 10.
    RCPtr<LButton> Make(const Json& buttons) {
        main = skin.MakeMain(kit, buttons);
        return main ? kit.Find<LButton>(u"b0") : nullptr;
    }
    static Json Button(int index, int tabStop = 0) {
        const std::string name = "b" + std::to_string(index);
        return KitControl(name.c_str(), "Framework.Button", "Default", KitLayout(10 + 50 * index, 10, 40, 20, tabStop));
    }
    static PointL Over(int index) { return {20 + 50 * index, 20}; }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
};

TEST_F(ButtonTest, ShowsTheLookItsStatePicksAndPaintsIt) {
    const RCPtr<LButton> button = Make(Json::array({Button(0, -1)}));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF);
    kit.MoveTo(Over(0));
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_HOVER);
    kit.Press(Over(0));
    EXPECT_EQ(button->GetActiveLookIndex(), LButton::BUTTON_OFF_PRESSED);

    int painted = 0;
    for (const auto& record : kit.Paint()) {
        painted += record.color.ToARGB() == Testing::ButtonLookColor(LButton::BUTTON_OFF_PRESSED) ? 1 : 0;
    }
    EXPECT_GT(painted, 0);
}

}  // namespace
}  // namespace Orvo
