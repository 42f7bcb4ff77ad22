// LScrollView: creation, notifications, the client extent and the LControl overrides that keep the
// extent and the bars current. Deciding and updating the bars is in ScrollViewBars.cpp.
#include "ControlBase/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ControlBase/ControlGeometry.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/ControlDescriptor.h"

namespace Orvo {

namespace {

// Two extents closer than this on both axes are the same extent.
constexpr double kExtentTolerance = 2.220446049250313e-15;
// The scroll range on an axis whose extent is not known.
constexpr double kUnboundedScroll = 4503599627370496.0;

// Clamps a 64-bit sum into the int32_t range, so a child at x = INT32_MAX - 10 with width 100
// gives INT32_MAX instead of a wrapped negative edge.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

LScrollView::LScrollView(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LScrollView::~LScrollView() = default;

// ---- Notifications ----

void LScrollView::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification) {
    // Notifications the scroll view's own handler table does not take fall through to LControl's
    // handling.
    if (!DispatchToHandlerTable<LScrollView>(scrollHandlers, created, sender, notification)) {
        LControl::Receive(sender, notification);
    }
}

ORVORESULT LScrollView::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                           const char16_t* identifier) {
    // scrollHandlers is null until Initialize has run, so unregistering is skipped before then;
    // the base registration is removed in every case.
    if (scrollHandlers) {
        scrollHandlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LControl::RemoveRegistration(distributor, identifier);
}

// ---- Creation phases ----

ORVORESULT LScrollView::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    // A failed base initialization returns before any handler is made or any child is looked up.
    if (base < 0) {
        return base;
    }
    // The handler must exist before ReadScrollBarThickness, which enters each bar's value-change
    // handler.
    scrollHandlers = LNotificationHandler<LScrollView>::Create(this);
    corner = FindChild(WString(u"corner"));
    const RCPtr<LControl>& horizontal = FindChild(WString(u"hBar"));
    // A child named "hBar" that is not a scroll bar is not kept, so hBar stays null and counts as
    // a bar that is never shown; the same holds for "vBar".
    hBar = BarOf(horizontal) ? horizontal : nullptr;
    const RCPtr<LControl>& vertical = FindChild(WString(u"vBar"));
    vBar = BarOf(vertical) ? vertical : nullptr;
    return ReadScrollBarThickness();
}

ORVORESULT LScrollView::ApplyCreateParams() {
    const ORVORESULT base = LControl::ApplyCreateParams();
    // Without a descriptor or a create-param table, the auto-extent flags and margins stay as they
    // were.
    const LCreateParamTable* table = descriptor ? descriptor->GetCreateParams().Get() : nullptr;
    if (table == nullptr) {
        return base;
    }
    // Both params true give 3 (AUTO_EXTENT_X | AUTO_EXTENT_Y); the margins are reset to zero
    // because create params carry none.
    autoClientExtent = (IsCreateParamTrue(u"AUTO_CLIENT_EXTENT_X") ? AUTO_EXTENT_X : 0) |
                       (IsCreateParamTrue(u"AUTO_CLIENT_EXTENT_Y") ? AUTO_EXTENT_Y : 0);
    autoExtentMargin = {0, 0};
    RecalcAutoClientExtent();
    return base;
}

ORVORESULT LScrollView::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    applyingDescriptor = true;
    // Before creation there are no bars or extent to keep current, so only the base apply runs.
    if (!created) {
        const ORVORESULT result = LControl::ApplyDescriptor(controlDescriptor);
        applyingDescriptor = false;
        return result;
    }
    // The children are replaced one by one: the extent must not follow them half-way.
    const int32_t savedAutoExtent = autoClientExtent;
    // With the flags at 0, RecalcAutoClientExtent returns S_FALSE at once while the base apply
    // replaces children.
    autoClientExtent = 0;
    const ORVORESULT result = LControl::ApplyDescriptor(controlDescriptor);
    // Its result is not returned; ApplyDescriptor answers with the base apply's result.
    ReadScrollBarThickness();
    autoClientExtent = savedAutoExtent;
    PointD extent;
    if (autoClientExtent != 0 && ComputeAutoClientExtent(extent)) {
        SetClientExtent(extent);
    }
    UpdateScrollBarVisibility();
    // applyingDescriptor is still true here, so EndClientAreaChange skips its own recalculation
    // and bar update, which were just done above.
    EndClientAreaChange();
    applyingDescriptor = false;
    return result;
}

// ---- Client extent ----

ORVORESULT LScrollView::SetClientExtent(const PointD& point) {
    // Equal within the tolerance on both axes counts as no change: nothing is stored, updated or
    // sent.
    if (std::fabs(point.x - clientExtent.x) < kExtentTolerance &&
        std::fabs(point.y - clientExtent.y) < kExtentTolerance) {
        return S_FALSE;
    }
    clientExtent = point;
    // The extent is stored first so that the bar update and the notification's receivers see the
    // new value.
    UpdateScrollState();
    Distribute(LNotification::Create(NID_CLIENT_EXTENT_CHANGE));
    return S_OK;
}

ORVORESULT LScrollView::SetAutoClientExtent(int32_t flags, int32_t marginX, int32_t marginY) {
    autoClientExtent = flags;
    autoExtentMargin = {marginX, marginY};
    RecalcAutoClientExtent();
    return S_OK;
}

ORVORESULT LScrollView::RecalcAutoClientExtent() {
    if (autoClientExtent == 0) {
        return S_FALSE;
    }
    PointD extent;
    // An unknown flag value such as 4 leaves the extent as it is and still answers S_OK.
    if (!ComputeAutoClientExtent(extent)) {
        return S_OK;
    }
    return SetClientExtent(extent);
}

bool LScrollView::ComputeAutoClientExtent(PointD& extent) const {
    const PointL content = GetContentExtent();
    // Example: content 500×300 with margins (10, 20) and only AUTO_EXTENT_X gives (510, current
    // y); with both bits it gives (510, 320).
    const double ex = static_cast<double>(content.x) + autoExtentMargin.x;
    const double ey = static_cast<double>(content.y) + autoExtentMargin.y;
    switch (autoClientExtent) {
        case AUTO_EXTENT_X:
            extent = {ex, clientExtent.y};
            return true;
        case AUTO_EXTENT_Y:
            extent = {clientExtent.x, ey};
            return true;
        case AUTO_EXTENT_X | AUTO_EXTENT_Y:
            extent = {ex, ey};
            return true;
        default:
            return false;
    }
}

PointL LScrollView::GetContentExtent() const {
    // Child positions are content coordinates, so the scroll offset does not enter.
    PointL extent{0, 0};
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const RCPtr<LControl>& child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        // Edges are taken from the child's rectangle rounded to whole pixels.
        const RectL r = ControlGeometry::RoundRect(child->GetRect());
        const ConstRCPtr<LLayoutDescriptor>& childLayout = child->GetLayout();
        // A hidden child (a page of a tab control not shown) has nothing to scroll to.
        if (childLayout && !childLayout->visible) {
            continue;
        }
        // A child without a layout counts on both axes; an axis the child is docked on is not
        // counted.
        if (!childLayout || !childLayout->xDocked) {
            extent.x = std::max(extent.x, Saturate(int64_t{r.x} + r.width));
        }
        if (!childLayout || !childLayout->yDocked) {
            extent.y = std::max(extent.y, Saturate(int64_t{r.y} + r.height));
        }
    }
    return extent;
}

// ---- Overrides ----

void LScrollView::BeginClientAreaChange() {
    // Set before the base call so InvalidateChildArea calls made during the change skip the extent
    // and bar work.
    inClientAreaChange = true;
    LControl::BeginClientAreaChange();
}

void LScrollView::EndClientAreaChange() {
    LControl::EndClientAreaChange();
    // Cleared after the base call so that the single recalculation below runs once the whole
    // change is done.
    inClientAreaChange = false;
    // Skipped only while a descriptor is being applied again to a created view, since
    // ApplyDescriptor does this work itself.
    if (!(applyingDescriptor && created)) {
        RecalcAutoClientExtent();
        UpdateScrollBarVisibility();
    }
}

void LScrollView::InvalidateChildArea(const ConstRCPtr<LControl>& child) {
    // Invalidations caused by the view's own bar update, offset change or client-area change are
    // ignored here, which keeps them from starting that work again.
    if (!updatingScrollBars && !settingScrollOffset && !inClientAreaChange && child) {
        const ConstRCPtr<LLayoutDescriptor>& childLayout = child->GetLayout();
        // A child docked on both axes adds nothing to the content extent, so only the bars are
        // decided again.
        if (childLayout && childLayout->xDocked && childLayout->yDocked) {
            UpdateScrollBarVisibility();
        } else {
            RecalcAutoClientExtent();
        }
    }
    LControl::InvalidateChildArea(child);
}

void LScrollView::ProcessChildLayoutChange(LControl*, int32_t) {
    // The extent is only recalculated while GetRootWindowRef gives a root window.
    if (GetRootWindowRef()) {
        RecalcAutoClientExtent();
    }
}

PointD LScrollView::SetScrollOffset(const PointD& offset) {
    // The previous value is restored rather than cleared so that a nested call leaves an outer
    // call's flag set.
    const bool wasSetting = settingScrollOffset;
    settingScrollOffset = true;
    const PointD result = LControl::SetScrollOffset(offset);
    settingScrollOffset = wasSetting;
    return result;
}

Pair<PointD, PointD> LScrollView::GetMaxScrollOffset(const LControl*) {
    const RectD client = GetClientRect();
    const auto limit = [](double extent, double size) {
        // Example: extent 1000 and client width 300 give 700; extent 200 gives 0, not negative;
        // extent 0 gives kUnboundedScroll.
        return extent > 0 ? std::max(0.0, extent - size) : kUnboundedScroll;
    };
    return {PointD{0, 0}, PointD{limit(clientExtent.x, client.width), limit(clientExtent.y, client.height)}};
}

RectD LScrollView::GetClientRect() {
    RectD client = GetLookClientRect(-1);
    const PointD thickness = GetScrollBarThickness();
    // Each shown bar's thickness is taken off its side, never below zero.
    if (IsShown(vBar)) {
        client.width = std::max(0.0, client.width - thickness.x);
    }
    if (IsShown(hBar)) {
        client.height = std::max(0.0, client.height - thickness.y);
    }
    return client;
}

PointD LScrollView::GetMaxSize() {
    const PointL content = GetContentExtent();
    // Each axis starts from the content extent and is replaced by the maximum size limit's
    // absolute offset when that limit refers to the view itself.
    double limits[2] = {static_cast<double>(content.x), static_cast<double>(content.y)};
    for (int32_t axis = LLayoutDescriptor::AXIS_X; axis <= LLayoutDescriptor::AXIS_Y; ++axis) {
        LSizeLimitPlacement minimum{};
        LSizeLimitPlacement maximum{};
        if (SUCCEEDED(GetAxisSizeLimits(axis, minimum, maximum)) && maximum.reference == SIZE_LIMIT_REFERENCE_SELF) {
            limits[axis] = maximum.absOffset;
        }
    }
    return {limits[0], limits[1]};
}

// ---- Hooks ----

void LScrollView::UpdateScrollState() { UpdateScrollBarVisibility(); }

// Does nothing by default; it is for derived controls to override.
void LScrollView::ProcessClientRectChange() {}

void LScrollView::ProcessScrollBarVisibilityChange(int32_t) {}

}  // namespace Orvo
