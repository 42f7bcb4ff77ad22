// LControl: setting the rectangle and the font, and passing either change on to the looks, the children, the
// later siblings and the parent.
#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/FontResolution.h"
#include "Renderer/FontRenderer/Font.h"

namespace Orvo {

namespace {

// A size difference below this is rounding noise, not a resize.
constexpr double kSizeChangeTolerance = 2.220446049250313e-15;

// Face, size and style must match exactly.
bool SameFont(const LFont& font, const WString& face, float size, int32_t style) {
    return font.GetFace() == face && font.GetSize() == size && font.GetStyle() == style;
}

}  // namespace

// S_FALSE for an identical rect. The old area is invalidated before the change and the new one
// after, inside the client-area change bracket.
ORVORESULT LControl::SetRect(const PointD& position, const PointD& size) {
    if (position.x == rect.x && position.y == rect.y && size.x == rect.width && size.y == rect.height) {
        return S_FALSE;
    }
    BeginClientAreaChange();
    const bool sizeChanged = std::fabs(size.x - rect.width) >= kSizeChangeTolerance ||
                             std::fabs(size.y - rect.height) >= kSizeChangeTolerance;
    const bool clip = !layout || layout->clip;
    Invalidate({0, 0, rect.width, rect.height}, clip);
    if (nonClippingDescendants > 0) {
        InvalidateNonClippingArea();
    }
    rect = {position.x, position.y, size.x, size.y};
    LayOutLooks();
    // placementPending keeps a nested SetRect, from UpdatePlacement below or from a child's
    // change, from walking the children again.
    if (sizeChanged && !placementPending) {
        placementPending = true;
        // Children get the rounded size, which a top-level child compares with its window's size.
        const PointL roundedSize = RoundPoint(size.x, size.y);
        for (int32_t i = 0; i < children.GetCount(); ++i) {
            const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
            child->ProcessWindowPlacementChange(roundedSize);
        }
        if (hasSizeLimits) {
            // A control with size limits depends on its children's rects, so it is placed again
            // after they moved.
            UpdatePlacement();
        }
        placementPending = false;
    }
    PassRectChangeOn();
    // The focus leaves a control that has become empty.
    if (!(rect.width > 0 && rect.height > 0) && (hasFocus || containsFocus) && parent) {
        // The parent is held so it stays alive while it takes the focus.
        const RCPtr<LControl> keepParent = parent;
        keepParent->SetFocus(true);
    }
    Invalidate({0, 0, rect.width, rect.height}, clip);
    if (nonClippingDescendants > 0) {
        InvalidateNonClippingArea();
    }
    EndClientAreaChange();
    return S_OK;
}

// Later siblings are placed again until one really changes (or fails), and that sibling's own
// SetRect continues the walk; then the parent is told. A root control resizes its window to its
// rounded size.
void LControl::PassRectChangeOn() {
    if (parent) {
        const RCPtr<LControl> keepParent = parent;
        const int32_t index = keepParent->GetChildIndex(this, CHILD_ORDER_CREATION);
        if (index >= 0) {
            // Siblings placed later may refer to this one; a sibling that moves passes it on itself.
            for (int32_t i = index + 1; i < keepParent->children.GetCount(); ++i) {
                const RCPtr<LControl> sibling = keepParent->children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
                if (sibling->UpdatePlacement() != S_FALSE) {
                    break;
                }
            }
        }
        keepParent->ProcessChildPlacementChange(this);
        return;
    }
    if (rootWindow && rootWindow->GetRootControl().Get() == this) {
        const RectL screen = rootWindow->GetScreenRect();
        const PointL size = RoundPoint(rect.width, rect.height);
        rootWindow->SetWindowRect({screen.x, screen.y, size.x, size.y});
    }
}

// The looks get the font even when it matches; a matching font then returns S_FALSE and keeps the
// inherit flags. A new font clears them, and ApplyFont sets them again afterwards.
ORVORESULT LControl::SetFont(const ConstRCPtr<LFont>& newFont) {
    if (!newFont) {
        return E_INVALIDARG;
    }
    GiveLooksFont(newFont);
    if (font && SameFont(*font, newFont->GetFace(), newFont->GetSize(), newFont->GetStyle())) {
        return S_FALSE;
    }
    font = newFont;
    inheritsFontFamily = false;
    inheritsFontSize = false;
    inheritsFontStyle = false;
    ProcessFontChange();
    // While the children take the new font their changes queue no updates of this control; one
    // update is requested afterwards.
    placementPending = true;
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        child->ProcessParentFontChange();
    }
    placementPending = false;
    RequestPlacementUpdate();
    return S_OK;
}

void LControl::ProcessFontChange() {}

// An empty family, a size up to 0 and style -1 each take that part of the base font; a relative
// size multiplies the base size: factor 1.2 of 10 gives 12. Only an own size is multiplied by the
// window scale, as the base font is at display size already.
ORVORESULT LControl::ApplyFont(const WString& family, float size, int32_t style, bool sizeIsRelative) {
    const ConstRCPtr<LFont> base = GetBaseFont();
    const bool takeFamily = family.IsEmpty();
    const bool takeSize = size <= 0.0f || sizeIsRelative;
    const bool takeStyle = style == -1;
    WString face = takeFamily ? base->GetFace() : family;
    float factor = 1.0f;
    if (takeSize) {
        factor = sizeIsRelative && size > 0.0f ? size : 1.0f;
        size = factor * base->GetSize();
    }
    if (takeStyle) {
        style = base->GetStyle();
    }
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (window && !takeSize) {
        size *= window->GetScaleFactor();
    }
    // The current font object is reused when it matches, so SetFont returns S_FALSE and tells no
    // children.
    const ConstRCPtr<LFont> derived = font && SameFont(*font, face, size, style)
                                          ? font
                                          : ConstRCPtr<LFont>(LFont::Create(face, size, style));
    const ORVORESULT result = SetFont(derived);
    // Also on S_FALSE; the flags are set after SetFont, which clears them for a new font.
    if (result >= 0) {
        inheritsFontFamily = takeFamily;
        inheritsFontSize = takeSize;
        inheritsFontStyle = takeStyle;
        fontSizeIsRelative = sizeIsRelative;
        relativeFontSize = factor;
    }
    return result;
}

ConstRCPtr<LFont> LControl::GetBaseFont() const {
    // The parent's font counts only when the control inherits from it and the parent has one.
    if (fontInheritsFromParent && parent && parent->font) {
        return parent->font;
    }
    // The skin's default font: the application's face at the skin's design size, for the window's DPI.
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    // Without window services the skin font is resolved with no DPI.
    std::optional<ControlDpi> dpi;
    if (window && window->GetWindowServices() != nullptr) {
        const PointF windowDpi = window->GetWindowServices()->GetDpi();
        dpi = ControlDpi{windowDpi.x, windowDpi.y};
    }
    return ConstRCPtr<LFont>(ResolveFontDescriptor(nullptr, dpi));
}

void LControl::RequestPlacementUpdate() {
    // With a root window the update is queued; without one the control is placed at once.
    if (const RCPtr<LRootWindow>& window = GetRootWindowRef()) {
        window->QueuePlacementUpdate(RCPtr<LControl>(this));
    } else {
        UpdatePlacement();
    }
}

}  // namespace Orvo
