// LControl: turning the layout into the control's rectangle, and keeping it current when the parent, the
// scale, the scroll offset or the font change.
#include <cmath>
#include <optional>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/ControlGeometry.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "Renderer/FontRenderer/Font.h"
#include "Renderer/SnapRect.h"

namespace Orvo {

namespace {

using ControlGeometry::Round;

// One axis's origin and size of a reference frame.
struct Frame {
    // Origin is where offsets on this axis start; size is the extent a relative offset takes its
    // share of.
    double origin = 0;
    double size = 0;
};

// Any axis other than AXIS_X is read as y.
double AxisOf(const PointD& point, int32_t axis) { return axis == LLayoutDescriptor::AXIS_X ? point.x : point.y; }
double PositionOf(const RectD& r, int32_t axis) { return axis == LLayoutDescriptor::AXIS_X ? r.x : r.y; }
double ExtentOf(const RectD& r, int32_t axis) { return axis == LLayoutDescriptor::AXIS_X ? r.width : r.height; }

// False when the control has no layout.
bool DockedOn(const LControl& control, int32_t axis) {
    const ConstRCPtr<LLayoutDescriptor>& layout = control.GetLayout();
    return layout && (axis == LLayoutDescriptor::AXIS_X ? layout->xDocked : layout->yDocked);
}

// What the calculation places against.
struct PlacementFrames {
    // A null parent means a top-level control; its frames then come from screenFrame, clientSize
    // and cursorPoint instead of the parent and its children.
    const LControl* parent;
    RectD screenFrame;
    PointD clientSize;
    PointD cursorPoint;

    Frame Parent(int32_t axis) const {
        if (parent != nullptr) {
            // The origin is minus the parent's client inset, so the offset is measured from the
            // parent's outer edge while the result stays in client coordinates; the size is the
            // whole parent rect. Example: inset 4, width 200, relOffset 0.5 gives -4 + 100 = 96.
            return {-PositionOf(parent->GetLookClientRect(-1), axis), ExtentOf(parent->GetRect(), axis)};
        }
        // For a top-level control CalculateOwnPlacement passes the virtual screen shifted by the
        // window's position.
        return {PositionOf(screenFrame, axis), ExtentOf(screenFrame, axis)};
    }
    Frame Client(int32_t axis) const {
        if (parent != nullptr) {
            return {0, ExtentOf(parent->GetLookClientRect(-1), axis)};
        }
        // A top-level control's client frame is the root window's client size.
        return {0, AxisOf(clientSize, axis)};
    }
    Frame Named(int32_t axis, const WString& name) const {
        if (parent == nullptr) {
            // A top-level control has no siblings, so a named reference places it against the
            // cursor, with a size of 0.
            return {AxisOf(cursorPoint, axis), 0};
        }
        const RCPtr<LControl>& sibling = parent->FindChild(name);
        if (!sibling) {
            // A missing sibling gives a frame at 0 with size 0.
            return {};
        }
        // A docked sibling's rect holds the parent's scroll offset, added in CalculatePlacement,
        // so it is taken out here: docked at x 150 with the parent scrolled by 50 gives origin
        // 100.
        const double scrolled = DockedOn(*sibling, axis) ? AxisOf(parent->GetScrollOffset(), axis) : 0.0;
        return {PositionOf(sibling->GetRect(), axis) - scrolled, ExtentOf(sibling->GetRect(), axis)};
    }
};

// For self and sibling references the size is fixed or a share of a sibling's width or height; for
// frame references it is the distance from the anchor point p to a far edge found like a position.
double SizeOnAxis(const LAxisPosition& position, const LSizePlacement& size, double p, const PlacementFrames& frames,
                  int32_t axis, float scale) {
    const double absolute = size.absOffset * scale;
    // Negative and NaN sizes become 0 in the self and sibling cases.
    const auto noNegative = [](double w) { return w < 0 || std::isnan(w) ? 0.0 : w; };
    switch (size.reference) {
        case SIZE_REFERENCE_SELF:
            return noNegative(absolute);
        case SIZE_REFERENCE_SIBLING_WIDTH:
        case SIZE_REFERENCE_SIBLING_HEIGHT: {
            // Without a parent no sibling can be found, and only the absolute offset counts.
            const RCPtr<LControl> sibling = frames.parent ? frames.parent->FindChild(size.referenceName) : nullptr;
            if (!sibling) {
                return noNegative(absolute);
            }
            const RectD& r = sibling->GetRect();
            return noNegative(size.relOffset * (size.reference == SIZE_REFERENCE_SIBLING_WIDTH ? r.width : r.height) +
                              absolute);
        }
        default:
            break;
    }
    const Frame frame = size.reference == SIZE_REFERENCE_PARENT          ? frames.Parent(axis)
                        : size.reference == SIZE_REFERENCE_PARENT_CLIENT ? frames.Client(axis)
                                                                         : frames.Named(axis, size.referenceName);
    // Example: parent frame origin 0 and size 200, relOffset 1, absOffset -10 at scale 1 give a
    // far edge at 190.
    const double farEdge = frame.origin + Round(size.relOffset * frame.size) + absolute;
    const double distance = farEdge - p;
    const float a = position.anchor;
    // Past the anchor point the control grows by the distance over the share of it on that side.
    if (distance > 0 && a >= 0.0f && a < 1.0f) {
        // p is the anchor point, so only the part 1 - a of the control lies past it: p 100, far
        // edge 190 and anchor 0.5 give a width of 90 / 0.5 = 180, and CalculatePlacement moves the
        // start to 100 - 90 = 10.
        return distance * static_cast<double>(1.0f / (1.0f - a));
    }
    if (distance < 0 && a > 0.0f && a <= 1.0f) {
        // The far edge lies before the anchor point: anchor 1, p 100 and far edge 40 give distance
        // -60, width 60 and a start at 40.
        return distance * static_cast<double>(1.0f / -a);
    }
    // A distance of 0, or a far edge on a side where the anchor leaves no part of the control,
    // gives width 0.
    return 0.0;
}

}  // namespace

// Everything comes from the arguments, plus the parent's and siblings' rects read through the
// frames; a null layout gives E_INVALIDARG.
ORVORESULT LControl::CalculatePlacement(const LLayoutDescriptor* layout, const LControl* parent,
                                        const RectD& screenFrame, const PointD& clientSize, const PointD& cursorPoint,
                                        float scale, RectD& out) {
    if (layout == nullptr) {
        return E_INVALIDARG;
    }
    const PlacementFrames frames{parent, screenFrame, clientSize, cursorPoint};
    // Both arrays are indexed by axis and read back as [0] for x and [1] for y, so AXIS_X and
    // AXIS_Y are taken as 0 and 1.
    double positions[2];
    double sizes[2];
    for (int32_t axis = LLayoutDescriptor::AXIS_X; axis <= LLayoutDescriptor::AXIS_Y; ++axis) {
        const bool x = axis == LLayoutDescriptor::AXIS_X;
        const LAxisPosition& position = x ? layout->xPosition : layout->yPosition;
        const LSizePlacement& size = x ? layout->xSize : layout->ySize;
        const Frame frame = position.reference == POSITION_REFERENCE_PARENT          ? frames.Parent(axis)
                            : position.reference == POSITION_REFERENCE_PARENT_CLIENT ? frames.Client(axis)
                                                                                     : frames.Named(axis, position.referenceName);
        // The anchor point is the frame origin plus the rounded share of the frame size plus the
        // scaled absolute offset: client width 300, relOffset 0.5, absOffset 10 at scale 1.5 give
        // 150 + 15 = 165.
        double p = frame.origin + Round(position.relOffset * frame.size) + position.absOffset * scale;
        const double w = SizeOnAxis(position, size, p, frames, axis, scale);
        // From anchor point to leading edge: anchor 0.5 and width 40 move 165 to 145.
        p -= position.anchor * w;
        if ((x ? layout->xDocked : layout->yDocked) && parent != nullptr) {
            // GetPositionInRoot subtracts the parent's scroll offset from every child; adding it
            // here cancels that, so a docked control keeps its place in view while the content
            // scrolls.
            p += AxisOf(parent->GetScrollOffset(), axis);
        }
        positions[axis] = p;
        sizes[axis] = w;
    }
    // Both edges are rounded and the size is their difference, so controls whose unrounded edges
    // meet still meet: position 10.4, size 20.3 give left 10, right 31, width 21.
    const double left = Round(positions[0]);
    const double top = Round(positions[1]);
    out = {left, top, Round(positions[0] + sizes[0]) - left, Round(positions[1] + sizes[1]) - top};
    return S_OK;
}

ORVORESULT LControl::UpdatePlacement() {
    RectD placed;
    // A failed calculation leaves the rect as it is.
    const ORVORESULT calculated = CalculateOwnPlacement(placed);
    if (FAILED(calculated)) {
        return calculated;
    }
    PointD position{placed.x, placed.y};
    PointD size{placed.width, placed.height};
    // The minimum goes first, so where the two conflict the maximum decides.
    ApplyMinSize(position, size);
    ApplyMaxSize(position, size);
    RectD snapped{position.x, position.y, size.x, size.y};
    SnapRectToPixels(snapped);
    // SetRect returns S_FALSE when nothing moved; PassRectChangeOn relies on that result to end
    // its walk over later siblings.
    return SetRect({snapped.x, snapped.y}, {snapped.width, snapped.height});
}

ORVORESULT LControl::CalculateOwnPlacement(RectD& out) const {
    if (!layout) {
        return E_FAIL;
    }
    if (parent) {
        // The screen, client and cursor arguments stay empty for a child, since its frames all
        // come from the parent.
        return CalculatePlacement(layout.Get(), parent.Get(), {}, {}, {}, GetScaleFactor(), out);
    }
    // A created top-level control needs its own root window; one not yet created is placed against
    // the shell's active root window, else its first one.
    if (created && !rootWindow) {
        return E_FAIL;
    }
    IControlShellServices* shell = GetControlShell();
    RCPtr<LRootWindow> window = rootWindow;
    if (!window && shell != nullptr) {
        window = shell->GetActiveRootWindow();
        if (!window) {
            window = shell->GetFirstRootWindow();
        }
    }
    if (!window) {
        return E_FAIL;
    }
    const RectL client = window->GetScreenRect();
    const RectL screen = shell != nullptr ? shell->GetVirtualScreenRect() : RectL{};
    // Without a shell the cursor counts as being at the window origin, 0, 0 in window coordinates.
    const PointL cursor = shell != nullptr ? shell->GetCursorScreenPosition() : PointL{client.x, client.y};
    // The screen frame starts at minus the window position, so screen offsets come out in window
    // coordinates: a window at x 200 and relOffset 0.5 of a 1920 wide screen give 760, which is
    // 960 on the screen.
    const RectD screenFrame{-static_cast<double>(client.x), -static_cast<double>(client.y),
                            static_cast<double>(screen.width), static_cast<double>(screen.height)};
    return CalculatePlacement(layout.Get(), nullptr, screenFrame,
                              {static_cast<double>(client.width), static_cast<double>(client.height)},
                              {static_cast<double>(cursor.x - client.x), static_cast<double>(cursor.y - client.y)},
                              GetScaleFactor(), out);
}

float LControl::GetScaleFactor() const {
    // The factor stays 1 unless every control up the parent chain has a descriptor whose layout is
    // scaled; then it is the root window's factor, or 1 without a window.
    for (const LControl* control = this; control != nullptr; control = control->parent.Get()) {
        if (!control->descriptor || !control->descriptor->GetLayout() || !control->descriptor->GetLayout()->scaled) {
            return 1.0f;
        }
    }
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    return window ? window->GetScaleFactor() : 1.0f;
}

// ---- Coordinates ----

RectD LControl::GetClientRect() {
    // The client rect in the control's own client coordinates, so its origin is 0, 0.
    const RectD client = GetLookClientRect(-1);
    return {0, 0, client.width, client.height};
}

RectD LControl::GetVisibleClientRect() {
    const RectD client = GetLookClientRect(-1);
    // The visible part starts at the scroll offset.
    return {scrollOffset.x, scrollOffset.y, client.width, client.height};
}

PointD LControl::GetPositionInRoot() const {
    PointD position{rect.x, rect.y};
    // Each ancestor adds its origin and client inset and takes away its scroll offset: a child at
    // x 30 in a parent at x 100 with inset 5 scrolled by 20 ends at 115.
    for (const LControl* ancestor = parent.Get(); ancestor != nullptr; ancestor = ancestor->parent.Get()) {
        const RectD client = ancestor->GetLookClientRect(-1);
        position.x += ancestor->rect.x + client.x - ancestor->scrollOffset.x;
        position.y += ancestor->rect.y + client.y - ancestor->scrollOffset.y;
    }
    return position;
}

PointD LControl::GetContentOriginInRoot() const {
    const PointD position = GetPositionInRoot();
    const RectD client = GetLookClientRect(-1);
    // Where the coordinates of this control's children start in the root.
    return {position.x + client.x - scrollOffset.x, position.y + client.y - scrollOffset.y};
}

PointD LControl::ConvertPointFrom(const LControl* from, const PointD& point) const {
    const PointD fromPosition = from->GetPositionInRoot();
    const PointD ownPosition = GetPositionInRoot();
    // Both positions are rounded before the difference, so a conversion moves the point by whole
    // pixels; from must not be null.
    return {point.x + Round(fromPosition.x) - Round(ownPosition.x), point.y + Round(fromPosition.y) - Round(ownPosition.y)};
}

bool LControl::ContainsPoint(const PointL& point) const {
    // The point is relative to the rounded origin and checked against the rect in parent
    // coordinates: a control at x 10 with width 20 contains x 0 to 19.
    const double px = Round(rect.x) + point.x;
    const double py = Round(rect.y) + point.y;
    return rect.x <= px && px < rect.x + rect.width && rect.y <= py && py < rect.y + rect.height;
}

// ---- Reactions ----

void LControl::ProcessWindowPlacementChange(const PointL& size) {
    // Only controls placed against their parent react to its size.
    if (!placedAgainstParent) {
        return;
    }
    const PointL before = RoundPoint(rect.width, rect.height);
    UpdatePlacement();
    if (parent) {
        // A child stops here; the rest concerns a top-level control and its window.
        return;
    }
    // A top-level control of fixed size keeps its window at that size.
    const PointL after = RoundPoint(rect.width, rect.height);
    // When re-placing left the control's size unchanged but the window has another size, the
    // window is set back to the control's size; a changed size already resized the window through
    // SetRect and PassRectChangeOn.
    if (after == before && !(size == after) && rootWindow) {
        const RectL screen = rootWindow->GetScreenRect();
        rootWindow->SetWindowRect({screen.x, screen.y, after.x, after.y});
    }
}

void LControl::ProcessChildPlacementChange(LControl* child) {
    // While placementPending is set, SetRect re-places this control itself after its children, so
    // no second update is queued.
    if (hasSizeLimits && !placementPending) {
        RequestPlacementUpdate();
    }
    // Whatever the control's own size follows, a scroll view keeps its extent and bars up to the moved child.
    InvalidateChildArea(ConstRCPtr<LControl>(child));
}

ORVORESULT LControl::ProcessParentScrolled(const PointD&, const PointD&) {
    // The offsets passed in are not used; UpdatePlacement reads the parent's current scroll
    // offset.
    if (layout && (layout->xDocked || layout->yDocked)) {
        UpdatePlacement();
    }
    return S_OK;
}

ORVORESULT LControl::ProcessScaleChange(float oldScale, float newScale) {
    // The font size follows the ratio of the scales: 12 going from 1.0 to 1.5 becomes 18.
    if (font) {
        // The control keeps the rebuilt font too: a later scale change, a parent's font change and the label's
        // measuring all start from the size now shown, not from the size before this change.
        font = LFont::Create(font->GetFace(), font->GetSize() * newScale / oldScale, font->GetStyle());
        GiveLooksFont(font);
    }
    RequestPlacementUpdate();
    // placementPending is set after the own request, so the children's rect changes in the loop do
    // not queue more updates of this control.
    placementPending = true;
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        child->ProcessScaleChange(oldScale, newScale);
    }
    placementPending = false;
    return S_OK;
}

ORVORESULT LControl::ProcessParentFontChange() {
    // Inherited parts go to ApplyFont as take-from-the-base values: an empty family, style -1, and
    // size 0 or the relative factor.
    if (font && (inheritsFontFamily || inheritsFontSize || inheritsFontStyle)) {
        const WString family = inheritsFontFamily ? WString() : font->GetFace();
        const int32_t style = inheritsFontStyle ? -1 : font->GetStyle();
        float size = inheritsFontSize ? (fontSizeIsRelative ? relativeFontSize : 0.0f) : font->GetSize();
        // Only a size of the control's own is shown scaled and scaled again by ApplyFont; a factor of the
        // parent's size scales with the parent's font.
        if (!inheritsFontSize) {
            const RCPtr<LRootWindow>& window = GetRootWindowRef();
            // Example: an own size shown as 18 at window scale 1.5 becomes 12 here and 18 again in
            // ApplyFont.
            size /= window ? window->GetScaleFactor() : 1.0f;
        }
        // A replaced font has been passed on to the children already.
        if (ApplyFont(family, size, style, inheritsFontSize && fontSizeIsRelative) == S_OK) {
            return S_OK;
        }
    }
    // Reached when nothing is inherited or ApplyFont found the same font and returned S_FALSE; the
    // children are told here instead.
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        child->ProcessParentFontChange();
    }
    return S_OK;
}

}  // namespace Orvo
