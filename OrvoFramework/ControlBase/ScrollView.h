#pragma once
// LScrollView: a control whose content may be larger than the control. It keeps the content's size (the
// client extent, which may follow the children), decides which of its scroll bars ("hBar", "vBar") are
// shown, keeps their ranges, steps and thumbs in step with the extent and the scroll offset, scrolls when a
// bar's value changes and scrolls on the mouse wheel. A "corner" child, when the skin has one, carries the
// bars' thickness: the bars are shown and hidden by sizing it.
//
// The scroll offset itself, moving the children and repainting stay with LControl::SetScrollOffset.
#include "ControlBase/Control.h"
#include "ControlBase/IScrollBar.h"
#include "Notification/PointParam.h"

namespace Orvo {

// The client extent changed; no payload.
ORVO_NOTIFICATION_ID(NID_CLIENT_EXTENT_CHANGE);

class LScrollView : public LControl {
public:
    // Bits of SetAutoClientExtent: which axes of the extent follow the children.
    static constexpr int32_t AUTO_EXTENT_X = 1;
    static constexpr int32_t AUTO_EXTENT_Y = 2;

    LScrollView(const RCPtr<LControl>& parent, const WString& name);
    ~LScrollView() override;

    // ---- Notifications ----
    // The scroll view's own handlers (its bars' value changes) first, once it is created.
    void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                 const ConstRCPtr<LNotification>& notification) override;
    ORVORESULT RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                  const char16_t* identifier) override;

    // ---- Creation phases ----
    // Finds the corner and the bars, reads the bars' thickness, enters the bars' handlers and decides
    // which bars are shown. E_FAIL when the corner's width follows something other than itself or a sibling.
    ORVORESULT Initialize() override;
    // AUTO_CLIENT_EXTENT_X and AUTO_CLIENT_EXTENT_Y make the extent follow the children.
    ORVORESULT ApplyCreateParams() override;
    // A descriptor applied again to a created scroll view re-reads the bars' thickness and decides again.
    ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) override;

    // ---- Client extent ----
    // 1 when point equals the extent (nothing happens); else 0 after storing it, deciding the bars again
    // and sending NID_CLIENT_EXTENT_CHANGE.
    ORVORESULT SetClientExtent(const PointD& point);
    const PointD& GetClientExtent() const { return clientExtent; }
    // flags: AUTO_EXTENT_* bits; the margins are added to the children's extent.
    ORVORESULT SetAutoClientExtent(int32_t flags, int32_t marginX, int32_t marginY);
    // 1 when the extent follows nothing; 0 for unknown flags; else SetClientExtent's result.
    ORVORESULT RecalcAutoClientExtent();
    // How far the children reach (right and bottom edges), each on the axes it is not docked on.
    PointL GetContentExtent() const;

    // ---- Scroll bars ----
    // (width of the vertical bar, height of the horizontal bar) in pixels as they are now.
    PointD GetScrollBarThickness() const;
    // Decides which bars are shown and updates them; 1 when called while it runs.
    ORVORESULT UpdateScrollBarVisibility();
    // Shows or hides the horizontal (axis 0) or vertical (axis 1) bar by sizing it or the corner.
    void SetScrollBarShown(int32_t axis, bool show);
    // The ranges, thumbs, steps and values of both bars.
    void UpdateScrollBars();
    // The thicknesses from the layouts the corner and the bars were made from; E_FAIL for a corner whose
    // width follows something other than itself or a sibling.
    ORVORESULT ReadScrollBarThickness();
    // The handler of a bar's NID_VALUE_CHANGE: scrolls to the bar's value.
    int OnScrollBarValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                               const ConstRCPtr<LNotification>& notification);

    // ---- Overrides that keep the extent and the bars current ----
    void BeginClientAreaChange() override;
    void EndClientAreaChange() override;
    void ScrollCachedArea(const PointD& oldOffset, const PointD& newOffset) override;
    void InvalidateChildArea(const ConstRCPtr<LControl>& child) override;
    void ProcessChildLayoutChange(LControl* child, int32_t index) override;
    PointD GetMaxSize() override;
    PointD SetScrollOffset(const PointD& offset) override;
    // Up to the extent less the client size; unlimited on an axis whose extent is 0.
    Pair<PointD, PointD> GetMaxScrollOffset(const LControl* control) override;
    // The shown look's client rectangle less the shown bars.
    RectD GetClientRect() override;

    // ---- Mouse wheel ----
    // Moves a shown bar by its small step (a page with Shift); 1 when no bar is shown.
    ORVORESULT ProcessMouseWheel(const ConstRCPtr<LMouseWheelParam>& param) override;
    ORVORESULT ProcessMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param) override;

    // ---- Hooks ----
    virtual void UpdateScrollState();
    // The client rectangle changed because a bar was shown or hidden.
    virtual void ProcessClientRectChange();
    // Whether the horizontal (axis 0) or vertical (axis 1) bar is shown changed.
    virtual void ProcessScrollBarVisibilityChange(int32_t axis);

protected:
    // Whether the bar (or corner) exists, is visible and has an area.
    static bool IsShown(const RCPtr<LControl>& part);
    // Wheel steps of bar: the page or the small step, up or down.
    ORVORESULT StepBar(const RCPtr<LControl>& bar, bool page, bool forward);

    RCPtr<LNotificationHandler<LScrollView>> scrollHandlers;
    bool updatingScrollBars = false;
    bool settingScrollOffset = false;
    bool inClientAreaChange = false;
    RCPtr<LControl> hBar;
    RCPtr<LControl> vBar;
    RCPtr<LControl> corner;
    PointD clientExtent;
    double vBarThickness = 0.0;
    double hBarThickness = 0.0;
    // Set: the vertical bar counts rows of vStep pixels. A vStep of 0 or less counts pixels all the same.
    int32_t vStepping = 0;
    int32_t vStep = 0;
    int32_t autoClientExtent = 0;
    PointL autoExtentMargin;
    bool applyingDescriptor = false;

private:
    // The bar's scroll-bar side; null for a control that is no scroll bar.
    static IScrollBar* BarOf(const RCPtr<LControl>& bar);
    bool CountsRows() const { return vStepping != 0 && vStep > 0; }
    // The extent RecalcAutoClientExtent would set; false for unknown flags.
    bool ComputeAutoClientExtent(PointD& extent) const;
    // Steps of UpdateScrollBarVisibility: whether each bar counts as shown now, and which are needed.
    void NoteShownBars(bool& vShown, bool& hShown) const;
    void UpdatePixelBar(int32_t axis);
    void UpdateRowBar();
    // The layout part was made from; null without a descriptor or layout.
    static const LLayoutDescriptor* MadeLayoutOf(const LControl& part);
    // Reads one size of a thickness from part's descriptor layout; false for a kind that is no thickness.
    bool ReadThickness(const LControl& part, int32_t axis, double& thickness) const;
    // Enters the bar's handler and, when thickness is still 0, takes the bar's made size on axis.
    void ReadBarThickness(const RCPtr<LControl>& bar, int32_t axis, double& thickness);
    void EnterBarHandler(const RCPtr<LControl>& bar);
    // Sets bar to the 0..1 value of offset without its value change scrolling again.
    void FollowOffset(const RCPtr<LControl>& bar, double offset, double range);
};

}  // namespace Orvo
