// LScrollbar: creation, value and range, and the thumb's length and position.
#include "Controls/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "ControlBase/ControlGeometry.h"
#include "ControlBase/ControlConditionNotifications.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/FrameworkAppServices.h"
#include "Controls/Button.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

// Binds the skin's channel, thumb and arrow buttons, hooks their notifications to the scrollbar's
// handlers, and keeps the thumb's length and pixel position in step with visibleFraction and the
// normalized value. Orientation comes from where the arrows sit. EndClientAreaChange recomputes
// the thumb's travel span from the channel's client rect, then resizes and re-places the thumb;
// Initialize and InitializeComplete both call it. SetValue clamps to 0..1 and, while dragging,
// parks the value in pendingValue without moving the thumb. ProcessIdle repeats paging while the
// cursor stays on the paging side of the thumb.
RCPtr<LButton> AsButton(const RCPtr<LControl>& control) { return RCPtr<LButton>(dynamic_cast<LButton*>(control.Get())); }

void MakeNotFocusable(LControl* control) {
    if (control != nullptr) {
        control->SetNotFocusable(true);
    }
}

}  // namespace

LScrollbar::LScrollbar(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {
    rangeMin = 0.0;
    rangeMax = 100.0;
    valueMapping = 0;
}

LScrollbar::~LScrollbar() = default;

// ---- Creation ----

ORVORESULT LScrollbar::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LScrollbar>::Create(this);
    channel = FindChild(WString(u"channel"));
    if (channel) {
        const ConstRCPtr<LNotificationDistributor> source(channel);
        m_notificationHandler->RegisterHandler(&LScrollbar::OnChannelLeftDrag, source, NID_LEFT_DRAG_CONDITION_CHANGE);
        m_notificationHandler->RegisterHandler(&LScrollbar::OnChannelHover, source, NID_HOVER_CONDITION_CHANGE);
        // The thumb is looked up inside the channel, so without a channel there is no thumb and
        // EndClientAreaChange does nothing.
        thumb = AsButton(channel->FindChild(WString(u"thumb")));
        if (thumb) {
            const ConstRCPtr<LNotificationDistributor> dragged(thumb);
            m_notificationHandler->RegisterHandler(&LScrollbar::OnThumbMouseMove, dragged, NID_MOUSE_MOVE);
            m_notificationHandler->RegisterHandler(&LScrollbar::OnThumbLeftDrag, dragged, NID_LEFT_DRAG_CONDITION_CHANGE);
            thumb->keepPressedLook = true;
        }
    }
    decButton = AsButton(FindChild(WString(u"dec")));
    incButton = AsButton(FindChild(WString(u"inc")));
    // Both arrows repeat while they are held, and each repeat reaches OnArrowRepeat.
    for (const RCPtr<LButton>& arrow : {decButton, incButton}) {
        if (arrow) {
            arrow->autoRepeat = true;
            m_notificationHandler->RegisterHandler(&LScrollbar::OnArrowRepeat, ConstRCPtr<LNotificationDistributor>(arrow),
                                                   NID_BUTTON_AUTOREPEAT);
        }
    }
    if (decButton && incButton) {
        const RectD& dec = decButton->GetRect();
        const RectD& inc = incButton->GetRect();
        // The larger step between the arrows decides the orientation. Example: dec at (0,0) and
        // inc at (0,200) is vertical; inc at (200,0) is horizontal. Without both arrows, the
        // orientation keeps its previous value.
        orientation = (inc.x - dec.x) <= (inc.y - dec.y) ? VERTICAL : HORIZONTAL;
    }
    // This runs before minThumbLength is read from the thumb; InitializeComplete runs it again.
    EndClientAreaChange();
    // A nonzero keyMask afterwards keeps a second Initialize from registering the key handlers
    // twice.
    if (keyMask == 0) {
        if (parent) {
            m_notificationHandler->RegisterHandler(&LScrollbar::OnNavigationKey,
                                                   ConstRCPtr<LNotificationDistributor>(parent), NID_SIBLING_KEY);
        }
        m_notificationHandler->RegisterHandlerByName(&LScrollbar::OnNavigationKey, NID_SIBLING_KEY);
        keyMask = 0xFF;
    }
    return S_OK;
}

ORVORESULT LScrollbar::InitializeComplete() {
    LControl::InitializeComplete();
    for (LControl* part : {static_cast<LControl*>(this), static_cast<LControl*>(decButton.Get()),
                           static_cast<LControl*>(incButton.Get()), channel.Get(),
                           static_cast<LControl*>(thumb.Get())}) {
        MakeNotFocusable(part);
    }
    // A skin without a thumb keeps the default minimum.
    if (thumb) {
        // The minimum length is the thumb's cross-axis size, its width when vertical, so at its
        // smallest the thumb is as long as it is wide.
        minThumbLength = orientation == VERTICAL ? thumb->GetRect().width : thumb->GetRect().height;
    }
    EndClientAreaChange();
    return S_OK;
}

// ---- Value ----

double LScrollbar::SetValue(double newValue) {
    // NaN is ignored, and the current value is returned.
    if (std::isnan(newValue)) {
        return value;
    }
    // While dragging, the value is only parked, and the stored value is returned unchanged.
    if (dragging) {
        pendingValue = newValue;
        return value;
    }
    // Clamped to 0..1, so 1.5 is stored as 1.
    const double stored = LControl::SetValue(std::clamp(newValue, 0.0, 1.0));
    UpdateThumbPosition();
    return stored;
}

ORVORESULT LScrollbar::SetValueRange(double minimum, double maximum, int32_t mapping) {
    // The value in real units under the old range is captured first and then normalised under the
    // new range, so it keeps the same real value. Example: 0.5 of 0..100 is 50, which becomes 0.25
    // of 0..200. A rejected range still re-sets the value under the unchanged range.
    const double real = NormalizedToRealValue(value);
    ORVORESULT result = E_INVALIDARG;
    if (mapping == 0 || (mapping == 1 && minimum > 0 && maximum > 0)) {
        result = LControl::SetValueRange(minimum, maximum, mapping);
    }
    SetValue(RealToNormalizedValue(real));
    UpdateThumbPosition();
    return result;
}

// ---- Thumb ----

void LScrollbar::EndClientAreaChange() {
    if (!thumb || !channel) {
        return;
    }
    const RectD client = channel->GetLookClientRect(-1);
    const RectD& place = channel->GetRect();
    travelStart = 0.0;
    // Travel runs from 0 to the client rect's length along the scroll axis.
    travelEnd = orientation == VERTICAL ? client.height : client.width;
    // channelOffset is where the channel's client area starts, measured from the scrollbar.
    channelOffset = orientation == VERTICAL ? place.y + client.y : place.x + client.x;
    UpdateThumb();
    UpdateThumbPosition();
}

void LScrollbar::UpdateThumb() {
    if (!thumb) {
        return;
    }
    const double proportional = (travelEnd - travelStart) * visibleFraction;
    // Adding 0.5 before truncating rounds halves up for these non-negative lengths. Example:
    // travel 300 at a visible fraction of 0.25 gives 75, which is kept when the minimum is
    // smaller.
    thumbLength = std::trunc(std::max(minThumbLength, proportional) + 0.5);
    LPositionPlacement position{};
    LSizePlacement size{};
    if (SUCCEEDED(thumb->GetAxisPlacement(ScrollAxis(), position, size))) {
        size.absOffset = Round(thumbLength);
        thumb->SetAxisPlacement(ScrollAxis(), position, size);
    }
    UpdateThumbPosition();
}

void LScrollbar::UpdateThumbPosition() {
    if (dragging || !thumb) {
        return;
    }
    // Example: travel 300, thumb 75 and value 0.4 give 225 × 0.4 = 90.
    const double position = Round(travelStart + (travelEnd - travelStart - thumbLength) * value);
    // Only a whole-pixel move re-places the thumb.
    if (position != ThumbPosition()) {
        MoveThumbTo(position);
    }
}

void LScrollbar::MoveThumbTo(double position) {
    LPositionPlacement placement{};
    LSizePlacement size{};
    if (SUCCEEDED(thumb->GetAxisPlacement(ScrollAxis(), placement, size))) {
        placement.absOffset = position;
        thumb->SetAxisPlacement(ScrollAxis(), placement, size);
    }
}

double LScrollbar::ThumbPosition() const {
    return thumb ? (orientation == VERTICAL ? thumb->GetRect().y : thumb->GetRect().x) : 0.0;
}

double LScrollbar::ThumbExtent() const {
    return thumb ? (orientation == VERTICAL ? thumb->GetRect().height : thumb->GetRect().width) : 0.0;
}

// Returns 1 before the thumb, 2 after it, and 0 on it or outside the travel; a point on a thumb
// edge counts to that side. Example: thumb at 90 with extent 75 gives 1 for 50, 2 for 200 and 0
// for 120.
int32_t LScrollbar::HitTest(double c) const {
    const double start = ThumbPosition();
    if (travelStart <= c && c <= start) {
        return 1;
    }
    if (start + ThumbExtent() <= c && c <= travelEnd) {
        return 2;
    }
    return 0;
}

// ---- Idle ----

void LScrollbar::ProcessIdle() {
    // Paging pauses unless a direction is set, the channel is hovered and the cursor stays on that
    // side. pagingLastTick isn't advanced during a pause, so the paused time counts at the next
    // tick.
    if (pagingDirection == 0 || !ChannelHovered() || HitTestCursor() != pagingDirection) {
        return;
    }
    const double now = GetApplicationElapsedSeconds();
    pagingCountdown -= now - pagingLastTick;
    pagingLastTick = now;
    // After each page the countdown restarts from the full interval.
    if (pagingCountdown <= 0.0) {
        pagingCountdown = pagingRepeatInterval;
        PageOnce();
        UpdatePagingHighlight();
    }
}

}  // namespace Orvo
