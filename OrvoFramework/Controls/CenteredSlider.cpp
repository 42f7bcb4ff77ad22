// LCenteredSlider: the range-bounds panels that follow the thumb's centre.
#include "Controls/CenteredSlider.h"

#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

LCenteredSlider::LCenteredSlider(const RCPtr<LControl>& parent, const WString& name) : LSlider(parent, name) {}

LCenteredSlider::~LCenteredSlider() = default;

ORVORESULT LCenteredSlider::Initialize() {
    // Any negative base result turns into E_FAIL.
    if (LSlider::Initialize() < 0) {
        return E_FAIL;
    }
    m_notificationHandler = LNotificationHandler<LCenteredSlider>::Create(this);
    // Either panel may be missing. Every later step skips a missing one.
    lowRangeBounds = FindChild(WString(u"lowRangeBounds"));
    highRangeBounds = FindChild(WString(u"highRangeBounds"));
    for (const RCPtr<LControl>& bounds : {lowRangeBounds, highRangeBounds}) {
        if (bounds) {
            // Excluded from hit tests, so pointer input over the panels reaches the slider and its
            // thumb.
            bounds->SetHitTestExcluded(true);
            if (const RCPtr<LControl>& fill = bounds->FindChild(WString(u"fill"))) {
                fill->SetHitTestExcluded(true);
            }
        }
    }
    // The thumb's mouse moves during a drag reach OnThumbMoved.
    if (thumb) {
        m_notificationHandler->RegisterHandler(&LCenteredSlider::OnThumbMoved,
                                               ConstRCPtr<LNotificationDistributor>(thumb), NID_MOUSE_MOVE);
    }
    // Initial placement. This throws when the skin made no thumb.
    SetBoundsPosFromThumbPos();
    return S_OK;
}

double LCenteredSlider::SetValueAndUpdate(double newValue) {
    // The stored value from the slider is returned after the panels have moved.
    const double stored = LSlider::SetValueAndUpdate(newValue);
    SetBoundsPosFromThumbPos();
    return stored;
}

int LCenteredSlider::OnThumbMoved(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    SetBoundsPosFromThumbPos();
    return 0;
}

void LCenteredSlider::SetBoundsPosFromThumbPos() {
    if (!thumb) {
        ORVO_THROW_NULL_POINTER("Thumb Child was not created.");
    }
    const PointL start = MarkerPosition(thumbStart);
    const PointL end = MarkerPosition(thumbEnd);
    int32_t axis = -1;
    double centre = 0.0;
    const RectD& place = thumb->GetRect();
    // Equal marker y values mean a horizontal track. For a thumb at x 40 with width 20, the centre
    // is 50. If both markers are the same point, the track counts as horizontal.
    if (end.y == start.y) {
        axis = 0;
        centre = place.x + place.width / 2;
    } else if (end.x == start.x) {
        axis = 1;
        centre = place.y + place.height / 2;
    }
    // A diagonal track moves neither.
    if (axis < 0) {
        return;
    }
    for (const RCPtr<LControl>& bounds : {lowRangeBounds, highRangeBounds}) {
        LPositionPlacement position{};
        LSizePlacement size{};
        // Only the panels whose placement can be read are moved. Only absOffset changes; the rest
        // of the placement is kept.
        if (bounds && SUCCEEDED(bounds->GetAxisPlacement(axis, position, size))) {
            position.absOffset = centre;
            bounds->SetAxisPlacement(axis, position, size);
        }
    }
}

}  // namespace Orvo
