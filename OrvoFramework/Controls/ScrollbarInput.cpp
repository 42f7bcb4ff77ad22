// LScrollbar: paging in the channel, dragging the thumb, the arrows and the navigation keys.
#include <algorithm>
#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/ControlGeometry.h"
#include "ControlBase/FrameworkAppServices.h"
#include "Controls/Button.h"
#include "Controls/Scrollbar.h"
#include "Renderer/RectRegion.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

// Returns the payload as an LConditionsParam, or nullptr when the notification is null or carries
// another payload type; every condition handler below stops early on nullptr.
const LConditionsParam* ConditionsOf(const ConstRCPtr<LNotification>& notification) {
    return notification ? dynamic_cast<const LConditionsParam*>(notification->payload.Get()) : nullptr;
}

// True only on a transition: none of the bits were set before and at least one is set now. A
// notification that repeats the same state is not a gain.
bool Gained(const LConditionsParam& change, int32_t bits) {
    return (change.previousConditions & bits) == 0 && (change.conditions & bits) != 0;
}

// The mirror of Gained: at least one bit was set before and none is set now.
bool Lost(const LConditionsParam& change, int32_t bits) {
    return (change.previousConditions & bits) != 0 && (change.conditions & bits) == 0;
}

// The navigation keys: virtual key, mask bit, the orientation it needs (-1 either) and what it does.
enum class KeyMove { LineBack, LineForward, PageBack, PageForward, Start, End };

// One row per navigation key. maskBit picks the key's bit in keyMask, and a key whose bit is clear
// is skipped as if it were not in the table.
struct NavigationKey {
    uint8_t virtualKey;
    uint8_t maskBit;
    int32_t orientation;
    KeyMove move;
};

// Searched in order, and the first row whose key code matches decides. Home and End carry -1 and
// act on either bar. The arrow rows each need one orientation, and the page rows need a vertical
// bar.
constexpr NavigationKey kNavigationKeys[] = {
    {0x26, 0x01, LScrollbar::VERTICAL, KeyMove::LineBack},      // VKEY_UP
    {0x28, 0x02, LScrollbar::VERTICAL, KeyMove::LineForward},   // VKEY_DOWN
    {0x25, 0x04, LScrollbar::HORIZONTAL, KeyMove::LineBack},    // VKEY_LEFT
    {0x27, 0x08, LScrollbar::HORIZONTAL, KeyMove::LineForward}, // VKEY_RIGHT
    {0x21, 0x10, LScrollbar::VERTICAL, KeyMove::PageBack},      // VKEY_PRIOR
    {0x22, 0x20, LScrollbar::VERTICAL, KeyMove::PageForward},   // VKEY_NEXT
    {0x24, 0x40, -1, KeyMove::Start},                           // VKEY_HOME
    {0x23, 0x80, -1, KeyMove::End},                             // VKEY_END
};

}  // namespace

// ---- Paging ----

int LScrollbar::OnChannelLeftDrag(const ConstRCPtr<LNotificationDistributor>&,
                                  const ConstRCPtr<LNotification>& notification) {
    const LConditionsParam* change = ConditionsOf(notification);
    if (change == nullptr || !channel) {
        return 1;
    }
    // Holds a counted reference to the bar until the handler returns.
    const RCPtr<LControl> self(this);
    // A press in the channel starts paging. Paging stops when the channel loses capture, and only
    // if a press actually started it.
    if (Gained(*change, CONDITION_LEFT_DOWN)) {
        StartPaging({change->position.x, change->position.y});
    } else if (Lost(*change, CONDITION_CAPTURE) && pagingDirection != 0) {
        StopPaging();
    }
    // After any change while paging, the highlight is worked out again, so it follows whether the
    // pointer is still on the paged side.
    if (pagingDirection != 0) {
        UpdatePagingHighlight();
    }
    return 1;
}

int LScrollbar::OnChannelHover(const ConstRCPtr<LNotificationDistributor>&,
                               const ConstRCPtr<LNotification>& notification) {
    const LConditionsParam* change = ConditionsOf(notification);
    if (change == nullptr) {
        return 1;
    }
    if (Gained(*change, CONDITION_HOVER_FOR_LOOKS)) {
        // Time spent outside the channel does not count towards the next page.
        pagingLastTick = GetApplicationElapsedSeconds();
    }
    // Entering or leaving the channel changes whether the highlight may show.
    if (pagingDirection != 0) {
        UpdatePagingHighlight();
    }
    return 1;
}

void LScrollbar::StartPaging(const PointD& pressInBar) {
    // The press point arrives in the bar's coordinates; the hit test wants the channel's client ones.
    const RectD client = channel->GetLookClientRect(-1);
    const RectD& place = channel->GetRect();
    // Example: a press at bar y 57, on a channel placed at y 16 with a client inset of 2, becomes
    // 39 in client coordinates.
    const double x = Round(pressInBar.x - place.x - client.x);
    const double y = Round(pressInBar.y - place.y - client.y);
    // Direction 0 means the press hit the thumb or fell outside the travel: nothing pages, and no
    // idle registration happens.
    pagingDirection = HitTest(orientation == VERTICAL ? y : x);
    if (pagingDirection == 0) {
        return;
    }
    // The first page happens at once on the press. The countdown starts at pagingRepeatDelay, so a
    // repeat waits longer than the later intervals.
    PageOnce();
    UpdatePagingHighlight();
    pagingLastTick = GetApplicationElapsedSeconds();
    pagingCountdown = pagingRepeatDelay;
    // holdsIdle makes each paging run register for idle once, matched by the single
    // UnregisterForIdle in StopPaging.
    if (!holdsIdle) {
        holdsIdle = true;
        RegisterForIdle();
    }
}

void LScrollbar::StopPaging() {
    pagingDirection = 0;
    ResetChannelLooks();
    if (holdsIdle) {
        holdsIdle = false;
        UnregisterForIdle();
    }
}

void LScrollbar::PageOnce() {
    // Direction 1 subtracts pageStep and 2 adds it. SetValue holds the result to 0..1, so paging
    // back at the start stays at 0.
    if (pagingDirection == 1) {
        SetValue(value - pageStep);
    } else if (pagingDirection == 2) {
        SetValue(value + pageStep);
    }
}

bool LScrollbar::ChannelHovered() const {
    return channel && (channel->GetConditionFlags() & CONDITION_HOVER_FOR_LOOKS) != 0;
}

int32_t LScrollbar::HitTestCursor() const {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (!window || !channel) {
        return 0;
    }
    const PointL cursor = window->GetCursorPosition();
    const PointD origin = channel->GetPositionInRoot();
    const RectD client = channel->GetLookClientRect(-1);
    // The cursor's root position minus the channel's root origin and client inset gives the same
    // channel client coordinate that StartPaging hit-tests.
    const double c = orientation == VERTICAL ? cursor.y - origin.y - client.y : cursor.x - origin.x - client.x;
    return HitTest(c);
}

void LScrollbar::UpdatePagingHighlight() {
    if (!channel) {
        return;
    }
    // The highlight shows only while paging, hovered, and with the cursor on the side being paged.
    // For example, while paging towards the end with the cursor moved above the thumb, the looks
    // are reset instead.
    if (pagingDirection == 0 || !ChannelHovered() || HitTestCursor() != pagingDirection) {
        ResetChannelLooks();
        return;
    }
    const RectD& whole = channel->GetRect();
    const RectD client = channel->GetLookClientRect(-1);
    const double clientOffset = orientation == VERTICAL ? client.y : client.x;
    const double length = orientation == VERTICAL ? whole.height : whole.width;
    const double breadth = orientation == VERTICAL ? whole.width : whole.height;
    double from = 0.0;
    // Spans are in the channel's own coordinates, so the client offset is added and the ends are
    // rounded by adding 0.5 and truncating. Paging back covers 0 to the thumb's start. Example,
    // paging forward: with an offset of 2, a thumb at 30 and a length of 20, the span runs from 52
    // to the channel's full length.
    double to = std::trunc(clientOffset + ThumbPosition() + 0.5);
    if (pagingDirection == 2) {
        from = std::trunc(clientOffset + ThumbPosition() + ThumbExtent() + 0.5);
        to = std::trunc(length);
    }
    RectRegion::Rect paged;
    // Along the scroll axis the rectangle runs from `from` to `to`; across it, it takes the
    // channel's whole breadth.
    if (orientation == VERTICAL) {
        paged = {0, static_cast<int32_t>(from), static_cast<int32_t>(std::trunc(breadth)), static_cast<int32_t>(to)};
    } else {
        paged = {static_cast<int32_t>(from), 0, static_cast<int32_t>(to), static_cast<int32_t>(std::trunc(breadth))};
    }
    RectRegion region;
    region.AddRect(paged);
    // Look 1 is shown at full weight within the paged region, and look 0 is set with look 1
    // excluded.
    channel->SetLookWeight(1, 1.0f, false);
    channel->SetLookRegion(1, region);
    channel->SetLookRegionExcluding(0, 1);
}

void LScrollbar::ResetChannelLooks() {
    if (channel) {
        channel->ClearLookRegions();
        channel->SetLookWeight(0, 1.0f, true);
    }
}

// ---- Thumb drag ----

int LScrollbar::OnThumbLeftDrag(const ConstRCPtr<LNotificationDistributor>&,
                                const ConstRCPtr<LNotification>& notification) {
    const LConditionsParam* change = ConditionsOf(notification);
    if (change == nullptr || !thumb) {
        return 1;
    }
    // A drag starts when LEFT_DRAG is gained and ends on its loss, but only if a drag was begun.
    if (Gained(*change, CONDITION_LEFT_DRAG)) {
        BeginThumbDrag({change->position.x, change->position.y});
    } else if (Lost(*change, CONDITION_LEFT_DRAG) && dragging) {
        EndThumbDrag();
    }
    return 1;
}

void LScrollbar::BeginThumbDrag(const PointD& pressInChannel) {
    dragging = true;
    const RectD& place = thumb->GetRect();
    // The grab offset is the press point minus the thumb's corner, so the same point of the thumb
    // stays under the pointer. Example: a press at y 45 on a thumb at y 30 gives a grab of 15.
    // pendingValue -1 means no request is waiting.
    grabOffset = {static_cast<int32_t>(Round(pressInChannel.x - place.x)),
                  static_cast<int32_t>(Round(pressInChannel.y - place.y))};
    pendingValue = -1.0;
}

void LScrollbar::EndThumbDrag() {
    // dragging is cleared before SetValue, so the pending value is applied rather than deferred
    // again. The -1 sentinel fails the 0..1 test. The thumb is then placed from the value
    // afterwards.
    dragging = false;
    if (applyPendingValue && pendingValue >= 0.0 && pendingValue <= 1.0) {
        SetValue(pendingValue);
    }
    pendingValue = -1.0;
    UpdateThumbPosition();
}

int LScrollbar::OnThumbMouseMove(const ConstRCPtr<LNotificationDistributor>&,
                                 const ConstRCPtr<LNotification>& notification) {
    const auto* move = notification ? dynamic_cast<const LPointWithModifiersParam*>(notification->payload.Get())
                                    : nullptr;
    if (move == nullptr || !dragging || !thumb) {
        return 1;
    }
    // The pointer in the bar's client coordinates, where the channel offset is measured.
    const PointD thumbInRoot = thumb->GetPositionInRoot();
    const PointD barContent = GetContentOriginInRoot();
    // The move's point is relative to the thumb. Adding the thumb's root position and subtracting
    // the bar's content origin gives bar client coordinates. Example: thumb root y 130, move y 12
    // and content origin 100 give 42; subtracting a channel offset of 10 and a grab of 15 gives a
    // wanted position of 17.
    const double pointer = orientation == VERTICAL ? thumbInRoot.y + move->y - barContent.y
                                                   : thumbInRoot.x + move->x - barContent.x;
    const double grab = orientation == VERTICAL ? grabOffset.y : grabOffset.x;
    const double wanted = pointer - Round(channelOffset) - grab;
    // A thumb that fills the travel has nowhere to go: it stays at the start.
    const double position = std::max(travelStart, std::min(wanted, travelEnd - thumbLength));
    // An unchanged position moves nothing and sends no value change.
    if (position == ThumbPosition()) {
        return 1;
    }
    MoveThumbTo(position);
    const double span = travelEnd - travelStart - thumbLength;
    // With no room to move, the value cannot follow the thumb and keeps what it was.
    if (span > 0.0) {
        // The value is the thumb's share of the free span. Example: travel 0..200 with a 40-long
        // thumb leaves a span of 160, so a thumb at 80 gives 0.5. LControl::SetValue is called
        // directly because LScrollbar::SetValue would defer during the drag and move the thumb.
        LControl::SetValue(std::clamp((ThumbPosition() - travelStart) / span, 0.0, 1.0));
    }
    return 1;
}

// ---- Arrows and keys ----

int LScrollbar::OnArrowRepeat(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>&) {
    const auto* arrow = dynamic_cast<const LControl*>(sender.Get());
    if (arrow == nullptr) {
        return 1;
    }
    // The arrow is told by its name; any other sender changes nothing.
    if (arrow->GetName() == u"dec") {
        SetValue(value - lineStep);
    } else if (arrow->GetName() == u"inc") {
        SetValue(value + lineStep);
    }
    return 1;
}

int LScrollbar::OnNavigationKey(const ConstRCPtr<LNotificationDistributor>&,
                                const ConstRCPtr<LNotification>& notification) {
    // The payload is taken non-const because result is written. A bar that is not displayed
    // returns 0 and leaves the key to others.
    auto* offer = notification ? dynamic_cast<LSiblingKeyParam*>(notification->payload.GetRaw()) : nullptr;
    if (offer == nullptr || !IsDisplayed(true)) {
        return 0;
    }
    for (const NavigationKey& key : kNavigationKeys) {
        // Only key-down codes match: KEYCODE_DOWN combined with the virtual key shifted 16 bits.
        const uint32_t code = KEYCODE_DOWN | (static_cast<uint32_t>(key.virtualKey) << 16);
        if (offer->keyCode.code != code || (keyMask & key.maskBit) == 0) {
            continue;
        }
        // A key that needs the other orientation is declined at once rather than searched further.
        if (key.orientation >= 0 && key.orientation != orientation) {
            return 0;
        }
        switch (key.move) {
            case KeyMove::LineBack:
                SetValue(value - lineStep);
                break;
            case KeyMove::LineForward:
                SetValue(value + lineStep);
                break;
            case KeyMove::PageBack:
                SetValue(value - pageStep);
                break;
            case KeyMove::PageForward:
                SetValue(value + pageStep);
                break;
            case KeyMove::Start:
                SetValue(0.0);
                break;
            case KeyMove::End:
                SetValue(1.0);
                break;
        }
        // Taking the key sets the offer's result to 0 and returns 1; every declining path returns
        // 0 and leaves result as it was.
        offer->result = 0;
        return 1;
    }
    return 0;
}

}  // namespace Orvo
