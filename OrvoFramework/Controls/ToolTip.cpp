// LToolTip: the show and hide delays, the width limit and the placement near the pointer.
#include "Controls/ToolTip.h"

#include <algorithm>
#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/FrameworkAppServices.h"

namespace Orvo {

namespace {

// Read and written on the UI thread only.
uint32_t lastHideTime = 0;

// Look offsets beyond this are not meaningful pixel values.
constexpr double kOffsetLimit = 4503599627370496.0;

// Runs a tool tip through its hidden, waiting and shown states on idle passes, timed by the
// application's millisecond clock. Show limits the width, notes the time, and either appears at
// once or waits. ProcessIdle then moves waiting to shown after kShowDelay and shown to hidden
// after kShowTime. Appear places the tool tip by the pointer before making it visible, turning the
// window position into an offset from the parent through GetParentOriginInWindow. The last hide
// time is one file-level value shared by every tool tip, and it is what lets a new tool tip skip
// the delay.
int64_t RoundToPixel(double value) { return static_cast<int64_t>(std::llround(value)); }

}  // namespace

LToolTip::LToolTip(const RCPtr<LControl>& parent, const WString& name) : LControl(parent, name) {}

LToolTip::~LToolTip() = default;

uint32_t LToolTip::GetLastHideTime() { return lastHideTime; }

void LToolTip::SetLastHideTime(uint32_t milliseconds) { lastHideTime = milliseconds; }

ORVORESULT LToolTip::ApplyCreateParams() {
    SetNotFocusable(true);
    return S_OK;
}

ORVORESULT LToolTip::InitializeComplete() {
    SetVisible(false);
    return S_OK;
}

bool LToolTip::IsTransparentAt(const PointL&) { return false; }

ORVORESULT LToolTip::Show() {
    LimitWidthToWindow();
    const uint32_t now = GetApplicationMilliseconds();
    // In the waiting case, this is the time the show delay counts from. Appear sets it again when
    // it shows at once.
    stateTime = now;
    // Unsigned differences survive the wrap of the millisecond counter.
    if (static_cast<uint32_t>(now - lastHideTime) < kQuickReshowWindow) {
        // For example, now 10 and lastHideTime 4294967290 give a difference of 16 after the wrap,
        // under 50, so the tool tip appears at once.
        Appear(now);
    } else {
        state = STATE_WAITING;
    }
    // From here on, idle passes drive the delays until Hide unregisters.
    RegisterForIdle();
    return S_OK;
}

ORVORESULT LToolTip::Hide() {
    // Keeps the tool tip alive while its parent removes it.
    const RCPtr<LControl> self(this);
    if (state != STATE_HIDDEN) {
        state = STATE_HIDDEN;
        UnregisterForIdle();
    }
    // Only a tool tip the user saw lets the next one appear at once.
    if (IsDisplayed(false)) {
        lastHideTime = GetApplicationMilliseconds();
    }
    // removalRequested stops a repeated Hide from asking the parent to remove it again.
    if (parent && !removalRequested) {
        removalRequested = true;
        const RCPtr<LControl> owner = parent;
        owner->RemoveChild(self);
    }
    return S_OK;
}

void LToolTip::ProcessIdle() {
    const uint32_t now = GetApplicationMilliseconds();
    // The unsigned subtraction keeps elapsed right across the counter's wrap. Because the tests
    // use >, a state changes only on the first idle pass after the delay has fully passed.
    const uint32_t elapsed = now - stateTime;
    if (state == STATE_WAITING && elapsed > kShowDelay) {
        Appear(now);
    } else if (state == STATE_SHOWN && elapsed > kShowTime) {
        Hide();
    }
}

void LToolTip::Appear(uint32_t now) {
    state = STATE_SHOWN;
    stateTime = now;
    PlaceNearPointer();
    SetVisible(true);
}

void LToolTip::LimitWidthToWindow() {
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    if (!window) {
        return;
    }
    LSizeLimitPlacement minimum{};
    LSizeLimitPlacement maximum{};
    // If the horizontal limits cannot be read, the width is left alone.
    if (FAILED(GetAxisSizeLimits(0, minimum, maximum))) {
        return;
    }
    // A long text wraps or is cut as the tool tip's font says instead of running off the window.
    maximum.reference = SIZE_LIMIT_REFERENCE_SELF;
    maximum.referenceName = WString();
    // For example, a window 800 wide caps the width at 792.
    maximum.absOffset = static_cast<double>(window->GetScreenRect().width - kWindowMargin);
    SetAxisSizeLimits(0, minimum, maximum);
}

PointL LToolTip::GetParentOriginInWindow() const {
    // Starts from the parent's rectangle and walks up the ancestors. Each step removes that
    // ancestor's scroll and adds its client inset and position, ending in window coordinates.
    double x = parent->GetRect().x;
    double y = parent->GetRect().y;
    for (const LControl* ancestor = parent->GetParent().Get(); ancestor != nullptr;
         ancestor = ancestor->GetParent().Get()) {
        x -= ancestor->GetScrollOffset().x;
        y -= ancestor->GetScrollOffset().y;
        if (ancestor->GetLook(-1)) {
            const RectD client = ancestor->GetLookClientRect(-1);
            // Client offsets are clamped to plus or minus kOffsetLimit before they are summed.
            x += std::clamp(client.x, -kOffsetLimit, kOffsetLimit);
            y += std::clamp(client.y, -kOffsetLimit, kOffsetLimit);
        }
        x += ancestor->GetRect().x;
        y += ancestor->GetRect().y;
    }
    // Each term is rounded separately, so the result stays in whole pixels.
    return {static_cast<int32_t>(RoundToPixel(x) - RoundToPixel(parent->GetScrollOffset().x)),
            static_cast<int32_t>(RoundToPixel(y) - RoundToPixel(parent->GetScrollOffset().y))};
}

void LToolTip::PlaceNearPointer() {
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    if (!window || !parent) {
        return;
    }
    const PointL pointer = window->GetCursorPosition();
    const PointL origin = GetParentOriginInWindow();
    const RectL client = window->GetScreenRect();
    const int64_t width = RoundToPixel(rect.width);
    const int64_t height = RoundToPixel(rect.height);
    int64_t x = pointer.x;
    int64_t y = int64_t{pointer.y} + kPointerGap;
    // The tool tip is pushed back so its far edges stay inside. For example, a client width of
    // 800, a tool tip 150 wide and the pointer at x 700 give x = 650.
    if (x + width > client.width) {
        x = client.width - width;
    }
    if (y + height > client.height) {
        y = client.height - height;
    }
    // The clamp to 0 comes after the push, so a tool tip larger than the window starts at its
    // top-left. The corner is then made relative to the parent's origin.
    const int64_t corner[2] = {std::max<int64_t>(x, 0) - origin.x, std::max<int64_t>(y, 0) - origin.y};
    for (int32_t axis = 0; axis < 2; ++axis) {
        LPositionPlacement position{};
        LSizePlacement size{};
        // An axis whose placement cannot be read is skipped.
        if (FAILED(GetAxisPlacement(axis, position, size))) {
            continue;
        }
        // The placement becomes a plain absolute offset from the parent, with no relative part.
        position.reference = POSITION_REFERENCE_PARENT;
        position.referenceName = WString();
        position.relOffset = 0.0f;
        position.absOffset = static_cast<double>(corner[axis]);
        SetAxisPlacement(axis, position, size);
    }
}

}  // namespace Orvo
