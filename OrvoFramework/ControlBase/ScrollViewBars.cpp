// LScrollView: which bars are shown, their thickness, ranges, steps and values, the scroll that a bar's
// value change makes, and the mouse wheel.
#include <algorithm>
#include <cmath>

#include "ControlBase/ControlGeometry.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/ScrollView.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "Notification/AutoNotificationDisabler.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

// Modifier bits of a wheel event.
constexpr int kShiftModifier = 0x8;
constexpr int kHorizontalModifier = 0x10;

constexpr int32_t kHorizontal = 0;
constexpr int32_t kVertical = 1;

}  // namespace

// Null when the part is null or does not implement IScrollBar. The callers below use the result
// without a check, so vBar and hBar must be scroll bars.
IScrollBar* LScrollView::BarOf(const RCPtr<LControl>& bar) { return dynamic_cast<IScrollBar*>(bar.Get()); }

// A missing part counts as not shown.
bool LScrollView::IsShown(const RCPtr<LControl>& part) { return part && part->IsDisplayed(false); }

// ---- Thickness ----

PointD LScrollView::GetScrollBarThickness() const {
    // With a corner, its width stands for the vertical bar's thickness and its height for the
    // horizontal bar's. Without a corner, a missing bar gives 0.
    if (corner) {
        return {corner->GetRect().width, corner->GetRect().height};
    }
    return {vBar ? vBar->GetRect().width : 0.0, hBar ? hBar->GetRect().height : 0.0};
}

// Null when the part has no descriptor, or the descriptor has no layout.
const LLayoutDescriptor* LScrollView::MadeLayoutOf(const LControl& part) {
    // Not the part's current layout: SetScrollBarShown sizes that one.
    const ConstRCPtr<LControlDescriptor>& made = part.*(&LScrollView::descriptor);
    return made ? made->GetLayout().Get() : nullptr;
}

// Stores the thickness that a part's made layout gives along axis. Returns false only for a size
// reference other than self or a sibling's width or height. With no layout, or no sibling of that
// name, thickness keeps its value and the result is still true. Example: relOffset 0.5 of a
// sibling 40 wide, plus absOffset 2, gives 22.
bool LScrollView::ReadThickness(const LControl& part, int32_t axis, double& thickness) const {
    const LLayoutDescriptor* madeLayout = MadeLayoutOf(part);
    if (madeLayout == nullptr) {
        return true;
    }
    const LSizePlacement& size = axis == LLayoutDescriptor::AXIS_X ? madeLayout->xSize : madeLayout->ySize;
    switch (size.reference) {
        case SIZE_REFERENCE_SELF:
            thickness = size.absOffset;
            return true;
        case SIZE_REFERENCE_SIBLING_WIDTH:
        case SIZE_REFERENCE_SIBLING_HEIGHT:
            if (const RCPtr<LControl>& sibling = FindChild(size.referenceName)) {
                const RectD& r = sibling->GetRect();
                thickness = size.relOffset * (size.reference == SIZE_REFERENCE_SIBLING_WIDTH ? r.width : r.height) +
                            size.absOffset;
            }
            return true;
        default:
            return false;
    }
}

// The corner's width becomes the vertical bar's thickness and its height the horizontal bar's. An
// unreadable width returns E_FAIL before the bars are entered or visibility is updated; the result
// for the height is not checked. Each bar then fills a thickness that is still 0 and registers its
// value handler, and visibility follows the new thicknesses.
ORVORESULT LScrollView::ReadScrollBarThickness() {
    if (corner) {
        if (!ReadThickness(*corner, LLayoutDescriptor::AXIS_X, vBarThickness)) {
            return E_FAIL;
        }
        ReadThickness(*corner, LLayoutDescriptor::AXIS_Y, hBarThickness);
    } else {
        vBarThickness = 0.0;
        hBarThickness = 0.0;
    }
    ReadBarThickness(hBar, LLayoutDescriptor::AXIS_Y, hBarThickness);
    ReadBarThickness(vBar, LLayoutDescriptor::AXIS_X, vBarThickness);
    UpdateScrollBarVisibility();
    return S_OK;
}

void LScrollView::ReadBarThickness(const RCPtr<LControl>& bar, int32_t axis, double& thickness) {
    if (!bar) {
        return;
    }
    EnterBarHandler(bar);
    // Without a corner a bar's own made size is its thickness, whatever it is measured against.
    const LLayoutDescriptor* madeLayout = MadeLayoutOf(*bar);
    // Only a thickness still at 0 is filled, so a value read from the corner wins over the bar's
    // own.
    if (thickness == 0.0 && madeLayout != nullptr) {
        thickness = (axis == LLayoutDescriptor::AXIS_X ? madeLayout->xSize : madeLayout->ySize).absOffset;
    }
}

void LScrollView::EnterBarHandler(const RCPtr<LControl>& bar) {
    // A created scroll view keeps the entries it made while it was created.
    if (!created && scrollHandlers) {
        scrollHandlers->RegisterHandler(&LScrollView::OnScrollBarValueChange,
                                        ConstRCPtr<LNotificationDistributor>(bar), NID_VALUE_CHANGE);
    }
}

// ---- Which bars are shown ----

void LScrollView::NoteShownBars(bool& vShown, bool& hShown) const {
    // Shown means a size above 0, the size SetScrollBarShown gives. With a corner, both answers
    // come from the corner alone.
    if (corner) {
        vShown = corner->GetRect().width > 0;
        hShown = corner->GetRect().height > 0;
        return;
    }
    vShown = vBar && vBar->GetRect().width > 0;
    hShown = hBar && hBar->GetRect().height > 0;
}

// Shows each bar only when the content extent exceeds the room left, then refreshes the bars'
// ranges. It then reports each change of visibility and of the client rect. A nested call while an
// update runs returns S_FALSE and changes nothing. Thicknesses are scaled: 16 at scale 1.5 is 24.
ORVORESULT LScrollView::UpdateScrollBarVisibility() {
    const float scale = GetScaleFactor();
    const double tV = scale * vBarThickness;
    const double tH = scale * hBarThickness;
    if (updatingScrollBars) {
        return S_FALSE;
    }
    updatingScrollBars = true;
    bool vShownBefore = false;
    bool hShownBefore = false;
    NoteShownBars(vShownBefore, hShownBefore);
    const RectD before = GetClientRect();
    // The client size that would remain without any bar.
    const double fullWidth = before.width + (vShownBefore ? tV : 0.0);
    const double fullHeight = before.height + (hShownBefore ? tH : 0.0);
    // Brings clientExtent up to date before it is compared. The second call at the end follows the
    // client rect the bars leave.
    RecalcAutoClientExtent();
    bool needV = clientExtent.y > fullHeight;
    // Example, with 324 by 200 and both bars 24: an extent of 330 by 190 needs no vertical bar at
    // first. It needs the horizontal bar (330 > 324), and then the vertical one too, since 190 >
    // 200 - 24. The horizontal decision is not revisited, because it is already true whenever the
    // recheck runs.
    const bool needH = clientExtent.x > fullWidth - (needV ? tV : 0.0);
    if (needH && !needV) {
        // The horizontal bar takes height that the content may then lack.
        needV = clientExtent.y > fullHeight - tH;
    }
    SetScrollBarShown(kVertical, needV);
    SetScrollBarShown(kHorizontal, needH);
    UpdateScrollBars();
    // Compared with the size-based state noted before, not with the display state.
    if (IsShown(vBar) != vShownBefore) {
        ProcessScrollBarVisibilityChange(kVertical);
    }
    if (IsShown(hBar) != hShownBefore) {
        ProcessScrollBarVisibilityChange(kHorizontal);
    }
    if (!(GetClientRect() == before)) {
        ProcessClientRectChange();
    }
    RecalcAutoClientExtent();
    // Cleared only here, after every notification, so calls made by those handlers return S_FALSE.
    updatingScrollBars = false;
    return S_OK;
}

// Sizes the bar to its scaled thickness to show it and to 0 to hide it; with a corner, the corner
// is sized instead. The axis is the bar's thickness: height for the horizontal bar, width for the
// vertical. Nothing happens when the bar is missing, when it is already in that state and no
// descriptor is being applied, or when its placement cannot be read.
void LScrollView::SetScrollBarShown(int32_t axis, bool show) {
    const RCPtr<LControl>& bar = axis == kHorizontal ? hBar : vBar;
    if (!bar || (IsShown(bar) == show && !applyingDescriptor)) {
        return;
    }
    // With a corner the bars follow its size through their own placements.
    const RCPtr<LControl> target = corner ? corner : bar;
    const int32_t targetAxis = axis == kHorizontal ? LLayoutDescriptor::AXIS_Y : LLayoutDescriptor::AXIS_X;
    LPositionPlacement position{};
    LSizePlacement size{};
    if (FAILED(target->GetAxisPlacement(targetAxis, position, size))) {
        return;
    }
    const double thickness = GetScaleFactor() * (axis == kHorizontal ? hBarThickness : vBarThickness);
    size.reference = SIZE_REFERENCE_SELF;
    // Truncated to whole pixels: 15 at scale 1.5 gives 22.
    size.absOffset = show ? std::trunc(thickness) : 0.0;
    target->SetAxisPlacement(targetAxis, position, size);
}

// ---- Ranges, steps and values ----

void LScrollView::UpdateScrollBars() {
    // Only bars with a parent are updated. In row mode the vertical bar counts rows instead of
    // pixels.
    if (hBar && hBar->GetParent()) {
        UpdatePixelBar(kHorizontal);
    }
    if (vBar && vBar->GetParent()) {
        if (CountsRows()) {
            UpdateRowBar();
        } else {
            UpdatePixelBar(kVertical);
        }
    }
}

// Sets the bar's range, thumb and steps from the room and the extent along axis. It then moves the
// offset to the one that the bar's value, a fraction from 0 to 1, stands for. Example: 200 visible
// of 800 gives a thumb of 0.25, a page step of 200 / 600 (clamped to at most 1) and a small step
// of a tenth of that.
void LScrollView::UpdatePixelBar(int32_t axis) {
    const RCPtr<LControl> bar = axis == kHorizontal ? hBar : vBar;
    IScrollBar* scrollBar = BarOf(bar);
    const RectD client = GetClientRect();
    const double visible = axis == kHorizontal ? client.width : client.height;
    const double extent = axis == kHorizontal ? clientExtent.x : clientExtent.y;
    float thumb = 1.0f;
    float page = 1.0f;
    if (extent > visible) {
        thumb = static_cast<float>(visible / extent);
        page = std::clamp(static_cast<float>(visible / (extent - visible)), 0.0f, 1.0f);
    }
    // With no more content than room the range is empty and the bar cannot move.
    bar->SetValueRange(0.0, extent - visible, 0);
    scrollBar->SetThumbSize(thumb);
    scrollBar->UpdateThumb();
    scrollBar->SetPageStep(page);
    scrollBar->SetSmallStep(page / 10.0f);
    // Example: with 600 to scroll and a value of 0.5 the offset becomes 300. max keeps it at 0
    // when the content is smaller than the room. The offset is set only when it differs.
    const double target = std::max(0.0, Round((extent - visible) * bar->GetValue()));
    PointD offset = scrollOffset;
    double& current = axis == kHorizontal ? offset.x : offset.y;
    if (current != target) {
        current = target;
        SetScrollOffset(offset);
    }
}

// Counts whole rows of vStep pixels. Example: an extent of 1000 and a client 210 high at a vStep
// of 20 give 50 rows, 10 of them visible. That makes a small step of 1 / 40, a page step of 0.25,
// a thumb of 0.2 and a last row of 40.
void LScrollView::UpdateRowBar() {
    const RCPtr<LControl> bar = vBar;
    IScrollBar* scrollBar = BarOf(bar);
    const double total = std::trunc(clientExtent.y / vStep);
    const double visible = std::trunc(GetClientRect().height / vStep);
    if (total > visible) {
        const double small = 1.0 / (total - visible);
        scrollBar->SetSmallStep(small);
        scrollBar->SetPageStep(std::min(1.0, small * visible));
        scrollBar->SetThumbSize(visible / total);
    } else {
        scrollBar->SetSmallStep(1.0);
        // Everything fits: the page step is 1, or 0 when not even one row is visible.
        scrollBar->SetPageStep(std::min(1.0, visible));
        scrollBar->SetThumbSize(1.0);
    }
    scrollBar->UpdateThumb();
    // Read before the range changes, so this is the row under the old range; it is then clamped to
    // the new last row.
    const double currentRow = bar->NormalizedToRealValue(bar->GetValue());
    const double lastRow = total > visible ? total - visible : 0.0;
    bar->SetValueRange(0.0, lastRow, 0);
    // The offset follows through the bar's value change.
    bar->SetValue(bar->RealToNormalizedValue(std::min(lastRow, currentRow)));
}

// ---- Scrolling ----

int LScrollView::OnScrollBarValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                        const ConstRCPtr<LNotification>&) {
    const auto* bar = dynamic_cast<const LControl*>(sender.Get());
    if (bar == nullptr) {
        return 1;
    }
    const double position = bar->NormalizedToRealValue(bar->GetValue());
    if (bar == hBar.Get()) {
        SetScrollOffset({Round(position), scrollOffset.y});
    } else if (bar == vBar.Get()) {
        // In row mode the position is a row: row 7.6 at a vStep of 20 scrolls to 140.
        const double y = CountsRows() ? std::trunc(position) * vStep : Round(position);
        SetScrollOffset({scrollOffset.x, y});
    }
    return 1;
}

// Moves each bar to the new offset before the base class scrolls. An extent no larger than the
// room gives a range of 0.
void LScrollView::ScrollCachedArea(const PointD& oldOffset, const PointD& newOffset) {
    const RectD client = GetClientRect();
    if (hBar) {
        FollowOffset(hBar, newOffset.x, std::max(0.0, clientExtent.x - client.width));
    }
    if (vBar) {
        FollowOffset(vBar, newOffset.y, std::max(0.0, clientExtent.y - client.height));
    }
    LControl::ScrollCachedArea(oldOffset, newOffset);
}

void LScrollView::FollowOffset(const RCPtr<LControl>& bar, double offset, double range) {
    // Example: an offset of 300 in a range of 600 gives 0.5, and a range of 0 gives 0.
    const double value = range > 0 ? offset / range : 0.0;
    // A bar the scroll view does not listen to cannot scroll it again: its value is set as it is.
    if (!scrollHandlers || scrollHandlers->FindHandler(bar.Get(), NID_VALUE_CHANGE) == nullptr) {
        bar->SetValue(value);
        return;
    }
    // While quiet exists, the bar's value change does not reach OnScrollBarValueChange, so setting
    // the value does not scroll a second time.
    const CAutoNotificationDisabler<LScrollView> quiet(ConstRCPtr<LNotificationHandler<LScrollView>>(scrollHandlers),
                                                       ConstRCPtr<LNotificationDistributor>(bar), NID_VALUE_CHANGE);
    bar->SetValue(value);
}

// ---- Mouse wheel ----

ORVORESULT LScrollView::ProcessMouseWheel(const ConstRCPtr<LMouseWheelParam>& param) {
    // A null parameter is invalid. With no bar shown, the wheel is left to others (S_FALSE).
    if (!param) {
        return E_INVALIDARG;
    }
    const bool hShown = IsShown(hBar);
    const bool vShown = IsShown(vBar);
    if (!hShown && !vShown) {
        return S_FALSE;
    }
    // The horizontal bar is used when it is the only one shown, or when both are shown and the
    // horizontal modifier is set. Shift steps by a page, and direction 0 steps forward.
    const bool useHorizontal = hShown && (!vShown || (param->modifiers & kHorizontalModifier) != 0);
    return StepBar(useHorizontal ? hBar : vBar, (param->modifiers & kShiftModifier) != 0, param->direction == 0);
}

// Prefers the horizontal bar and falls back to the vertical one when only that is shown. Shift
// steps by a page.
ORVORESULT LScrollView::ProcessMouseHWheel(const ConstRCPtr<LMouseWheelParam>& param) {
    if (!param) {
        return E_INVALIDARG;
    }
    const bool hShown = IsShown(hBar);
    if (!hShown && !IsShown(vBar)) {
        return S_FALSE;
    }
    // A tilt to the right (3) shows what lies to the right, as everywhere on the desktop.
    return StepBar(hShown ? hBar : vBar, (param->modifiers & kShiftModifier) != 0, param->direction == 3);
}

// Steps are in the bar's 0-to-1 value units; the result is always S_OK.
ORVORESULT LScrollView::StepBar(const RCPtr<LControl>& bar, bool page, bool forward) {
    const IScrollBar* scrollBar = BarOf(bar);
    const double step = page ? scrollBar->GetPageStep() : scrollBar->GetSmallStep();
    // The bar clamps and tells OnScrollBarValueChange, which scrolls.
    bar->SetValue(bar->GetValue() + (forward ? step : -step));
    return S_OK;
}

}  // namespace Orvo
