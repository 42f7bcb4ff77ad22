// LKnob made from a skin and turned through the root window: the frame run and its overlay looks, the
// linear gesture with its full range and fine adjustment, the radial gesture with its dead zone, values
// held back during a drag, the arrow keys and the wheel, and a knob without frames.
#include <gtest/gtest.h>

#include <numbers>

#include "ControlBase/ControlNotifications.h"
#include "ValueControlSkin.h"
#include "support/FakeKeyboardState.h"

namespace Orvo {
namespace {

using Testing::ControlKit;
using Testing::KitControl;
using Testing::KitCreateParams;
using Testing::KitLayout;
using Testing::KitRecorder;
using Testing::ValueControlSkin;

// The knob sits at (100, 150), 64 by 64.
constexpr int kKnobX = 100, kKnobY = 150;
// Each key code is used both as the bit index in the fake keyboard's keysDown set and as the code
// passed to kit.Key.
constexpr uint8_t kRight = 0x27, kDown = 0x28, kControlKey = 0x11;

// Turns a knob-relative offset into window coordinates. For example, OnKnob(30, -2) is (130, 148),
// two pixels above the knob.
PointL OnKnob(int x, int y) { return {kKnobX + x, kKnobY + y}; }

// A knob whose look list is looks, with createParams, made in kit.
RCPtr<LKnob> MakeKnobIn(ControlKit& kit, ValueControlSkin& skin, const std::vector<std::string>& looks,
                        const Json& createParams = Json()) {
    // The knob's look list is exactly looks; Make passes the names that AddFrames returns.
    skin.skin.AddControlSkin("Framework.Knob", "Default", looks);
    Json knob = KitControl("knob", "Framework.Knob", "Default", KitLayout(kKnobX, kKnobY, 64, 64));
    // A null Json leaves out the createParams key entirely, so the knob keeps its defaults.
    if (!createParams.is_null()) {
        knob["createParams"] = createParams;
    }
    skin.MakeMain(kit, Json::array({knob}));
    return kit.Find<LKnob>(u"knob");
}

class KnobTest : public ::testing::Test {
protected:
    RCPtr<LKnob> Make(int frames, const Json& createParams = Json()) {
        const RCPtr<LKnob> knob = MakeKnobIn(kit, skin, skin.AddFrames(frames), createParams);
        if (knob) {
            // Listens to all four value notifications, so tests can read their order from
            // recorder->names and their counts from Count.
            for (const char16_t* name : {NID_VALUE_CHANGE, NID_VALUE_CHANGE_CAPTURE, NID_VALUE_CHANGE_KEY_DOWN,
                                         NID_VALUE_CHANGE_KEY_UP}) {
                recorder->Listen(ConstRCPtr<LNotificationDistributor>(knob), name);
            }
        }
        return knob;
    }
    // Presses at from, moves to each point in turn and leaves the button down.
    void DragThrough(PointL from, const std::vector<PointL>& points) {
        kit.MoveTo(from);
        kit.Press(from);
        for (const PointL& point : points) {
            kit.MoveTo(point);
        }
    }

    ControlKit kit;
    ValueControlSkin skin;
    const RCPtr<KitRecorder> recorder = KitRecorder::Make();
    Platform::Testing::FakeKeyboardState keyboard;
    // Installs the fake keyboard for the fixture's lifetime. Members are destroyed in reverse
    // order, so this is undone before keyboard goes away. Setting a bit in keyboard.keysDown makes
    // that key read as held.
    Platform::ScopedKeyboardState useKeyboard{keyboard};
};

// ---- Frames and ranges ----

TEST(KnobSetup, TheLinearFullRangeGivesEveryFrameTheSameWholeNumberOfPixels) {
    struct Case {
        int frames;
        const char* fullRange;
        int expected;
    };
    // Without a usable full range, 127 (the real top value) is rounded to the nearest multiple of
    // the frame count. For 64 frames, 127/64 ≈ 1.98 rounds to 2, giving 128. For 30 frames, 4.23
    // rounds to 4, giving 120. For 7 frames, 18 × 7 gives 126. "junk" falls back the same way:
    // 12.7 rounds to 13, so 10 frames give 130. A readable "200" is used as it stands, even though
    // 64 does not divide it.
    for (const Case& c : {Case{64, nullptr, 128}, Case{100, nullptr, 100}, Case{30, nullptr, 120},
                          Case{7, nullptr, 126}, Case{64, "200", 200}, Case{10, "junk", 130}}) {
        ControlKit kit;
        ValueControlSkin skin;
        const Json params = c.fullRange ? KitCreateParams({{"LINEAR_GESTURE_FULL_RANGE", c.fullRange}}) : Json();
        const RCPtr<LKnob> knob = MakeKnobIn(kit, skin, skin.AddFrames(c.frames), params);
        ASSERT_TRUE(knob);
        EXPECT_EQ(knob->GetFrameCount(), c.frames);
        EXPECT_EQ(knob->GetLinearFullRange(), c.expected) << c.frames;
        EXPECT_FALSE(knob->IsRadial());
        EXPECT_EQ(knob->GetFineAdjustMultiplier(), 0.25);
        EXPECT_EQ(knob->NormalizedToRealValue(1.0), 127.0);
    }
}

TEST(KnobSetup, AnglesAreKeptWithinATurnAndAnyAngleMakesTheGestureRadial) {
    struct Case {
        const char* start;
        const char* end;
        const char* fine;
        bool radial;
        double startAngle, endAngle, multiplier;
    };
    // Angles are brought into one turn: -135 becomes 225, and 720 and -360 become 0. Radial is
    // decided from the angles as given, so 720/-360 is radial even though both reduce to 0, while
    // 0/0 is not. A fine multiplier of 0 keeps the default 0.25, but 2 is accepted.
    for (const Case& c : {Case{"-135", "135", nullptr, true, 225, 135, 0.25}, Case{"0", "90", "0.5", true, 0, 90, 0.5},
                          Case{"720", "-360", "0", true, 0, 0, 0.25}, Case{"0", "0", "2", false, 0, 0, 2}}) {
        ControlKit kit;
        ValueControlSkin skin;
        std::vector<std::pair<std::string, std::string>> params = {{"RADIAL_GESTURE_START_ANGLE", c.start},
                                                                   {"RADIAL_GESTURE_END_ANGLE", c.end}};
        if (c.fine) {
            params.emplace_back("FINE_ADJUST_MULTIPLIER", c.fine);
        }
        const RCPtr<LKnob> knob = MakeKnobIn(kit, skin, skin.AddFrames(8), KitCreateParams(params));
        ASSERT_TRUE(knob);
        EXPECT_EQ(knob->IsRadial(), c.radial) << c.start;
        EXPECT_EQ(knob->GetStartAngle(), c.startAngle) << c.start;
        EXPECT_EQ(knob->GetEndAngle(), c.endAngle) << c.end;
        EXPECT_EQ(knob->GetFineAdjustMultiplier(), c.multiplier);
    }
}

TEST_F(KnobTest, TheValuePicksTheFrameAndTheLooksAfterTheGapAreTheOverlays) {
    std::vector<std::string> looks = skin.AddFrames(4);
    skin.skin.AddLook("focusOverlay", 0xFF00FF00u);
    skin.skin.AddLook("disabledOverlay", 0xFF808080u);
    // Frames take looks 0 to 3. The empty name at 4 ends the frame run, so the focus overlay is
    // look 5 and the disabled overlay look 6.
    looks.insert(looks.end(), {"", "focusOverlay", "disabledOverlay"});
    const RCPtr<LKnob> knob = MakeKnobIn(kit, skin, looks);
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->GetFrameCount(), 4);
    EXPECT_EQ(knob->GetFocusLookIndex(), 5);
    EXPECT_EQ(knob->GetDisabledLookIndex(), 6);
    struct Case {
        double value;
        int32_t frame;
    };
    // The frame is the nearest step of value × (frames - 1). With 4 frames, 0.16 × 3 = 0.48 gives
    // frame 0, 0.17 × 3 = 0.51 gives frame 1, and 0.5 × 3 = 1.5 gives frame 2.
    for (const Case& c : {Case{1.0, 3}, Case{0.5, 2}, Case{0.16, 0}, Case{0.17, 1}, Case{0.0, 0}}) {
        knob->SetValue(c.value);
        EXPECT_EQ(knob->GetActiveLookIndex(), c.frame) << c.value;
    }
}

// ---- Linear gesture ----

TEST_F(KnobTest, MovingUpOrRightTurnsItUpOverTheFullRange) {
    const RCPtr<LKnob> knob = Make(64);
    ASSERT_TRUE(knob);
    // Moving 32 pixels up adds 32 of the 127 real steps: 32/127 ≈ 0.252, and 0.252 × 63 ≈ 15.9
    // rounds to frame 16.
    DragThrough(OnKnob(30, 30), {OnKnob(30, -2)});
    EXPECT_DOUBLE_EQ(knob->GetValue(), 32.0 / 127);
    EXPECT_EQ(knob->GetActiveLookIndex(), 16);
    // 127 pixels up from the press reaches the top. 50 pixels left then takes away 50 steps,
    // leaving 77/127. 97 pixels down from there would go below zero, so the value stops at 0.
    kit.MoveTo(OnKnob(30, -97));
    EXPECT_DOUBLE_EQ(knob->GetValue(), 1.0);
    EXPECT_EQ(knob->GetActiveLookIndex(), 63);
    kit.MoveTo(OnKnob(-20, -97));
    EXPECT_DOUBLE_EQ(knob->GetValue(), 77.0 / 127);
    kit.MoveTo(OnKnob(-20, 0));
    EXPECT_DOUBLE_EQ(knob->GetValue(), 0.0);
    kit.Release(OnKnob(-20, 0));
    ASSERT_GE(recorder->names.size(), 2u);
    // A drag begins and ends with the capture notification.
    EXPECT_EQ(recorder->names.front(), NID_VALUE_CHANGE_CAPTURE);
    EXPECT_EQ(recorder->names.back(), NID_VALUE_CHANGE_CAPTURE);
}

TEST_F(KnobTest, CtrlMakesEachPixelAQuarterAsLargeOnAFinerGrid) {
    const RCPtr<LKnob> knob = Make(64);
    ASSERT_TRUE(knob);
    keyboard.keysDown.set(kControlKey);
    DragThrough(OnKnob(30, 30), {OnKnob(30, 26)});
    // With Ctrl each pixel counts a quarter step, on a grid of 511 steps, so 4 pixels up give
    // 4/511 and one more pixel right gives 5/511.
    EXPECT_DOUBLE_EQ(knob->GetValue(), 4.0 / 511);
    kit.MoveTo(OnKnob(31, 26));
    EXPECT_DOUBLE_EQ(knob->GetValue(), 5.0 / 511);
    keyboard.keysDown.reset(kControlKey);
    kit.MoveTo(OnKnob(32, 26));
    EXPECT_DOUBLE_EQ(knob->GetValue(), 2.0 / 127) << "without Ctrl the value snaps back to the coarse grid";
}

TEST_F(KnobTest, AValueSetDuringADragWaitsForTheRelease) {
    const RCPtr<LKnob> knob = Make(64);
    ASSERT_TRUE(knob);
    DragThrough(OnKnob(30, 30), {OnKnob(30, 20)});
    // While dragging, SetValue leaves the value alone and returns the current 10/127. The drag
    // then carries on from its own value: 10 more pixels give 20/127.
    EXPECT_DOUBLE_EQ(knob->SetValue(0.3), 10.0 / 127);
    kit.MoveTo(OnKnob(30, 10));
    EXPECT_DOUBLE_EQ(knob->GetValue(), 20.0 / 127);
    recorder->Clear();
    kit.Release(OnKnob(30, 10));
    // The held 0.3 is applied on release, followed by a value change and then the capture
    // notification.
    EXPECT_DOUBLE_EQ(knob->GetValue(), 0.3);
    EXPECT_EQ(recorder->names, (std::vector<std::u16string>{NID_VALUE_CHANGE, NID_VALUE_CHANGE_CAPTURE}));
}

TEST(KnobSetup, AKnobWithoutFramesOrWithAOnePixelRangeKeepsItsValue) {
    for (const char* fullRange : {static_cast<const char*>(nullptr), "1"}) {
        ControlKit kit;
        ValueControlSkin skin;
        const Json params = fullRange ? KitCreateParams({{"LINEAR_GESTURE_FULL_RANGE", fullRange}}) : Json();
        // Covers two cases: a knob whose look list is empty, and one with 4 frames but a full
        // range of 1 pixel. Either way, the drag below must leave the value at 0.5.
        const RCPtr<LKnob> knob = MakeKnobIn(kit, skin, fullRange ? skin.AddFrames(4) : std::vector<std::string>{}, params);
        ASSERT_TRUE(knob);
        knob->SetValue(0.5);
        kit.MoveTo(OnKnob(30, 30));
        kit.Press(OnKnob(30, 30));
        kit.MoveTo(OnKnob(30, 0));
        kit.MoveTo(OnKnob(60, -30));
        kit.Release(OnKnob(60, -30));
        EXPECT_EQ(knob->GetValue(), 0.5) << (fullRange ? fullRange : "no frames");
    }
}

// ---- Radial gesture ----

TEST_F(KnobTest, TheRadialGestureFollowsTheAngleAndSnapsToTheNearerEndInTheDeadZone) {
    const RCPtr<LKnob> knob =
        Make(16, KitCreateParams({{"RADIAL_GESTURE_START_ANGLE", "225"}, {"RADIAL_GESTURE_END_ANGLE", "135"}}));
    ASSERT_TRUE(knob);
    // The centre is the middle of the 64 by 64 knob.
    EXPECT_EQ(knob->GetCentre(), (PointL{32, 32}));
    struct Case {
        PointL point;
        double value;
    };
    // Straight up is the middle of the 270-degree arc; straight down the middle of the dead zone.
    const Case cases[] = {{{32, 3}, 0.5},  {{62, 32}, 0.5 + 90.0 / 270}, {{2, 32}, 0.5 - 90.0 / 270},
                          {{32, 62}, 1.0}, {{31, 62}, 0.0},              {{33, 62}, 1.0}};
    kit.MoveTo(OnKnob(32, 2));
    kit.Press(OnKnob(32, 2));
    for (const Case& c : cases) {
        kit.MoveTo(OnKnob(c.point.x, c.point.y));
        EXPECT_NEAR(knob->GetValue(), c.value, 1e-9) << c.point.x << "," << c.point.y;
    }
    kit.MoveTo(OnKnob(32, 32));
    // The pointer on the centre has no angle, so the value from the last case stays.
    EXPECT_NEAR(knob->GetValue(), 1.0, 1e-9) << "the centre itself changes nothing";
    kit.Release(OnKnob(32, 32));
}

TEST_F(KnobTest, ARadialDragSetsTheValueAtOnceFromThePressPoint) {
    const RCPtr<LKnob> knob =
        Make(16, KitCreateParams({{"RADIAL_GESTURE_START_ANGLE", "-90"}, {"RADIAL_GESTURE_END_ANGLE", "90"}}));
    ASSERT_TRUE(knob);
    // -90 becomes 270, so the arc runs from left over the top to right. Pressing at the right edge
    // lands on the end angle, and the first move already gives about 1.0, with no relative travel
    // needed.
    kit.MoveTo(OnKnob(62, 32));
    kit.Press(OnKnob(62, 32));
    kit.MoveTo(OnKnob(62, 33));
    EXPECT_NEAR(knob->GetValue(), 1.0, 0.02);
    kit.Release(OnKnob(62, 33));
}

// ---- Keys and wheel ----

TEST_F(KnobTest, ArrowKeysAndTheWheelMoveOneUnit) {
    const RCPtr<LKnob> knob = Make(64);
    ASSERT_TRUE(knob);
    knob->SetFocus(true);
    kit.Key(kRight);
    kit.Key(kRight);
    kit.Key(kDown);
    // Right twice and down once leave the value one real unit up. The three presses produce one
    // key-down notification.
    EXPECT_NEAR(knob->NormalizedToRealValue(knob->GetValue()), 1.0, 1e-9);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE_KEY_DOWN), 1);
    KeyCode release;
    // A key release is sent with the key code shifted into bits 16 and up of code.
    release.code = static_cast<uint32_t>(kDown) << 16;
    kit.window->OnKey(release);
    EXPECT_EQ(recorder->Count(NID_VALUE_CHANGE_KEY_UP), 1);
    kit.window->OnMouseWheel(OnKnob(30, 30), 0, 1);
    kit.window->OnMouseWheel(OnKnob(30, 30), 0, 3);
    kit.window->OnMouseWheel(OnKnob(30, 30), 0, 0);
    // The wheel events of 1, 3 and 0 together leave the value one unit higher, at 2.
    EXPECT_NEAR(knob->NormalizedToRealValue(knob->GetValue()), 2.0, 1e-9);
    knob->SetValue(0.0);
    kit.window->OnMouseWheel(OnKnob(30, 30), 0, 2);
    // At 0 a wheel event of 2 leaves the value at 0.
    EXPECT_EQ(knob->GetValue(), 0.0);
}

}  // namespace
}  // namespace Orvo
