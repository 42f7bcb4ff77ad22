// LScrollbar made from a skin and driven through the root window: the thumb's length and position,
// paging in the channel and its timings, dragging the thumb, the repeating arrows, the navigation keys,
// ranges, skins that lack parts, and a panel (a scroll view) scrolled by a real bar.
#include <gtest/gtest.h>

#include <cmath>

#include "BasicControlSkin.h"
#include "ControlBase/ControlNotifications.h"

namespace Orvo {
namespace {

using Testing::BasicControlSkin;
using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitCreateParams;
using Testing::KitLayout;
using Testing::KitRecorder;

// The vertical bar at (360, 0), 16 wide and 232 long: arrows of 16 at both ends, so the channel runs from
// y = 16 to 216 of the window and the thumb travels 200 pixels.
constexpr int kBarX = 360;
// The bar is as thick as each arrow is long. With both arrows at 16, 232 − 32 leaves a 200-pixel
// channel.
constexpr int kThickness = 16;
constexpr int kLength = 232;
// The up arrow fills y 0 to 16, because the bar starts at y = 0 of the window.
constexpr int kChannelTop = kThickness;

// Returns a window point in the middle of the bar's width, y pixels down from the channel's top.
PointL InChannel(int y) { return {kBarX + 8, kChannelTop + y}; }

constexpr uint8_t kUp = 0x26, kDown = 0x28, kLeft = 0x25, kPageDown = 0x22, kHome = 0x24, kEnd = 0x23;

class ScrollbarTest : public ::testing::Test {
protected:
    RCPtr<LScrollbar> MakeVertical(bool framed = false) {
        // A framed channel narrows the channel's client area, which gives a travel of 194 instead
        // of 200 in the framed test.
        skin.AddVerticalScrollBarSkin(kThickness, kLength, framed);
        return MakeWith(Json::array(
            {KitControl("bar", "Framework.ScrollBar", "Vertical", KitLayout(kBarX, 0, kThickness, kLength)),
             KitControl("b0", "Framework.Button", "Default", KitLayout(10, 10, 40, 20))}));
    }
    RCPtr<LScrollbar> MakeWith(const Json& children) {
        main = skin.MakeMain(kit, children);
        const RCPtr<LScrollbar> bar = kit.Find<LScrollbar>(u"bar");
        if (bar) {
            // The recorder collects the bar's NID_VALUE_CHANGE notifications. Its times check the
            // paging timings, and its empty values list shows that a drag announced nothing.
            recorder->Listen(ConstRCPtr<LNotificationDistributor>(bar), NID_VALUE_CHANGE);
        }
        return bar;
    }
    // Visible fraction and page step as the owner writes them.
    static void Configure(const RCPtr<LScrollbar>& bar, double fraction, double page) {
        bar->SetThumbSize(fraction);
        bar->SetPageStep(page);
        // UpdateThumb recomputes the thumb's rectangle from the size just set, so it must come
        // after SetThumbSize.
        bar->UpdateThumb();
    }
    // The thumb's y is measured from the channel's top, the same origin InChannel uses.
    static double ThumbY(const RCPtr<LScrollbar>& bar) { return bar->GetThumb()->GetRect().y; }

    ControlKit kit;
    BasicControlSkin skin;
    RCPtr<LPanel> main;
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

// ---- Thumb ----

TEST_F(ScrollbarTest, TheThumbIsAsLongAsTheVisibleShareButNeverShorterThanItIsThick) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetOrientation(), LScrollbar::VERTICAL);
    EXPECT_EQ(bar->GetTravelEnd(), 200);
    EXPECT_EQ(bar->GetMinThumbLength(), kThickness);
    // The thumb is 0.1 × 200 = 20 pixels long.
    Configure(bar, 0.1, 0.2);
    EXPECT_EQ(bar->GetThumb()->GetRect().height, 20);
    // 0.02 × 200 = 4 pixels, raised to the minimum length, which is the bar's thickness of 16.
    Configure(bar, 0.02, 0.2);
    EXPECT_EQ(bar->GetThumb()->GetRect().height, kThickness);
}

TEST_F(ScrollbarTest, TheValuePlacesTheThumbAlongTheTravelInWholePixels) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    Configure(bar, 0.1, 0.2);
    struct Case {
        double value;
        double y;
    };
    // A 20-pixel thumb in a 200-pixel channel travels 180 pixels: 0.5 gives 90, 0.3333 gives
    // 59.99, rounded to 60, and 0.9999 gives 179.98, rounded to 180.
    for (const Case& c : {Case{0.5, 90}, Case{0.0, 0}, Case{1.0, 180}, Case{0.3333, 60}, Case{0.9999, 180}}) {
        bar->SetValue(c.value);
        EXPECT_EQ(ThumbY(bar), c.y) << c.value;
    }
    // Out-of-range values are held to the ends.
    EXPECT_EQ(bar->SetValue(1.7), 1.0);
    EXPECT_EQ(bar->SetValue(-3.0), 0.0);
}

TEST_F(ScrollbarTest, TheTravelIsTheChannelsClientAreaAndItsOffsetCounts) {
    const RCPtr<LScrollbar> bar = MakeVertical(true);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetTravelEnd(), 194);
    Configure(bar, 0.1, 0.2);
    bar->SetValue(1.0);
    // In the framed channel the thumb is 0.1 × 194 = 19.4 pixels, so 19, and at value 1 its top is
    // at 194 − 19 = 175.
    EXPECT_EQ(ThumbY(bar), 194 - 19);
}

TEST_F(ScrollbarTest, ArrowsLaidSideBySideMakeAHorizontalBar) {
    skin.AddHorizontalScrollBarSkin(kThickness, 232);
    const RCPtr<LScrollbar> bar = MakeWith(Json::array(
        {KitControl("bar", "Framework.ScrollBar", "Horizontal", KitLayout(0, 280, 232, kThickness))}));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetOrientation(), LScrollbar::HORIZONTAL);
    Configure(bar, 0.1, 0.2);
    bar->SetValue(0.5);
    // The horizontal bar has the same 232-pixel length, so it gives the same numbers along x: top
    // at 90 and width 20.
    EXPECT_EQ(bar->GetThumb()->GetRect().x, 90);
    EXPECT_EQ(bar->GetThumb()->GetRect().width, 20);
}

// ---- Paging ----

TEST_F(ScrollbarTest, PressingBeforeTheThumbPagesAtOnceAfterTheDelayAndThenEveryInterval) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    Configure(bar, 0.1, 0.1);
    bar->SetValue(0.5);
    recorder->Clear();
    kit.MoveTo(InChannel(20));
    const double pressed = kit.Now();
    // The thumb spans 90 to 110, so a press at 20 lies before it. The bar pages once at the press,
    // taking 0.5 down by the 0.1 page to 0.4, and paging direction 1 means paging toward the
    // start.
    kit.Press(InChannel(20));
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.4);
    EXPECT_EQ(bar->GetPagingDirection(), 1);
    // The paged part, from the channel's start to the thumb, shows the second look.
    const RCPtr<LControl> channel = bar->GetChannel();
    EXPECT_EQ(channel->GetLookWeight(1), 1.0f);
    EXPECT_EQ(channel->GetLookWeight(0), 1.0f);
    // Painted: the paging look from the channel's start to the thumb (now at 72), the plain look after it.
    std::vector<RectD> paging;
    std::vector<RectD> plain;
    for (const auto& record : kit.Paint()) {
        // Only fills whose origin is the channel's top are kept. Their colour sorts them into the
        // paging look and the plain look.
        if (record.op == RecordingRenderer::Op::FillRect && record.origin.y == kChannelTop) {
            (record.color.ToARGB() == 0xFFE0E0E0u ? paging : plain).push_back(record.clip);
        }
    }
    EXPECT_EQ(paging, (std::vector<RectD>{{0, 0, kThickness, 72}}));
    EXPECT_EQ(plain, (std::vector<RectD>{{0, 72, kThickness, 128}}));

    // One hundred 10 ms steps make one second of held press.
    for (int i = 0; i < 100; ++i) {
        kit.Step(10);
    }
    // 0.5 -> 0.4 at the press, 0.3 at 0.4 s, 0.2 at 0.6 s, 0.1 at 0.8 s; then the thumb (at 18) has
    // reached the pointer (at 20) and paging stops by itself.
    ASSERT_EQ(recorder->times.size(), 4u);
    const double expected[] = {0.0, 0.4, 0.6, 0.8};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GE(recorder->times[i] - pressed, expected[i] - 1e-9) << i;
        // Timers fire only on a step, so the bound allows each later page up to one more 10 ms
        // step of lateness.
        EXPECT_LT(recorder->times[i] - pressed, expected[i] + 0.01 * static_cast<double>(i) + 1e-9) << i;
    }
    EXPECT_NEAR(bar->GetValue(), 0.1, 1e-9);
    EXPECT_EQ(channel->GetLookWeight(1), 0.0f) << "the pointer is on the thumb: no highlight";

    kit.Release(InChannel(20));
    EXPECT_EQ(bar->GetPagingDirection(), 0);
    // Releasing stops paging and leaves no idle registration behind.
    EXPECT_EQ(bar->GetIdleRegistrations(), 0);
    EXPECT_EQ(channel->GetLookWeight(1), 0.0f);
    EXPECT_EQ(channel->GetLookWeight(0), 1.0f);
}

TEST_F(ScrollbarTest, PagingPausesWhileThePointerIsOutsideTheChannel) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    Configure(bar, 0.1, 0.1);
    kit.MoveTo(InChannel(190));
    // With the value at 0 the thumb spans 0 to 20, so 190 lies after it. Paging direction 2 pages
    // toward the end, and the value rises by one page to 0.1.
    kit.Press(InChannel(190));
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.1);
    EXPECT_EQ(bar->GetPagingDirection(), 2);
    kit.MoveTo({200, 100});
    for (int i = 0; i < 10; ++i) {
        kit.Step(100);
    }
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.1);
    // Back in the channel the delay starts over.
    kit.MoveTo(InChannel(190));
    kit.Step(300);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.1);
    // A page comes between 300 and 410 ms after the pointer returns, which matches the 0.4 s delay
    // of the first repeat.
    kit.Step(110);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.2);
    kit.Release(InChannel(190));
}

// ---- Thumb drag ----

TEST_F(ScrollbarTest, TheThumbFollowsThePointerAndTheValueFollowsTheThumb) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    Configure(bar, 0.1, 0.2);
    // Grabbed 5 pixels below its top edge.
    kit.MoveTo(InChannel(5));
    kit.Press(InChannel(5));
    kit.MoveTo(InChannel(50));
    EXPECT_TRUE(bar->IsDragging());
    // The grab offset of 5 is kept, so a pointer at 50 puts the thumb's top at 45, and the value
    // is 45 / 180 of the travel.
    EXPECT_EQ(ThumbY(bar), 45);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 45.0 / 180.0);
    // Moving the pointer past either end holds the thumb at 0 or 180 and the value at 0 or 1.
    kit.MoveTo(InChannel(400));
    EXPECT_EQ(ThumbY(bar), 180);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 1.0);
    kit.MoveTo({kBarX + 8, -50});
    EXPECT_EQ(ThumbY(bar), 0);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.0);
    kit.Release({kBarX + 8, -50});
    EXPECT_FALSE(bar->IsDragging());
}

TEST_F(ScrollbarTest, AValueSetDuringADragWaitsForTheDragsEnd) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    Configure(bar, 0.1, 0.2);
    kit.MoveTo(InChannel(5));
    kit.Press(InChannel(5));
    kit.MoveTo(InChannel(95));
    ASSERT_EQ(ThumbY(bar), 90);
    // During a drag, SetValue returns the dragged value, 90 / 180 = 0.5, and leaves the thumb
    // where it is.
    EXPECT_EQ(bar->SetValue(0.3), 0.5);
    EXPECT_EQ(ThumbY(bar), 90);
    kit.Release(InChannel(95));
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.3);
    // On release, the stored 0.3 is applied: 0.3 × 180 = 54.
    EXPECT_EQ(ThumbY(bar), 54);
}

TEST_F(ScrollbarTest, AThumbThatFillsItsChannelKeepsItsValueWhileDragged) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    // A size of 1.0 makes the thumb 200 long, so it has no travel left: it stays at 0, and no drag
    // can change the value or send a notification.
    Configure(bar, 1.0, 1.0);
    bar->SetValue(0.4);
    ASSERT_EQ(bar->GetThumb()->GetRect().height, 200);
    recorder->Clear();
    kit.MoveTo(InChannel(100));
    kit.Press(InChannel(100));
    for (int y : {130, 60, 199, 2}) {
        kit.MoveTo(InChannel(y));
        EXPECT_EQ(ThumbY(bar), 0);
        EXPECT_EQ(bar->GetValue(), 0.4);
    }
    kit.Release(InChannel(2));
    EXPECT_EQ(bar->GetValue(), 0.4);
    EXPECT_TRUE(recorder->values.empty());
}

TEST_F(ScrollbarTest, AThumbLongerThanItsTravelKeepsTheValueWhileDragged) {
    // A 46-pixel bar leaves 14 pixels of travel for a thumb at least 16 long.
    skin.AddVerticalScrollBarSkin(kThickness, 46);
    const RCPtr<LScrollbar> bar = MakeWith(Json::array(
        {KitControl("bar", "Framework.ScrollBar", "Vertical", KitLayout(kBarX, 0, kThickness, 46))}));
    ASSERT_TRUE(bar);
    // The bar is 46 − 32 = 14 pixels long between the arrows, shorter than the 16-pixel minimum
    // thumb, so no movement has any travel to map.
    ASSERT_EQ(bar->GetTravelEnd(), 14);
    ASSERT_EQ(bar->GetThumbLength(), kThickness);
    bar->SetValue(0.75);
    recorder->Clear();
    kit.MoveTo(InChannel(2));
    kit.Press(InChannel(2));
    for (int y : {6, -30, 30, 3}) {
        kit.MoveTo(InChannel(y));
        EXPECT_EQ(bar->GetValue(), 0.75) << y;
        EXPECT_EQ(ThumbY(bar), 0) << y;
    }
    kit.Release(InChannel(3));
    EXPECT_EQ(bar->GetValue(), 0.75);
    EXPECT_TRUE(recorder->values.empty());
}

// ---- Arrows and keys ----

TEST_F(ScrollbarTest, AHeldArrowStepsAtThePressAfterTheDelayAndThenEveryInterval) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    // This is the middle of the lower arrow, which fills y 216 to 232.
    const PointL inc{kBarX + 8, kLength - 8};
    kit.MoveTo(inc);
    kit.Press(inc);
    // Each arrow step is 0.02, and the first comes at the press.
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.02);
    for (int i = 0; i < 45; ++i) {
        kit.Step(10);
    }
    EXPECT_NEAR(bar->GetValue(), 0.06, 1e-9) << "steps at 0.3 s and 0.4 s come after the first";
    kit.Release(inc);
    const PointL dec{kBarX + 8, 8};
    kit.MoveTo(dec);
    kit.Press(dec);
    kit.Release(dec);
    // A single click on the upper arrow takes one step back, from 0.06 to 0.04.
    EXPECT_NEAR(bar->GetValue(), 0.04, 1e-9);
}

struct KeyCase {
    uint8_t key;
    double expected;
};

// Reuses the fixture's setup for each key case in the table below.
class ScrollbarKeys : public ScrollbarTest, public ::testing::WithParamInterface<KeyCase> {};

// Keys reach the bar as keys its focused sibling did not handle.
TEST_P(ScrollbarKeys, KeysOfTheFocusedSiblingMoveAVerticalBar) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    bar->SetValue(0.5);
    ASSERT_GE(kit.Find<LButton>(u"b0")->SetFocus(true), 0);
    kit.Key(GetParam().key);
    EXPECT_NEAR(bar->GetValue(), GetParam().expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollbarKeys,
                         ::testing::Values(KeyCase{kUp, 0.48}, KeyCase{kDown, 0.52}, KeyCase{kPageDown, 0.7},
                                           KeyCase{kHome, 0.0}, KeyCase{kEnd, 1.0}, KeyCase{kLeft, 0.5}));

TEST_F(ScrollbarTest, KeysWithModifiersOrForAHiddenBarAreNotHandled) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    bar->SetValue(0.5);
    ASSERT_GE(kit.Find<LButton>(u"b0")->SetFocus(true), 0);
    // Down with Shift held is not handled.
    kit.Key(kDown, KEYCODE_SHIFT);
    EXPECT_EQ(bar->GetValue(), 0.5);
    // Once the bar is hidden, even a plain Down leaves the value at 0.5.
    bar->SetVisible(false);
    kit.Key(kDown);
    EXPECT_EQ(bar->GetValue(), 0.5);
}

TEST_F(ScrollbarTest, AHorizontalBarAnswersLeftAndHomeButNotUp) {
    skin.AddHorizontalScrollBarSkin(kThickness, 232);
    const RCPtr<LScrollbar> bar = MakeWith(Json::array(
        {KitControl("bar", "Framework.ScrollBar", "Horizontal", KitLayout(0, 280, 232, kThickness)),
         KitControl("b0", "Framework.Button", "Default", KitLayout(10, 10, 40, 20))}));
    ASSERT_TRUE(bar);
    bar->SetValue(0.5);
    ASSERT_GE(kit.Find<LButton>(u"b0")->SetFocus(true), 0);
    kit.Key(kUp);
    EXPECT_EQ(bar->GetValue(), 0.5);
    kit.Key(kLeft);
    EXPECT_NEAR(bar->GetValue(), 0.48, 1e-9);
    kit.Key(kHome);
    EXPECT_EQ(bar->GetValue(), 0.0);
}

// ---- Range ----

TEST_F(ScrollbarTest, ARangeChangeKeepsTheRealPosition) {
    const RCPtr<LScrollbar> bar = MakeVertical();
    ASSERT_TRUE(bar);
    bar->SetValue(0.5);
    // The call is refused with E_INVALIDARG and changes nothing.
    EXPECT_EQ(bar->SetValueRange(0, 50, 1), E_INVALIDARG);
    EXPECT_EQ(bar->NormalizedToRealValue(bar->GetValue()), 50.0) << "the old range 0..100 stays";
    EXPECT_EQ(bar->SetValueRange(0, 50, 0), S_OK);
    // The real position of 50 is kept across range changes: in 0 to 50 it is 1.0, and in 0 to 200
    // it is 0.25.
    EXPECT_EQ(bar->GetValue(), 1.0);
    EXPECT_EQ(bar->SetValueRange(0, 200, 0), S_OK);
    EXPECT_EQ(bar->GetValue(), 0.25);
}

// ---- Skins without parts ----

TEST_F(ScrollbarTest, ABarWithoutPartsIsMadeAndStillTakesValuesAndKeys) {
    skin.skin.AddControlSkin("Framework.ScrollBar", "Bare", {"plain"});
    const RCPtr<LScrollbar> bar = MakeWith(Json::array(
        {KitControl("bar", "Framework.ScrollBar", "Bare", KitLayout(kBarX, 0, kThickness, kLength)),
         KitControl("b0", "Framework.Button", "Default", KitLayout(10, 10, 40, 20))}));
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->GetThumb());
    EXPECT_EQ(bar->GetOrientation(), LScrollbar::VERTICAL);
    // A bar with no thumb reports 10 as its minimum length.
    EXPECT_EQ(bar->GetMinThumbLength(), 10.0);
    Configure(bar, 0.5, 0.2);
    EXPECT_EQ(bar->SetValue(0.25), 0.25);
    ASSERT_GE(kit.Find<LButton>(u"b0")->SetFocus(true), 0);
    kit.Key(kEnd);
    EXPECT_EQ(bar->GetValue(), 1.0);
    // The click and paint on a bar with no parts have nothing to check; they only have to run
    // through.
    kit.Click({kBarX + 8, 100});
    kit.Paint();
}

TEST_F(ScrollbarTest, AChannelWithoutAThumbDoesNotPage) {
    skin.skin.AddControlSkin("Framework.ScrollChannel", "Empty", {"channel", "paging"});
    skin.skin.AddControlSkin("Framework.ScrollBar", "NoThumb", {"plain"},
                             Json::array({KitControl("channel", "Framework.ScrollChannel", "Empty",
                                                     KitLayout(0, kThickness, kThickness, 200))}));
    const RCPtr<LScrollbar> bar = MakeWith(Json::array(
        {KitControl("bar", "Framework.ScrollBar", "NoThumb", KitLayout(kBarX, 0, kThickness, kLength))}));
    ASSERT_TRUE(bar);
    kit.MoveTo(InChannel(150));
    // Half a second of held press in a channel with no thumb leaves the value at 0.
    kit.Press(InChannel(150));
    kit.Step(500);
    kit.Release(InChannel(150));
    EXPECT_EQ(bar->GetValue(), 0.0);
}

// ---- A scroll view with real bars ----

TEST_F(ScrollbarTest, APanelScrollsThroughARealBarItsSkinGives) {
    skin.AddVerticalScrollBarSkin(kThickness, 300);
    Json vBar = KitControl("vBar", "Framework.ScrollBar", "Vertical", KitLayout(384, 0, kThickness, 300));
    // The bar is docked along both axes.
    vBar["layout"]["xPlacement"]["position"]["docked"] = true;
    vBar["layout"]["yPlacement"]["position"]["docked"] = true;
    main = skin.MakeMain(kit,
                         Json::array({KitControl("content", "Framework.Label", "Default", KitLayout(0, 0, 300, 1000)),
                                      vBar}),
                         KitCreateParams({{"AUTO_CLIENT_EXTENT_Y", "True"}}));
    ASSERT_TRUE(main);
    const RCPtr<LScrollbar> bar = kit.Find<LScrollbar>(u"vBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(main->GetClientExtent().y, 1000);
    EXPECT_EQ(bar->NormalizedToRealValue(1.0), 700);
    // The scroll view works out the shares in single precision.
    EXPECT_NEAR(bar->GetThumbSize(), 0.3, 1e-6);
    // The thumb size is 300 / 1000 = 0.3, and the channel between the arrows is 300 − 32 = 268. So
    // the thumb is 80.4, rounded to 80.
    EXPECT_EQ(bar->GetThumb()->GetRect().height, std::trunc(268 * 0.3 + 0.5));

    // Paging after the thumb scrolls the panel by the page.
    kit.MoveTo({392, 250});
    // The thumb spans y 16 to 96 of the window, so 250 is after it. One page of 300 of the 700 is
    // added, and the panel's offset becomes round(700 × value) = 300.
    kit.Press({392, 250});
    kit.Release({392, 250});
    EXPECT_NEAR(bar->GetValue(), 300.0 / 700.0, 1e-6);
    EXPECT_EQ(main->GetScrollOffset().y, std::round(700 * bar->GetValue()));

    // Dragging the thumb to the end scrolls to the end.
    const double thumbTop = kThickness + ThumbY(bar);
    // Pressing 2 pixels below the thumb's top grabs the thumb instead of paging.
    kit.MoveTo({392, static_cast<int32_t>(thumbTop) + 2});
    kit.Press({392, static_cast<int32_t>(thumbTop) + 2});
    kit.MoveTo({392, 299});
    kit.Release({392, 299});
    EXPECT_EQ(bar->GetValue(), 1.0);
    EXPECT_EQ(main->GetScrollOffset().y, 700);

    // The wheel steps through the same bar.
    kit.window->OnMouseWheel({100, 100}, 0, 1);
    EXPECT_LT(main->GetScrollOffset().y, 700);
}

}  // namespace
}  // namespace Orvo
