// LRadioButtonPanel made from a skin through the framework's own registration: the group it forms from its
// child buttons in tab order, the quiet start with the first button on, and the announcement of the button
// that goes on, whether clicked or switched on from code.
#include <gtest/gtest.h>

#include <vector>

#include "Application/ControlRegistrations.h"
#include "BasicControlSkin.h"
#include "Controls/RadioButtonPanel.h"
#include "ObjectBase/Holder.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;

// The creator the framework registers for className; null when it registers none.
ControlCreateFunction RegisteredCreator(const char16_t* className) {
    for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
        if (std::u16string_view(registration.skinClassName) == className) {
            return registration.create;
        }
    }
    return nullptr;
}

// The indices NID_SELECTION_CHANGE carried, in order.
class SelectionRecorder : public LNotificationClient {
public:
    void Receive(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>& notification) override {
        const auto* index = dynamic_cast<const LHolder<unsigned int>*>(notification->payload.Get());
        indices.push_back(index != nullptr ? index->Get() : 0xDEADu);
    }
    std::vector<unsigned int> indices;
};

// The panel "radio" at (10, 10) of main; its children laid along y = 10 of it, 40 by 20, 50 apart.
constexpr int kPanelX = 10;
constexpr int kPanelY = 10;
Json ChildAt(const char* name, const char* className, int slot, int tabStop) {
    return KitControl(name, className, "Default", KitLayout(10 + 50 * slot, 10, 40, 20, tabStop));
}
PointL OverSlot(int slot) { return {kPanelX + 30 + 50 * slot, kPanelY + 20}; }

class RadioButtonPanelTest : public ::testing::Test {
protected:
    RCPtr<LRadioButtonPanel> Make(const Json& children) {
        const ControlCreateFunction create = RegisteredCreator(u"Framework.RadioButtonPanel");
        EXPECT_NE(create, nullptr);
        kit.Register(u"Framework.RadioButtonPanel", create);
        skin.skin.AddControlSkin("Framework.RadioButtonPanel", "Default", {"plain"}, children);
        if (!skin.MakeMain(kit, Json::array({KitControl("radio", "Framework.RadioButtonPanel", "Default",
                                                        KitLayout(kPanelX, kPanelY, 300, 100))}))) {
            return nullptr;
        }
        panel = kit.Find<LRadioButtonPanel>(u"radio");
        if (panel) {
            recorder->RegisterNotification(ConstRCPtr<LNotificationDistributor>(panel), NID_SELECTION_CHANGE);
        }
        return panel;
    }
    RCPtr<LButton> Button(const char16_t* name) { return kit.Find<LButton>(u"radio/" + std::u16string(name)); }
    // Which of one, two, three are on.
    std::vector<bool> OnStates() {
        return {Button(u"one")->IsOn(), Button(u"two")->IsOn(), Button(u"three")->IsOn()};
    }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LRadioButtonPanel> panel;
    const RCPtr<SelectionRecorder> recorder{new SelectionRecorder()};
};

// Created in the order label, three, two, one; tab order one, label, two, three.
Json ShuffledChildren() {
    return Json::array({ChildAt("note", "Framework.Label", 0, 2), ChildAt("three", "Framework.Button", 3, 4),
                        ChildAt("two", "Framework.Button", 2, 3), ChildAt("one", "Framework.Button", 1, 1)});
}

TEST_F(RadioButtonPanelTest, GroupsItsButtonsInTabOrderAndStartsQuietlyWithTheFirstOn) {
    ASSERT_TRUE(Make(ShuffledChildren()));
    ASSERT_EQ(panel->GetButtons().GetCount(), 3) << "the label is no member";
    EXPECT_EQ(panel->GetButtons()[0], Button(u"one"));
    EXPECT_EQ(panel->GetButtons()[1], Button(u"two"));
    EXPECT_EQ(panel->GetButtons()[2], Button(u"three"));
    for (const char16_t* name : {u"one", u"two", u"three"}) {
        EXPECT_TRUE(Button(name)->IsRadio());
        EXPECT_TRUE(Button(name)->IsAutoValueSet());
    }
    EXPECT_EQ(OnStates(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(panel->GetSelectedIndex(), 0u);
    kit.IdlePass();
    EXPECT_TRUE(recorder->indices.empty());
}

TEST_F(RadioButtonPanelTest, AClickSwitchesTheOthersOffAndAnnouncesTheClickedButtonOnce) {
    ASSERT_TRUE(Make(ShuffledChildren()));
    kit.Click(OverSlot(3));
    EXPECT_EQ(OnStates(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(recorder->indices, (std::vector<unsigned int>{2u}));

    // The button already on does not change, so nothing is told.
    kit.Click(OverSlot(3));
    EXPECT_EQ(OnStates(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(recorder->indices, (std::vector<unsigned int>{2u}));

    // The label between the buttons takes no part.
    kit.Click(OverSlot(0));
    EXPECT_EQ(recorder->indices, (std::vector<unsigned int>{2u}));
    kit.Click(OverSlot(1));
    EXPECT_EQ(OnStates(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(recorder->indices, (std::vector<unsigned int>{2u, 0u}));
}

TEST_F(RadioButtonPanelTest, SwitchingFromCodeIsAnnouncedLikeAClickAndSwitchingOffIsNot) {
    ASSERT_TRUE(Make(ShuffledChildren()));
    Button(u"two")->SetOn(true);
    EXPECT_EQ(OnStates(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(recorder->indices, (std::vector<unsigned int>{1u}));

    Button(u"two")->SetOn(false);
    EXPECT_EQ(OnStates(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(panel->GetSelectedIndex(), LRadioButtonPanel::NO_SELECTION);
    EXPECT_EQ(recorder->indices, (std::vector<unsigned int>{1u}));
}

TEST_F(RadioButtonPanelTest, APanelWithoutButtonsIsCreatedAndNeverTellsASelection) {
    ASSERT_TRUE(Make(Json::array({ChildAt("note", "Framework.Label", 0, 1)})));
    EXPECT_EQ(panel->GetButtons().GetCount(), 0);
    EXPECT_EQ(panel->GetSelectedIndex(), LRadioButtonPanel::NO_SELECTION);
    kit.Click(OverSlot(0));
    EXPECT_TRUE(recorder->indices.empty());
}

}  // namespace
}  // namespace Orvo
