#pragma once
// LRootWindow: the owner of one control tree on screen. It holds the tree's top-level control (the root
// control), reaches its native window through IWindowOSServices, and is the distributor on which its idle
// passes send NID_IDLE to the controls that wait for them.
//
// So far it has only what the control tree relies on; the application shell gives it painting, input,
// focus and its native window.
#include "Application/IWindowOSServices.h"
#include "Notification/NotificationDistributor.h"

namespace Orvo {

class LControl;

class LRootWindow : public LNotificationDistributor {
public:
    LRootWindow();
    ~LRootWindow() override;

    // Attaches control as the root control and hands it this window (LControl::SetRootWindow). The root
    // window and its root control hold each other until the window lets go: SetRootControl(null).
    ORVORESULT SetRootControl(const RCPtr<LControl>& control);
    const RCPtr<LControl>& GetRootControl() const { return m_rootControl; }

    // Null while the root window has no native window.
    IWindowOSServices* GetWindowServices() const { return m_windowServices; }
    void SetWindowServices(IWindowOSServices* services) { m_windowServices = services; }

private:
    RCPtr<LControl> m_rootControl;
    IWindowOSServices* m_windowServices = nullptr;
};

}  // namespace Orvo
