/*
 * Keeps one control tree tied to its native window: SetRootControl attaches the tree, the geometry
 * calls read and cache the client rectangle through IWindowOSServices, and InvalidateRect clips
 * areas into a locked update region that the paint pass later empties with TakeUpdateRegion. Paint
 * renders the tree once, then paints the overlay controls the render collected, sorted by z order,
 * each through Paint again. The idle pass calls ProcessQueues, which first runs the queued
 * placement updates and then a close that RequestClose or Close only marked.
 */
#include "Application/RootWindow.h"

#include <algorithm>
#include <vector>

#include "Application/ControlShellServices.h"
#include "ControlBase/Control.h"
#include "ControlBase/Dialog.h"
#include "Renderer/Renderer.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo {

namespace {

// Design DPI on both axes: a window at 96 by 96 DPI has the scale factor 1.
constexpr float kDesignDpiSum = 192.0f;

// One list for every paint pass of the process: painting runs on the UI thread only.
RCPtrArray<LControl>& OverlayList() {
    static RCPtrArray<LControl>* const list = new RCPtrArray<LControl>();
    return *list;
}

// A control without a layout sorts as z order 0, so it paints after an overlay at -1 and before
// one at 1.
int32_t ZOrderOf(const RCPtr<LControl>& control) {
    return control->GetLayout() ? control->GetLayout()->zOrder : 0;
}

}  // namespace

LRootWindow::LRootWindow() = default;

LRootWindow::~LRootWindow() = default;

ORVORESULT LRootWindow::SetRootControl(const RCPtr<LControl>& control) {
    // Placements queued for the tree the window lets go of are not run any more; the queue would otherwise
    // keep that tree and this window alive through each other.
    if (!control || control.Get() != m_rootControl.Get()) {
        m_placementQueue.clear();
        DropInputControls();
    }
    m_rootControl = control;
    // Attaching the same control again keeps the queue and the input controls; a null control just
    // detaches and returns S_OK.
    return control ? control->SetRootWindow(RCPtr<LRootWindow>(this)) : S_OK;
}

void LRootWindow::SetRenderer(const RCPtr<LRenderer>& renderer) { m_renderer = renderer; }

void LRootWindow::SetHotKeyManager(const RCPtr<LGlobalHotKeyManager>& manager) { m_hotKeyManager = manager; }

// ---- Geometry ----

float LRootWindow::GetScaleFactor() const {
    if (m_windowServices == nullptr) {
        return 1.0f;
    }
    const PointF dpi = m_windowServices->GetDpi();
    // 96 and 96 DPI give 192 / 192 = 1; 144 and 144 give 1.5.
    return (dpi.x + dpi.y) / kDesignDpiSum;
}

RectL LRootWindow::GetScreenRect() {
    if (m_windowServices != nullptr) {
        const RectL client = m_windowServices->GetClientRect();
        const PointL origin = m_windowServices->ClientToScreen({0, 0});
        // Cached so the last known rectangle is still returned once the window services are gone.
        m_screenRect = {origin.x, origin.y, client.width, client.height};
    }
    return m_screenRect;
}

void LRootWindow::SetWindowRect(const RectL& rect) {
    // GetScreenRect refreshes the cache from the native window first, so an unchanged rectangle
    // makes no native call.
    if (rect == GetScreenRect()) {
        return;
    }
    m_screenRect = rect;
    if (m_windowServices != nullptr) {
        m_windowServices->SetWindowRect(rect);
    }
}

void LRootWindow::UpdateWindowRect() {
    const RectL client = GetScreenRect();
    InvalidateRect({0, 0, client.width, client.height});
}

PointL LRootWindow::GetCursorPosition() const {
    return m_windowServices != nullptr ? m_windowServices->GetCursorPosition() : PointL{};
}

uint32_t LRootWindow::GetMouseButtons() const {
    return m_windowServices != nullptr ? m_windowServices->GetMouseButtons() : 0;
}

// ---- Repainting ----

void LRootWindow::InvalidateRect(const RectL& rect) {
    const RectL client = GetScreenRect();
    // Clipped in 64 bits so that x + width cannot overflow; {x -10, y 5, width 30, height 20} in a
    // 100 by 100 client gives left 0, top 5, right 20, bottom 25.
    const int64_t left = std::max<int64_t>(rect.x, 0);
    const int64_t top = std::max<int64_t>(rect.y, 0);
    const int64_t right = std::min<int64_t>(int64_t{rect.x} + rect.width, client.width);
    const int64_t bottom = std::min<int64_t>(int64_t{rect.y} + rect.height, client.height);
    if (right - left < 1 || bottom - top < 1) {
        return;
    }
    // The region stores edges (left, top, right, bottom), unlike RectL's x, y, width and height;
    // the native call below converts back.
    const RectRegion::Rect clipped{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                                   static_cast<int32_t>(bottom)};
    {
        const std::lock_guard<std::recursive_mutex> lock(m_regionLock);
        m_updateRegion.AddRect(clipped);
    }
    if (m_windowServices != nullptr) {
        m_windowServices->InvalidateRect(
            {clipped.left, clipped.top, clipped.right - clipped.left, clipped.bottom - clipped.top});
    }
}

void LRootWindow::TakeUpdateRegion(RectRegion& region) {
    const std::lock_guard<std::recursive_mutex> lock(m_regionLock);
    // A moved-from region is in no set state, so it is given a fresh empty one after the move.
    region = std::move(m_updateRegion);
    m_updateRegion = RectRegion();
}

void LRootWindow::Paint(const RCPtr<LControl>& control, const RectRegion& region, bool overlayPass) {
    if (!control || !m_renderer) {
        return;
    }
    RCPtrArray<LControl>& overlays = OverlayList();
    // Emptied before use because the overlay pass calls Paint again on this same shared list.
    overlays.SetCount(0);
    control->Render(ConstRCPtr<LRenderer>(m_renderer), region, overlays, overlayPass);
    PaintOverlays(overlays, region);
    // Emptied again afterwards so that a nested overlay call leaves nothing behind for the
    // caller's pass.
    OverlayList().SetCount(0);
}

void LRootWindow::PaintOverlays(RCPtrArray<LControl>& overlays, const RectRegion& region) {
    // Taken out of the list first: painting each one collects into the same list again.
    std::vector<RCPtr<LControl>> ordered;
    for (int32_t i = 0; i < overlays.GetCount(); ++i) {
        ordered.push_back(overlays[i]);
    }
    // The stable sort keeps the collection order among equal z orders; a higher z is painted later
    // and so lies on top.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const RCPtr<LControl>& a, const RCPtr<LControl>& b) { return ZOrderOf(a) < ZOrderOf(b); });
    for (const RCPtr<LControl>& overlay : ordered) {
        // Each overlay starts with no stencil from the pass that collected it.
        if (LRenderContextInfo* context = m_renderer->GetCurrentContext()) {
            context->state.stencilInUse = false;
            context->state.stencil = nullptr;
        }
        // The clip is set at the parent's content origin in the root, or at (0, 0) without a
        // parent; PopRenderState undoes the push.
        const PointD origin = overlay->GetParent() ? overlay->GetParent()->GetContentOriginInRoot() : PointD{};
        const RectD frame{origin.x, origin.y, 0, 0};
        m_renderer->PushClipRect(frame, overlay->GetRect(), nullptr, false);
        Paint(overlay, region, true);
        m_renderer->PopRenderState();
    }
}

// ---- Placement ----

int32_t LRootWindow::QueuePlacementUpdate(const RCPtr<LControl>& control) {
    // Only a repeat of the last entry is dropped: A, A queues one A, while A, B, A queues three
    // entries.
    if (control && (m_placementQueue.empty() || m_placementQueue.back().Get() != control.Get())) {
        m_placementQueue.push_back(control);
    }
    return static_cast<int32_t>(m_placementQueue.size());
}

void LRootWindow::RunQueuedPlacementUpdates() {
    // Updates may queue further ones; those wait for the next pass.
    std::deque<RCPtr<LControl>> pending;
    // Swapped out, so updates queued while these run land in the now empty member queue for the
    // next pass.
    pending.swap(m_placementQueue);
    for (const RCPtr<LControl>& control : pending) {
        control->UpdatePlacement();
    }
}

bool LRootWindow::ProcessQueues(bool) {
    // Read before running, because running empties the queue.
    const bool placed = !m_placementQueue.empty();
    RunQueuedPlacementUpdates();
    RunRequestedClose();
    return placed;
}

// ---- Modal dialogs ----

ORVORESULT LRootWindow::RequestClose(int32_t result) {
    if (m_windowServices == nullptr) {
        return E_FAIL;
    }
    // Only marked here; RunRequestedClose ends the modal loop in the idle pass.
    m_closeResult = result;
    m_closeRequested = true;
    return S_OK;
}

void LRootWindow::RunRequestedClose() {
    if (!m_closeRequested || m_windowServices == nullptr) {
        return;
    }
    m_closeRequested = false;
    m_windowServices->EndModal(m_closeResult);
}

void LRootWindow::Close() {
    if (auto* dialog = dynamic_cast<LDialog*>(m_rootControl.Get())) {
        dialog->EndDialog(2);
    } else if (m_windowServices != nullptr) {
        m_closeResult = 0;
        m_closeRequested = true;
    }
}

void LRootWindow::CancelMouseState() {
    SetMouseOverControl(nullptr);
    if (m_rootControl && m_rootControl->HasOrContainsFocus()) {
        m_rootControl->SetFocus(true);
        m_rootControl->ProcessFocusLost();
    }
}

void LRootWindow::RestoreFocus() {
    // The last focus control is taken only while no control has the focus; otherwise the root
    // control gets it.
    if (!m_focusControl && m_lastFocusControl) {
        m_lastFocusControl->SetFocus(true);
    } else if (m_rootControl) {
        m_rootControl->SetFocus(true);
    }
}

RCPtr<LRootWindow> LRootWindow::GetParentRootWindow() const {
    IControlShellServices* shell = GetControlShell();
    if (m_windowServices == nullptr || shell == nullptr) {
        return nullptr;
    }
    const void* parentHandle = m_windowServices->GetParentHandle();
    if (parentHandle == nullptr) {
        return nullptr;
    }
    RCPtrArray<LRootWindow> windows;
    shell->GetRootWindows(windows);
    // Searched from the last window, so when two windows share the parent handle, the later one is
    // returned.
    for (int32_t i = windows.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LRootWindow>& window = windows[static_cast<uint32_t>(i)];
        if (window && window->m_windowServices != nullptr && window->m_windowServices->GetNativeHandle() == parentHandle) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace Orvo
