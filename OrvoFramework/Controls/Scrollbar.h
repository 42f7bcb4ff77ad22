#pragma once
// LScrollbar: the scroll bar, built from the children its skin gives: the arrow buttons "dec" and "inc"
// and a "channel" holding the "thumb" button. Its state is the control value 0..1 (start to end) with the
// control's range; every change goes out as NID_VALUE_CHANGE. The user drags the thumb, pages by pressing
// in the channel (repeating while held, with the paged part highlighted), steps with the repeating arrows
// and, offered by its siblings, with eight navigation keys. A scroll view owns two of them ("hBar",
// "vBar") and drives them through IScrollBar. Wheel events go to the parent.
#include "ControlBase/Control.h"
#include "ControlBase/IScrollBar.h"

namespace Orvo {

class LButton;

class LScrollbar : public LControl, public IScrollBar {
    ORVO_NOTIFICATION_HANDLER_TABLE(LScrollbar, LControl, created);

public:
    // The orientations, worked out from where the arrows sit.
    static constexpr int32_t HORIZONTAL = 0;
    static constexpr int32_t VERTICAL = 1;

    LScrollbar(const RCPtr<LControl>& parent, const WString& name);
    ~LScrollbar() override;

    // ---- Creation ----
    // Binds the children that exist and listens to them; a missing child only switches off what needs it.
    ORVORESULT Initialize() override;
    // Takes the bar and its parts out of the focus cycle and keeps the thumb at least as long as it is thick.
    ORVORESULT InitializeComplete() override;

    // ---- Value ----
    // While the thumb is dragged the request waits for the drag's end and the current value is returned;
    // otherwise the value (held to 0..1) is set and the thumb placed.
    double SetValue(double newValue) override;
    // Keeps the position in real units across the change; E_INVALIDARG, and the old range kept, for a
    // logarithmic range that is not above 0.
    ORVORESULT SetValueRange(double minimum, double maximum, int32_t mapping) override;

    // ---- Thumb ----
    // Works out the travel from the channel's client area and places the thumb.
    void EndClientAreaChange() override;
    // Sizes the thumb from the visible fraction (never shorter than its breadth), then places it.
    void UpdateThumb() override;
    // Moves the thumb to where the value puts it; not while it is dragged.
    void UpdateThumbPosition();

    // ---- IScrollBar: written by the owner, who then calls UpdateThumb ----
    double GetSmallStep() const override { return lineStep; }
    void SetSmallStep(double step) override { lineStep = step; }
    double GetPageStep() const override { return pageStep; }
    void SetPageStep(double step) override { pageStep = step; }
    double GetThumbSize() const override { return visibleFraction; }
    void SetThumbSize(double size) override { visibleFraction = size; }

    int32_t GetOrientation() const { return orientation; }
    double GetThumbLength() const { return thumbLength; }
    double GetMinThumbLength() const { return minThumbLength; }
    double GetTravelEnd() const { return travelEnd; }
    bool IsDragging() const { return dragging; }
    // 0 none, 1 towards the start, 2 towards the end.
    int32_t GetPagingDirection() const { return pagingDirection; }
    const RCPtr<LButton>& GetThumb() const { return thumb; }
    const RCPtr<LControl>& GetChannel() const { return channel; }

    // ---- Idle ----
    // Pages on while the press in the channel is held and the pointer stays on the paged side.
    void ProcessIdle() override;

    // Timings of paging, in seconds of the application clock.
    double pagingRepeatInterval = 0.2;
    double pagingRepeatDelay = 0.4;
    // Whether a value requested during a drag is applied when the drag ends.
    bool applyPendingValue = true;

protected:
    // ---- Handlers (ScrollbarInput.cpp) ----
    int OnChannelLeftDrag(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    int OnChannelHover(const ConstRCPtr<LNotificationDistributor>& sender,
                       const ConstRCPtr<LNotification>& notification);
    int OnThumbMouseMove(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    int OnThumbLeftDrag(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int OnArrowRepeat(const ConstRCPtr<LNotificationDistributor>& sender,
                      const ConstRCPtr<LNotification>& notification);
    int OnNavigationKey(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);

    // ---- Geometry ----
    // The layout axis the bar scrolls along (0 x, 1 y).
    int32_t ScrollAxis() const { return orientation == VERTICAL ? 1 : 0; }
    // The thumb's position and length on the scroll axis, in the channel's client coordinates.
    double ThumbPosition() const;
    double ThumbExtent() const;
    // 1 before the thumb, 2 after it, 0 on it or outside the travel (c in channel client coordinates).
    int32_t HitTest(double c) const;
    // The hit test of the cursor as the root window reports it; 0 without a root window.
    int32_t HitTestCursor() const;
    // The thumb's placement on the scroll axis gets position (whole pixels).
    void MoveThumbTo(double position);

    // ---- Paging ----
    void StartPaging(const PointD& pressInBar);
    void StopPaging();
    void PageOnce();
    bool ChannelHovered() const;
    // Shows the channel's second look over the paged part while the pointer is on it.
    void UpdatePagingHighlight();
    void ResetChannelLooks();

    // ---- Drag ----
    void BeginThumbDrag(const PointD& pressInChannel);
    void EndThumbDrag();

    RCPtr<LButton> thumb;
    RCPtr<LControl> channel;
    RCPtr<LButton> decButton;
    RCPtr<LButton> incButton;
    int32_t orientation = VERTICAL;
    double lineStep = 0.02;
    double pageStep = 0.2;
    double visibleFraction = 0.1;
    double minThumbLength = 10.0;
    double thumbLength = 0.0;
    double travelStart = 0.0;
    double travelEnd = 0.0;
    double channelOffset = 0.0;
    bool dragging = false;
    PointL grabOffset;
    int32_t pagingDirection = 0;
    double pagingLastTick = 0.0;
    double pagingCountdown = 0.0;
    double pendingValue = -1.0;
    // One bit per navigation key answered; 0 until the first Initialize.
    uint8_t keyMask = 0;
    bool holdsIdle = false;
};

}  // namespace Orvo
