#pragma once
// The control editor harness with a clock that moves only when the test moves it, and a mouse and a keyboard
// that reach the editor as a user's do: a press and a release of the left button through the root window at a
// control's place (the wheel first brings it into view), and keys through the same window. What a user waits
// for after a click (a section that opens, a pressed look that ends) takes one step of the clock.
#include <gtest/gtest.h>

#include <string>

#include "Application/RootWindow.h"
#include "ControlBase/ScrollView.h"
#include "ControlEditDlgHarness.h"
#include "Controls/ComboBox.h"
#include "Controls/ListBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/TextBox.h"
#include "System/FrameworkStringTable.h"
#include "System/KeyCode.h"

namespace Orvo::Testing {

// The scripted application whose clock stands still between the test's steps.
class ClockedApplication : public ScriptedModalApplication {
public:
    static RCPtr<ClockedApplication> Create(const RCPtr<LControlFactory>& factory) {
        return RCPtr<ClockedApplication>(
            new ClockedApplication(factory, Orvo::GetFrameworkStringTable(), NString("tessaly")));
    }
    uint32_t GetMilliseconds() override { return milliseconds; }
    double GetElapsedSeconds() override { return milliseconds / 1000.0; }

    uint32_t milliseconds = 1000;

protected:
    using ScriptedModalApplication::ScriptedModalApplication;
};

class ClickedEditorHarness : public ControlEditDlgHarness {
protected:
    static constexpr int32_t kLeftButton = 1;
    static constexpr uint8_t kReturnKey = 0x0D;
    static constexpr uint8_t kUpKey = 0x26;
    static constexpr uint8_t kDownKey = 0x28;
    static constexpr int32_t kWheelDown = 0;
    static constexpr int32_t kWheelUp = 1;

    RCPtr<ScriptedModalApplication> MakeApplication() override {
        clock = ClockedApplication::Create(factory);
        return clock;
    }

    // Ten seconds pass with the queues run: every animation a click started has ended.
    void Wait() {
        for (int pass = 0; pass < 2; ++pass) {
            clock->milliseconds += 5000;
            app->ProcessQueues(true);
        }
    }

    // Clicks the middle of the control in its window, then waits unless told not to (inside a modal loop);
    // false (with the reason added as a failure) when the control cannot be brought under the mouse there.
    bool Click(const RCPtr<LControl>& control, bool wait = true) {
        if (!control) {
            ADD_FAILURE() << "no control to click";
            return false;
        }
        const RCPtr<LRootWindow> window = control->GetRootWindowRef();
        FakeWindowServices* native = window ? app->GetFakeWindow(window) : nullptr;
        if (!native) {
            ADD_FAILURE() << "the control is in no window of the application";
            return false;
        }
        if (!BringIntoView(*window, control)) {
            return false;
        }
        const PointL point = Middle(*control);
        native->cursor = point;
        window->OnMouseMove(point, 0);
        native->buttons |= static_cast<uint32_t>(kLeftButton);
        window->OnMouseDown(kLeftButton, point, 0, false);
        native->buttons &= ~static_cast<uint32_t>(kLeftButton);
        window->OnMouseUp(kLeftButton, point, 0);
        if (wait) {
            Wait();
        }
        return true;
    }

    // The native window of dialog takes the size its skin gives it, as the program's window does (the test's
    // window starts at a size of its own).
    void ShowAtSkinSize(const RCPtr<LControl>& dialog) {
        const RCPtr<LRootWindow> window = dialog->GetRootWindowRef();
        // The root control fills the client area; the skin's size is its descriptor's.
        const RCPtr<LLayoutDescriptor>& designed = dialog->GetDescriptor()->GetLayout();
        const PointL size{static_cast<int32_t>(designed->xSize.absOffset), static_cast<int32_t>(designed->ySize.absOffset)};
        app->GetFakeWindow(window)->SetClientSize(size.x, size.y);
        window->ProcessWindowSizeChange(size);
        Wait();
    }

    // Presses Return in the window of control, as on the keyboard.
    void PressReturn(const RCPtr<LControl>& control) { PressKey(control, kReturnKey); }
    // Presses the key of the virtual key code in the window of control.
    void PressKey(const RCPtr<LControl>& control, uint8_t virtualKey) {
        KeyCode key;
        key.code = KEYCODE_DOWN | (static_cast<uint32_t>(virtualKey) << 16);
        control->GetRootWindowRef()->OnKey(key);
        Wait();
    }

    static PointL Middle(const LControl& control) {
        const PointD origin = control.GetPositionInRoot();
        const RectD& rect = control.GetRect();
        return {static_cast<int32_t>(origin.x + rect.width / 2), static_cast<int32_t>(origin.y + rect.height / 2)};
    }

    static std::string NameOf(const RCPtr<LControl>& control) {
        return control ? std::string(control->GetName().ToUTF8().View()) : std::string("nothing");
    }

private:
    // Turns the wheel over the nearest scrolled ancestor until the control is the one under its middle.
    bool BringIntoView(LRootWindow& window, const RCPtr<LControl>& control) {
        for (int step = 0; step < 200; ++step) {
            PointL found;
            const PointL point = Middle(*control);
            const RCPtr<LControl> hit = window.FindControlAt(point, found, false);
            if (hit == control) {
                return true;
            }
            const RCPtr<LControl> view = ScrolledAncestorHiding(*control);
            PointL over;
            if (!view || !FindWheelPoint(window, *view, over)) {
                ADD_FAILURE() << NameOf(control) << " is covered by " << NameOf(hit) << " at (" << point.x << ", "
                              << point.y << ") and no wheel brings it out";
                return false;
            }
            const double before = view->GetScrollOffset().y;
            window.OnMouseMove(over, 0);
            window.OnMouseWheel(over, 0, point.y > over.y ? kWheelDown : kWheelUp);
            Wait();
            if (view->GetScrollOffset().y == before) {
                ADD_FAILURE() << "the wheel does not scroll " << NameOf(view) << " towards " << NameOf(control);
                return false;
            }
        }
        ADD_FAILURE() << "the wheel never brought " << NameOf(control) << " into view";
        return false;
    }

    // A point of view's visible area over which the wheel reaches view itself: over none of the controls
    // that take the wheel for their own values.
    static bool FindWheelPoint(LRootWindow& window, LControl& view, PointL& point) {
        const PointD origin = view.GetPositionInRoot();
        const RectD& rect = view.GetRect();
        for (double y = origin.y + 4; y < origin.y + rect.height - 4; y += 12) {
            for (double x = origin.x + 4; x < origin.x + rect.width - 4; x += 24) {
                PointL found;
                point = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
                bool free = true;
                for (RCPtr<LControl> at = window.FindControlAt(point, found, false); at && at.Get() != &view;
                     at = at->GetParent()) {
                    free = free && !dynamic_cast<LComboBox*>(at.Get()) && !dynamic_cast<LNumericUpDown*>(at.Get()) &&
                           !dynamic_cast<LListBox*>(at.Get()) && !dynamic_cast<LTextBox*>(at.Get());
                }
                if (free) {
                    return true;
                }
            }
        }
        return false;
    }

    // The nearest scroll view above control whose visible area does not hold control's middle.
    static RCPtr<LControl> ScrolledAncestorHiding(const LControl& control) {
        const PointL point = Middle(control);
        for (RCPtr<LControl> at = control.GetParent(); at; at = at->GetParent()) {
            if (!dynamic_cast<LScrollView*>(at.Get())) {
                continue;
            }
            const PointD origin = at->GetPositionInRoot();
            const RectD& rect = at->GetRect();
            if (point.y < origin.y || point.y >= origin.y + rect.height) {
                return at;
            }
        }
        return nullptr;
    }

protected:
    RCPtr<ClockedApplication> clock;
};

}  // namespace Orvo::Testing
