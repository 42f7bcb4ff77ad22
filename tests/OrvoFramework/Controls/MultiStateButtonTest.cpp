// LMultiStateButton made from a skin and clicked through the root window: states cycling and wrapping,
// their looks, the simulated click on Enter, and the radio flag it refuses.
#include <gtest/gtest.h>

#include "ControlBase/ControlNotifications.h"
#include "ValueControlSkin.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitCreateParams;
using Testing::KitLayout;
using Testing::KitRecorder;
using Testing::ValueControlSkin;

// kOver falls inside the button laid out by KitLayout(10, 10, 40, 20).
constexpr PointL kOver{30, 20};
constexpr uint8_t kReturn = 0x0D;

// A three-state look list (21 looks) and the button "multi" in main, made in kit.
RCPtr<LMultiStateButton> MakeIn(ControlKit& kit, ValueControlSkin& skin, const Json& createParams) {
    // Pads the button's own looks with names "button<n>" up to 21 entries, so the three states'
    // look indices resolve.
    std::vector<std::string> looks = Testing::ButtonLookNames();
    for (int32_t i = LButton::BUTTON_LOOK_COUNT; i < 21; ++i) {
        looks.push_back("button" + std::to_string(i));
    }
    skin.skin.AddControlSkin("Framework.MultiStateButton", "Default", looks);
    Json button = KitControl("multi", "Framework.MultiStateButton", "Default", KitLayout(10, 10, 40, 20));
    // A null createParams leaves the button on the skin's defaults.
    if (!createParams.is_null()) {
        button["createParams"] = createParams;
    }
    skin.MakeMain(kit, Json::array({button}));
    return kit.Find<LMultiStateButton>(u"multi");
}

class MultiStateButtonTest : public ::testing::Test {
protected:
    // Listens only when the button was made, so a failed make reaches the test's ASSERT_TRUE
    // instead of a null listen.
    RCPtr<LMultiStateButton> Make(const Json& createParams) {
        const RCPtr<LMultiStateButton> made = MakeIn(kit, skin, createParams);
        if (made) {
            recorder->Listen(ConstRCPtr<LNotificationDistributor>(made), NID_VALUE_CHANGE);
        }
        return made;
    }

    ControlKit kit;
    ValueControlSkin skin;
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

TEST_F(MultiStateButtonTest, EachClickStepsToTheNextStateAndTheLastWrapsToTheFirst) {
    const RCPtr<LMultiStateButton> button =
        Make(KitCreateParams({{"NUMBER_OF_STATES", "3"}, {"AUTO_VALUE_SET", "True"}}));
    ASSERT_TRUE(button);
    struct Step {
        double value;
        int32_t state;
        int32_t look;
    };
    // The click gives the button the focus and the mouse stays on it: each state shows its focused hover look.
    for (const Step& step : {Step{0.5, 1, 11}, Step{1.0, 2, 18}, Step{0.0, 0, 4}, Step{0.5, 1, 11}}) {
        kit.Click(kOver);
        EXPECT_EQ(button->GetValue(), step.value);
        EXPECT_EQ(button->GetState(), step.state);
        EXPECT_EQ(button->GetActiveLookIndex(), step.look) << step.state;
    }
    EXPECT_EQ(recorder->values, (std::vector<double>{0.5, 1.0, 0.0, 0.5}));
    kit.MoveTo({300, 200});
    // Once the mouse has moved off, the state-1 button shows look 10 instead of its hover look 11.
    // Disabling it switches the look to 13.
    EXPECT_EQ(button->GetActiveLookIndex(), 10);
    button->SetEnabled(false);
    EXPECT_EQ(button->GetActiveLookIndex(), 13);
}

TEST_F(MultiStateButtonTest, WithoutAStateCountOrAutoValueAClickChangesNothing) {
    // Without a state count, without the auto-value flag, or with a count that is not a number,
    // each pair of clicks leaves value 0 and state 0.
    for (const Json& params : {KitCreateParams({{"AUTO_VALUE_SET", "True"}}), KitCreateParams({{"NUMBER_OF_STATES", "3"}}),
                               KitCreateParams({{"NUMBER_OF_STATES", "many"}, {"AUTO_VALUE_SET", "True"}})}) {
        // Each case gets its own kit and skin, since MakeIn adds a control skin and a main control
        // every time it is called.
        ControlKit local;
        ValueControlSkin localSkin;
        const RCPtr<LMultiStateButton> button = MakeIn(local, localSkin, params);
        ASSERT_TRUE(button);
        local.Click(kOver);
        local.Click(kOver);
        EXPECT_EQ(button->GetValue(), 0.0) << params.dump();
        EXPECT_EQ(button->GetState(), 0);
    }
}

TEST_F(MultiStateButtonTest, EnterShowsTheStatesFocusedPressedLookThenAdvances) {
    const RCPtr<LMultiStateButton> button =
        Make(KitCreateParams({{"NUMBER_OF_STATES", "3"}, {"AUTO_VALUE_SET", "True"}}));
    ASSERT_TRUE(button);
    // The value 1.0 is state 2, so advancing from it wraps to state 0.
    button->SetValue(1.0);
    button->SetFocus(true);
    kit.Key(kReturn);
    EXPECT_EQ(button->GetActiveLookIndex(), 19);
    // The look stays 19 after the first 100-unit step, and the state advances only after the
    // second.
    kit.Step(100);
    EXPECT_EQ(button->GetActiveLookIndex(), 19);
    kit.Step(100);
    EXPECT_EQ(button->GetState(), 0);
    EXPECT_EQ(button->GetActiveLookIndex(), 3);
}

TEST_F(MultiStateButtonTest, ItRefusesToBeARadioButtonAndAReadOnlyOneKeepsItsLook) {
    const RCPtr<LMultiStateButton> button = Make(KitCreateParams(
        {{"NUMBER_OF_STATES", "3"}, {"AUTO_VALUE_SET", "True"}, {"IS_RADIO", "True"}}));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->IsRadio());
    // The IS_RADIO parameter is ignored as well: the button reports false and refuses to be turned
    // into a radio.
    EXPECT_EQ(button->SetIsRadio(true), E_FAIL);
    EXPECT_EQ(button->SetIsRadio(false), S_OK);
    button->SetValue(1.0);
    EXPECT_EQ(button->GetActiveLookIndex(), 14);
    // With readOnly set, SetValue(0.5) leaves the look at 14, the state-2 look.
    button->readOnly = true;
    button->SetValue(0.5);
    EXPECT_EQ(button->GetActiveLookIndex(), 14);
}

}  // namespace
}  // namespace Orvo
