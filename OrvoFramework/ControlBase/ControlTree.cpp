// LControl: how a control joins and leaves a parent, immediately or on the next idle pass.
#include "ControlBase/Control.h"

#include "Application/RootWindow.h"
#include "ControlBase/FrameworkAppServices.h"

namespace Orvo {

const RCPtr<LControl>& LControl::FindChild(const WString& childName) const { return children.FindByName(childName); }

int32_t LControl::GetChildIndex(const LControl* child, int32_t order) const { return children.IndexOf(child, order); }

ORVORESULT LControl::SetParent(const RCPtr<LControl>& newParent) {
    if (newParent.Get() == parent.Get()) {
        return S_FALSE;
    }
    if (newParent) {
        // A control under itself or its own descendant would make the tree a loop.
        if (IsSelfOrAncestorOf(newParent.Get())) {
            return E_INVALIDARG;
        }
        newParent->ProcessDeferredRemovals();
        // Checked before the control leaves its parent, so that a refused move leaves it where it was.
        if (newParent->children.FindByName(name)) {
            return E_FAIL;
        }
    }
    return MoveToParent(newParent);
}

ORVORESULT LControl::MoveToParent(const RCPtr<LControl>& newParent) {
    const RCPtr<LControl> self(this);
    // Idle passes come from the root window of the tree the control is in: they move with the control.
    if (idleRegistrations > 0) {
        LeaveIdlePasses();
    }
    if (parent) {
        Invalidate(RectT<double>{0, 0, rect.width, rect.height}, layout ? layout->clip : true);
        parent->children.Remove(this);
    } else {
        // A control that becomes a child no longer keeps a root window.
        rootWindow = nullptr;
    }
    const ORVORESULT result = newParent ? newParent->children.Add(self) : S_OK;
    if (idleRegistrations > 0) {
        JoinIdlePasses();
    }
    return result;
}

bool LControl::IsSelfOrAncestorOf(const LControl* control) const {
    for (; control != nullptr; control = control->parent.Get()) {
        if (control == this) {
            return true;
        }
    }
    return false;
}

ORVORESULT LControl::EndMouseCaptureWithin() {
    // The root window sends every press to its capture owner: one that leaves the tree inside this control
    // would take the window's clicks with it.
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    const RCPtr<LControl> owner = window ? window->GetCaptureControl() : nullptr;
    if (owner && IsSelfOrAncestorOf(owner.Get())) {
        return owner->EndMouseCapture();
    }
    return captured ? EndMouseCapture() : S_FALSE;
}

ORVORESULT LControl::AddChild(const RCPtr<LControl>& child, const ConstRCPtr<LControlDescriptor>& childDescriptor) {
    if (child) {
        if (!childDescriptor) {
            return S_FALSE;
        }
        const ORVORESULT result = child->SetParent(RCPtr<LControl>(this));
        if (SUCCEEDED(result)) {
            child->ApplyDescriptor(childDescriptor);
        }
        return result;
    }
    if (!childDescriptor) {
        return E_FAIL;
    }
    IControlFactoryServices* factory = GetCurrentControlFactory();
    if (factory == nullptr) {
        return E_FAIL;
    }
    factory->CreateChildControl(childDescriptor, RCPtr<LControl>(this));
    return S_OK;
}

ORVORESULT LControl::RemoveChild(const RCPtr<LControl>& child) {
    if (!child || child->parent.Get() != this) {
        return E_INVALIDARG;
    }
    child->EndMouseCaptureWithin();
    child->SetVisible(false);
    const int32_t index = pendingRemovals.Add(child);
    if (index < 0) {
        return E_INVALIDARG;
    }
    if (index == 0) {
        RegisterForIdle();
    }
    return S_OK;
}

ORVORESULT LControl::ProcessDeferredRemovals() {
    const int32_t queued = pendingRemovals.GetCount();
    if (queued == 0) {
        return S_OK;
    }
    for (int32_t i = 0; i < queued && pendingRemovals.GetCount() > 0; ++i) {
        const RCPtr<LControl> first = pendingRemovals[0];
        first->Detach();
        RCPtr<LControl> removed;
        pendingRemovals.RemoveItem(0, removed);
    }
    if (pendingRemovals.GetCount() == 0) {
        UnregisterForIdle();
    }
    return S_OK;
}

ORVORESULT LControl::Detach() {
    const RCPtr<LControl> self(this);
    if (!parent) {
        ProcessRootWindowLost();
    }
    SetVisible(false);
    // The ancestors stop counting the control among the ones that draw outside them.
    SetClip(true);
    EndMouseCaptureWithin();
    // The count stays: attached again, the control's deferred removals and animations go on where they stopped.
    if (idleRegistrations > 0) {
        LeaveIdlePasses();
    }
    if (parent) {
        return SetParent(nullptr);
    }
    rootWindow = nullptr;
    return S_OK;
}

void LControl::ProcessChildLayoutChange(LControl*, int32_t) {}

}  // namespace Orvo
