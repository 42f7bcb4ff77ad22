// LPopupMenu: showing at the mouse, cascading submenus, the hover timer that opens and closes them, the
// keys, and the held press that travels across the popups of one chain.
#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/ComboMenu.h"
#include "Controls/ListBoxItem.h"
#include "Controls/PopupMenu.h"

namespace Orvo {

namespace {

// Places a popup menu at the cursor inside the window, opens at most one cascading submenu per
// popup, and opens or closes submenus after a hover delay that is checked at idle. Each popup
// keeps its open child in openSubmenu and the item that opened it in openItem, so a chain runs
// down through openSubmenu and up through GetParentPopup. OnSelectionChange starts or stops the
// hover timer. Once the delay has passed, ProcessIdle closes the current submenu and opens the one
// for the selection. Left, Right and Escape close, open or dismiss menus. A left drag that leaves
// a popup passes the mouse capture to another popup of the same chain or to a menu-bar drop-down.
constexpr uint32_t kKeyLeft = 0x20250000u;
constexpr uint32_t kKeyRight = 0x20270000u;
constexpr uint32_t kKeyEscape = 0x201B0000u;

// Rounds half away from zero, then clamps to the int32 range before the cast, so the conversion
// stays defined. For example, 2.5 gives 3, -2.5 gives -3 and 3e9 gives INT32_MAX; NaN also ends at
// INT32_MAX because fmin and fmax return the other argument.
int32_t RoundToPixel(double value) {
    return static_cast<int32_t>(std::fmax(INT32_MIN, std::fmin(INT32_MAX, std::round(value))));
}

// The const_cast lets GetScreenRect be called through the const reference; only the rect's width
// and height are used.
PointL WindowClientSize(const LRootWindow& window) {
    const RectL client = const_cast<LRootWindow&>(window).GetScreenRect();
    return {client.width, client.height};
}

// Sets the position of one axis to absOffset from the reference's start; docked, when asked, keeps it out of
// the parent's scrolling.
void PlaceOnAxis(LControl& control, int32_t axis, double absOffset, bool docked) {
    LPositionPlacement position{};
    LSizePlacement size{};
    // When the placement can't be read, the control stays where it was.
    if (FAILED(control.GetAxisPlacement(axis, position, size))) {
        return;
    }
    // Zeroing the relative part leaves absOffset alone to decide the position.
    position.relOffset = 0.0f;
    position.absOffset = absOffset;
    // This only ever turns docking on, never off.
    position.docked = docked || position.docked;
    control.SetAxisPlacement(axis, position, size);
}

// Whether control is a drop-down of a menu bar, which takes over a press held in a popup.
bool IsMenuBarDropDown(const LControl* control) { return dynamic_cast<const LComboMenu*>(control) != nullptr; }

}  // namespace

// ---- Showing at the mouse ----

ORVORESULT LPopupMenu::Popup() {
    // Returns S_OK without showing anything when there is no window or parent.
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    if (!window || !parent) {
        return S_OK;
    }
    const RCPtr<LControl> self(this);
    const PointL cursor = window->GetCursorPosition();
    // The popup is placed against its parent's client area: where that area lies in the window.
    const PointD content = parent->GetContentOriginInRoot();
    // Rounded to whole pixels so that the clamping below works in the same integer units as the
    // cursor.
    const int32_t origin[2] = {RoundToPixel(content.x), RoundToPixel(content.y)};
    const PointL client = WindowClientSize(*window);
    const int32_t windowSize[2] = {client.x, client.y};
    const int32_t size[2] = {RoundToPixel(rect.width), RoundToPixel(rect.height)};
    const int32_t pointer[2] = {cursor.x, cursor.y};
    // Per axis, the popup starts at the cursor, is pushed back so that it ends at the window's far
    // edge, then is held at 0. For example, with window width 800 and popup width 200, cursor x
    // 700 gives 600; a popup 900 wide gives -100 and then 0. The int64 keeps pointer plus size
    // from overflowing.
    for (int32_t axis = 0; axis < 2; ++axis) {
        int64_t p = pointer[axis];
        if (p + size[axis] > windowSize[axis]) {
            p = int64_t{windowSize[axis]} - size[axis];
        }
        if (p < 0) {
            p = 0;
        }
        // Window coordinates are turned into an offset from the parent's content origin; with
        // origin 50, p = 600 becomes 550.
        PlaceOnAxis(*this, axis, static_cast<double>(p - origin[axis]), true);
    }
    SetVisible(true);
    // Focus is taken only when neither the popup nor a descendant already has it.
    if (!HasOrContainsFocus()) {
        SetFocus(true);
    }
    return S_OK;
}

// ---- Submenus ----

ORVORESULT LPopupMenu::OpenSubmenu(int32_t index) {
    // An item without child items has no submenu, so the call returns E_INVALIDARG.
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(index);
    if (!item || item->items.GetCount() == 0) {
        return E_INVALIDARG;
    }
    // The previous submenu is closed before the factory checks, so an E_FAIL return still leaves
    // none open.
    CloseSubmenu();
    auto* factory = dynamic_cast<LControlFactory*>(GetCurrentControlFactory());
    if (factory == nullptr || !descriptor) {
        return E_FAIL;
    }
    const RCPtr<LControl> self(this);
    const RCPtr<LLayoutDescriptor>& ownLayout = descriptor->GetLayout();
    // The submenu is a clone of this popup's own descriptor, named "submenu", with a cloned layout
    // or a fresh one. The clone gets a layout of its own, so placing it never changes this popup's
    // layout.
    const ConstRCPtr<LControlDescriptor> submenuDescriptor = factory->CloneControlDescriptor(
        descriptor, ownLayout ? ownLayout->Clone() : RCPtr<LLayoutDescriptor>(new LLayoutDescriptor()), WString(u"submenu"));
    // An earlier submenu may still wait for its removal under the same name.
    ProcessDeferredRemovals();
    submenuTransition = true;
    const RCPtr<LPopupMenu> submenu(dynamic_cast<LPopupMenu*>(factory->CreateChildControl(submenuDescriptor, self).Get()));
    // The result must be an LPopupMenu parented to this popup; otherwise the call returns E_FAIL
    // and openSubmenu stays null.
    if (!submenu || submenu->GetParent().Get() != this) {
        return E_FAIL;
    }
    openSubmenu = submenu;
    openItem = item;
    submenu->SetMenuFromParentItem(index);
    submenu->notificationTarget = notificationTarget;
    submenu->autoClose = autoClose;
    // The submenu is placed before it is made visible, so it first shows at its final place.
    PlaceSubmenu(*submenu, index);
    submenu->itemUpdater = itemUpdater;
    submenu->SetVisible(true);
    return S_OK;
}

// x and y are offsets from this popup's origin, and here is that origin in the window. For
// example, with here.x 600, the row's right edge at 150, width 200 and window 800, 950 is more
// than 800, so x = -200; 600 - 200 = 400 is not negative, so the submenu opens on the left.
void LPopupMenu::PlaceSubmenu(LPopupMenu& submenu, int32_t index) {
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    if (!window) {
        return;
    }
    const RectD row = GetItemRect(index);
    const PointD here = GetPositionInRoot();
    const PointL client = WindowClientSize(*window);
    // The size is the submenu's current rect, taken before it has been placed.
    const double width = RoundToPixel(submenu.GetRect().width);
    const double height = RoundToPixel(submenu.GetRect().height);
    const double rightOfRow = static_cast<int32_t>(row.x + row.width);
    double x = rightOfRow;
    if (here.x + x + width > client.x) {
        // No room on the right: the submenu opens to the left of this popup, unless that leaves the window.
        x = -width;
        if (here.x + x < 0) {
            x = rightOfRow;
        }
    }
    // Vertically the submenu starts at the row's top and is moved up to end at the window's
    // bottom. If that puts it above the window, it falls back to this popup's top.
    double y = static_cast<int32_t>(row.y);
    if (here.y + y + height > client.y) {
        y = client.y - height - here.y;
    }
    if (here.y + y < 0) {
        y = 0;
    }
    // Not docked, unlike Popup.
    PlaceOnAxis(submenu, LLayoutDescriptor::AXIS_X, x, false);
    PlaceOnAxis(submenu, LLayoutDescriptor::AXIS_Y, y, false);
}

// The hover timer stops even when no submenu is open, so a pending timer never fires against a
// closed menu.
ORVORESULT LPopupMenu::CloseSubmenu() {
    StopHoverTimer();
    if (!openSubmenu) {
        return S_OK;
    }
    // Local references keep this popup and the submenu alive while RemoveChild takes the child
    // away.
    const RCPtr<LControl> self(this);
    const RCPtr<LPopupMenu> submenu = openSubmenu;
    submenuTransition = true;
    // Closing recurses first, so deeper levels are hidden and removed from the bottom up.
    submenu->CloseSubmenu();
    submenu->SetVisible(false);
    RemoveChild(RCPtr<LControl>(submenu));
    openSubmenu = nullptr;
    openItem = nullptr;
    return S_OK;
}

// Walks down the open submenus, then up the parent popups. This popup itself is not counted, and a
// sibling branch can't match because each popup holds at most one open submenu.
bool LPopupMenu::IsInChain(const LPopupMenu* popup) const {
    for (const LPopupMenu* below = openSubmenu.Get(); below != nullptr; below = below->openSubmenu.Get()) {
        if (below == popup) {
            return true;
        }
    }
    for (const LPopupMenu* above = GetParentPopup(); above != nullptr; above = above->GetParentPopup()) {
        if (above == popup) {
            return true;
        }
    }
    return false;
}

// ---- Hover timing ----

void LPopupMenu::StartHoverTimer() {
    // A new start resets the start time, and idle registration happens only on the first start, so
    // registration and unregistration stay paired.
    hoverTimerStart = GetApplicationMilliseconds();
    if (!hoverTimerRunning) {
        hoverTimerRunning = true;
        RegisterForIdle();
    }
}

void LPopupMenu::StopHoverTimer() {
    if (hoverTimerRunning) {
        hoverTimerRunning = false;
        UnregisterForIdle();
    }
}

// False when there is no window or no row control for the item.
bool LPopupMenu::IsPointerOverItem(int32_t index) const {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    const RCPtr<LListBoxItem> row = GetItemControl(GetRowOfItem(index));
    if (!window || !row) {
        return false;
    }
    const PointL cursor = window->GetCursorPosition();
    const PointD origin = row->GetPositionInRoot();
    // The cursor is moved into the row's frame by flooring the difference, so a fractional origin
    // doesn't move the boundary by rounding.
    const PointL local{static_cast<int32_t>(std::floor(cursor.x - origin.x)),
                       static_cast<int32_t>(std::floor(cursor.y - origin.y))};
    return row->ContainsPoint(local);
}

// A negative selection means none is selected, and nothing follows.
void LPopupMenu::OnSelectionChange() {
    LCheckedListBox::OnSelectionChange();
    const int32_t selected = GetSelectedItem();
    if (selected < 0) {
        return;
    }
    const RCPtr<LControl> self(this);
    // The path from the outer popups to the pointer stays highlighted.
    if (LPopupMenu* up = GetParentPopup()) {
        const int32_t path = up->IndexOfItem(up->openItem.Get());
        if (path >= 0 && up->GetSelectedItem() != path) {
            up->SelectItemRange(path, path, true);
        }
        up->StopHoverTimer();
    }
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(selected);
    if (!item) {
        return;
    }
    // There are three cases. An item with children that isn't open starts the timer, but only
    // while the pointer is over it. The already open item stops the timer. A plain item while a
    // submenu is open starts the timer, which closes that submenu after the delay.
    if (item->items.GetCount() > 0 && item != openItem) {
        if (IsPointerOverItem(selected)) {
            StartHoverTimer();
        }
    } else if (item == openItem) {
        StopHoverTimer();
    } else if (openSubmenu) {
        StartHoverTimer();
    }
}

void LPopupMenu::ProcessIdle() {
    LCheckedListBox::ProcessIdle();
    // Fires only after more than kSubmenuDelayMs since the last start.
    if (!hoverTimerRunning || GetApplicationMilliseconds() - hoverTimerStart <= kSubmenuDelayMs) {
        return;
    }
    const RCPtr<LControl> self(this);
    // CloseSubmenu also stops the timer, so each start fires once.
    CloseSubmenu();
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(GetSelectedItem());
    if (item && item->items.GetCount() > 0) {
        // The submenu opened is the caret's; a caret at or past the item count passes -1.
        OpenSubmenu(caret < GetItemCount() ? caret : -1);
    }
}

// ---- Keys ----

ORVORESULT LPopupMenu::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    // With no key, the call returns S_FALSE, which means not handled.
    if (!key) {
        return S_FALSE;
    }
    const RCPtr<LControl> self(this);
    switch (key->keyCode.code) {
        // Left closes the submenu this popup belongs to, through its parent. At the top level
        // nothing closes, but the key still counts as handled.
        case kKeyLeft:
            if (LPopupMenu* up = GetParentPopup()) {
                up->CloseSubmenu();
            }
            return S_OK;
        case kKeyRight:
            OpenSubmenuByKey();
            return S_OK;
        case kKeyEscape:
            // Escape closes the whole menu when it closes itself and isn't already closing. A
            // menu-bar drop-down hides itself. Any other popup swallows the key.
            if (autoClose && !closing) {
                CloseMenu();
            } else if (IsMenuBarDropDown(parent.Get())) {
                // The menu bar's popup never closes itself; Escape closes it as choosing an item does.
                RestoreFocusBeforeMenuBar();
                SetVisible(false);
            }
            return S_OK;
        // Every other key goes to the list box.
        default:
            return LCheckedListBox::ProcessKey(key);
    }
}

void LPopupMenu::OpenSubmenuByKey() {
    const int32_t selected = GetSelectedItem();
    const RCPtr<LMenuItemDescriptor> item = GetMenuItem(selected);
    // Nothing happens when the selected item has no children or the opening fails.
    if (!item || item->items.GetCount() == 0 || OpenSubmenu(selected) < 0 || !openSubmenu) {
        return;
    }
    // The submenu took the focus as it showed, so the keys that follow move in it; its Left comes back.
    openSubmenu->SelectItemRange(0, -1, true);
}

// ---- The held press across the chain ----

void LPopupMenu::ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) {
    // The base class handles the move first; the hand-off below happens only during a left drag.
    LCheckedListBox::ProcessMouseMove(param);
    if (!param || !leftDrag) {
        return;
    }
    const PointL point{param->x, param->y};
    // The point is in this popup's own coordinates, so anything outside 0..width or 0..height has
    // left the popup.
    if (point.x < 0 || point.x >= RoundToPixel(rect.width) || point.y < 0 || point.y >= RoundToPixel(rect.height)) {
        HandPressAcrossChain(point);
    }
}

void LPopupMenu::HandPressAcrossChain(const PointL& point) {
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    if (!window) {
        return;
    }
    const RCPtr<LControl> self(this);
    const PointD here = GetPositionInRoot();
    // The local point is moved to window coordinates to find the control under it.
    const PointL inWindow{point.x + RoundToPixel(here.x), point.y + RoundToPixel(here.y)};
    PointL found;
    const RCPtr<LControl> under = window->FindControlAt(inWindow, found, true);
    // The menu bar's drop-downs take the press over; so do the popups of this chain.
    if (IsMenuBarDropDown(under.Get())) {
        under->BeginMouseCapture(1, PointL{0, 0});
        return;
    }
    // Only the nearest popup above the hit control counts. The hand-off happens when that popup is
    // another popup of this chain; when it is this popup, outside the chain, or there is none, the
    // press stays here.
    for (LControl* control = under.Get(); control != nullptr; control = control->GetParent().Get()) {
        if (auto* popup = dynamic_cast<LPopupMenu*>(control)) {
            if (popup != this && IsInChain(popup)) {
                popup->BeginMouseCapture(1, PointL{0, 0});
            }
            return;
        }
    }
}

}  // namespace Orvo
