#pragma once
// LCenteredSlider: a slider with two range-bounds panels, "lowRangeBounds" and "highRangeBounds", whose
// position follows the thumb's centre along a horizontal or vertical track, so that the skin can paint
// the part between the track's centre and the thumb. The bounds and their "fill" children let the pointer
// through to the slider.
#include "Controls/Slider.h"

namespace Orvo {

class LCenteredSlider : public LSlider {
    ORVO_NOTIFICATION_HANDLER_TABLE(LCenteredSlider, LSlider, created);

public:
    LCenteredSlider(const RCPtr<LControl>& parent, const WString& name);
    ~LCenteredSlider() override;

    // Places the bounds panels at the thumb's centre; throws a Null Pointer error without a thumb.
    virtual void SetBoundsPosFromThumbPos();

    ORVORESULT Initialize() override;
    // The slider's, then the bounds follow the thumb.
    double SetValueAndUpdate(double newValue) override;

protected:
    // The thumb moved during a drag: the bounds follow, and the slider's own handling runs after.
    int OnThumbMoved(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);

    RCPtr<LControl> lowRangeBounds;
    RCPtr<LControl> highRangeBounds;
};

}  // namespace Orvo
