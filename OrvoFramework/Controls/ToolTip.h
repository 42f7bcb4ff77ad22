#pragma once
// LToolTip: the small text window shown near the pointer over a control. The control base makes one on
// demand from the application skin's top-level control "toolTip", as the child "toolTip" of the control
// under the pointer, and throws it away when it hides: every showing uses a fresh tool tip. It times itself
// on idle passes: it appears 500 ms after Show (at once when another tool tip went away less than 50 ms
// before, as when the pointer moves from one control to the next) and goes away 5000 ms after it appeared.
// It sits 20 pixels below the pointer, pushed inside the window.
#include <cstdint>

#include "ControlBase/Control.h"

namespace Orvo {

class LToolTip : public LControl {
public:
    enum State : int32_t {
        STATE_HIDDEN = 0,
        STATE_WAITING = 1,
        STATE_SHOWN = 2,
    };

    // The delays, in milliseconds of the application clock.
    static constexpr uint32_t kShowDelay = 500;
    static constexpr uint32_t kShowTime = 5000;
    static constexpr uint32_t kQuickReshowWindow = 50;
    // How far below the pointer the tool tip's top edge sits.
    static constexpr int32_t kPointerGap = 20;
    // What the tool tip's width stays below the window's client width.
    static constexpr int32_t kWindowMargin = 8;

    LToolTip(const RCPtr<LControl>& parent, const WString& name);
    ~LToolTip() override;

    // Called once, after the text was set: limits the width to the window, then waits or, right after
    // another tool tip went away, appears at once. 0.
    ORVORESULT Show();
    // Stops the timing, notes when a tool tip that was on screen went away, and asks the parent to remove
    // it. 0; without a parent nothing is removed.
    ORVORESULT Hide();

    // No create parameters: the tool tip only never takes the focus. 0.
    ORVORESULT ApplyCreateParams() override;
    // A new tool tip is invisible until it shows. 0.
    ORVORESULT InitializeComplete() override;
    // A tool tip never lets the pointer through to what lies under it.
    bool IsTransparentAt(const PointL& point) override;
    // The show and hide delays.
    void ProcessIdle() override;

    State GetState() const { return state; }
    // When a tool tip that was on screen last went away, shared by all tool tips (tests reset it).
    static uint32_t GetLastHideTime();
    static void SetLastHideTime(uint32_t milliseconds);

private:
    void Appear(uint32_t now);
    void LimitWidthToWindow();
    // Places the top-left corner 20 pixels below the pointer, inside the window.
    void PlaceNearPointer();
    // The origin the position is measured from: the parent's corner in window coordinates, less its scroll.
    PointL GetParentOriginInWindow() const;

    State state = STATE_HIDDEN;
    uint32_t stateTime = 0;
    bool removalRequested = false;
};

}  // namespace Orvo
