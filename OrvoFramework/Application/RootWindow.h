#pragma once
// LRootWindow: the owner of one control tree on screen. It holds the tree's top-level control (the root
// control), reaches its native window through IWindowOSServices, collects the areas its controls invalidate
// into its update region, paints the tree, and is the distributor on which its idle passes send NID_IDLE
// to the controls that wait for them.
//
// The native window gives it mouse and key events, which it routes to the capture owner, the control under
// the mouse or the focus control; the application shell gives it its native window.
#include <deque>
#include <mutex>

#include "Application/IWindowOSServices.h"
#include "Notification/NotificationDistributor.h"
#include "Renderer/RectRegion.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

class LControl;
class LGlobalHotKeyManager;
class LKeyParam;
class LRenderer;
struct KeyCode;

class LRootWindow : public LNotificationDistributor {
public:
    LRootWindow();
    ~LRootWindow() override;

    // Attaches control as the root control and hands it this window (LControl::SetRootWindow). The root
    // window and its root control hold each other until the window lets go: SetRootControl(null), which also
    // drops the placement updates queued for the old tree.
    ORVORESULT SetRootControl(const RCPtr<LControl>& control);
    const RCPtr<LControl>& GetRootControl() const { return m_rootControl; }

    // Null while the root window has no native window.
    IWindowOSServices* GetWindowServices() const { return m_windowServices; }
    void SetWindowServices(IWindowOSServices* services) { m_windowServices = services; }

    // The renderer the native window paints with; null until it has one.
    const RCPtr<LRenderer>& GetRenderer() const { return m_renderer; }
    void SetRenderer(const RCPtr<LRenderer>& renderer);

    // The hot keys of this window (the "GHK." bindings of its root control); null when it has none.
    const RCPtr<LGlobalHotKeyManager>& GetHotKeyManager() const { return m_hotKeyManager; }
    void SetHotKeyManager(const RCPtr<LGlobalHotKeyManager>& manager);

    // ---- Geometry ----
    // (horizontal + vertical DPI) / 192; 1 without a native window.
    float GetScaleFactor() const;
    // The client area with its origin in screen coordinates; the last values known without a native window.
    RectL GetScreenRect();
    // Moves and sizes the native window's client area to rect (screen coordinates) when it differs.
    void SetWindowRect(const RectL& rect);
    // Re-reads the client area from the native window and invalidates all of it.
    void UpdateWindowRect();
    // The cursor in client coordinates; (0, 0) without a native window.
    PointL GetCursorPosition() const;
    // The mouse buttons held now (IWindowOSServices::BUTTON_* bits); 0 without a native window.
    uint32_t GetMouseButtons() const;

    // ---- Repainting ----
    // Adds rect (client coordinates, x, y, width, height) clipped to the client area to the update region
    // and asks the native window for a paint. An empty remainder changes nothing.
    void InvalidateRect(const RectL& rect);
    // Moves the update region into region (emptying the window's); the paint pass takes it so.
    void TakeUpdateRegion(RectRegion& region);
    // Paints control over region: first the tree of the normal pass, then the controls that draw outside
    // their parents, in ascending z order, each over its own overlay pass.
    void Paint(const RCPtr<LControl>& control, const RectRegion& region, bool overlayPass);

    // ---- Placement ----
    // Queues control for UpdatePlacement in the next idle pass (not twice in a row); the queue's length.
    int32_t QueuePlacementUpdate(const RCPtr<LControl>& control);
    // Runs the queued placement updates; the idle pass calls it.
    void RunQueuedPlacementUpdates();
    // The window's part of the application's idle pass: queued placements, then a requested close. true
    // when work was done that may call for another pass.
    bool ProcessQueues(bool idle);

    // ---- Modal dialogs ----
    // Marks the window to close with result on its next idle pass; E_FAIL without a native window.
    ORVORESULT RequestClose(int32_t result);
    bool IsCloseRequested() const { return m_closeRequested; }
    // The idle pass's part of a requested close: the native window's modal loop ends with the result (a
    // window outside a modal loop is destroyed). The request stays while there is no native window.
    void RunRequestedClose();
    // Asks the window to close: a dialog ends with result 2, any other native window closes in the next
    // idle pass.
    void Close();
    // The root window whose native window owns this one, searched from the last root window; null when
    // there is none or no native window.
    RCPtr<LRootWindow> GetParentRootWindow() const;
    // The root window running modally on top of this one (null: none).
    void SetModalChild(const RCPtr<LRootWindow>& child) { m_modalChild = child; }
    const RCPtr<LRootWindow>& GetModalChild() const { return m_modalChild; }
    // The work area (x, y, width, height) of the monitor the window is on, as the native window last reported it.
    void SetWorkArea(const RectL& area) { m_workArea = area; }
    const RectL& GetWorkArea() const { return m_workArea; }

    // ---- Input, focus, capture and hover ----
    // Mouse events of the native window, points in client coordinates. They reach the capture owner, else
    // the control under the mouse, in its own coordinates; the held buttons are the window's.
    void OnMouseMove(const PointL& point, int32_t modifiers);
    void OnMouseDown(int32_t button, const PointL& point, int32_t modifiers, bool doubleClick);
    void OnMouseUp(int32_t button, const PointL& point, int32_t modifiers);
    // direction: 0 down, 1 up, 2 and 3 the horizontal wheel. The control's answer, 1 when nobody took it.
    ORVORESULT OnMouseWheel(const PointL& point, int32_t modifiers, int32_t direction);
    // A key of the native window (stay flag set) for the focus control.
    void OnKey(const KeyCode& key);
    // The deepest displayed control under point (client coordinates), found receiving the point in its
    // coordinates; with updateHover it also becomes the mouse-over control. Null when none.
    RCPtr<LControl> FindControlAt(const PointL& point, PointL& found, bool updateHover);
    // Tells the previous owner EndMouseCapture and keeps control; E_INVALIDARG for null.
    ORVORESULT SetCaptureControl(const RCPtr<LControl>& control);
    ORVORESULT ReleaseCaptureControl(const LControl* control);
    const RCPtr<LControl>& GetCaptureControl() const { return m_captureControl; }
    void SetFocusControl(const RCPtr<LControl>& control);
    // Remembers the focus control as the one that lost the focus last and clears it.
    void ClearFocusControl();
    // The native window lost the focus or the skin changes: no hover, and the tree gives up the focus.
    void CancelMouseState();
    // The native window got the focus again: the control that lost it last, else the first control.
    void RestoreFocus();
    const RCPtr<LControl>& GetFocusControl() const { return m_focusControl; }
    const RCPtr<LControl>& GetLastFocusControl() const { return m_lastFocusControl; }
    // The control under the mouse: the old one gets DispatchMouseLeave, the new one DispatchMouseEnter.
    void SetMouseOverControl(const RCPtr<LControl>& control);
    const RCPtr<LControl>& GetMouseOverControl() const { return m_mouseOverControl; }
    // Whose tool tip shows over control: the control, or while it has no tool-tip text of its own and uses
    // its parent's, the nearest ancestor that has one. Null for null.
    static RCPtr<LControl> FindToolTipOwner(const RCPtr<LControl>& control);
    // Shows cursor (0: the application's "UI_CURSOR_ARROW"); the cursor shown before, 0 without a window.
    int32_t SetCursor(int32_t cursor);
    // A Tab past the last control of the window: the focus starts again at the first control (the last
    // with Shift).
    void FocusNextWindow(const ConstRCPtr<LKeyParam>& key);

private:
    // Paints the overlay controls that Render collected, highest z order last.
    void PaintOverlays(RCPtrArray<LControl>& overlays, const RectRegion& region);

    RCPtr<LControl> m_rootControl;
    IWindowOSServices* m_windowServices = nullptr;
    RCPtr<LRenderer> m_renderer;
    RCPtr<LGlobalHotKeyManager> m_hotKeyManager;
    RectL m_screenRect;
    std::recursive_mutex m_regionLock;
    RectRegion m_updateRegion;
    std::deque<RCPtr<LControl>> m_placementQueue;
    // Modal dialogs.
    bool m_closeRequested = false;
    int32_t m_closeResult = 0;
    RCPtr<LRootWindow> m_modalChild;
    RectL m_workArea;

    // Input, focus, capture and hover.
    // The control a mouse event goes to, and the point in its coordinates.
    RCPtr<LControl> FindMouseTarget(const PointL& point, PointL& local);
    // Lets go of the controls of the tree the window no longer shows.
    void DropInputControls();
    RCPtr<LControl> m_captureControl;
    RCPtr<LControl> m_focusControl;
    RCPtr<LControl> m_lastFocusControl;
    RCPtr<LControl> m_mouseOverControl;
    RCPtr<LControl> m_toolTipOwner;
};

}  // namespace Orvo
