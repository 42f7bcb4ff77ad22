// Idle registration and the idle animations (expand, collapse, a braking flick), stepped by a clock the
// test moves by hand and idle passes the test distributes on the root window.
#include <gtest/gtest.h>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "Notification/NotificationQueue.h"
#include "support/FactoryApplication.h"

namespace Orvo {
namespace {

using Testing::FactoryApplication;

// A created control with a layout of its own whose size on both axes is its own (20 by 10); it counts its
// idle passes and lets a test start a flick.
class AnimatedControl : public LControl {
public:
    AnimatedControl(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {
        RCPtr<LLayoutDescriptor> own(new LLayoutDescriptor());
        own->xSize = {SIZE_REFERENCE_SELF, WString(), 0.0f, 20.0};
        own->ySize = {SIZE_REFERENCE_SELF, WString(), 0.0f, 10.0};
        own->xPosition.reference = own->yPosition.reference = POSITION_REFERENCE_PARENT;
        layout = own;
        created = true;
    }

    LLayoutDescriptor& Layout() { return *layout.GetRaw(); }
    void ProcessIdle() override { ++idlePasses; }

    // A flick on the y axis at speed pixels per second, released now.
    void Flick(double speed, double seconds, uint32_t milliseconds) {
        autoScrolling[1] = true;
        autoScrollBraking[1] = true;
        autoScrollSpeed[1] = speed;
        autoScrollLastTime[1] = seconds;
        flickReleaseTime = milliseconds;
        autoScrollMin[1] = -1e9;
        autoScrollMax[1] = 1e9;
        RegisterForIdle();
    }
    bool IsAutoScrolling() const { return autoScrolling[1]; }
    // Moves the control's position offsets towards target over the next idle passes.
    void MoveTo(const PointD& target) {
        movePosition = {layout->xPosition.absOffset, layout->yPosition.absOffset};
        moveTarget = target;
        moveAnimationTime = GetApplicationMilliseconds();
        moving = true;
        RegisterForIdle();
    }
    bool IsMoving() const { return moving; }

    int idlePasses = 0;
};

class ControlIdle : public ::testing::Test {
protected:
    ControlIdle() {
        top->Layout().xSize.absOffset = 400;
        top->Layout().ySize.absOffset = 300;
        window->SetRootControl(top);
        top->UpdatePlacement();
        control->UpdatePlacement();
    }
    ~ControlIdle() override {
        top->Detach();
        window->SetRootControl(nullptr);
    }

    // One idle pass, ms milliseconds after the previous one.
    void Pass(uint32_t ms) {
        application.Advance(ms);
        window->Distribute(LNotification::Create(NID_IDLE));
    }

    FactoryApplication application;
    RCPtr<LRootWindow> window{new LRootWindow()};
    RCPtr<AnimatedControl> top{new AnimatedControl(nullptr, WString(u"top"))};
    RCPtr<AnimatedControl> control{new AnimatedControl(top, WString(u"control"))};
};

TEST_F(ControlIdle, AStrayUnregisterDoesNotStopALaterAnimation) {
    EXPECT_EQ(control->UnregisterForIdle(), S_OK);
    EXPECT_EQ(control->GetIdleRegistrations(), 0);
    ASSERT_EQ(control->RegisterForIdle(), S_OK);
    EXPECT_EQ(control->GetIdleRegistrations(), 1);
    Pass(10);
    EXPECT_EQ(control->idlePasses, 1);
    EXPECT_EQ(control->UnregisterForIdle(), S_OK);
    Pass(10);
    EXPECT_EQ(control->idlePasses, 1);
}

TEST_F(ControlIdle, ExpandGrowsOneUnitPerMillisecondUntilItsMaximum) {
    control->Layout().xMaxSize = {SIZE_LIMIT_REFERENCE_SELF, WString(), 0.0f, 50.0};
    ASSERT_EQ(control->StartExpand(0), S_OK);
    EXPECT_EQ(control->StartExpand(0), S_FALSE);
    EXPECT_EQ(control->GetIdleRegistrations(), 1);

    Pass(12);
    EXPECT_EQ(control->GetRect().width, 32);
    Pass(100);
    EXPECT_EQ(control->GetRect().width, 50);
    EXPECT_TRUE(control->IsExpanding(0));
    // The maximum holds the rectangle: the animation ends and lets go of the idle passes.
    Pass(5);
    EXPECT_FALSE(control->IsExpanding(0));
    EXPECT_EQ(control->GetIdleRegistrations(), 0);
    EXPECT_EQ(control->GetRect().height, 10);
}

TEST_F(ControlIdle, CollapseShrinksToZeroAndStops) {
    ASSERT_EQ(control->StartCollapse(1), S_OK);
    Pass(4);
    EXPECT_EQ(control->GetRect().height, 6);
    Pass(50);
    EXPECT_EQ(control->GetRect().height, 0);
    Pass(1);
    EXPECT_FALSE(control->IsCollapsing(1));
    EXPECT_EQ(control->GetIdleRegistrations(), 0);
}

TEST_F(ControlIdle, LayoutsThatCannotAnimateAreRefused) {
    EXPECT_EQ(control->StartExpand(2), E_FAIL);
    EXPECT_EQ(control->StartCollapse(-1), E_FAIL);
    // No maximum to stop at.
    EXPECT_EQ(control->StartExpand(0), E_FAIL);
    control->Layout().ySize.reference = SIZE_REFERENCE_PARENT;
    control->Layout().yMaxSize = {SIZE_LIMIT_REFERENCE_SELF, WString(), 0.0f, 50.0};
    EXPECT_EQ(control->StartExpand(1), E_FAIL);
    EXPECT_EQ(control->StartCollapse(1), E_FAIL);
    EXPECT_EQ(control->GetIdleRegistrations(), 0);
}

TEST_F(ControlIdle, TurningACollapseIntoAnExpandKeepsOneRegistration) {
    control->Layout().xMaxSize = {SIZE_LIMIT_REFERENCE_SELF, WString(), 0.0f, 30.0};
    ASSERT_EQ(control->StartCollapse(0), S_OK);
    Pass(5);
    ASSERT_EQ(control->StartExpand(0), S_OK);
    EXPECT_FALSE(control->IsCollapsing(0));
    EXPECT_EQ(control->GetIdleRegistrations(), 1);
    for (int i = 0; i < 10 && control->IsExpanding(0); ++i) {
        Pass(10);
    }
    EXPECT_EQ(control->GetRect().width, 30);
    EXPECT_FALSE(control->IsExpanding(0));
    EXPECT_EQ(control->GetIdleRegistrations(), 0);
}

TEST_F(ControlIdle, APositionAnimationStepsAtMostOnePixelPerMillisecond) {
    control->MoveTo({30, -5});
    Pass(10);
    EXPECT_EQ(control->GetRect().x, 10);
    EXPECT_EQ(control->GetRect().y, -5);
    Pass(15);
    EXPECT_EQ(control->GetRect().x, 25);
    Pass(15);
    EXPECT_EQ(control->GetRect().x, 30);
    EXPECT_TRUE(control->IsMoving());
    Pass(15);
    EXPECT_FALSE(control->IsMoving());
    EXPECT_EQ(control->GetIdleRegistrations(), 0);
}

TEST_F(ControlIdle, AFlickKeepsItsSpeedForASecondThenBrakesToAStop) {
    control->Flick(3000, application.seconds, application.milliseconds);
    // Ten passes of 100 ms: 300 pixels each, the speed untouched.
    for (int i = 0; i < 10; ++i) {
        Pass(100);
    }
    EXPECT_EQ(control->GetScrollOffset().y, 3000);
    EXPECT_TRUE(control->IsAutoScrolling());
    // Then 1000 pixels per second less every second: three more seconds to stop.
    int passes = 0;
    while (control->IsAutoScrolling() && passes < 100) {
        Pass(100);
        ++passes;
    }
    EXPECT_EQ(passes, 30);
    EXPECT_EQ(control->GetIdleRegistrations(), 0);
    EXPECT_EQ(control->GetScrollOffset().x, 0);
}

TEST_F(ControlIdle, AutomaticScrollingStartedByTheDragCodeRunsOnTheIdleClock) {
    ASSERT_EQ(control->StartAutoScroll(1, 500, 1e9, -1e9, nullptr), S_OK);
    Pass(100);
    EXPECT_EQ(control->GetScrollOffset().y, 50) << "start and step measure time on one clock";
    EXPECT_EQ(control->StopAutoScroll(1), S_OK);
    EXPECT_EQ(control->GetIdleRegistrations(), 0);
}

}  // namespace
}  // namespace Orvo
