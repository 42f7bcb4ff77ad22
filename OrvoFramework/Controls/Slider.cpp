// LSlider: creation, the thumb's placement on the track, and the value.
#include "Controls/Slider.h"

#include <algorithm>
#include <cmath>

#include "ControlBase/ControlConditionNotifications.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/ControlGeometry.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/IControlFactoryServices.h"
#include "ControlBase/LayoutDescriptor.h"
#include "Controls/Button.h"
#include "Notification/PointParam.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

// Distance between two whole-pixel points.
double Distance(const PointL& from, double x, double y) { return std::hypot(x - from.x, y - from.y); }

}  // namespace

ORVORESULT StepValueByWheel(LControl& control, const LMouseWheelParam& wheel) {
    StepValueByUnit(control, wheel.direction == 1 || wheel.direction == 3);
    return S_OK;
}

void StepValueByUnit(LControl& control, bool up) {
    // Steps in real units rather than normalized ones. If the mapping is linear over the default
    // 0..127 range, 0.5 becomes 63.5, then 64.5, then about 0.508.
    const double real = control.NormalizedToRealValue(control.GetValue());
    // This goes through the virtual SetValue, so a slider being dragged holds the request back.
    control.SetValue(control.RealToNormalizedValue(real + (up ? 1.0 : -1.0)));
}

LSlider::LSlider(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LSlider::~LSlider() = default;

// ---- Creation ----

ORVORESULT LSlider::Initialize() {
    // The base builds the skin's children first, so FindChild below can see the markers.
    if (LPanel::Initialize() < 0) {
        return E_FAIL;
    }
    // The handler must exist before the thumb's notifications are registered below.
    m_notificationHandler = LNotificationHandler<LSlider>::Create(this);
    thumbEnd = FindChild(WString(u"thumbEnd"));
    thumbStart = FindChild(WString(u"thumbStart"));
    IControlFactoryServices* factory = GetCurrentControlFactory();
    // The thumb is made only when thumbStart has a descriptor and a control factory is current. It
    // is a copy of that descriptor named "thumb", laid out by MakeThumbLayout, and created as this
    // slider's child.
    if (thumbStart && thumbStart->GetDescriptor() && factory != nullptr) {
        const RCPtr<LControlDescriptor> made = thumbStart->GetDescriptor()->Clone(WString(u"thumb"));
        made->SetLayout(MakeThumbLayout());
        const RCPtr<LControl> control = factory->CreateChildControl(ConstRCPtr<LControlDescriptor>(made), RCPtr<LControl>(this));
        // If the factory made something other than a button, the cast leaves thumb null. No
        // handlers are then registered, and EndClientAreaChange below looks for a child named
        // "thumb" instead.
        thumb = RCPtr<LButton>(dynamic_cast<LButton*>(control.Get()));
    }
    if (thumb) {
        thumb->SetVisible(true);
        const ConstRCPtr<LNotificationDistributor> source(thumb);
        // The thumb's moves and drag-condition changes drive a drag; see OnThumbMouseMove and
        // OnThumbLeftDrag.
        m_notificationHandler->RegisterHandler(&LSlider::OnThumbMouseMove, source, NID_MOUSE_MOVE);
        m_notificationHandler->RegisterHandler(&LSlider::OnThumbLeftDrag, source, NID_LEFT_DRAG_CONDITION_CHANGE);
        thumb->keepPressedLook = true;
    }
    // Finds the thumb by name if it is still missing, then places it from the value.
    EndClientAreaChange();
    // The range's unit is what the wheel and arrow keys step by.
    SetValueRange(0.0, 127.0, 0);
    SetDragThreshold(0);
    return S_OK;
}

RCPtr<LLayoutDescriptor> LSlider::MakeThumbLayout() const {
    // Starts from a fresh layout when thumbStart has none.
    RCPtr<LLayoutDescriptor> made = thumbStart->GetLayout() ? thumbStart->GetLayout()->Clone()
                                                            : RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
    made->tabStop = 0;
    made->xDocked = false;
    made->yDocked = false;
    // With anchors and relative offsets at zero, the absolute offset that MoveThumbTo writes alone
    // places the thumb's top left.
    for (LAxisPosition* position : {&made->xPosition, &made->yPosition}) {
        position->anchor = 0.0f;
        position->relOffset = 0.0f;
    }
    return made;
}

ORVORESULT LSlider::InitializeComplete() {
    LPanel::InitializeComplete();
    // The markers only mark the track's ends, so they are hidden once laid out.
    for (const RCPtr<LControl>& marker : {thumbEnd, thumbStart}) {
        if (marker) {
            marker->SetVisible(false);
        }
    }
    if (thumbStart) {
        const RectD& start = thumbStart->GetRect();
        // By default the press is aimed with the marker's centre. For example, a 20 by 10 marker
        // gives (10, 5).
        handleOffset = {static_cast<int32_t>(Round(start.width / 2)), static_cast<int32_t>(Round(start.height / 2))};
        if (const ConstRCPtr<LLayoutDescriptor>& layout = thumbStart->GetLayout()) {
            // A marker anchored elsewhere than its top left aims the press with that point.
            if (layout->xPosition.anchor != 0.0f) {
                // For example, an anchor of 0.25 on a marker 20 wide gives 5.
                handleOffset.x = static_cast<int32_t>(Round(layout->xPosition.anchor * start.width));
            }
            if (layout->yPosition.anchor != 0.0f) {
                handleOffset.y = static_cast<int32_t>(Round(layout->yPosition.anchor * start.height));
            }
        }
    }
    // Places the thumb again now that the markers' rectangles are known.
    EndClientAreaChange();
    return S_OK;
}

ORVORESULT LSlider::AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& childDescriptor) {
    // Children that come with a descriptor, and null children, go to the base unchanged.
    if (childDescriptor || !child) {
        return LPanel::AddChild(child, childDescriptor);
    }
    // A child without a descriptor is refused unless it is named "thumb" and thumbStart has a
    // descriptor to copy.
    if (child->GetName() != u"thumb" || !thumbStart || !thumbStart->GetDescriptor()) {
        return E_FAIL;
    }
    const RCPtr<LControlDescriptor> made = thumbStart->GetDescriptor()->Clone(WString(u"thumb"));
    made->SetLayout(MakeThumbLayout());
    const ORVORESULT result = LPanel::AddChild(child, ConstRCPtr<LControlDescriptor>(made));
    // The child is shown whatever AddChild returned.
    child->SetVisible(true);
    return result;
}

// ---- Value ----

double LSlider::SetValue(double newValue) {
    if (dragging) {
        // Only the latest request is kept. OnThumbLeftDrag applies it at the drag's end if
        // applyPendingValue is set and the value lies in 0..1.
        pendingValue = newValue;
        return value;
    }
    SetValueAndUpdate(newValue);
    return GetSliderValue();
}

double LSlider::SetValueAndUpdate(double newValue) {
    // The base stores the value; the thumb then follows it.
    LPanel::SetValue(newValue);
    UpdateThumb();
    return GetSliderValue();
}

void LSlider::UpdateValueFromThumb() {
    if (thumb) {
        // The thumb's rounded top left stands for the point.
        const PointL at = ThumbPosition();
        SetValueAndUpdate(GetValueAtPoint(at.x, at.y));
    }
}

double LSlider::GetValueAtPoint(int32_t x, int32_t y) {
    const PointL start = MarkerPosition(thumbStart);
    const PointL end = MarkerPosition(thumbEnd);
    // For example, with start (0,0) and end (100,0), the point (25,0) gives 0.25. The result is
    // not clamped: a point 150 from the start gives 1.5.
    const double length = Distance(start, end.x, end.y);
    // A track without length (markers on one point, or missing) has no value to give: keep the current one.
    if (!(length > 0.0)) {
        return value;
    }
    return Distance(start, x, y) / length;
}

// ---- Thumb ----

void LSlider::EndClientAreaChange() {
    LPanel::EndClientAreaChange();
    if (!thumb) {
        // The thumb may arrive later through AddChild, so it is searched for on each call until
        // found.
        thumb = RCPtr<LButton>(dynamic_cast<LButton*>(FindChild(WString(u"thumb")).Get()));
    }
    UpdateThumb();
}

void LSlider::UpdateThumb() {
    if (dragging || !thumb || !thumbStart || !thumbEnd) {
        return;
    }
    const PointL start = MarkerPosition(thumbStart);
    const PointL end = MarkerPosition(thumbEnd);
    // Interpolates linearly between the markers. For example, start (10,20), end (110,20) and
    // value 0.3 give (40,20).
    const PointL placed{start.x + static_cast<int32_t>(Round((end.x - start.x) * value)),
                        start.y + static_cast<int32_t>(Round((end.y - start.y) * value))};
    // Only a whole-pixel move re-places the thumb.
    const PointL current = ThumbPosition();
    if (placed.x != current.x || placed.y != current.y) {
        MoveThumbTo(placed);
    }
}

void LSlider::MoveThumbTo(const PointL& point) {
    // Axis 0 is x and axis 1 is y. The size placement is written back unchanged, and an axis whose
    // placement cannot be read is left alone.
    for (int32_t axis = 0; axis < 2; ++axis) {
        LPositionPlacement position{};
        LSizePlacement size{};
        if (SUCCEEDED(thumb->GetAxisPlacement(axis, position, size))) {
            position.absOffset = axis == 0 ? point.x : point.y;
            thumb->SetAxisPlacement(axis, position, size);
        }
    }
}

PointL LSlider::ThumbPosition() const { return MarkerPosition(RCPtr<LControl>(thumb)); }

PointL LSlider::MarkerPosition(const RCPtr<LControl>& marker) const {
    if (!marker) {
        return {0, 0};
    }
    const RectD& place = marker->GetRect();
    // The rectangle's top left, rounded to whole pixels.
    return {static_cast<int32_t>(Round(place.x)), static_cast<int32_t>(Round(place.y))};
}

PointL LSlider::ProjectOntoTrack(int32_t x, int32_t y) {
    const PointL start = MarkerPosition(thumbStart);
    const PointL end = MarkerPosition(thumbEnd);
    const PointL current = ThumbPosition();
    // Taking away the grab offset gives where the thumb's top left would go.
    const int32_t px = x - grabOffset.x;
    const int32_t py = y - grabOffset.y;
    PointL projected{px, current.y};
    // On a horizontal track only x follows the pointer; on a vertical one only y.
    if (end.y == start.y) {
        projected = {px, current.y};
    } else if (end.x == start.x) {
        projected = {current.x, py};
    } else {
        // The foot of the perpendicular from the pointer onto the track.
        const float f = static_cast<float>(end.y - start.y) / static_cast<float>(end.x - start.x);
        const float g = static_cast<float>(start.y) - static_cast<float>(start.x) * f;
        const double foot = (py + px / f - g) / (f + 1.0 / f);
        projected.x = static_cast<int32_t>(Round(foot));
        projected.y = static_cast<int32_t>(Round(projected.x * f + g));
    }
    // Each coordinate is clamped to the span between the markers, which keeps the thumb from
    // running past either end.
    projected.x = std::clamp(projected.x, std::min(start.x, end.x), std::max(start.x, end.x));
    projected.y = std::clamp(projected.y, std::min(start.y, end.y), std::max(start.y, end.y));
    return projected;
}

}  // namespace Orvo
