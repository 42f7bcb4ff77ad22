// LSplitterBase: looks, cursor, and the drag that resizes the reference sibling within its limits.
#include "Controls/SplitterBase.h"

#include <algorithm>
#include <cmath>

#include "Application/ControlShellServices.h"
#include "ControlBase/LayoutDescriptor.h"
#include "Notification/ConditionsParam.h"

namespace Orvo {

namespace {

// Used as the high limit whenever nothing bounds the bar from above: the constructor starts with
// it, and BeginDrag and ProcessWindowPlacementChange reset to it before narrowing.
constexpr double kNoHighLimit = 4503599627370496.0;  // 2^52

// A size that differs by less than this from another is the same size.
constexpr double kSizeTolerance = 2.22e-15;

bool NamesMatch(const WString& reference, const WString& name) { return reference == name; }

// Axis 0 reads x (the width, when given a size); any other axis reads y.
double SizeOnAxis(const PointD& size, int32_t axis) { return axis == 0 ? size.x : size.y; }

// The size on axis the layout gives child now, before its limits (unlimited) and after them (limited).
bool MeasureAgainstLimits(LControl& child, int32_t axis, double& unlimited, double& limited) {
    // The placement is computed afresh from the child's layout, parent and scale factor; on
    // failure both outputs stay untouched and the caller skips the child.
    RectD placed;
    if (FAILED(LControl::CalculatePlacement(child.GetLayout().Get(), child.GetParent().Get(), {}, {}, {},
                                            child.GetScaleFactor(), placed))) {
        return false;
    }
    PointD position{placed.x, placed.y};
    PointD size{placed.width, placed.height};
    unlimited = SizeOnAxis(size, axis);
    // limited is read only after both limits are applied, so it differs from unlimited exactly
    // when a minimum or maximum overrides the layout's size.
    child.ApplyMinSize(position, size);
    child.ApplyMaxSize(position, size);
    limited = SizeOnAxis(size, axis);
    return true;
}

}  // namespace

// lowLimit starts at 0 and highLimit unbounded until a drag or a window resize works out real
// limits.
LSplitterBase::LSplitterBase(const RCPtr<LControl>& parent, const WString& name, int32_t orientation)
    : LControl(parent, name), orientation(orientation), highLimit(kNoHighLimit) {}

LSplitterBase::~LSplitterBase() = default;

// The cursor is set even when the base fails, and the base result is returned unchanged;
// orientation 0 (moving along y) gets the north-south cursor.
ORVORESULT LSplitterBase::Initialize() {
    const ORVORESULT base = LControl::Initialize();
    SetCursor(GetApplicationCursor(WString(orientation == 0 ? u"UI_CURSOR_SIZE_NS" : u"UI_CURSOR_SIZE_WE")));
    return base;
}

// Axis 0 is x, so a vertical bar (orientation 1) reports rect.x and a horizontal one rect.y.
double LSplitterBase::Position() const { return Axis() == 0 ? rect.x : rect.y; }

// ---- Looks and drag mode ----

void LSplitterBase::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LControl::ProcessConditionChange(changed);
    // A null change only recomputes the look; the drag mode is set on the rising edge of
    // CONDITION_LEFT_DRAG.
    if (changed) {
        const bool wasDragging = (changed->previousConditions & CONDITION_LEFT_DRAG) != 0;
        const bool dragging = (changed->conditions & CONDITION_LEFT_DRAG) != 0;
        if (dragging && !wasDragging) {
            SetDragMode(3, orientation == 1 ? 1 : 2);
        } else if (!dragging && wasDragging) {
            // Clearing it lets ProcessWindowPlacementChange work again, since that returns early
            // while a reference sibling is held.
            referenceSibling = nullptr;
        }
    }
    const bool focused = hasFocus;
    // Disabled overrides everything; otherwise a captured left drag picks 1, 2, 4 or 5 by hover
    // and focus, hovering alone picks 1 or 4, and the rest stays 0 or 3 by focus.
    int32_t look = focused ? 3 : 0;
    if (!IsEnabled(true)) {
        look = 6;
    } else if (captured && leftDrag) {
        look = hover ? (focused ? 5 : 2) : (focused ? 4 : 1);
    } else if (hover && !captured) {
        look = focused ? 4 : 1;
    }
    ShowLook(look);
}

// ---- Drag ----

void LSplitterBase::BeginDrag() {
    // The limits start wide; LimitBySibling only narrows them, taking the larger low and the
    // smaller high.
    lowLimit = 0.0;
    highLimit = kNoHighLimit;
    referenceSibling = nullptr;
    const int32_t axis = Axis();
    const double p = Position();
    LPositionPlacement position{};
    LSizePlacement size{};
    GetAxisPlacement(axis, position, size);
    referenceSibling = FindReferenceSibling();
    if (referenceSibling) {
        // Saved so that EndDrag can attach the bar to the sibling again with the same offsets.
        savedAbsOffset = position.absOffset;
        savedRelOffset = position.relOffset;
        // The bar stops following the sibling while the drag resizes it.
        position.reference = POSITION_REFERENCE_PARENT_CLIENT;
        // Pinned at its current absolute position p, so the bar does not jump when its placement
        // reference changes.
        position.relOffset = 0.0f;
        position.absOffset = p;
        SetAxisPlacement(axis, position, size);
        LPositionPlacement siblingPosition{};
        LSizePlacement siblingSizePlacement{};
        referenceSibling->GetAxisPlacement(axis, siblingPosition, siblingSizePlacement);
        // The base size for the whole drag: ProcessDragMoved adds the total drag offset to it, so
        // moves do not build up.
        siblingSize = siblingSizePlacement.absOffset;
        // With grows false, moving the bar on enlarges the sibling: p 200, size 150, minimum 50
        // and maximum 300 give low 100 and high 350.
        LimitBySibling(siblingSize, referenceSibling->GetMinSizeOnAxis(axis), referenceSibling->GetMaxSizeOnAxis(axis),
                       false);
    }
    LimitByDependents(false);
    LControl::BeginDrag();
}

RCPtr<LControl> LSplitterBase::FindReferenceSibling() const {
    LPositionPlacement position{};
    LSizePlacement size{};
    if (!parent || FAILED(GetAxisPlacement(Axis(), position, size)) ||
        position.reference != POSITION_REFERENCE_SIBLING) {
        return nullptr;
    }
    return parent->FindChild(position.referenceName);
}

void LSplitterBase::LimitBySibling(double size, double minimum, double maximum, bool grows) {
    const double p = Position();
    if (!grows) {
        // The bar may move back until the sibling reaches its minimum; a maximum of 0 or less
        // counts as none.
        lowLimit = std::max(lowLimit, p - (size - minimum));
        if (maximum > 0) {
            highLimit = std::min(highLimit, p + (maximum - size));
        }
    } else {
        // Mirrored: with p 200, size 150, minimum 50 and no maximum, high becomes at most 300 and
        // low is untouched.
        highLimit = std::min(highLimit, p + (size - minimum));
        if (maximum > 0) {
            lowLimit = std::max(lowLimit, p - (maximum - size));
        }
    }
}

void LSplitterBase::LimitByDependents(bool onlyHeldByLimits) {
    if (!parent || !layout) {
        return;
    }
    const int32_t axis = Axis();
    const RCPtr<LControl> container = parent;
    for (int32_t i = 0; i < container->GetChildren().GetCount(); ++i) {
        const RCPtr<LControl> child = container->GetChildren().GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        // Only children whose lOrder is greater than the bar's count; the bar itself and children
        // without a layout are skipped.
        if (!child || child.Get() == this || !child->GetLayout() || child->GetLayout()->lOrder <= layout->lOrder) {
            continue;
        }
        LPositionPlacement position{};
        LSizePlacement size{};
        if (FAILED(child->GetAxisPlacement(axis, position, size))) {
            continue;
        }
        // A child placed against the bar but sized relative to itself is skipped, as is any child
        // not tied to the bar at all.
        const bool sizedByBar = size.reference == SIZE_REFERENCE_SIBLING && NamesMatch(size.referenceName, name);
        const bool placedByBar = position.reference == POSITION_REFERENCE_SIBLING &&
                                 NamesMatch(position.referenceName, name) && size.reference != SIZE_REFERENCE_SELF;
        if (!sizedByBar && !placedByBar) {
            continue;
        }
        // Taken from the size placement when the child is sized by the bar, otherwise from its
        // position placement.
        const float relative = sizedByBar ? size.relOffset : position.relOffset;
        double current = axis == 0 ? child->GetRect().width : child->GetRect().height;
        if (onlyHeldByLimits) {
            double limited = 0.0;
            // With onlyHeldByLimits, current is replaced by the layout's unlimited size; children
            // whose limits change nothing (within kSizeTolerance), or whose placement fails, are
            // skipped.
            if (!MeasureAgainstLimits(*child, axis, current, limited) || std::fabs(current - limited) <= kSizeTolerance) {
                continue;
            }
        }
        // A sibling measured from the bar's start grows as the bar moves on; one measured from its end shrinks.
        LimitBySibling(current, child->GetMinSizeOnAxis(axis), child->GetMaxSizeOnAxis(axis), relative != 0.0f);
    }
}

void LSplitterBase::ProcessWindowPlacementChange(const PointL& size) {
    LControl::ProcessWindowPlacementChange(size);
    // A running drag keeps the range it started with; the bar is detached from its sibling meanwhile.
    if (referenceSibling || !parent || !layout) {
        return;
    }
    const int32_t axis = Axis();
    // The limits are rebuilt from scratch for the new window size.
    lowLimit = 0.0;
    highLimit = kNoHighLimit;
    const RCPtr<LControl> sibling = FindReferenceSibling();
    LPositionPlacement siblingPosition{};
    LSizePlacement siblingSizePlacement{};
    if (sibling && SUCCEEDED(sibling->GetAxisPlacement(axis, siblingPosition, siblingSizePlacement))) {
        LimitBySibling(siblingSizePlacement.absOffset, sibling->GetMinSizeOnAxis(axis), sibling->GetMaxSizeOnAxis(axis),
                       false);
    }
    LimitByDependents(true);
    // Crossed limits are swapped so that the clamp still has an ordered range: low 300 and high
    // 250 clamp into 250..300.
    const double low = std::min(lowLimit, highLimit);
    const double high = std::max(lowLimit, highLimit);
    const double p = Position();
    // For example, low 100, high 350 and p 400 give target 350; without a reference sibling
    // nothing is moved.
    const double target = p < low ? low : (p > high ? high : p);
    if (target == p || !sibling) {
        return;
    }
    // Resizing the sibling the bar follows brings the bar back inside.
    siblingSizePlacement.absOffset += target - p;
    sibling->SetAxisPlacement(axis, siblingPosition, siblingSizePlacement);
}

void LSplitterBase::ConstrainDragRect(RectD& dragRect) {
    // The control base holds the bar's position to the rectangle's start and its position plus its size
    // placement to the rectangle's end, so that size is added to let the position reach the high limit.
    const double length = layout ? (Axis() == 0 ? layout->xSize.absOffset : layout->ySize.absOffset) * GetScaleFactor()
                                 : 0.0;
    if (Axis() == 0) {
        dragRect.x = lowLimit;
        dragRect.width = highLimit - lowLimit + length;
    } else {
        dragRect.y = lowLimit;
        dragRect.height = highLimit - lowLimit + length;
    }
}

void LSplitterBase::ProcessDragMoved(const ConstRCPtr<LPointWithModifiersParam>&) {
    // Only a drag for which BeginDrag found a reference sibling resizes anything.
    if (!referenceSibling) {
        return;
    }
    const int32_t axis = Axis();
    LPositionPlacement position{};
    LSizePlacement size{};
    if (SUCCEEDED(referenceSibling->GetAxisPlacement(axis, position, size))) {
        // dragOffset counts from the drag's start, so siblingSize 150 and an offset of -30 give
        // 120.
        size.absOffset = siblingSize + (axis == 0 ? dragOffset.x : dragOffset.y);
        referenceSibling->SetAxisPlacement(axis, position, size);
    }
}

void LSplitterBase::EndDrag() {
    // Without a reference sibling, BeginDrag left the bar's placement as it was, so there is
    // nothing to restore.
    if (referenceSibling) {
        const int32_t axis = Axis();
        LPositionPlacement position{};
        LSizePlacement size{};
        if (SUCCEEDED(GetAxisPlacement(axis, position, size))) {
            position.reference = POSITION_REFERENCE_SIBLING;
            position.relOffset = savedRelOffset;
            position.absOffset = savedAbsOffset;
            SetAxisPlacement(axis, position, size);
        }
    }
    LControl::EndDrag();
}

}  // namespace Orvo
