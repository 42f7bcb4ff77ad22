// LSlider and LCenteredSlider made from a skin and driven through the root window: the value along
// horizontal, vertical and diagonal tracks, thumb drags with values held back until the release, body
// presses and their repeat, arrow keys, the wheel, a track without length, and the centered slider's
// range bounds.
#include <gtest/gtest.h>

#include "ControlBase/ControlNotifications.h"
#include "Notification/KeyParam.h"
#include "ValueControlSkin.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitLayout;
using Testing::KitRecorder;
using Testing::ValueControlSkin;

// The slider sits at (20, 20) of the window; its client area starts there.
constexpr int kSliderX = 20, kSliderY = 20;
// Virtual key codes that kit.Key and ReleaseKey send to the window for the arrow-key test.
constexpr uint8_t kLeft = 0x25, kRight = 0x27, kUp = 0x26;

// Adds the slider's fixed place in the window; wheel events and clicks that only need to land
// somewhere on the slider use this, while marker-relative points use InClient.
PointL InWindow(int x, int y) { return {kSliderX + x, kSliderY + y}; }

// A point of the slider's client area, where the markers are placed.
PointL InClient(const RCPtr<LSlider>& slider, int x, int y) {
    // Reads the content origin from the live control, so points stay right even if the skin moves
    // the client area inside the slider.
    const PointD origin = slider->GetContentOriginInRoot();
    return {static_cast<int32_t>(origin.x) + x, static_cast<int32_t>(origin.y) + y};
}

// Each test builds its own skin and window through kit and skin; recorder records the value
// notifications of the slider Make returns.
class SliderTest : public ::testing::Test {
protected:
    // A slider of class className whose markers (20 by 10 buttons) sit at start and end; more sub-controls
    // of the slider's skin may follow.
    RCPtr<LSlider> Make(PointL start, PointL end, const char* className = "Framework.Slider",
                        const Json& more = Json::array()) {
        // The two markers are 20 by 10 buttons whose top-left corners are start and end, so a
        // thumb position read through ThumbAt is directly comparable to those corners.
        Json children = Json::array({KitControl("thumbStart", "Framework.Button", "Default",
                                                KitLayout(start.x, start.y, 20, 10)),
                                     KitControl("thumbEnd", "Framework.Button", "Default",
                                                KitLayout(end.x, end.y, 20, 10))});
        for (const Json& child : more) {
            children.push_back(child);
        }
        // The three looks are given in this order; the key test expects look index 1 while the
        // thumb has the focus and 2 while the slider is disabled.
        skin.skin.AddControlSkin(className, "Default", {"plain", "paging", "channel"}, children);
        skin.MakeMain(kit, Json::array({KitControl("slider", className, "Default",
                                                   KitLayout(kSliderX, kSliderY, 300, 200))}));
        const RCPtr<LSlider> slider = kit.Find<LSlider>(u"slider");
        // Listening happens only when the slider was found, so a skin that fails to make one
        // leaves the recorder empty and the caller's ASSERT_TRUE reports it.
        if (slider) {
            for (const char16_t* name : {NID_VALUE_CHANGE, NID_VALUE_CHANGE_CAPTURE, NID_VALUE_CHANGE_KEY_DOWN,
                                         NID_VALUE_CHANGE_KEY_UP}) {
                recorder->Listen(ConstRCPtr<LNotificationDistributor>(slider), name);
            }
        }
        return slider;
    }
    // Truncates the thumb's double rectangle to whole pixels, matching the integer positions the
    // cases expect.
    static PointL ThumbAt(const RCPtr<LSlider>& slider) {
        const RectD& place = slider->GetThumb()->GetRect();
        return {static_cast<int32_t>(place.x), static_cast<int32_t>(place.y)};
    }
    void ReleaseKey(uint8_t virtualKey) {
        KeyCode key;
        // The virtual key goes into the high 16 bits of the code; the key test sends this after
        // kit.Key presses and expects the key-up count to rise, so this code ends a held key.
        key.code = static_cast<uint32_t>(virtualKey) << 16;
        kit.window->OnKey(key);
    }

    ControlKit kit;
    ValueControlSkin skin;
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
};

// ---- Track and thumb ----

TEST_F(SliderTest, TheThumbIsMadeFromTheStartMarkerWhichHidesWithTheEndMarker) {
    const RCPtr<LSlider> slider = Make({10, 50}, {110, 50});
    ASSERT_TRUE(slider);
    ASSERT_TRUE(slider->GetThumb());
    EXPECT_EQ(slider->GetThumb()->GetName(), u"thumb");
    EXPECT_TRUE(slider->GetThumb()->IsDisplayed(true));
    EXPECT_EQ(slider->GetThumb()->GetRect().width, 20);
    EXPECT_FALSE(kit.Find(u"slider/thumbStart")->IsDisplayed(false));
    EXPECT_FALSE(kit.Find(u"slider/thumbEnd")->IsDisplayed(false));
    // A normalized value of 1.0 maps to a real value of 127, which makes one arrow or wheel unit
    // 1/127 of the track.
    EXPECT_EQ(slider->NormalizedToRealValue(1.0), 127.0);
}

TEST_F(SliderTest, TheValuePlacesTheThumbBetweenTheMarkersInWholePixels) {
    struct Case {
        PointL start, end;
        double value;
        PointL thumb;
    };
    // The thumb's corner is start + value × (end − start), rounded: 10 + 0.25×100 = 35, 0.333
    // gives 43.3 → 43, a reversed track gives 110 − 25 = 85, and 0.255 on the diagonal gives 25.5
    // → 26, so halves round up rather than truncate.
    const Case cases[] = {
        {{10, 50}, {110, 50}, 0.25, {35, 50}},  {{10, 50}, {110, 50}, 1.0, {110, 50}},
        {{10, 50}, {110, 50}, 0.333, {43, 50}}, {{110, 50}, {10, 50}, 0.25, {85, 50}},
        {{40, 10}, {40, 170}, 0.5, {40, 90}},   {{0, 0}, {100, 100}, 0.255, {26, 26}},
    };
    for (const Case& c : cases) {
        // Each case needs its own skin with other marker places, so it gets a fresh kit and skin
        // instead of the fixture's.
        ControlKit local;
        ValueControlSkin localSkin;
        localSkin.skin.AddControlSkin("Framework.Slider", "Default", {"plain"},
                                      Json::array({KitControl("thumbStart", "Framework.Button", "Default",
                                                              KitLayout(c.start.x, c.start.y, 20, 10)),
                                                   KitControl("thumbEnd", "Framework.Button", "Default",
                                                              KitLayout(c.end.x, c.end.y, 20, 10))}));
        localSkin.MakeMain(local, Json::array({KitControl("slider", "Framework.Slider", "Default",
                                                          KitLayout(kSliderX, kSliderY, 300, 200))}));
        const RCPtr<LSlider> slider = local.Find<LSlider>(u"slider");
        ASSERT_TRUE(slider);
        slider->SetValue(c.value);
        EXPECT_EQ(ThumbAt(slider).x, c.thumb.x) << c.value;
        EXPECT_EQ(ThumbAt(slider).y, c.thumb.y) << c.value;
    }
}

TEST_F(SliderTest, APointerOffADiagonalTrackProjectsOntoItAndIsHeldToItsEnds) {
    const RCPtr<LSlider> slider = Make({0, 0}, {100, 100});
    ASSERT_TRUE(slider);
    // The point (100, 0) drops perpendicularly onto the track from (0, 0) to (100, 100) at (50,
    // 50), halfway along.
    const PointL foot = slider->ProjectOntoTrack(100, 0);
    EXPECT_EQ(foot.x, 50);
    EXPECT_EQ(foot.y, 50);
    EXPECT_NEAR(slider->GetValueAtPoint(foot.x, foot.y), 0.5, 1e-9);
    // (250, 180) projects past the end marker, so the foot is clamped to (100, 100).
    const PointL beyond = slider->ProjectOntoTrack(250, 180);
    EXPECT_EQ(beyond.x, 100);
    EXPECT_EQ(beyond.y, 100);
}

// ---- Dragging ----

TEST_F(SliderTest, DraggingTheThumbFollowsThePointerAlongTheTrack) {
    const RCPtr<LSlider> slider = Make({10, 50}, {110, 50});
    ASSERT_TRUE(slider);
    // Value 0.25 puts the thumb at x 35, so the press at 37 grabs it 2 pixels in.
    slider->SetValue(0.25);
    recorder->Clear();
    // Grabbed 2 pixels into the thumb, which stays 2 pixels behind the pointer.
    kit.MoveTo(InClient(slider, 37, 52));
    kit.Press(InClient(slider, 37, 52));
    kit.MoveTo(InClient(slider, 50, 70));
    EXPECT_TRUE(slider->IsDragging());
    // Pointer at 50 minus the 2-pixel grab offset gives thumb x 48; the y of 70 is ignored on a
    // horizontal track.
    EXPECT_EQ(ThumbAt(slider).x, 48);
    EXPECT_EQ(ThumbAt(slider).y, 50) << "a horizontal track keeps the thumb's height";
    kit.MoveTo(InClient(slider, 62, 52));
    EXPECT_EQ(ThumbAt(slider).x, 60);
    // Thumb at 60 on a track from 10 to 110 is (60 − 10) / 100 = 0.5.
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.5);
    kit.MoveTo(InClient(slider, 400, 52));
    // A pointer far past the end clamps the value to 1.0.
    EXPECT_DOUBLE_EQ(slider->GetValue(), 1.0);
    kit.Release(InClient(slider, 400, 52));
    EXPECT_FALSE(slider->IsDragging());
    ASSERT_GE(recorder->names.size(), 3u);
    // The drag is bracketed by capture notifications at its start and end, with value changes in
    // between.
    EXPECT_EQ(recorder->names.front(), NID_VALUE_CHANGE_CAPTURE);
    EXPECT_EQ(recorder->names.back(), NID_VALUE_CHANGE_CAPTURE);
}

TEST_F(SliderTest, AValueSetDuringADragWaitsForTheRelease) {
    const RCPtr<LSlider> slider = Make({10, 50}, {110, 50});
    ASSERT_TRUE(slider);
    kit.MoveTo(InClient(slider, 12, 52));
    kit.Press(InClient(slider, 12, 52));
    kit.MoveTo(InClient(slider, 32, 52));
    // Grabbed at 12 with the thumb at 10, the move to 32 puts the thumb at 30, which is 0.2.
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.2);
    // During a drag SetValue keeps the dragged value and returns it, storing 0.9 for the release.
    EXPECT_DOUBLE_EQ(slider->SetValue(0.9), 0.2);
    EXPECT_EQ(ThumbAt(slider).x, 30);
    recorder->Clear();
    kit.Release(InClient(slider, 32, 52));
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.9);
    EXPECT_EQ(ThumbAt(slider).x, 100);
    // On release the stored 0.9 is applied (thumb at 10 + 90 = 100), its change notified before
    // the closing capture.
    EXPECT_EQ(recorder->names, (std::vector<std::u16string>{NID_VALUE_CHANGE, NID_VALUE_CHANGE_CAPTURE}));
}

TEST_F(SliderTest, NotifyValueOnReleaseSendsTheValueOnceMoreAtTheEndOfADrag) {
    const RCPtr<LSlider> slider = Make({10, 50}, {110, 50});
    ASSERT_TRUE(slider);
    slider->notifyValueOnRelease = true;
    kit.MoveTo(InClient(slider, 12, 52));
    kit.Press(InClient(slider, 12, 52));
    kit.MoveTo(InClient(slider, 52, 52));
    recorder->Clear();
    kit.Release(InClient(slider, 52, 52));
    // With notifyValueOnRelease the closing capture is followed by one more value change carrying
    // the final 0.4 (thumb at 50); values holds just that one entry.
    EXPECT_EQ(recorder->names, (std::vector<std::u16string>{NID_VALUE_CHANGE_CAPTURE, NID_VALUE_CHANGE}));
    EXPECT_EQ(recorder->values, (std::vector<double>{0.4}));
}

// ---- Pressing the body ----

TEST_F(SliderTest, AClickOnTheBodyStepsATenthTowardsThePointButNeverPastIt) {
    // A vertical track: the thumb (20 by 14, a text line high) aims with its centre (10, 7).
    const RCPtr<LSlider> slider = Make({40, 10}, {40, 110});
    ASSERT_TRUE(slider);
    // Value 0.2 puts the thumb at y 30, its centre at 37, so a click at 150 lies beyond it and
    // steps a full tenth to 0.3.
    slider->SetValue(0.2);
    kit.Click(InClient(slider, 50, 150));
    EXPECT_NEAR(slider->GetValue(), 0.3, 1e-12);
    EXPECT_EQ(ThumbAt(slider).y, 40);
    // Just after the thumb: only as far as the point.
    kit.Click(InClient(slider, 50, 56));
    // The thumb now spans 40 to 54 with centre 47; a tenth would reach 0.4, but the centre
    // reaching 56 needs thumb y 49, so the step stops at 0.39.
    EXPECT_NEAR(slider->GetValue(), 0.39, 1e-12);
    kit.Click(InClient(slider, 50, 8));
    // A click above the thumb steps a tenth back, 0.39 to 0.29.
    EXPECT_NEAR(slider->GetValue(), 0.29, 1e-12);
    // Just before the thumb (now at 39 .. 53).
    kit.Click(InClient(slider, 50, 37));
    // Centre 37 needs thumb y 30, value 0.2; a tenth back would give 0.19, so the value stops at
    // the point.
    EXPECT_NEAR(slider->GetValue(), 0.2, 1e-12);
}

TEST_F(SliderTest, HoldingAPressStepsAfterTheDelayThenEveryIntervalUpToThePointer) {
    const RCPtr<LSlider> slider = Make({40, 10}, {40, 110});
    ASSERT_TRUE(slider);
    // From value 0 the centre is at 17, so the pointer at 56 caps the stepping at 0.39.
    const PointL at = InClient(slider, 50, 56);
    kit.MoveTo(at);
    kit.Press(at);
    EXPECT_TRUE(slider->IsStepping());
    EXPECT_EQ(slider->GetValue(), 0.0);
    // No step after 290 but one after 310: the first step waits for a delay between the two.
    kit.Step(290);
    EXPECT_EQ(slider->GetValue(), 0.0);
    kit.Step(20);
    EXPECT_NEAR(slider->GetValue(), 0.1, 1e-12);
    // After the first step, 90 more brings nothing and 15 after that brings the next, so the
    // repeat interval lies between 90 and 105.
    kit.Step(90);
    EXPECT_NEAR(slider->GetValue(), 0.1, 1e-12);
    kit.Step(15);
    EXPECT_NEAR(slider->GetValue(), 0.2, 1e-12);
    for (int i = 0; i < 5; ++i) {
        kit.Step(105);
    }
    // Five more intervals would pass 0.7, but stepping stops where the thumb's centre meets the
    // pointer.
    EXPECT_NEAR(slider->GetValue(), 0.39, 1e-12);
    kit.Release(at);
    EXPECT_FALSE(slider->IsStepping());
    EXPECT_NEAR(slider->GetValue(), 0.39, 1e-12);
    // Releasing ends the stepping and leaves no idle registration behind.
    EXPECT_EQ(slider->GetIdleRegistrations(), 0);
}

// ---- Keys and wheel ----

TEST_F(SliderTest, ArrowKeysMoveOneUnitAndAreBracketedByKeyDownAndKeyUp) {
    const RCPtr<LSlider> slider = Make({10, 50}, {110, 50});
    ASSERT_TRUE(slider);
    slider->GetThumb()->SetFocus(true);
    EXPECT_EQ(slider->GetActiveLookIndex(), 1) << "the focused look while the thumb has the focus";
    recorder->Clear();
    kit.Key(kRight);
    kit.Key(kRight);
    kit.Key(kUp);
    // Right, Right and Up each add one unit, so Up also raises the value: 3 units.
    EXPECT_NEAR(slider->NormalizedToRealValue(slider->GetValue()), 3.0, 1e-9);
    ReleaseKey(kRight);
    kit.Key(kLeft);
    EXPECT_NEAR(slider->NormalizedToRealValue(slider->GetValue()), 2.0, 1e-9);
    // The three presses fall in one key-down bracket; releasing Right closes it and Left opens a
    // second, so two key-downs and one key-up.
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE_KEY_DOWN), 2);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE_KEY_UP), 1);
    // Losing the focus while a key is held ends the key bracket.
    slider->SetEnabled(false);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE_KEY_UP), 2);
    EXPECT_EQ(slider->GetActiveLookIndex(), 2);
    slider->SetEnabled(true);
    EXPECT_NE(slider->GetActiveLookIndex(), 2);
    // A modified arrow is not the slider's.
    const double before = slider->GetValue();
    slider->GetThumb()->SetFocus(true);
    // With Ctrl held the arrow leaves the value as it was.
    kit.Key(kRight, KEYCODE_CTRL);
    EXPECT_EQ(slider->GetValue(), before);
}

TEST_F(SliderTest, TheWheelMovesOneUnitAndStopsAtTheEnds) {
    const RCPtr<LSlider> slider = Make({10, 50}, {110, 50});
    ASSERT_TRUE(slider);
    struct Notch {
        int32_t direction;
        double real;
    };
    // Directions 1 and 3 raise by one unit and 0 and 2 lower by one, tracing real values 1, 2, 1,
    // 2, 1.
    for (const Notch& notch : {Notch{1, 1}, Notch{1, 2}, Notch{0, 1}, Notch{3, 2}, Notch{2, 1}}) {
        kit.window->OnMouseWheel(InWindow(150, 100), 0, notch.direction);
        EXPECT_NEAR(slider->NormalizedToRealValue(slider->GetValue()), notch.real, 1e-9) << notch.direction;
    }
    slider->SetValue(1.0);
    recorder->Clear();
    // At the top end a wheel notch up leaves the value and sends no value change.
    kit.window->OnMouseWheel(InWindow(150, 100), 0, 1);
    EXPECT_EQ(slider->GetValue(), 1.0);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE), 0);
}

// ---- Degenerate skins ----

TEST_F(SliderTest, ATrackWithoutLengthKeepsTheValue) {
    // Both markers at the same point give a track of no length.
    const RCPtr<LSlider> slider = Make({10, 50}, {10, 50});
    ASSERT_TRUE(slider);
    slider->SetValue(0.4);
    // With no length there is no place to measure against, so the value at any point is the
    // current value and clicks and drags keep 0.4.
    EXPECT_DOUBLE_EQ(slider->GetValueAtPoint(80, 50), 0.4);
    kit.Click(InClient(slider, 200, 55));
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.4);
    kit.MoveTo(InClient(slider, 12, 52));
    kit.Press(InClient(slider, 12, 52));
    kit.MoveTo(InClient(slider, 12, 90));
    kit.Release(InClient(slider, 12, 90));
    EXPECT_DOUBLE_EQ(slider->GetValue(), 0.4);
}

TEST_F(SliderTest, ASkinWithoutMarkersMakesNoThumbAndStillTakesValues) {
    skin.skin.AddControlSkin("Framework.Slider", "Bare", {"plain"});
    skin.MakeMain(kit, Json::array({KitControl("slider", "Framework.Slider", "Bare", KitLayout(20, 20, 300, 200))}));
    const RCPtr<LSlider> slider = kit.Find<LSlider>(u"slider");
    ASSERT_TRUE(slider);
    EXPECT_FALSE(slider->GetThumb());
    // Without a thumb, SetValue still stores and returns the value, and the click and the wheel
    // still move it above 0.5.
    EXPECT_EQ(slider->SetValue(0.5), 0.5);
    kit.Click(InWindow(100, 50));
    kit.window->OnMouseWheel(InWindow(100, 50), 0, 1);
    EXPECT_GT(slider->GetValue(), 0.5);
}

TEST_F(SliderTest, OnlyAChildNamedThumbMayBeAddedWithoutADescriptor) {
    const RCPtr<LSlider> slider = Make({10, 50}, {110, 50});
    ASSERT_TRUE(slider);
    const RCPtr<LControl> stray(new LButton(nullptr, WString(u"stray")));
    // A child that is not named thumb and comes without a descriptor is refused with E_FAIL and
    // not inserted.
    EXPECT_EQ(slider->AddChild(stray, nullptr), E_FAIL);
    EXPECT_FALSE(slider->FindChild(WString(u"stray")));
}

// ---- Centered slider ----

TEST_F(SliderTest, TheRangeBoundsOfACenteredSliderFollowTheThumbsCentre) {
    skin.skin.AddLook("fill", 0xFF00FF00u);
    skin.skin.AddControlSkin("Framework.CenteredSliderBounds", "Default", {"fill"},
                             Json::array({KitControl("fill", "Framework.Label", "Default", KitLayout(0, 0, 10, 10))}));
    const RCPtr<LSlider> slider =
        Make({10, 50}, {110, 50}, "Framework.CenteredSlider",
             Json::array({KitControl("lowRangeBounds", "Framework.CenteredSliderBounds", "Default",
                                     KitLayout(60, 70, 30, 10)),
                          KitControl("highRangeBounds", "Framework.CenteredSliderBounds", "Default",
                                     KitLayout(60, 80, 30, 10))}));
    ASSERT_TRUE(dynamic_cast<LCenteredSlider*>(slider.Get()));
    const RCPtr<LControl> low = kit.Find(u"slider/lowRangeBounds");
    const RCPtr<LControl> high = kit.Find(u"slider/highRangeBounds");
    ASSERT_TRUE(low && high);
    // At creation the value is 0, the thumb at x 10 and 20 wide, so its centre and the low bounds
    // sit at 20.
    EXPECT_EQ(low->GetRect().x, 20) << "placed at the thumb's centre at creation";
    slider->SetValue(0.3);
    EXPECT_EQ(ThumbAt(slider).x, 40);
    // Value 0.3 puts the thumb at 40 and its centre at 50; both bounds move there, only along x,
    // and high keeps its y of 80.
    EXPECT_EQ(low->GetRect().x, 50);
    EXPECT_EQ(high->GetRect().x, 50);
    EXPECT_EQ(high->GetRect().y, 80);
    // A press on a bounds panel reaches the slider's body.
    PointL found;
    // (55, 75) lies inside the low bounds panel, now spanning 50 to 80 in x and 70 to 80 in y, yet
    // the hit test returns the slider itself.
    EXPECT_EQ(kit.window->FindControlAt(InClient(slider, 55, 75), found, false).Get(), static_cast<LControl*>(slider.Get()));
    // Dragging moves the bounds with the thumb.
    kit.MoveTo(InClient(slider, 42, 52));
    kit.Press(InClient(slider, 42, 52));
    kit.MoveTo(InClient(slider, 72, 52));
    // Grabbed 2 pixels into the thumb at 40, the move to 72 puts the thumb at 70 and its centre at
    // 80, and the low bounds follow during the drag.
    EXPECT_EQ(low->GetRect().x, 80);
    kit.Release(InClient(slider, 72, 52));
}

}  // namespace
}  // namespace Orvo
