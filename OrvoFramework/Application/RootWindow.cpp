// LRootWindow: construction, closing and teardown.
#include "Application/RootWindow.h"

#include "ControlBase/Control.h"
#include "ControlBase/Dialog.h"
#include "Notification/KeyParam.h"
#include "Renderer/Renderer.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo {

RCPtr<LRootWindow> LRootWindow::Create(const RCPtr<LRenderer>& renderer, IWindowOSServices* services) {
    const RCPtr<LRootWindow> window(new LRootWindow(renderer, services));
    // Set here rather than in the constructor: the reference the queue keeps to its target may only be
    // marked internal once an outside reference holds the window.
    if (window->SetTargetDistributor(RCPtr<LNotificationDistributor>(window)) == S_OK) {
        window->AddInternalRef();
    }
    return window;
}

LRootWindow::LRootWindow() : LRootWindow(nullptr, nullptr) {}

LRootWindow::LRootWindow(const RCPtr<LRenderer>& renderer, IWindowOSServices* services)
    : m_renderer(renderer), m_windowServices(services) {
    // A bound key posts its notification to this window, which distributes it on the next idle pass.
    m_hotKeyManager = new LGlobalHotKeyManager(ConstRCPtr<LNotificationReceiver>(GetPostingReceiver()));
}

LRootWindow::~LRootWindow() {
    m_hotKeyManager = nullptr;
    m_focusControl = nullptr;
    m_mouseOverControl = nullptr;
    m_captureControl = nullptr;
    m_rootControl = nullptr;
    m_renderer = nullptr;
    m_dropTargetControl = nullptr;
    m_placementQueue.clear();
    m_modalChild = nullptr;
    m_dragFiles = nullptr;
    while (m_keyQueue.GetCount() > 0) {
        m_keyQueue.Dequeue();
    }
    m_lastFocusControl = nullptr;
    m_toolTipOwner = nullptr;
}

void LRootWindow::SetRenderer(const RCPtr<LRenderer>& renderer) { m_renderer = renderer; }

void LRootWindow::SetHotKeyManager(const RCPtr<LGlobalHotKeyManager>& manager) { m_hotKeyManager = manager; }

// ---- Closing ----

ORVORESULT LRootWindow::RequestClose(int32_t result) {
    if (m_windowServices == nullptr) {
        return E_FAIL;
    }
    m_closeResult = result;
    m_closeRequested = true;
    return S_OK;
}

void LRootWindow::Close() {
    if (const RCPtr<LDialog> dialog{dynamic_cast<LDialog*>(m_rootControl.Get())}) {
        dialog->EndDialog(2);
    } else if (m_windowServices != nullptr) {
        m_closeResult = 0;
        m_closeRequested = true;
    }
}

void LRootWindow::RunRequestedClose() {
    if (!m_closeRequested || m_windowServices == nullptr) {
        return;
    }
    m_closeRequested = false;
    m_windowServices->EndModal(m_closeResult);
}

// ---- Teardown ----

bool LRootWindow::ForgetDetachedRootControl() {
    if (!m_rootControl || m_rootControl->GetRootWindowRef().Get() == this) {
        return false;
    }
    // The root control was detached or given another window without this window letting go of it: its
    // reference back, counted as internal, is gone already.
    DropInputControls();
    m_placementQueue.clear();
    m_rootControl = nullptr;
    ReleaseInternalRef();
    if (m_hotKeyManager) {
        m_hotKeyManager->hotKeys = HotKeyMap();
    }
    return true;
}

ORVORESULT LRootWindow::ReleaseInternalReferences() {
    // The reference being released is counted still: more than one outside reference means others remain.
    if (ForgetDetachedRootControl() && GetReferenceCount() - GetInternalReferenceCount() > 1) {
        return E_FAIL;
    }
    NotifyClientsOfRemoval();
    m_windowServices = nullptr;
    SetRootControlByName(WString());
    // The queue lets go of its posting receiver and of its target, this window, whose reference Create
    // counted as internal.
    Clear();
    ReleaseQueueReferences(true);
    return LRefCountedObject::ReleaseInternalReferences();
}

}  // namespace Orvo
