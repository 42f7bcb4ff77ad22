// LSplitterH and LSplitterV made from a skin and dragged through the root window: the reference sibling
// resized within its limits, dependents narrowing the range, the bar re-attached after the drag, its
// looks.
#include <gtest/gtest.h>

#include "BasicControlSkin.h"
#include "Controls/Splitter.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;

// A layout whose position on the y (x) axis follows sibling at relOffset of its height (width).
Json FollowOnAxis(Json layout, const char* axis, const char* sibling, double relOffset) {
    layout[axis]["position"]["reference"] = sibling;
    layout[axis]["position"]["relOffset"] = relOffset;
    layout[axis]["position"]["absOffset"] = 0;
    return layout;
}

Json WithMinimum(Json layout, const char* axis, int minimum) {
    layout[axis]["minSize"]["absOffset"] = minimum;
    return layout;
}

Json WithOrder(Json layout, int order) {
    layout["lOrder"] = order;
    return layout;
}

// A panel "top" 200 high (at least 50) with the splitter "split" right below it, and the dependents.
RCPtr<LSplitterH> MakeHorizontalIn(ControlKit& kit, BasicControlSkin& skin, const Json& dependents) {
    skin.skin.AddControlSkin("Framework.SplitterH", "Default", Testing::ButtonLookNames());
    Json children = Json::array(
        {KitControl("top", "Framework.Label", "Default", WithMinimum(KitLayout(0, 0, 400, 200), "yPlacement", 50)),
         KitControl("split", "Framework.SplitterH", "Default",
                    WithOrder(FollowOnAxis(KitLayout(0, 0, 400, 4), "yPlacement", "top", 1.0), 1))});
    for (const Json& dependent : dependents) {
        children.push_back(dependent);
    }
    kit.Register(u"Framework.SplitterH", &LControl::Create<LSplitterH>);
    kit.Register(u"Framework.SplitterV", &LControl::Create<LSplitterV>);
    skin.MakeMain(kit, children);
    return kit.Find<LSplitterH>(u"split");
}

// Presses on the bar at x = 100, moves the press point to y and releases.
void DragBarTo(ControlKit& kit, int y, bool release = true) {
    kit.MoveTo({100, 201});
    kit.Press({100, 201});
    kit.MoveTo({100, y + 1});
    if (release) {
        kit.Release({100, y + 1});
        kit.IdlePass();
    }
}

class SplitterTest : public ::testing::Test {
protected:
    RCPtr<LSplitterH> MakeHorizontal() { return MakeHorizontalIn(kit, skin, Json::array()); }
    void DragTo(int y, bool release = true) { DragBarTo(kit, y, release); }
    double TopHeight() { return kit.Find(u"top")->GetRect().height; }

    ControlKit kit;
    BasicControlSkin skin;
};

TEST_F(SplitterTest, DraggingResizesTheReferenceSiblingAndTheBarStaysWhereItIsDropped) {
    const RCPtr<LSplitterH> split = MakeHorizontal();
    ASSERT_TRUE(split);
    EXPECT_EQ(split->GetRect().y, 200);
    DragTo(120, false);
    EXPECT_EQ(split->GetLowLimit(), 50);
    EXPECT_EQ(split->GetRect().y, 120);
    EXPECT_EQ(TopHeight(), 120);
    kit.Release({100, 121});
    kit.IdlePass();
    EXPECT_EQ(TopHeight(), 120);
    EXPECT_EQ(split->GetRect().y, 120);
    // The bar follows its sibling again.
    LPositionPlacement position{};
    LSizePlacement size{};
    split->GetAxisPlacement(1, position, size);
    EXPECT_EQ(position.reference, POSITION_REFERENCE_SIBLING);
    EXPECT_EQ(position.referenceName, u"top");
    EXPECT_EQ(position.relOffset, 1.0f);
}

TEST_F(SplitterTest, TheReferenceSiblingsMinimumStopsTheDrag) {
    const RCPtr<LSplitterH> split = MakeHorizontal();
    ASSERT_TRUE(split);
    DragTo(10);
    kit.IdlePass();
    EXPECT_EQ(TopHeight(), 50);
    EXPECT_EQ(split->GetRect().y, 50);
}

TEST(SplitterLimits, ADependentSizedByTheBarNarrowsTheRange) {
    // A later sibling whose lower edge follows the bar (at least 30 high, c high now): measured from the bar's
    // start (relative offset 0) it keeps the bar from going up by more than c - 30, measured from its end
    // (relative offset 1) from going down by more than c - 30.
    constexpr double kNoLimit = 4503599627370496.0;
    for (const double relOffset : {0.0, 1.0}) {
        ControlKit kit;
        BasicControlSkin skin;
        // Beside the press point, so that it does not cover the bar where the drag starts.
        Json layout = WithOrder(WithMinimum(KitLayout(300, 150, 100, 80), "yPlacement", 30), 2);
        layout["yPlacement"]["size"]["reference"] = "split";
        layout["yPlacement"]["size"]["relOffset"] = relOffset;
        layout["yPlacement"]["size"]["absOffset"] = 0;
        const RCPtr<LSplitterH> split =
            MakeHorizontalIn(kit, skin, Json::array({KitControl("below", "Framework.Label", "Default", layout)}));
        ASSERT_TRUE(split);
        const double c = kit.Find(u"below")->GetRect().height;
        ASSERT_GT(c, 40);
        ASSERT_LT(c, 150);
        const double low = relOffset == 0.0 ? 200 - (c - 30) : 50;
        const double high = relOffset == 0.0 ? kNoLimit : 200 + (c - 30);
        const int target = relOffset == 0.0 ? 10 : 295;
        DragBarTo(kit, target, false);
        EXPECT_EQ(split->GetLowLimit(), low) << relOffset;
        EXPECT_EQ(split->GetHighLimit(), high) << relOffset;
        kit.Release({100, target + 1});
        kit.IdlePass();
        const double end = relOffset == 0.0 ? low : high;
        EXPECT_EQ(split->GetRect().y, end) << relOffset;
        EXPECT_EQ(kit.Find(u"top")->GetRect().height, end);
    }
}

TEST(SplitterLimits, ABarNotPlacedAgainstASiblingMovesButResizesNothing) {
    ControlKit kit;
    BasicControlSkin skin;
    skin.skin.AddControlSkin("Framework.SplitterV", "Default", Testing::ButtonLookNames());
    kit.Register(u"Framework.SplitterV", &LControl::Create<LSplitterV>);
    skin.MakeMain(kit, Json::array({KitControl("left", "Framework.Label", "Default", KitLayout(0, 0, 150, 300)),
                                    KitControl("split", "Framework.SplitterV", "Default", KitLayout(150, 0, 4, 300))}));
    const RCPtr<LSplitterV> split = kit.Find<LSplitterV>(u"split");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->GetOrientation(), 1);
    kit.MoveTo({151, 100});
    kit.Press({151, 100});
    kit.MoveTo({181, 100});
    kit.Release({181, 100});
    kit.IdlePass();
    EXPECT_EQ(split->GetRect().x, 180);
    EXPECT_EQ(split->GetRect().y, 0) << "a vertical bar moves along x only";
    EXPECT_EQ(kit.Find(u"left")->GetRect().width, 150);
}

TEST(SplitterLimits, AfterTheWindowShrinksTheBarMovesBackIntoItsRange) {
    // In a box that follows the window: "top" 150 high (at least 50), the bar below it, and "below" from
    // the bar down to the box's bottom (at least 100). When the box loses 100 pixels, "below" would be 36
    // high: "top" shrinks until "below" has its 100 pixels again.
    ControlKit kit;
    BasicControlSkin skin;
    skin.skin.AddControlSkin("Framework.SplitterH", "Default", Testing::ButtonLookNames());
    Json below = WithOrder(WithMinimum(FollowOnAxis(KitLayout(300, 0, 100, 10), "yPlacement", "split", 1.0),
                                       "yPlacement", 100), 2);
    below["yPlacement"]["size"] = {{"reference", "client"}, {"relOffset", 1.0}, {"absOffset", 0}};
    skin.skin.AddControlSkin(
        "Framework.Panel", "Box", {"plain"},
        Json::array(
            {KitControl("top", "Framework.Label", "Default", WithMinimum(KitLayout(0, 0, 400, 150), "yPlacement", 50)),
             KitControl("split", "Framework.SplitterH", "Default",
                        WithOrder(FollowOnAxis(KitLayout(0, 0, 400, 4), "yPlacement", "top", 1.0), 1)),
             KitControl("below", "Framework.Label", "Default", below)}));
    kit.Register(u"Framework.SplitterH", &LControl::Create<LSplitterH>);
    skin.MakeMain(kit, Json::array({KitControl("box", "Framework.Panel", "Box", KitLayout(0, 0, 400, 300))}));
    const RCPtr<LControl> box = kit.Find(u"box");
    const RCPtr<LSplitterH> split = kit.Find<LSplitterH>(u"box/split");
    ASSERT_TRUE(split);
    ASSERT_EQ(split->GetRect().y, 150);
    ASSERT_EQ(kit.Find(u"box/below")->GetRect().height, 136) << "the bar is a text line (14 pixels) high";

    const auto resizeBox = [&](double height) {
        LPositionPlacement position{};
        LSizePlacement size{};
        box->GetAxisPlacement(1, position, size);
        size.absOffset = height;
        box->SetAxisPlacement(1, position, size);
        kit.IdlePass();
    };
    resizeBox(200);
    ASSERT_EQ(box->GetRect().height, 200);
    EXPECT_EQ(split->GetRect().y, 86);
    EXPECT_EQ(kit.Find(u"box/top")->GetRect().height, 86);
    EXPECT_EQ(kit.Find(u"box/below")->GetRect().y, 100);
    EXPECT_EQ(kit.Find(u"box/below")->GetRect().height, 100);

    // Growing again leaves the bar where it is: nothing is held by its limits.
    resizeBox(300);
    EXPECT_EQ(split->GetRect().y, 86);
    EXPECT_EQ(kit.Find(u"box/below")->GetRect().height, 200);
}

TEST_F(SplitterTest, HoverShowsLookOneAndADisabledBarShowsLookSix) {
    const RCPtr<LSplitterH> split = MakeHorizontal();
    ASSERT_TRUE(split);
    EXPECT_EQ(split->GetOrientation(), 0);
    EXPECT_EQ(split->GetActiveLookIndex(), 0);
    kit.MoveTo({100, 201});
    EXPECT_EQ(split->GetActiveLookIndex(), 1);
    split->SetEnabled(false);
    EXPECT_EQ(split->GetActiveLookIndex(), 6);
}

}  // namespace
}  // namespace Orvo
