// Mouse input through the root window's entry points: presses, moves and releases reaching the control
// under the mouse or the capture owner, clicks, drag thresholds, double-clicks, several buttons, the wheel
// and the flick that ends a drag-to-scroll.
#include <gtest/gtest.h>

#include "OrvoFramework/ControlBase/InputProbe.h"

namespace Orvo {
namespace {

using Testing::InputProbe;
using Testing::InputWindow;
using Testing::NotificationRecorder;
using Strings = std::vector<std::string>;
using Names = std::vector<std::u16string>;

// One bit per button, used as both the button and the held-buttons mask; kRight is 4, not 3.
constexpr int32_t kLeft = 1;
constexpr int32_t kMiddle = 2;
constexpr int32_t kRight = 4;

class MouseInput : public ::testing::Test {
protected:
    // The recorder hears the six notifications from the button only, so presses the panel or root
    // receive never appear in recorder->names.
    MouseInput() {
        for (const char16_t* name : {NID_MOUSE_DOWN, NID_MOUSE_UP, NID_MOUSE_MOVE, NID_LEFT_CLICK, NID_MIDDLE_CLICK,
                                      NID_RIGHT_CLICK}) {
            recorder->Listen(ConstRCPtr<LNotificationDistributor>(button), name);
        }
    }
    // Drops the recorder's registrations before the members are destroyed.
    ~MouseInput() override { recorder->UnregisterAllNotifications(); }

    // Declared first because members are initialized in declaration order, and panel and button
    // below are built from ui.root and ui.Add.
    InputWindow ui;
    // button (40 by 20 at (10, 10)) inside panel (200 by 100 at (50, 50)).
    const RCPtr<InputProbe> panel = ui.Add(ui.root, u"panel", {50, 50, 200, 100});
    // In root coordinates the button spans (60, 60) to (100, 80), so (65, 65) is the point (5, 5)
    // in the button.
    const RCPtr<InputProbe> button = ui.Add(panel, u"button", {10, 10, 40, 20});
    const RCPtr<NotificationRecorder> recorder = NotificationRecorder::Make();
};

TEST_F(MouseInput, APressAndReleaseInPlaceGivesDownUpAndAClickAfterTheCaptureEnds) {
    ui.Press(kLeft, {65, 65});
    EXPECT_TRUE(button->IsCaptured());
    EXPECT_EQ(ui.window->GetCaptureControl(), button);
    ui.Release(kLeft, {65, 65});

    EXPECT_EQ(recorder->names, (Names{NID_MOUSE_DOWN, NID_MOUSE_UP, NID_LEFT_CLICK}));
    // The click hook runs only after the capture has ended, although its notification follows the
    // mouse-up.
    EXPECT_EQ(ui.log, (Strings{"left-down:button", "left-up:button", "capture-end:button", "click:button"}));
    EXPECT_FALSE(button->IsCaptured());
    EXPECT_FALSE(ui.window->GetCaptureControl());
}

TEST_F(MouseInput, TheMiddleAndRightButtonsClickThroughTheirOwnHooksAndNotifications) {
    ui.Press(kMiddle, {65, 65});
    ui.Release(kMiddle, {65, 65});
    ui.Press(kRight, {65, 65});
    ui.Release(kRight, {65, 65});

    EXPECT_EQ(recorder->names, (Names{NID_MOUSE_DOWN, NID_MOUSE_UP, NID_MIDDLE_CLICK, NID_MOUSE_DOWN, NID_MOUSE_UP,
                                      NID_RIGHT_CLICK}));
    EXPECT_EQ(ui.log, (Strings{"middle-down:button", "middle-up:button", "capture-end:button", "middle-click:button",
                               "right-down:button", "right-up:button", "capture-end:button", "right-click:button"}));
    // A null parameter is refused rather than treated as a click.
    EXPECT_EQ(button->ProcessClick(nullptr), E_INVALIDARG);
    EXPECT_EQ(button->ProcessRightClick(nullptr), E_INVALIDARG);
}

TEST_F(MouseInput, TheCaptureOwnerGetsTheMovesAndReleaseOutsideItButGivesNoClick) {
    ui.Press(kLeft, {65, 65});
    // With the default threshold this move already starts a drag, which is why two moves are
    // notified: one at the press point and one at the move.
    ui.Move({300, 200});
    EXPECT_FALSE(button->IsHovered());
    // With the capture held, no control becomes the one under the mouse, the button included.
    EXPECT_FALSE(ui.window->GetMouseOverControl()) << "while the button holds the capture nothing else is hovered";
    ui.Release(kLeft, {300, 200});

    EXPECT_EQ(recorder->names, (Names{NID_MOUSE_DOWN, NID_MOUSE_MOVE, NID_MOUSE_MOVE, NID_MOUSE_UP}));
    // The release lands outside the button, so neither a click hook nor a click notification
    // follows the capture's end.
    EXPECT_EQ(ui.log, (Strings{"left-down:button", "left-up:button", "capture-end:button"}));
}

TEST_F(MouseInput, ADragWithoutADragModeReleasedOverTheControlIsAClick) {
    ui.Press(kLeft, {65, 65});
    ui.Move({75, 68});
    EXPECT_EQ(button->GetConditionBitsForTest() & 0x90, 0x80) << "the press became a left drag";
    // Although the press became a drag, the release over the button still makes a click because no
    // drag mode is set.
    ui.Release(kLeft, {75, 68});
    EXPECT_EQ(recorder->names.back(), NID_LEFT_CLICK);
}

TEST_F(MouseInput, AMoveOfTheThresholdStartsTheDragWithAMoveAtThePressPoint) {
    ui.Press(kLeft, {65, 65});
    EXPECT_EQ(button->GetConditionBitsForTest() & 0x90, 0x10);
    ui.Move({66, 65});
    // The default threshold is met by a 1 px move from (65, 65) to (66, 65).
    EXPECT_EQ(button->GetConditionBitsForTest() & 0x90, 0x80);
    // The drag's first move is at the press point (5, 5), then the move itself (6, 5).
    EXPECT_EQ(recorder->names, (Names{NID_MOUSE_DOWN, NID_MOUSE_MOVE, NID_MOUSE_MOVE}));
    EXPECT_EQ(button->movePoints, (std::vector<PointL>{{5, 5}, {6, 5}}));
    ui.Release(kLeft, {66, 65});
}

TEST_F(MouseInput, BelowTheThresholdThePressStaysAPress) {
    ASSERT_EQ(button->SetDragThreshold(5), S_OK);
    ui.Press(kLeft, {65, 65});
    // Each axis is 4 px off, which stays a press under a threshold of 5; counted as straight-line
    // distance it would be about 5.7, so the distance is compared per axis.
    ui.Move({69, 61});
    EXPECT_EQ(button->GetConditionBitsForTest() & 0x90, 0x10);
    // 5 px on x meets the threshold.
    ui.Move({70, 65});
    EXPECT_EQ(button->GetConditionBitsForTest() & 0x90, 0x80);
    ui.Release(kLeft, {70, 65});
}

TEST_F(MouseInput, AThresholdOfZeroMakesThePressADragAtOnce) {
    ASSERT_EQ(button->SetDragThreshold(0), S_OK);
    ui.Press(kLeft, {65, 65});
    EXPECT_EQ(button->GetConditionBitsForTest() & 0x90, 0x80);
    ui.Release(kLeft, {65, 65});
    // A negative threshold is refused.
    EXPECT_EQ(button->SetDragThreshold(-1), E_INVALIDARG);
}

TEST_F(MouseInput, ADoubleClickPressReachesTheControlAsAnyOtherClick) {
    // The last argument marks the press as part of a double click.
    ui.Press(kLeft, {65, 65}, true);
    ui.Release(kLeft, {65, 65});
    // The release after a double click carries the flag too, so the click it makes is a double click.
    EXPECT_EQ(ui.log,
              (Strings{"left-double-down:button", "left-up:button", "capture-end:button", "double-click:button"}));
}

TEST_F(MouseInput, TheSecondButtonKeepsTheCaptureAndGivesNoClick) {
    ui.Press(kLeft, {65, 65});
    ui.Press(kRight, {65, 65});
    // Releasing the left button while the right is held still clicks, and the click comes before
    // the capture ends.
    ui.Release(kLeft, {65, 65});
    EXPECT_TRUE(button->IsCaptured()) << "the right button is still held";
    // The release of the second button ends the capture but gives no right click.
    ui.Release(kRight, {65, 65});
    EXPECT_FALSE(button->IsCaptured());

    EXPECT_EQ(recorder->names,
              (Names{NID_MOUSE_DOWN, NID_MOUSE_DOWN, NID_MOUSE_UP, NID_LEFT_CLICK, NID_MOUSE_UP}));
    EXPECT_EQ(ui.log, (Strings{"left-down:button", "right-down:button", "left-up:button", "click:button",
                               "right-up:button", "capture-end:button"}));
}

TEST_F(MouseInput, BadParametersAreRefusedAndADisabledControlIgnoresInput) {
    EXPECT_EQ(button->DispatchMouseDown(nullptr), E_INVALIDARG);
    // 3 is not a single button bit, so the release is refused; the null wheel parameter answers -1
    // rather than an HRESULT.
    EXPECT_EQ(button->DispatchMouseUp(LMouseButtonParam::Create(3, 0, 0, 0, false, 0, 0)), E_INVALIDARG);
    EXPECT_EQ(button->DispatchMouseWheel(nullptr), -1);

    // Disabling the panel stops input to the button inside it; dispatching to the button directly
    // answers S_FALSE.
    panel->SetEnabledFlag(false);
    ui.Press(kLeft, {65, 65});
    EXPECT_FALSE(button->IsCaptured());
    EXPECT_EQ(recorder->names, Names{});
    EXPECT_EQ(button->DispatchMouseDown(LMouseButtonParam::Create(kLeft, 5, 5, 0, false, kLeft, 0)), S_FALSE);
}

TEST_F(MouseInput, APressWithoutTheButtonHeldIsNotCaptured) {
    // Only the cursor is placed before the window's press entry is called, so the press arrives
    // without the button held: it is notified but not captured.
    ui.services.cursor = {65, 65};
    ui.window->OnMouseDown(kLeft, {65, 65}, 0, false);
    EXPECT_FALSE(button->IsCaptured());
    EXPECT_EQ(recorder->names, (Names{NID_MOUSE_DOWN}));
}

// ---- Wheel ----

TEST_F(MouseInput, AWheelStepThatNobodyTakesRisesThroughTheClippingParents) {
    panel->takesWheel = true;
    // The button declines and the panel, its clipping parent, takes the step, so the window
    // answers S_OK.
    EXPECT_EQ(ui.window->OnMouseWheel({65, 65}, 0, 0), S_OK);
    EXPECT_EQ(ui.log, (Strings{"wheel:button", "wheel:panel"}));

    ui.log.clear();
    panel->takesWheel = false;
    // With no taker the step reaches the root and the window answers S_FALSE.
    EXPECT_EQ(ui.window->OnMouseWheel({65, 65}, 0, 1), S_FALSE);
    EXPECT_EQ(ui.log, (Strings{"wheel:button", "wheel:panel", "wheel:root"}));
}

TEST_F(MouseInput, AWheelStepOverAControlDrawnOutsideItsParentGoesToTheControlUnderneath) {
    // A popup of the panel lies over other, which is not its ancestor.
    const RCPtr<InputProbe> other = ui.Add(ui.root, u"other", {300, 50, 80, 80});
    // In root coordinates the popup spans (200, 60) to (350, 100), past the panel's right edge at
    // 250, and overlaps other, which starts at x 300.
    const RCPtr<InputProbe> popup = ui.Add(panel, u"popup", {150, 10, 150, 40});
    popup->SetClip(false);
    other->takesWheel = true;

    // (320, 70) lies in the popup and in other; after the popup declines, the step goes to the
    // control under the point, not to the popup's parent panel.
    EXPECT_EQ(ui.window->OnMouseWheel({320, 70}, 0, 0), S_OK);
    EXPECT_EQ(ui.log, (Strings{"wheel:popup", "wheel:other"}));
}

TEST_F(MouseInput, AWheelSearchAsksEachControlOnce) {
    const RCPtr<InputProbe> popup = ui.Add(panel, u"popup", {150, 10, 150, 40});
    popup->SetClip(false);
    // The point is outside the panel, so after the popup the control underneath is the root, which
    // is also the popup's ancestor, and it is asked only once.
    EXPECT_EQ(ui.window->OnMouseWheel({320, 70}, 0, 0), S_FALSE);
    EXPECT_EQ(ui.log, (Strings{"wheel:popup", "wheel:root"}));
}

}  // namespace
}  // namespace Orvo
