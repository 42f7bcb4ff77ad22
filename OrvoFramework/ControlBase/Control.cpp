// LControl: construction, lifetime, notifications, idle passes, the root window, and the descriptor,
// visibility and input operations the tree relies on.
#include "ControlBase/Control.h"

#include "Application/RootWindow.h"
#include "ControlBase/Looks/Look.h"
#include "ControlBase/MenuItemUpdater.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "Controls/MenuDescriptor.h"
#include "Notification/NotificationQueue.h"
#include "Renderer/FontRenderer/Font.h"
#include "System/StringTable.h"

namespace Orvo {

// children(this) gives the child list its owner. When SetParent fails because the name is already
// taken, the control stays without a parent.
LControl::LControl(const RCPtr<LControl>& parentControl, const WString& controlName)
    : name(controlName), conditions(new LConditionsParam()), children(this) {
    if (parentControl) {
        SetParent(parentControl);
    }
}

LControl::~LControl() = default;

// ---- Lifetime ----

ORVORESULT LControl::ReleaseInternalReferences() {
    // Clients are told of the removal before the children and registrations go, while the control
    // is still whole.
    NotifyClientsOfRemoval();
    DropMenuItemUpdater();
    children.RemoveAll();
    UnregisterAllNotifications();
    return LRefCountedObject::ReleaseInternalReferences();
}

// ---- Notifications ----

void LControl::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                       const ConstRCPtr<LNotification>& notification) {
    // A control half-way through its creation phases has handlers that must not run yet.
    DispatchToHandlerTable<LControl>(handlers, created, sender, notification);
}

ORVORESULT LControl::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                        const char16_t* identifier) {
    // The handler table's entry goes together with the base registration, so the table holds no
    // handler for a distributor it no longer hears from.
    if (handlers) {
        handlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LNotificationClient::RemoveRegistration(distributor, identifier);
}

LNotificationHandler<LControl>& LControl::GetHandlers() {
    if (!handlers) {
        // The table is made on first use. A control that never registers a handler never gets one.
        handlers = LNotificationHandler<LControl>::Create(this);
    }
    return *handlers;
}

// ---- Idle passes ----

ORVORESULT LControl::RegisterForIdle() {
    // Only the step from 0 to 1 joins the idle passes; later calls only count. When joining fails,
    // the count goes back to 0, so the next RegisterForIdle tries again.
    if (++idleRegistrations != 1) {
        return S_OK;
    }
    const ORVORESULT result = JoinIdlePasses();
    if (FAILED(result)) {
        idleRegistrations = 0;
    }
    return result;
}

ORVORESULT LControl::UnregisterForIdle() {
    // An unregister without a registration is ignored: a count below 0 would swallow the next animation's
    // registration and leave it without idle passes.
    if (idleRegistrations <= 0) {
        return S_OK;
    }
    if (--idleRegistrations != 0) {
        return S_OK;
    }
    return LeaveIdlePasses();
}

ORVORESULT LControl::JoinIdlePasses() {
    // Without a root window only the count is kept; ProcessRootWindowAquired registers later.
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    // The FindHandler check keeps a second NID_IDLE handler from being registered on the same
    // window.
    if (!window || !window->GetRootControl() || (handlers && handlers->FindHandler(window.Get(), NID_IDLE))) {
        return S_OK;
    }
    return GetHandlers().RegisterHandler(&LControl::OnIdle, ConstRCPtr<LNotificationDistributor>(window), NID_IDLE);
}

ORVORESULT LControl::LeaveIdlePasses() {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (!window || !window->GetRootControl()) {
        return S_OK;
    }
    const ConstRCPtr<LNotificationDistributor> distributor(window);
    const ORVORESULT result = UnregisterNotification(distributor, NID_IDLE);
    const bool handlerRemoved = handlers && handlers->UnregisterHandler(distributor.Get(), NID_IDLE);
    // E_FAIL when the handler table had no NID_IDLE entry, even if the unregistration itself
    // succeeded.
    return handlerRemoved ? result : E_FAIL;
}

// ---- Root window ----

RCPtr<LControl> LControl::GetTopLevelControl() {
    LControl* top = this;
    while (top->parent) {
        top = top->parent.Get();
    }
    return RCPtr<LControl>(top);
}

const RCPtr<LRootWindow>& LControl::GetRootWindowRef() const {
    const LControl* top = this;
    // Only the top-level control's rootWindow field is read. The fields of the controls below it
    // play no part.
    while (top->parent) {
        top = top->parent.Get();
    }
    return top->rootWindow;
}

ORVORESULT LControl::SetRootWindow(const RCPtr<LRootWindow>& window) {
    if (parent) {
        return E_FAIL;
    }
    // A null window only clears the field. ProcessRootWindowLost is not called here.
    rootWindow = window;
    if (window) {
        if (const RCPtr<LControl>& rootControl = window->GetRootControl()) {
            // The root window's root control and the native title both take this control's text.
            rootControl->SetText(text);
        }
        if (IWindowOSServices* services = window->GetWindowServices()) {
            services->SetTitle(text);
        }
        ProcessRootWindowAquired();
    }
    return S_OK;
}

void LControl::ProcessRootWindowLost() {
    for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
        // A child's handler may remove siblings during the walk. The index is checked against the
        // current count on each step, and the copied RCPtr keeps the child alive through its own
        // call.
        if (i < children.GetCount()) {
            const RCPtr<LControl> child = children.controls[i];
            child->ProcessRootWindowLost();
        }
    }
}

void LControl::ProcessRootWindowAquired() {
    // A count above 0 means RegisterForIdle ran while the tree had no root window. The handler is
    // registered now, and the count is reset to 0 if that fails.
    if (idleRegistrations > 0) {
        const RCPtr<LRootWindow>& window = GetRootWindowRef();
        const bool registered =
            window && SUCCEEDED(GetHandlers().RegisterHandler(&LControl::OnIdle,
                                                              ConstRCPtr<LNotificationDistributor>(window), NID_IDLE));
        if (!registered) {
            idleRegistrations = 0;
        }
    }
    for (int32_t i = children.GetCount() - 1; i >= 0; --i) {
        if (i < children.GetCount()) {
            const RCPtr<LControl> child = children.controls[i];
            child->ProcessRootWindowAquired();
        }
    }
}

// ---- Input ----

bool LControl::CanAcceptFiles(const StringArray& paths) { return parent ? parent->CanAcceptFiles(paths) : false; }

// Passed up the tree; a top-level control answers S_FALSE.
ORVORESULT LControl::DropFiles(const StringArray& paths) { return parent ? parent->DropFiles(paths) : S_FALSE; }

// ---- Descriptor, layout and visibility ----

bool LControl::IsDisplayed(bool withAncestors) const {
    for (const LControl* control = this; control != nullptr; control = control->parent.Get()) {
        // Each control checked needs a layout, its visible flag and a positive width and height. A
        // control 0 pixels wide is not displayed.
        if (!control->layout || !control->layout->visible || control->rect.width <= 0 || control->rect.height <= 0) {
            return false;
        }
        if (!withAncestors) {
            break;
        }
    }
    return true;
}

bool LControl::SetClip(bool clip) {
    const bool current = layout ? layout->clip : true;
    // Without a layout the control counts as clipping and the call changes nothing.
    if (clip == current || !layout) {
        return current;
    }
    const RectT<double> whole{0, 0, rect.width, rect.height};
    // What the control drew outside its parent has to go.
    if (clip) {
        // Turning clipping on repaints before the flag changes, while the area outside the parent
        // is still part of the control. Turning it off repaints after the change, for the same
        // reason.
        Invalidate(whole, false);
    }
    layout.GetRaw()->clip = clip;
    if (parent) {
        // Bumping the change count makes the parent re-sort its drawing and tab orders when they
        // are next read.
        parent->children.IncrementChangeCount();
        parent->AddNonClippingDescendants(clip ? -1 : 1);
    }
    if (!clip) {
        Invalidate(whole, false);
    }
    return clip;
}

void LControl::AddNonClippingDescendants(int32_t delta) {
    for (LControl* control = this; control != nullptr; control = control->parent.Get()) {
        // The count starts at the parent, so a control is never counted in its own number.
        // Clearing a grandchild's clip flag adds 1 to its parent, its grandparent and every
        // control above them.
        control->nonClippingDescendants += delta;
    }
}

}  // namespace Orvo
