#pragma once
// LRootWindow: the owner of one control tree on screen and the bridge between a native window and the
// controls. It holds the tree's top-level control (the root control), knows which control has the keyboard
// focus, which one lies under the mouse, which one holds the capture and whose tool tip shows, and turns the
// native window's mouse, wheel and key events into calls of the controls' UITarget operations. It collects
// the update region and paints it, follows the native window's geometry, and is a notification queue whose
// target is itself: what is posted to it (its hot keys among it) it distributes in the next idle pass, and its
// controls register on it for NID_IDLE.
//
// Files dragged over the native window are offered to the control under the cursor through its drag state.
#include <array>
#include <deque>
#include <mutex>

#include "Application/IWindowOSServices.h"
#include "Notification/KeyParam.h"
#include "Notification/NotificationDistributor.h"
#include "Notification/NotificationQueue.h"
#include "ObjectBase/Wrapper.h"
#include "Renderer/RectRegion.h"
#include "Renderer/Renderer.h"
#include "Utilities/Storage/Mutex.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/RCPtrQueue.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LControl;
class LGlobalHotKeyManager;
struct KeyCode;

// The paths of the files being dragged over a window, in the order the desktop gave them.
using LDragFileList = LWrapper<StringArray>;

class LRootWindow : public LNotificationDistributor, public LNotificationQueue {
public:
    // Mouse event kinds of DispatchMouseButton.
    static constexpr int32_t MOUSE_PRESS = 0;
    static constexpr int32_t MOUSE_RELEASE = 1;
    static constexpr int32_t MOUSE_DOUBLE_CLICK = 2;
    // Pointer indexes whose pressed buttons are remembered.
    static constexpr int32_t kPointerCount = 10;

    // A root window as the native window makes it: its queue's target is the window itself (an internal
    // reference), so that what is posted to it is distributed by it in the idle pass.
    static RCPtr<LRootWindow> Create(const RCPtr<LRenderer>& renderer, IWindowOSServices* services);
    // A root window whose queue has no target yet (posting to it fails until one is set).
    LRootWindow();
    LRootWindow(const RCPtr<LRenderer>& renderer, IWindowOSServices* services);
    ~LRootWindow() override;

    // Null while the root window has no native window, and after its internal references were released.
    IWindowOSServices* GetWindowServices() const { return m_windowServices; }
    void SetWindowServices(IWindowOSServices* services) { m_windowServices = services; }

    // The renderer the native window paints with; null until it has one.
    const RCPtr<LRenderer>& GetRenderer() const { return m_renderer; }
    void SetRenderer(const RCPtr<LRenderer>& renderer);

    // The window's own hot keys: the "GHK." entries of its root control's string table. A bound key posts
    // its notification to the window's queue.
    const RCPtr<LGlobalHotKeyManager>& GetHotKeyManager() const { return m_hotKeyManager; }
    void SetHotKeyManager(const RCPtr<LGlobalHotKeyManager>& manager);

    // ---- Root control (RootWindowPainting.cpp) ----
    // Attaches control as the root control: the control references are forgotten, the old root control is
    // detached and its hot keys and queued placements dropped, the new one's "GHK." keys are bound, it is
    // placed to fill the client area and takes the focus, and the whole window is invalidated. The root
    // control's reference back to the window counts as internal. Null only lets go of the old one.
    ORVORESULT SetRootControl(const RCPtr<LControl>& control);
    // The current skin's top-level control of that name as the root control; an empty name lets go of it.
    ORVORESULT SetRootControlByName(const WString& name);
    const RCPtr<LControl>& GetRootControl() const { return m_rootControl; }

    // ---- Repainting (RootWindowPainting.cpp) ----
    // Adds rect (client coordinates) clipped to the client area to the update region and asks the native
    // window for a paint. An empty remainder changes nothing.
    void InvalidateRect(const RectL& rect);
    // Reads the client rectangle anew and invalidates all of it (after a display change).
    void UpdateWindowRect();
    // The next TakeUpdateRegion invalidates the whole client area first (after a size change).
    void SetRepaintAll() { m_repaintAll = true; }
    // Moves the update region into region (emptying the window's); the paint pass takes it so.
    void TakeUpdateRegion(RectRegion& region);
    // The paint pass over region: the root control clipped to the region's bounds. While the renderer's
    // context is already in a pass, the window is invalidated instead and painted later.
    void PaintRegion(const RectRegion& region);
    // Paints control over region: first the control with the descendants its pass draws, then the controls
    // that draw outside their parents, in ascending z order, each with its own opacity.
    void Paint(const RCPtr<LControl>& control, const RectRegion& region, bool overlayPass);

    // ---- Queues (RootWindowPainting.cpp) ----
    // The idle pass's work: queued keys, the notifications posted to the window (and NID_IDLE when idle),
    // queued placement updates and a requested close. true when more work may call for another pass.
    bool ProcessQueues(bool idle);
    // Queues a key for the focus control, delivered by the next ProcessQueues; the number queued.
    int32_t QueueKey(const ConstRCPtr<LKeyParam>& key);
    int32_t GetQueuedKeyCount() const { return m_keyQueue.GetCount(); }
    // Queues control for UpdatePlacement in the next idle pass (not twice in a row); the queue's length,
    // E_INVALIDARG for null.
    int32_t QueuePlacementUpdate(const RCPtr<LControl>& control);
    // Updates up to max queued controls from the front; how many.
    int32_t ProcessPlacementQueue(int32_t max);
    // Updates the controls queued now; those they queue wait for the next pass. How many were updated.
    int32_t RunQueuedPlacementUpdates();
    int32_t GetQueuedPlacementCount() const { return static_cast<int32_t>(m_placementQueue.size()); }

    // ---- Closing and modal dialogs ----
    // Marks the window to close with result on its next idle pass; E_FAIL without a native window.
    ORVORESULT RequestClose(int32_t result);
    bool IsCloseRequested() const { return m_closeRequested; }
    // A dialog as root control ends with the cancel result 2; any other window closes with 0.
    void Close();
    // The idle pass's part of a requested close: the native window's modal loop ends with the result (a
    // window outside a modal loop is destroyed). The request stays while there is no native window.
    void RunRequestedClose();
    // The root window running modally on top of this one (null: none); only kept alive here.
    void SetModalChild(const RCPtr<LRootWindow>& child) { m_modalChild = child; }
    const RCPtr<LRootWindow>& GetModalChild() const { return m_modalChild; }

    // ---- Geometry (RootWindowGeometry.cpp) ----
    // The client area with its origin in screen coordinates, read anew from the native window; the last
    // value read without one (at first 0, 0, 1024, 768).
    RectL GetScreenRect();
    // Moves and sizes the native window's client area to rect (screen coordinates) when it differs, and
    // invalidates the root control. Nothing without a native window.
    void SetWindowRect(const RectL& rect);
    // Limits a proposed client size (width, height) by the root control's placement and size limits, never
    // below 1 x 1; true when it changed.
    bool ConstrainSize(PointL& size);
    // The native window was restored or maximized to a new client size.
    void ProcessWindowSizeChange(const PointL& size);
    // The work area (x, y, width, height) of the monitor the window is on, as the native window last reported it.
    void SetWorkArea(const RectL& area) { m_workArea = area; }
    const RectL& GetWorkArea() const { return m_workArea; }
    // (horizontal + vertical DPI) / 192; the DPI is read once from the native window; 1 without one.
    float GetScaleFactor();
    // The monitor's DPI changed: the root control is told the old and the new scale.
    void SetDpi(int32_t x, int32_t y);
    // Shows cursor (0: the application's "UI_CURSOR_ARROW"); the cursor shown before, 0 without a window.
    int32_t SetCursor(int32_t cursor);
    // Passes a control's wish for text input on when it has the focus; a withdrawal always.
    void SetTextInputState(bool wanted, const RCPtr<LControl>& control, int32_t value);
    // The root window whose native window owns this one, searched from the last root window; null when
    // there is none or no native window.
    RCPtr<LRootWindow> GetParentRootWindow() const;
    // When the last outside reference goes: the clients unregister, the native window is forgotten, the
    // tree is let go of and the queue detached. S_OK when only the caller's reference is left.
    ORVORESULT ReleaseInternalReferences() override;

    // ---- Input (RootWindowInput.cpp) ----
    // Mouse events of the native window, points in client coordinates. An inactive window or one without a
    // native window drops them. A press or double click whose point is not where the cursor is goes after a
    // move there; presses reach the capture control, else the control under the mouse; releases reach only
    // the capture control. kind: MOUSE_PRESS, MOUSE_RELEASE or MOUSE_DOUBLE_CLICK; button 1, 2 or 4.
    void DispatchMouseButton(int32_t kind, int32_t button, int32_t modifiers, const PointL& point,
                             int32_t pointerIndex);
    void DispatchMouseMove(const PointL& point, int32_t modifiers, int32_t pointerIndex);
    // direction: 0 down, 1 up, 2 left, 3 right. A step nobody under the mouse takes is offered to the focus
    // control. The last control's answer, 1 when nobody took it; 1 when dropped.
    ORVORESULT DispatchMouseWheel(const PointL& point, int32_t modifiers, int32_t direction);
    // A key for the focus control; dropped without one.
    void DispatchKey(const ConstRCPtr<LKeyParam>& key);
    // The native window's events in its own terms.
    void OnMouseMove(const PointL& point, int32_t modifiers) { DispatchMouseMove(point, modifiers, 0); }
    void OnMouseDown(int32_t button, const PointL& point, int32_t modifiers, bool doubleClick);
    void OnMouseUp(int32_t button, const PointL& point, int32_t modifiers);
    ORVORESULT OnMouseWheel(const PointL& point, int32_t modifiers, int32_t direction) {
        return DispatchMouseWheel(point, modifiers, direction);
    }
    void OnKey(const KeyCode& key);

    // The deepest displayed control under point (client coordinates), found receiving the point in its
    // coordinates; with updateHover it also becomes the mouse-over control. Null when none.
    virtual RCPtr<LControl> FindControlAt(const PointL& point, PointL& found, bool updateHover);
    // The control under the mouse. While a control holds the capture only it can be; the old one gets
    // its leave (unless it left the tree), the new one its enter. The tool tip follows the new control
    // when it (or the ancestor whose tool tip it uses) has a tool-tip text.
    ORVORESULT SetMouseOverControl(const RCPtr<LControl>& control);
    const RCPtr<LControl>& GetMouseOverControl() const { return m_mouseOverControl; }
    const RCPtr<LControl>& GetToolTipOwner() const { return m_toolTipOwner; }
    // Whose tool tip shows over control: the control, or while it has no tool-tip text of its own and uses
    // its parent's, the nearest ancestor that has one. Null for null.
    static RCPtr<LControl> FindToolTipOwner(const RCPtr<LControl>& control);
    // The native window lost the focus or the skin changes: no hover, and the tree gives up the focus.
    void CancelMouseState();
    // The previous owner is told EndMouseCapture first (also when it is control); E_INVALIDARG for null.
    ORVORESULT SetCaptureControl(const RCPtr<LControl>& control);
    // Forgets the capture control, whichever control asks.
    ORVORESULT ReleaseCaptureControl(const LControl* control);
    // Another window took the capture: the capture control ends its capture.
    void CancelCapture();
    const RCPtr<LControl>& GetCaptureControl() const { return m_captureControl; }
    void SetFocusControl(const RCPtr<LControl>& control);
    // Remembers the focus control as the one to restore and clears it.
    void ClearFocusControl();
    // The native window got the focus: without a focus control the remembered one takes it again when it
    // is still in this window; otherwise the root control is given it (a tree that holds the focus keeps it).
    void RestoreFocus();
    const RCPtr<LControl>& GetFocusControl() const { return m_focusControl; }
    const RCPtr<LControl>& GetLastFocusControl() const { return m_lastFocusControl; }
    // A Tab past the last control of the tree (Shift+Tab past the first): with one window the focus wraps
    // to the first (last) control; with several the next (previous) window takes the focus.
    void FocusNextWindow(const ConstRCPtr<LKeyParam>& key);
    // The modifier flag word (Ctrl, Shift, Alt) of the keys held now.
    int32_t GetKeyboardModifiers() const;
    // The cursor in client coordinates; (0, 0) without a native window.
    PointL GetCursorPosition() const;
    // The mouse buttons held now (IWindowOSServices::BUTTON_* bits); 0 without a native window.
    uint32_t GetMouseButtons() const;
    // The buttons pressed and not yet released on pointer index, as this window saw them.
    int32_t GetPressedButtons(int32_t pointerIndex) const;

    // ---- Files dragged over the window (RootWindowDrop.cpp) ----
    // The files of the drag that entered the window.
    void SetDragFiles(const RCPtr<LDragFileList>& files);
    const RCPtr<LDragFileList>& GetDragFiles() const { return m_dragFiles; }
    // Forgets the files, the control under the cursor and its answer.
    void ClearDrag();
    // Whether the control under point (client coordinates) takes the dragged files. A control is asked once
    // while the cursor stays over it; no control, or no files, refuses.
    bool DragOverAt(const PointL& point);
    // Hands the files to the control that accepted them at the last drag-over: its answer (0 when taken);
    // S_FALSE without calling anybody when no control accepted.
    ORVORESULT DropFiles();
    const RCPtr<LControl>& GetDropTargetControl() const { return m_dropTargetControl; }

private:
    // Paints the controls that Render deferred, lowest z order first.
    void PaintOverlays(RCPtrArray<LControl>& overlays, const RectRegion& region);
    // Lets go of the root control: control references, detach, hot keys, placements.
    void ReleaseRootControl();
    // Lets go of a root control that no longer refers to this window; whether there was one.
    bool ForgetDetachedRootControl();
    // Stretches the root control over the client area.
    void FillClientArea(const RCPtr<LControl>& control);
    // The control a press goes to and the point in its coordinates.
    RCPtr<LControl> FindPressTarget(const PointL& point, PointL& local);
    PointL PointInControl(const RCPtr<LControl>& control, const PointL& point) const;
    void HideToolTip();
    // Lets go of the controls of the tree the window no longer shows.
    void DropInputControls();
    // The size of the client area, rounded, from GetScreenRect.
    PointL GetClientSize();
    bool IsActiveWindow() const;

    RCPtr<LRenderer> m_renderer;
    IWindowOSServices* m_windowServices = nullptr;
    RectL m_screenRect{0, 0, 1024, 768};
    RCPtr<LControl> m_rootControl;
    std::recursive_mutex m_regionLock;
    RectRegion m_updateRegion;
    bool m_repaintAll = false;
    int32_t m_doubleClickButtons = 0;
    RCPtr<LGlobalHotKeyManager> m_hotKeyManager;

    // Input, focus, capture and hover.
    RCPtr<LControl> m_focusControl;
    RCPtr<LControl> m_lastFocusControl;
    RCPtr<LControl> m_mouseOverControl;
    RCPtr<LControl> m_dropTargetControl;
    RCPtr<LControl> m_toolTipOwner;
    RCPtr<LControl> m_captureControl;

    // Closing.
    bool m_closeRequested = false;
    int32_t m_closeResult = 0;

    Mutex m_keyQueueLock;
    RCPtrQueue<LKeyParam, 256, Mutex> m_keyQueue{&m_keyQueueLock};
    std::array<int32_t, kPointerCount> m_pressedButtons{};

    // Files dragged over the window.
    RCPtr<LDragFileList> m_dragFiles;
    bool m_dropAccepted = false;

    RCPtr<LRootWindow> m_modalChild;
    RectL m_workArea;
    int32_t m_dpiX = 0;
    int32_t m_dpiY = 0;
    std::deque<RCPtr<LControl>> m_placementQueue;
};

}  // namespace Orvo
