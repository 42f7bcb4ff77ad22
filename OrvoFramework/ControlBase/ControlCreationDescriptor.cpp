// LControl::ApplyDescriptor: what a control takes from its descriptor when it is made, and how a live
// control is rebuilt when a descriptor is applied again (looks, font and children anew; text, window
// position and the children that still fit kept).
#include <cmath>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Looks/Look.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"

namespace Orvo {

namespace {

bool AgainstParent(int32_t reference) { return reference == 0 || reference == 1; }

int32_t RoundToPixel(double value) { return static_cast<int32_t>(std::lround(value)); }

}  // namespace

ORVORESULT LControl::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    if (!controlDescriptor) {
        return E_INVALIDARG;
    }
    const RCPtr<LControl> self(this);
    const bool again = created;
    const bool wasVisible = layout ? layout->visible : true;
    const bool wasEnabled = layout ? layout->enabled : true;
    if (again) {
        // The ancestors stop counting the control as drawing outside them; step 10 counts it again.
        SetClip(true);
    }
    descriptor = controlDescriptor;
    TakeLayoutFrom(*controlDescriptor);
    if (rootWindow) {
        // A top-level control is always visible.
        layout.GetRaw()->visible = true;
        if (again) {
            KeepNativeWindowInPlace();
        }
    }
    if (again) {
        RestoreVisibleAndEnabled(wasVisible, wasEnabled);
        ApplyNotFocusableRule();
    }
    const RCPtr<LFontDescriptor>& fontDescriptor = controlDescriptor->GetFont();
    textOverflowX = fontDescriptor ? fontDescriptor->xOverflow : LFontDescriptor::OVERFLOW_NOT_SET;
    textOverflowY = fontDescriptor ? fontDescriptor->yOverflow : LFontDescriptor::OVERFLOW_NOT_SET;
    ApplyLooksFrom(*controlDescriptor);
    ApplyFontFrom(*controlDescriptor);
    ApplyLabel(again);
    if (!layout->clip && parent) {
        parent->AddNonClippingDescendants(1);
    }
    RCPtrArray<LControl> oldChildren;
    oldChildren.Append(children.controls);
    // The focus is in a child that leaves now; one that comes back must not show it beside this control.
    if (const RCPtr<LControl> focusChild = containsFocus ? GetFocusChild() : nullptr) {
        focusChild->ProcessFocusLost();
    }
    children.RemoveAll();
    if (containsFocus) {
        SetFocus(true);
    }
    rect = {0, 0, 0, 0};
    UpdatePlacement();
    if (!again) {
        ShowLook(0);
        conditions.GetRaw()->previousConditions = conditions->conditions;
        conditions.GetRaw()->conditions = GetConditionFlags();
        conditions.GetRaw()->position = {dragOrigin.x, dragOrigin.y};
        return S_OK;
    }
    ReattachChildren(*controlDescriptor, oldChildren);
    InitializeComplete();
    children.IncrementChangeCount();
    if (rootWindow) {
        FillRootWindow();
    }
    return S_OK;
}

void LControl::TakeLayoutFrom(const LControlDescriptor& from) {
    // The control works on its own copy: it never changes the skin's layout.
    if (from.GetLayout()) {
        layout = from.GetLayout()->Clone();
    } else if (!layout) {
        layout = RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
    }
    const LLayoutDescriptor& taken = *layout;
    placedAgainstParent = AgainstParent(taken.xPosition.reference) || AgainstParent(taken.yPosition.reference) ||
                          AgainstParent(taken.xSize.reference) || AgainstParent(taken.ySize.reference);
    hasSizeLimits = taken.xMinSize.reference == SIZE_LIMIT_REFERENCE_CHILD ||
                    taken.xMaxSize.reference == SIZE_LIMIT_REFERENCE_CHILD ||
                    taken.yMinSize.reference == SIZE_LIMIT_REFERENCE_CHILD ||
                    taken.yMaxSize.reference == SIZE_LIMIT_REFERENCE_CHILD;
}

void LControl::KeepNativeWindowInPlace() {
    const RectL client = rootWindow->GetScreenRect();
    RectD windowRect{static_cast<double>(client.x), static_cast<double>(client.y), rect.width, rect.height};
    if (AdjustWindowRect(windowRect) == S_FALSE) {
        rootWindow->SetWindowRect({RoundToPixel(windowRect.x), RoundToPixel(windowRect.y),
                                   RoundToPixel(windowRect.width), RoundToPixel(windowRect.height)});
    }
    const LLayoutDescriptor& current = *layout;
    LPositionPlacement xPosition{current.xPosition, current.xDocked};
    LPositionPlacement yPosition{current.yPosition, current.yDocked};
    LSizePlacement xSize = current.xSize;
    LSizePlacement ySize = current.ySize;
    xPosition.relOffset = yPosition.relOffset = 0.0f;
    xSize.relOffset = ySize.relOffset = 0.0f;
    xPosition.absOffset = windowRect.x;
    yPosition.absOffset = windowRect.y;
    xSize.absOffset = windowRect.width;
    ySize.absOffset = windowRect.height;
    SetPlacement(xPosition, xSize, yPosition, ySize);
}

void LControl::RestoreVisibleAndEnabled(bool wasVisible, bool wasEnabled) {
    // The new flags are reached through the setters, so that the change is repainted and announced.
    LLayoutDescriptor& current = *layout.GetRaw();
    if (current.visible != wasVisible) {
        const bool visible = current.visible;
        current.visible = wasVisible;
        SetVisible(visible);
    }
    if (current.enabled != wasEnabled) {
        const bool enabled = current.enabled;
        current.enabled = wasEnabled;
        SetEnabled(enabled);
    }
}

void LControl::ApplyLooksFrom(const LControlDescriptor& from) {
    looks.RemoveAll();
    const RCPtr<LSkinDescriptor>& skin = from.GetSkin();
    if (!skin || !skin->GetLooks()) {
        return;
    }
    // Look indices are look-list positions: an empty entry still takes its index.
    const LSkinDescriptor::LookList& lookList = *skin->GetLooks();
    for (int32_t i = 0; i < lookList.GetCount(); ++i) {
        const RCPtr<LLookDescriptor>& entry = lookList[static_cast<uint32_t>(i)];
        AddLook(entry ? LLook::Create(entry, textOverflowX == 2) : ConstRCPtr<LLook>());
    }
}

void LControl::ApplyFontFrom(const LControlDescriptor& from) {
    // Without a font descriptor everything is taken from the base font.
    const RCPtr<LFontDescriptor> given = from.GetFont() ? from.GetFont() : LFontDescriptor::Create();
    const LFontDescriptor& fontDescriptor = *given;
    fontInheritsFromParent = from.GetFontInheritsFromParent();
    fontSizeIsRelative = fontDescriptor.sizeIsRelative;
    ApplyFont(fontDescriptor.family, fontDescriptor.size, fontDescriptor.style, fontDescriptor.sizeIsRelative);
}

void LControl::ApplyLabel(bool again) {
    if (again) {
        // The text stays, as code may have set it, unless the descriptor brings an edited label, or takes
        // away the label the text shows (the next start shows none). Changing the stored text first makes
        // setting it again lay it out with the new looks and font.
        WString oldLabel;
        WString newLabel;
        const bool hadLabel = stringTable && stringTable->GetString(u"LABEL", oldLabel);
        SetStringTableFromDescriptor(descriptor);
        const bool hasLabel = stringTable && stringTable->GetString(u"LABEL", newLabel);
        WString kept = text;
        if (hasLabel && (!hadLabel || newLabel != oldLabel)) {
            kept = newLabel;
        } else if (!hasLabel && hadLabel && text == oldLabel) {
            kept = WString();
        }
        text += WString(u"~");
        SetTextAndRelayout(kept, false);
        return;
    }
    if (stringTable) {
        WString label;
        stringTable->GetString(u"LABEL", label);
        SetTextAndRelayout(label, false);
    }
}

void LControl::ReattachChildren(const LControlDescriptor& from, RCPtrArray<LControl>& oldChildren) {
    placementPending = true;
    const RCPtr<LControl> self(this);
    if (from.GetSkin() && from.GetSkin()->GetSubControls()) {
        const LSkinDescriptor::SubControlList& subControls = *from.GetSkin()->GetSubControls();
        for (int32_t i = 0; i < subControls.GetCount(); ++i) {
            const ConstRCPtr<LControlDescriptor> subControl(subControls[static_cast<uint32_t>(i)]);
            if (!subControl) {
                continue;
            }
            int32_t match = -1;
            for (int32_t j = 0; j < oldChildren.GetCount() && match < 0; ++j) {
                if (oldChildren[static_cast<uint32_t>(j)]->GetName() == subControl->GetName()) {
                    match = j;
                }
            }
            if (match < 0) {
                AddChild(nullptr, subControl);
                continue;
            }
            RCPtr<LControl> kept;
            oldChildren.RemoveItem(static_cast<uint32_t>(match), kept);
            AddChild(kept, subControl);
        }
    }
    // Children that no sub-control replaces (made in code) stay with the control.
    for (int32_t i = 0; i < oldChildren.GetCount(); ++i) {
        oldChildren[static_cast<uint32_t>(i)]->SetParent(self);
    }
    placementPending = false;
    if (children.GetCount() > 0) {
        UpdatePlacement();
    }
    UpdateConditions();
}

void LControl::FillRootWindow() {
    // A top-level control fills its window's client area.
    LPositionPlacement position{};
    position.reference = POSITION_REFERENCE_PARENT_CLIENT;
    LSizePlacement size{};
    size.reference = SIZE_REFERENCE_PARENT_CLIENT;
    size.relOffset = 1.0f;
    SetPlacement(position, size, position, size);
    UpdatePlacement();
    Invalidate({0, 0, rect.width, rect.height}, layout->clip);
}

}  // namespace Orvo
