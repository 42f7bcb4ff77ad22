// How the root window routes the native window's mouse, wheel and key events: a move to the press point first,
// hover with and without a capture, releases to the capture owner only, the wheel's second chance at the focus
// control, tool tips, and Tab past the ends of a tree with one and with two windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "Application/RootWindow.h"
#include "OrvoFramework/Application/RootWindowProbe.h"
#include "System/KeyCode.h"
#include "support/FakeKeyboardState.h"
#include "Platform/Window/VirtualKeys.h"

namespace Orvo {
namespace {

using Testing::FakeControlShell;
using Testing::FakeWindowServices;
using Testing::ProbeWindow;
using Testing::WindowProbe;
using Strings = std::vector<std::string>;

// The entries of log other than moves: a drag may add moves of its own.
Strings WithoutMoves(const Strings& log) {
    Strings kept;
    for (const std::string& entry : log) {
        if (entry.rfind("move:", 0) != 0) {
            kept.push_back(entry);
        }
    }
    return kept;
}

constexpr int32_t kLeft = 1;

class RootWindowInput : public ::testing::Test {
protected:
    void Press(PointL point) {
        ui.services.buttons |= kLeft;
        ui.window->DispatchMouseButton(LRootWindow::MOUSE_PRESS, kLeft, 0, point, 0);
    }
    void Release(PointL point) {
        ui.services.buttons &= ~static_cast<uint32_t>(kLeft);
        ui.window->DispatchMouseButton(LRootWindow::MOUSE_RELEASE, kLeft, 0, point, 0);
    }
    void Move(PointL point) {
        ui.services.cursor = point;
        ui.window->DispatchMouseMove(point, 0, 0);
    }

    ProbeWindow ui;
    const RCPtr<WindowProbe> button = ui.Add(ui.root, u"button", {50, 50, 40, 30});
    const RCPtr<WindowProbe> other = ui.Add(ui.root, u"other", {200, 50, 40, 30});
};

TEST_F(RootWindowInput, APressAwayFromTheCursorIsPrecededByAMoveThere) {
    ui.services.cursor = {0, 0};
    Press({60, 60});
    EXPECT_EQ(ui.log, (Strings{"enter:button", "move:button", "left-down:button"}));
    EXPECT_EQ(button->movePoints, (std::vector<PointL>{{10, 10}}));
    EXPECT_EQ(ui.window->GetMouseOverControl(), button);
    Release({60, 60});

    ui.log.clear();
    ui.services.cursor = {61, 61};
    Press({61, 61});
    EXPECT_EQ(ui.log, (Strings{"left-down:button"})) << "a press where the cursor is comes alone";
    Release({61, 61});
}

TEST_F(RootWindowInput, TheCaptureOwnerAloneIsHoveredAndGetsMovesAndTheRelease) {
    Move({60, 60});
    Press({60, 60});
    ASSERT_EQ(ui.window->GetCaptureControl(), button);
    ui.log.clear();

    Move({210, 60});
    EXPECT_EQ(ui.log.back(), "move:button");
    EXPECT_EQ(WithoutMoves(ui.log), (Strings{"leave:button"})) << "other gets no enter";
    EXPECT_FALSE(ui.window->GetMouseOverControl());
    EXPECT_EQ(button->movePoints.back(), (PointL{160, 10})) << "relative to the capture owner";

    ui.log.clear();
    Move({70, 70});
    EXPECT_EQ(WithoutMoves(ui.log), (Strings{"enter:button"}));
    EXPECT_EQ(button->movePoints.back(), (PointL{20, 20}));

    ui.log.clear();
    Move({210, 60});
    Release({210, 60});
    // Once the capture ends, the control under the cursor is hovered again.
    EXPECT_EQ(WithoutMoves(ui.log), (Strings{"leave:button", "left-up:button", "capture-end:button", "enter:other"}));
    EXPECT_FALSE(ui.window->GetCaptureControl());
}

TEST_F(RootWindowInput, AReleaseWithoutCaptureReachesNoControlButIsRecorded) {
    Move({210, 60});
    ui.window->DispatchMouseButton(LRootWindow::MOUSE_PRESS, 4, 0, {210, 60}, 3);
    EXPECT_EQ(ui.window->GetPressedButtons(3), 4);
    ui.log.clear();
    ui.window->DispatchMouseButton(LRootWindow::MOUSE_RELEASE, 4, 0, {210, 60}, 3);
    EXPECT_EQ(ui.log, Strings{});
    EXPECT_EQ(ui.window->GetPressedButtons(3), 0);
    // A pointer index beyond the recorded ones is accepted all the same.
    ui.window->DispatchMouseButton(LRootWindow::MOUSE_PRESS, 4, 0, {210, 60}, 10);
    EXPECT_EQ(ui.log, (Strings{"right-down:other"}));
}

TEST_F(RootWindowInput, AWheelStepNobodyUnderTheMouseTakesGoesToTheFocusControl) {
    other->SetFocusable();
    other->SetFocus(true);
    ASSERT_EQ(ui.window->GetFocusControl(), other);
    other->takesWheel = true;
    Move({60, 60});
    ui.log.clear();

    EXPECT_EQ(ui.window->DispatchMouseWheel({60, 60}, 0, 0), S_OK);
    EXPECT_EQ(ui.log, (Strings{"wheel:button", "wheel:root", "wheel:other"}));

    // The focus control under the mouse that refuses the step is not asked twice.
    ui.log.clear();
    other->takesWheel = false;
    EXPECT_EQ(ui.window->DispatchMouseWheel({210, 60}, 0, 1), S_FALSE);
    EXPECT_EQ(ui.log, (Strings{"leave:button", "enter:other", "wheel:other", "wheel:root"}));
}

TEST_F(RootWindowInput, AnInactiveWindowDropsTheMouseButStillTakesKeys) {
    button->SetFocusable();
    button->SetFocus(true);
    button->handledKeys = {KeyCode::FromText(WString(u"VKEY_F2")).GetVirtualKey()};
    ui.services.active = false;
    Move({60, 60});
    Press({60, 60});
    EXPECT_EQ(ui.window->DispatchMouseWheel({60, 60}, 0, 0), S_FALSE);
    EXPECT_EQ(ui.log, Strings{});

    ui.window->OnKey(KeyCode::FromText(WString(u"VKEY_F2")));
    EXPECT_EQ(ui.log, (Strings{"key:button"}));
}

TEST_F(RootWindowInput, TheToolTipFollowsControlsThatHaveText) {
    button->SetToolTip(u"Convert", false);
    const RCPtr<WindowProbe> inner = ui.Add(button, u"inner", {5, 5, 10, 10});
    inner->SetToolTip(u"", true);

    Move({60, 60});
    EXPECT_EQ(ui.window->GetToolTipOwner(), button);
    Move({57, 57});
    EXPECT_EQ(ui.window->GetToolTipOwner(), button) << "inner uses its parent's tool tip";
    ui.log.clear();
    Move({210, 60});
    EXPECT_FALSE(ui.window->GetToolTipOwner());
    EXPECT_EQ(ui.log, (Strings{"tip-off:button", "leave:inner", "enter:other", "move:other"}));
}

TEST_F(RootWindowInput, AControlThatLeftTheTreeUnderTheMouseGetsNoLeave) {
    Move({60, 60});
    ASSERT_EQ(ui.window->GetMouseOverControl(), button);
    button->Detach();
    ui.log.clear();
    Move({210, 60});
    EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "leave:button"), 0);
    EXPECT_EQ(ui.window->GetMouseOverControl(), other);
}

TEST_F(RootWindowInput, TheKeyboardModifiersAreThoseHeldNow) {
    Platform::Testing::FakeKeyboardState keyboard;
    const Platform::ScopedKeyboardState installed(keyboard);
    EXPECT_EQ(ui.window->GetKeyboardModifiers(), 0);
    keyboard.keysDown.set(Platform::VK_CONTROL);
    keyboard.keysDown.set(Platform::VK_MENU);
    EXPECT_EQ(ui.window->GetKeyboardModifiers(), 0x1 | 0x40);
    keyboard.keysDown.set(Platform::VK_SHIFT);
    EXPECT_EQ(ui.window->GetKeyboardModifiers(), 0x1 | 0x8 | 0x40);
}

TEST_F(RootWindowInput, AnInactiveWindowReadsTheCursorAndButtonsThroughTheShell) {
    FakeWindowServices activeNative;
    activeNative.buttons = 4;
    const RCPtr<LRootWindow> active = LRootWindow::Create(nullptr, &activeNative);
    ui.shell.activeRootWindow = active;
    ui.shell.cursorScreenPosition = {130, 90};
    ui.services.active = false;
    ui.services.cursor = {1, 1};
    EXPECT_EQ(ui.window->GetCursorPosition(), (PointL{30, 40})) << "the screen cursor in this window's client area";
    EXPECT_EQ(ui.window->GetMouseButtons(), 4u);
    ui.shell.activeRootWindow = nullptr;
}

// ---- Tab past the ends of the tree ----

// A shell that keeps the root windows the test gives.
class WindowListShell : public FakeControlShell {
public:
    void GetRootWindows(RCPtrArray<LRootWindow>& list) override {
        for (const RCPtr<LRootWindow>& window : windows) {
            list.Add(window);
        }
    }
    std::vector<RCPtr<LRootWindow>> windows;
};

class TabPastTheEnds : public ::testing::Test {
protected:
    TabPastTheEnds() {
        first->SetFocusable();
        last->SetFocusable();
    }
    // Ctrl+Tab leaves every container at once, so that it runs past the end of the tree from anywhere.
    static KeyCode Tab(bool shift) {
        return KeyCode::FromText(WString(shift ? u"Ctrl+Shift+VKEY_TAB" : u"Ctrl+VKEY_TAB"));
    }

    ProbeWindow ui;
    const RCPtr<WindowProbe> first = ui.Add(ui.root, u"first", {10, 10, 40, 20});
    const RCPtr<WindowProbe> last = ui.Add(ui.root, u"last", {10, 40, 40, 20});
};

TEST_F(TabPastTheEnds, WithOneWindowTheFocusWrapsWithinIt) {
    last->SetFocus(true);
    const int32_t focusRequests = ui.services.focusRequests;
    ui.window->OnKey(Tab(false));
    EXPECT_EQ(ui.window->GetFocusControl(), first);
    ui.window->OnKey(Tab(true));
    EXPECT_EQ(ui.window->GetFocusControl(), last);
    EXPECT_EQ(ui.services.focusRequests, focusRequests) << "no other window is asked to take the focus";
}

TEST_F(TabPastTheEnds, WithTwoWindowsTheOtherWindowTakesTheFocus) {
    FakeWindowServices otherServices;
    otherServices.active = false;
    const RCPtr<LRootWindow> otherWindow = LRootWindow::Create(nullptr, &otherServices);
    WindowListShell shell;
    shell.windows = {ui.window, otherWindow};

    last->SetFocus(true);
    ui.window->OnKey(Tab(false));
    EXPECT_EQ(otherServices.focusRequests, 1);
    EXPECT_EQ(ui.window->GetFocusControl(), last) << "the focus does not wrap within the window";

    first->SetFocus(true);
    ui.window->OnKey(Tab(true));
    EXPECT_EQ(otherServices.focusRequests, 2) << "backwards from the first window wraps to the last";

    // A window that runs a modal loop keeps the Tab to itself.
    ui.services.modal = true;
    ui.window->OnKey(Tab(true));
    EXPECT_EQ(otherServices.focusRequests, 2);
    shell.windows.clear();
}

TEST_F(TabPastTheEnds, LosingTheNativeFocusAndGettingItBackRestoresTheFocusControl) {
    last->SetFocus(true);
    last->ProcessFocusLost();
    EXPECT_FALSE(ui.window->GetFocusControl());
    ui.window->RestoreFocus();
    EXPECT_EQ(ui.window->GetFocusControl(), last);
    ui.window->RestoreFocus();
    EXPECT_EQ(ui.window->GetFocusControl(), last) << "a tree that kept its focus control keeps it";

    ui.window->CancelMouseState();
    EXPECT_FALSE(ui.window->GetMouseOverControl());
    EXPECT_FALSE(last->HasFocus());
}

// A control that lost the focus with its window and was disabled meanwhile (a button that started a run)
// cannot take it back: the focus goes to the tree's first control, so the window's keys still arrive.
TEST_F(TabPastTheEnds, AFocusControlDisabledMeanwhileHandsTheFocusToTheFirstControl) {
    last->SetFocus(true);
    ui.window->CancelMouseState();
    last->SetEnabledFlag(false);
    ui.window->RestoreFocus();
    EXPECT_EQ(ui.window->GetFocusControl(), first);
}

}  // namespace
}  // namespace Orvo
