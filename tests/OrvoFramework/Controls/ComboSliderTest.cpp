// LComboSlider made from a skin: the value shown as text in the control's range and mirrored into the
// slider of its drop-down panel, the end of a thumb drag passed on, the panel kept inside the window, and
// the mouse and keys that open and close it.
#include <gtest/gtest.h>

#include "Application/ControlRegistrations.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/ComboSlider.h"
#include "ValueControlSkin.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitRecorder;
using Testing::ValueControlSkin;

constexpr uint8_t kVkDown = 0x28, kVkReturn = 0x0D, kVkEscape = 0x1B;

// A combo slider 100 by 20 at (x, 20) whose panel (200 by 40) opens at (panelX, 20) of it, holding a
// slider whose track runs from (0, 10) to (100, 10) of the panel.
RCPtr<LComboSlider> MakeComboSliderIn(ControlKit& kit, ValueControlSkin& skin, int x, int panelX, bool withPanel) {
    skin.skin.AddControlSkin(
        "Framework.Slider", "Default", {"plain", "paging", "channel"},
        Json::array({KitControl("thumbStart", "Framework.Button", "Default", KitLayout(0, 10, 20, 10)),
                     KitControl("thumbEnd", "Framework.Button", "Default", KitLayout(100, 10, 20, 10))}));
    skin.skin.AddControlSkin("Framework.ComboSlider.DropDownPanel", "Default", {"plain"},
                             Json::array({KitControl("slider", "Framework.Slider", "Default", KitLayout(0, 0, 200, 40))}));
    Json panel = KitControl("dropDownPanel", "Framework.ComboSlider.DropDownPanel", "Default",
                            KitLayout(panelX, 20, 200, 40));
    panel["layout"]["clip"] = false;
    skin.skin.AddControlSkin("Framework.ComboSlider", "Default", Testing::ButtonLookNames(),
                             withPanel ? Json::array({panel}) : Json::array());
    kit.Register(u"Framework.ComboSlider", &LControl::Create<LComboSlider>);
    kit.Register(u"Framework.ComboSlider.DropDownPanel", &LControl::Create<LPanel>);
    skin.MakeMain(kit, Json::array({KitControl("combo", "Framework.ComboSlider", "Default", KitLayout(x, 20, 100, 20))}));
    return kit.Find<LComboSlider>(u"combo");
}

std::u16string TextOf(const RCPtr<LControl>& control) { return std::u16string(control->GetText().View()); }

class ComboSliderTest : public ::testing::Test {
protected:
    RCPtr<LComboSlider> Make(bool withPanel = true) {
        const RCPtr<LComboSlider> combo = MakeComboSliderIn(kit, skin, 20, 0, withPanel);
        if (combo) {
            recorder->Listen(ConstRCPtr<LNotificationDistributor>(combo), NID_VALUE_CHANGE);
        }
        return combo;
    }

    ControlKit kit;
    ValueControlSkin skin;
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

TEST_F(ComboSliderTest, TheValueShowsInTheRangeAndMovesTheSlider) {
    const RCPtr<LComboSlider> combo = Make();
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->GetSlider());
    EXPECT_FALSE(combo->IsDropDownOpen()) << "it starts closed";
    combo->SetValueRange(0, 100, 0);
    combo->SetValue(0.25);
    EXPECT_EQ(combo->GetSlider()->GetValue(), 0.25);
    EXPECT_EQ(TextOf(combo), u"25");
    EXPECT_EQ(recorder->values, (std::vector<double>{0.25}));

    // The slider moved by the user moves the combo slider.
    recorder->Clear();
    combo->GetSlider()->SetValue(0.63);
    EXPECT_EQ(combo->GetValue(), 0.63);
    EXPECT_EQ(TextOf(combo), u"63");
    EXPECT_EQ(recorder->values, (std::vector<double>{0.63}));
}

TEST_F(ComboSliderTest, ADragReleasedWithoutAChangeIsStillAnnouncedOnce) {
    const RCPtr<LComboSlider> combo = Make();
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->GetSlider()->notifyValueOnRelease);
    combo->SetValue(0.5);
    kit.Click({70, 30});
    ASSERT_TRUE(combo->IsDropDownOpen());
    recorder->Clear();
    // Down from the thumb's middle, across the track: the value stays.
    const PointD thumb = combo->GetSlider()->GetThumb()->GetPositionInRoot();
    const PointL grip{static_cast<int32_t>(thumb.x) + 10, static_cast<int32_t>(thumb.y) + 5};
    kit.MoveTo(grip);
    kit.Press(grip);
    EXPECT_TRUE(combo->IsDropDownOpen()) << "a press inside the panel keeps it open";
    kit.MoveTo({grip.x, grip.y + 6});
    ASSERT_TRUE(combo->GetSlider()->IsDragging());
    kit.Release({grip.x, grip.y + 6});
    EXPECT_EQ(combo->GetValue(), 0.5);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 1);
    EXPECT_EQ(recorder->values, (std::vector<double>{0.5}));
}

TEST(ComboSliderPlacement, ThePanelIsOnlyEverMovedLeft) {
    struct Case {
        int comboX, panelX, expectedX;
    };
    // Inside: where the skin puts it. Past the right edge: moved back to it. Left of the window: left there.
    for (const Case& c : {Case{20, 0, 0}, Case{300, 0, -100}, Case{20, -50, -50}}) {
        ControlKit kit;
        ValueControlSkin skin;
        const RCPtr<LComboSlider> combo = MakeComboSliderIn(kit, skin, c.comboX, c.panelX, true);
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->ShowDropDown(true), S_OK);
        EXPECT_TRUE(combo->IsDropDownOpen());
        EXPECT_EQ(combo->GetDropDownPanel()->GetRect().x, c.expectedX) << c.comboX << " " << c.panelX;
    }
}

TEST_F(ComboSliderTest, DownOrEnterOpensAndEscapeCloses) {
    const RCPtr<LComboSlider> combo = Make();
    ASSERT_TRUE(combo);
    combo->SetFocus(true);
    for (const uint8_t opener : {kVkDown, kVkReturn}) {
        kit.Key(opener);
        EXPECT_TRUE(combo->IsDropDownOpen()) << int(opener);
        kit.Key(kVkEscape);
        EXPECT_FALSE(combo->IsDropDownOpen()) << int(opener);
    }
}

TEST_F(ComboSliderTest, WithoutItsPanelItIsMadeButCannotOpen) {
    const RCPtr<LComboSlider> combo = Make(false);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->ShowDropDown(true), E_FAIL);
    combo->SetValueRange(0, 10, 0);
    combo->SetValue(0.5);
    EXPECT_EQ(TextOf(combo), u"5");
}

TEST(ComboSliderRegistration, TheFrameworksOwnClassesMakeAWorkingComboSlider) {
    ControlKit kit;
    ValueControlSkin skin;
    // Registered first, the framework's classes are the ones the skin's names make.
    for (const ControlRegistration& registration : GetFrameworkControlRegistrations()) {
        kit.Register(registration.skinClassName, registration.create);
    }
    const RCPtr<LComboSlider> combo = MakeComboSliderIn(kit, skin, 20, 0, true);
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->GetSlider());
    kit.Click({70, 30});
    EXPECT_TRUE(combo->IsDropDownOpen());
    combo->GetSlider()->SetValue(1.0);
    EXPECT_EQ(combo->GetValue(), 1.0);
}

}  // namespace
}  // namespace Orvo
