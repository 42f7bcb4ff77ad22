#pragma once
// LKnob: a rotary control drawn as a film strip, one look per frame, the value 0..1 picking the frame.
// It turns with a linear gesture (right or up turns it up; LINEAR_GESTURE_FULL_RANGE pixels for the whole
// range) or a radial one (the value follows the pointer's angle around the centre between
// RADIAL_GESTURE_START_ANGLE and RADIAL_GESTURE_END_ANGLE), more finely while Ctrl is held
// (FINE_ADJUST_MULTIPLIER), and with the arrow keys and the wheel (one unit of the range, 0..127 by
// default). After the frames and one empty slot, two optional looks lend their image to every frame while
// the knob has the focus and while it is disabled.
#include "ControlBase/Control.h"

namespace Orvo {

class LKnob : public LControl {
public:
    LKnob(const RCPtr<LControl>& parent, const WString& name);
    ~LKnob() override;

    ORVORESULT Initialize() override;
    // Counts the frames, finds the overlay looks, works out the linear full range and the centre.
    ORVORESULT InitializeComplete() override;
    // While the knob is dragged the request waits for the drag's end and the current value is returned.
    double SetValue(double newValue) override;
    // Shows the frame of the value.
    void ProcessValueChange() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    void ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) override;
    ORVORESULT ProcessMouseWheel(const ConstRCPtr<LMouseWheelParam>& param) override;
    ORVORESULT ProcessMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param) override;
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;

    bool IsRadial() const { return radial; }
    int32_t GetFrameCount() const { return frameCount; }
    int32_t GetLinearFullRange() const { return linearFullRange; }
    double GetStartAngle() const { return startAngle; }
    double GetEndAngle() const { return endAngle; }
    double GetFineAdjustMultiplier() const { return fineAdjustMultiplier; }
    int32_t GetFocusLookIndex() const { return focusLookIndex; }
    int32_t GetDisabledLookIndex() const { return disabledLookIndex; }
    const PointL& GetCentre() const { return centre; }

    // Whether a value requested during a drag is applied when the drag ends.
    bool applyPendingValue = true;

protected:
    // The value for a point in the knob's coordinates, by its angle around the centre.
    void ApplyRadialPoint(const PointL& point);
    void ApplyLinearMove(const PointL& point);
    // Every frame shows overlayLook's image, or its own again for -1.
    void LendImageToFrames(int32_t overlayLook);
    bool IsCtrlHeld() const;
    bool HasLook(int32_t index) const;
    double ReadNumber(const char16_t* paramName) const;

    bool radial = false;
    int32_t linearFullRange = 0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    double fineAdjustMultiplier = 0.0;
    int32_t frameCount = 0;
    PointL lastPoint;
    PointL previousPoint;
    PointL centre;
    int32_t focusLookIndex = -1;
    int32_t disabledLookIndex = -1;
    double pendingValue = -1.0;
    bool keyHeld = false;
};

}  // namespace Orvo
