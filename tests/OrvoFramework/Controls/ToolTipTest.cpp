// LToolTip as the control base shows it for the control under the pointer: the show delay, the quick
// re-show after another tool tip went away, the hide delay, the width limit and the placement inside the
// window near its edges, all on the manual clock through the real root window.
#include <gtest/gtest.h>

#include "BasicControlSkin.h"
#include "Controls/ToolTip.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitStrings;

// Two labels with tool tips in a framed box at (30, 40), and a tool tip 100 by 20 in the application skin.
class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        LToolTip::SetLastHideTime(0);
        Json first = KitControl("first", "Framework.Label", "Default", KitLayout(20, 10, 100, 30));
        first["stringTable"] = KitStrings({{"TOOLTIP", "First hint"}});
        Json second = KitControl("second", "Framework.Label", "Default", KitLayout(20, 60, 100, 30));
        second["stringTable"] = KitStrings({{"TOOLTIP", "Second hint"}});
        skin.skin.AddControlSkin("Framework.Panel", "Box", {"framed"}, Json::array({first, second}));
        skin.skin.AddControlSkin("Framework.ToolTip", "Default", {"plain"});
        Json tip = KitControl("toolTip", "Framework.ToolTip", "Default", KitLayout(0, 0, 100, 20));
        tip["layout"]["clip"] = false;
        skin.skin.AddTopLevel(tip);
        kit.Register(u"Framework.ToolTip", &LControl::Create<LToolTip>);
        main = skin.MakeMain(kit, Json::array({KitControl("box", "Framework.Panel", "Box", KitLayout(30, 40, 300, 200))}));
        ASSERT_TRUE(main);
    }

    // The label's tool tip, null when it has none.
    RCPtr<LToolTip> TipOf(const char16_t* label) {
        return kit.Find<LToolTip>(std::u16string(u"box/") + label + u"/toolTip");
    }
    static bool OnScreen(const RCPtr<LToolTip>& tip) { return tip && tip->IsDisplayed(false); }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
};

TEST_F(ToolTipTest, ATipAppearsAfterMoreThanHalfASecondAndGoesAfterMoreThanFive) {
    kit.MoveTo({60, 60});
    const RCPtr<LToolTip> tip = TipOf(u"first");
    ASSERT_TRUE(tip);
    EXPECT_EQ(std::u16string(tip->GetText().View()), u"First hint");
    EXPECT_EQ(tip->GetState(), LToolTip::STATE_WAITING);
    EXPECT_FALSE(OnScreen(tip));
    EXPECT_FALSE(tip->IsFocusTarget());

    kit.Step(500);
    EXPECT_EQ(tip->GetState(), LToolTip::STATE_WAITING);
    kit.Step(1);
    EXPECT_EQ(tip->GetState(), LToolTip::STATE_SHOWN);
    EXPECT_TRUE(OnScreen(tip));

    kit.Step(5000);
    EXPECT_TRUE(OnScreen(tip));
    kit.Step(1);
    EXPECT_EQ(tip->GetState(), LToolTip::STATE_HIDDEN);
    EXPECT_FALSE(OnScreen(tip));
    EXPECT_EQ(LToolTip::GetLastHideTime(), kit.application.milliseconds);
    EXPECT_EQ(tip->GetIdleRegistrations(), 0);
    kit.IdlePass();
    EXPECT_FALSE(TipOf(u"first"));
    EXPECT_FALSE(tip->GetParent());
}

TEST_F(ToolTipTest, MovingOnWithinFiftyMillisecondsOfAHideShowsTheNextTipAtOnce) {
    for (const uint32_t gap : {49u, 50u}) {
        kit.MoveTo({60, 60});
        kit.Step(501);
        ASSERT_TRUE(OnScreen(TipOf(u"first")));
        kit.MoveTo({200, 250});  // the box itself, which has no tool tip
        EXPECT_EQ(LToolTip::GetLastHideTime(), kit.application.milliseconds);
        kit.Advance(gap);
        kit.MoveTo({60, 110});
        const RCPtr<LToolTip> next = TipOf(u"second");
        ASSERT_TRUE(next);
        EXPECT_EQ(next->GetState(), gap < 50 ? LToolTip::STATE_SHOWN : LToolTip::STATE_WAITING) << gap;
        EXPECT_EQ(OnScreen(next), gap < 50) << gap;
        kit.MoveTo({200, 250});
        kit.Step(1000);
    }
}

TEST_F(ToolTipTest, ATipHiddenBeforeItAppearedLetsNoOtherAppearAtOnce) {
    kit.MoveTo({60, 60});
    kit.Step(300);
    kit.MoveTo({60, 110});
    EXPECT_EQ(LToolTip::GetLastHideTime(), 0u);
    const RCPtr<LToolTip> next = TipOf(u"second");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetState(), LToolTip::STATE_WAITING);
    kit.IdlePass();
    EXPECT_FALSE(TipOf(u"first"));
}

TEST_F(ToolTipTest, ReturningToAControlBeforeTheIdlePassGetsAFreshTip) {
    kit.MoveTo({60, 60});
    kit.Step(501);
    const RCPtr<LToolTip> old = TipOf(u"first");
    kit.MoveTo({200, 250});
    kit.MoveTo({60, 60});
    const RCPtr<LToolTip> fresh = TipOf(u"first");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.Get(), old.Get());
    EXPECT_FALSE(old->GetParent());
    EXPECT_EQ(fresh->GetState(), LToolTip::STATE_SHOWN);
}

TEST_F(ToolTipTest, TheDelaysSurviveTheWrapOfTheMillisecondClock) {
    kit.application.milliseconds = 0xFFFFFF00u;
    kit.Advance(0);
    kit.MoveTo({60, 60});
    kit.Step(400);
    const RCPtr<LToolTip> tip = TipOf(u"first");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->GetState(), LToolTip::STATE_WAITING);
    kit.Step(101);
    EXPECT_EQ(tip->GetState(), LToolTip::STATE_SHOWN);
}

struct PlacementCase {
    int32_t windowWidth;
    int32_t windowHeight;
    PointD expected;
    double width;
};

TEST_F(ToolTipTest, TheTipSitsBelowThePointerAndIsPushedInsideTheWindow) {
    // The pointer rests at (60, 60) on the first label, which lies at (52, 52) inside the framed box; the
    // tip is 100 by 20 and never wider than the window less 8 pixels.
    for (const PlacementCase& c : {PlacementCase{400, 300, {60, 80}, 100},
                                   // 5 pixels above the bottom edge: the tip's bottom edge on the window's.
                                   PlacementCase{400, 65, {60, 45}, 100},
                                   PlacementCase{140, 300, {40, 80}, 100},
                                   PlacementCase{140, 70, {40, 50}, 100},
                                   // Narrower than the tip: cut to 82 pixels and pushed to x = 8.
                                   PlacementCase{90, 300, {8, 80}, 82},
                                   // Shorter than the tip: its top edge stays on the window's.
                                   PlacementCase{400, 15, {60, 0}, 100}}) {
        kit.services.SetClientSize(c.windowWidth, c.windowHeight);
        kit.MoveTo({60, 60});
        kit.Step(501);
        const RCPtr<LToolTip> tip = TipOf(u"first");
        ASSERT_TRUE(OnScreen(tip)) << c.windowWidth << " x " << c.windowHeight;
        kit.IdlePass();
        EXPECT_EQ(tip->GetRect().width, c.width) << c.windowWidth << " x " << c.windowHeight;
        EXPECT_EQ(tip->GetPositionInRoot(), c.expected) << c.windowWidth << " x " << c.windowHeight;
        kit.MoveTo({200, 250});
        kit.Step(1000);
    }
}

TEST_F(ToolTipTest, AControlWithoutTextOrASkinWithoutATipShowsNothing) {
    EXPECT_EQ(main->ShowToolTip(true), S_OK);
    EXPECT_FALSE(main->FindChild(WString(u"toolTip")));
    EXPECT_TRUE(LRootWindow::FindToolTipOwner(kit.Find(u"box/first")));
}

}  // namespace
}  // namespace Orvo
