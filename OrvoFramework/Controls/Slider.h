#pragma once
// LSlider: a linear slider whose track may run in any direction. Its skin places two hidden markers,
// "thumbStart" and "thumbEnd"; the slider makes the "thumb" button as a copy of thumbStart and moves it on
// the straight line between the markers, the value 0..1 being the thumb's share of that distance. The
// user drags the thumb, presses the body (steps of 0.1 towards the pointer, repeating while held), turns
// the wheel or presses the arrow keys (one unit of the range, 0..127 by default, each).
#include "Controls/Panel.h"

namespace Orvo {

class LButton;
class LMouseWheelParam;

// A thumb or knob drag begins (LHolder<bool> true) or ends (false, after a held-back value was applied).
ORVO_NOTIFICATION_ID(NID_VALUE_CHANGE_CAPTURE);
// The first press of an arrow key on a slider or knob, with the key parameter; not repeated while held.
ORVO_NOTIFICATION_ID(NID_VALUE_CHANGE_KEY_DOWN);
// The arrow key is released (the key parameter), or the focus left while it was held (no payload).
ORVO_NOTIFICATION_ID(NID_VALUE_CHANGE_KEY_UP);

// One unit of control's range up (wheel direction 1 or 3) or down (any other direction). 0.
ORVORESULT StepValueByWheel(LControl& control, const LMouseWheelParam& wheel);
// One unit of control's range up or down, through its SetValue.
void StepValueByUnit(LControl& control, bool up);

class LSlider : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LSlider, LPanel, created);

public:
    LSlider(const RCPtr<LControl>& parent, const WString& name);
    ~LSlider() override;

    // ---- Operations of sliders ----
    // The control's SetValue, then the thumb placed; the stored value.
    virtual double SetValueAndUpdate(double newValue);
    // The value where the thumb now is.
    virtual void UpdateValueFromThumb();
    // Places the thumb from the value; nothing while it is dragged.
    virtual void UpdateThumb();
    // The point of the track a pointer position (minus the grab offset) stands for.
    virtual PointL ProjectOntoTrack(int32_t x, int32_t y);
    // The distance from thumbStart to the point over the track's length.
    virtual double GetValueAtPoint(int32_t x, int32_t y);
    virtual double GetSliderValue() const { return value; }

    // ---- Overrides ----
    ORVORESULT Initialize() override;
    ORVORESULT InitializeComplete() override;
    // A child without a descriptor is accepted only under the name "thumb", laid out like the made thumb.
    ORVORESULT AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& childDescriptor) override;
    // While the thumb is dragged the request waits for the drag's end and the current value is returned.
    double SetValue(double newValue) override;
    void EndClientAreaChange() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    ORVORESULT ProcessMouseWheel(const ConstRCPtr<LMouseWheelParam>& param) override;
    ORVORESULT ProcessMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param) override;
    void HandleLeftClick(const ConstRCPtr<LMouseButtonParam>& param) override;
    // Arrow keys that reach the slider from its thumb.
    void ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) override;
    // Arrow keys while the slider itself has the focus.
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
    void ProcessIdle() override;

    const RCPtr<LButton>& GetThumb() const { return thumb; }
    bool IsDragging() const { return dragging; }
    bool IsStepping() const { return stepping; }

    // Distribute NID_VALUE_CHANGE once more when a drag ends (set by owners such as the combo slider).
    bool notifyValueOnRelease = false;
    // Whether a value requested during a drag is applied when the drag ends.
    bool applyPendingValue = true;
    // The value step of a press on the body.
    double clickStep = 0.1;
    // Timings of the press repeat, in seconds of the application clock.
    double steppingDelay = 0.3;
    double steppingInterval = 0.1;

protected:
    int OnThumbMouseMove(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    int OnThumbLeftDrag(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);

    // The thumb's layout: thumbStart's, with no tab stop, docking, anchors or relative offsets.
    RCPtr<LLayoutDescriptor> MakeThumbLayout() const;
    // One step of at most clickStep towards (x, y) in client coordinates, never past it.
    void StepTowardsPoint(int32_t x, int32_t y);
    // True when key was an arrow key the slider used.
    bool HandleArrowKey(const KeyCode& key, const ConstRCPtr<LKeyParam>& param);
    void MoveThumbTo(const PointL& point);
    PointL ThumbPosition() const;
    PointL MarkerPosition(const RCPtr<LControl>& marker) const;
    void DistributeCapture(bool capturing);
    // Where the client area, in which the markers and the thumb are placed, starts in the slider.
    PointD ClientOffset() const;
    void StopStepping();

    RCPtr<LButton> thumb;
    RCPtr<LControl> thumbStart;
    RCPtr<LControl> thumbEnd;
    bool dragging = false;
    PointL grabOffset;
    bool stepping = false;
    double steppingLastTick = 0.0;
    double steppingCountdown = 0.0;
    double pendingValue = -1.0;
    bool keyHeld = false;
    PointL handleOffset;
};

}  // namespace Orvo
