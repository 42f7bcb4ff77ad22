// LRootWindow: the root control, the update region and the paint pass, and the queues of the idle pass.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Notification/KeyParam.h"
#include "Renderer/Renderer.h"
#include "System/GlobalHotKeyManager.h"

namespace Orvo {

namespace {

// One list for every paint pass of the process: painting runs on the UI thread only.
RCPtrArray<LControl>& DeferredList() {
    // Allocated once and never freed, so no destructor runs for it at exit.
    static RCPtrArray<LControl>* const list = new RCPtrArray<LControl>();
    return *list;
}

int32_t ZOrderOf(const RCPtr<LControl>& control) {
    // Controls without a layout count as z-order 0.
    return control->GetLayout() ? control->GetLayout()->zOrder : 0;
}

}  // namespace

// ---- Root control ----

ORVORESULT LRootWindow::SetRootControl(const RCPtr<LControl>& control) {
    // Only a non-null control equal to the current one returns early; null always goes on and
    // removes the current root.
    if (control && control.Get() == m_rootControl.Get()) {
        // Detaching the control to attach it again would only hide it.
        return S_OK;
    }
    // Focus, hover, capture and drop target all point into the old tree, so they are dropped
    // before it is released.
    DropInputControls();
    // The current root is released only when ForgetDetachedRootControl returns false.
    if (!ForgetDetachedRootControl() && m_rootControl) {
        ReleaseRootControl();
    }
    if (!control) {
        return S_OK;
    }
    m_rootControl = control;
    if (const RCPtr<LStringTable> strings = control->GetStringTable(); strings && m_hotKeyManager) {
        // The hot keys are loaded from the root control's string table under the name "GHK", when
        // both the table and the hot-key manager exist.
        m_hotKeyManager->hotKeys.LoadFromStringTable(ConstRCPtr<LStringTable>(strings), WString(u"GHK"));
    }
    if (control->GetRootWindowRef().Get() != this) {
        control->SetRootWindow(RCPtr<LRootWindow>(this));
    }
    FillClientArea(control);
    // With no focus control yet, the root control takes the focus when the native window has it;
    // otherwise the native window is asked for the focus.
    if (!m_focusControl && m_windowServices != nullptr) {
        if (m_windowServices->HasFocus()) {
            control->SetFocus(true);
        } else {
            m_windowServices->SetFocus();
        }
    }
    // The root control's reference back to this window is one of the window's own.
    AddInternalRef();
    // The whole client area is repainted for the new tree.
    const PointL size = GetClientSize();
    InvalidateRect({0, 0, size.x, size.y});
    return S_OK;
}

void LRootWindow::ReleaseRootControl() {
    // Queued placement updates are dropped first, so none of them runs on controls of the detached
    // tree.
    m_placementQueue.clear();
    // Moved out so that m_rootControl is already null while Detach runs.
    const RCPtr<LControl> old = std::move(m_rootControl);
    ReleaseInternalRef();
    old->Detach();
    if (m_hotKeyManager) {
        m_hotKeyManager->hotKeys = HotKeyMap();
    }
}

// Keeps the other placement fields but pins each axis to the parent client's origin at full size
// (relative size 1, no offsets), so the root fills the client area.
void LRootWindow::FillClientArea(const RCPtr<LControl>& control) {
    LPositionPlacement positions[2];
    LSizePlacement sizes[2];
    for (int32_t axis = 0; axis < 2; ++axis) {
        control->GetAxisPlacement(axis, positions[axis], sizes[axis]);
        positions[axis].anchor = 0.0f;
        positions[axis].reference = POSITION_REFERENCE_PARENT_CLIENT;
        positions[axis].relOffset = 0.0f;
        positions[axis].absOffset = 0.0;
        sizes[axis].reference = SIZE_REFERENCE_PARENT_CLIENT;
        sizes[axis].relOffset = 1.0f;
        sizes[axis].absOffset = 0.0;
    }
    control->SetPlacement(positions[0], sizes[0], positions[1], sizes[1]);
}

ORVORESULT LRootWindow::SetRootControlByName(const WString& name) {
    RCPtr<LControl> control;
    if (!name.IsEmpty()) {
        // With an empty name, or when the current factory is not an LControlFactory, control stays
        // null and SetRootControl then removes the current root.
        if (auto* factory = dynamic_cast<LControlFactory*>(GetCurrentControlFactory())) {
            control = factory->CreateTopLevelControl<LControl, LRootWindow>(name, RCPtr<LRootWindow>(this), nullptr);
        }
    }
    return SetRootControl(control);
}

// ---- Repainting ----

void LRootWindow::InvalidateRect(const RectL& rect) {
    // Worked out in 64 bits so x + width cannot overflow; with a 100 x 100 client, rect {-10, 5,
    // 30, 10} becomes left 0, top 5, right 20, bottom 15.
    const PointL client = GetClientSize();
    const int64_t left = std::max<int64_t>(rect.x, 0);
    const int64_t top = std::max<int64_t>(rect.y, 0);
    const int64_t right = std::min<int64_t>(int64_t{rect.x} + rect.width, client.x);
    const int64_t bottom = std::min<int64_t>(int64_t{rect.y} + rect.height, client.y);
    // A rect that is empty after clipping, or lies wholly outside, adds nothing and never reaches
    // the native window.
    if (right - left < 1 || bottom - top < 1) {
        return;
    }
    const RectRegion::Rect clipped{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                                   static_cast<int32_t>(bottom)};
    {
        // Only the region is guarded; the native window is told outside the lock.
        const std::lock_guard<std::recursive_mutex> lock(m_regionLock);
        m_updateRegion.AddRect(clipped);
    }
    // The region uses left, top, right and bottom, while the native call takes x, y, width and
    // height.
    if (m_windowServices != nullptr) {
        m_windowServices->InvalidateRect(
            {clipped.left, clipped.top, clipped.right - clipped.left, clipped.bottom - clipped.top});
    }
}

void LRootWindow::UpdateWindowRect() {
    const PointL size = GetClientSize();
    InvalidateRect({0, 0, size.x, size.y});
}

void LRootWindow::TakeUpdateRegion(RectRegion& region) {
    // A pending full repaint is folded into the region before the region is taken.
    if (m_repaintAll) {
        m_repaintAll = false;
        UpdateWindowRect();
    }
    const std::lock_guard<std::recursive_mutex> lock(m_regionLock);
    // Swapped out under the lock, leaving an empty region for invalidations that come in during
    // the paint.
    region = std::move(m_updateRegion);
    m_updateRegion = RectRegion();
}

void LRootWindow::PaintRegion(const RectRegion& region) {
    if (!m_rootControl || !m_renderer || region.IsEmpty()) {
        return;
    }
    const LRenderContextInfo* context = m_renderer->GetCurrentContext();
    if (context != nullptr && !context->savedStates.empty()) {
        // A pass is under way on this context: paint the whole window on a later round instead.
        if (m_windowServices != nullptr) {
            m_windowServices->Invalidate();
        }
        return;
    }
    // The clip is the root rect intersected with the region's bounds; when the region gives no
    // bounds, the whole root rect is used.
    RectD clip = m_rootControl->GetRect();
    RectRegion::Rect bounds{};
    if (region.GetBounds(bounds)) {
        const double left = std::max<double>(clip.x, bounds.left);
        const double top = std::max<double>(clip.y, bounds.top);
        const double right = std::min<double>(clip.x + clip.width, bounds.right);
        const double bottom = std::min<double>(clip.y + clip.height, bounds.bottom);
        clip = {left, top, right - left, bottom - top};
    }
    const PointL size = GetClientSize();
    // Each PushClipRect here and in PaintOverlays is matched by one PopRenderState.
    m_renderer->PushClipRect({0, 0, static_cast<double>(size.x), static_cast<double>(size.y)}, clip, nullptr, false);
    Paint(m_rootControl, region, false);
    m_renderer->PopRenderState();
}

void LRootWindow::Paint(const RCPtr<LControl>& control, const RectRegion& region, bool overlayPass) {
    if (!control || !m_renderer) {
        return;
    }
    RCPtrArray<LControl>& deferred = DeferredList();
    // Emptied first, since the list is shared with any paint pass that ran before.
    deferred.SetCount(0);
    // Render draws the tree and collects into deferred the controls it leaves for a later overlay
    // pass.
    control->Render(ConstRCPtr<LRenderer>(m_renderer), region, deferred, overlayPass);
    PaintOverlays(deferred, region);
    // Emptied again, so the list holds no references once the pass ends.
    DeferredList().SetCount(0);
}

void LRootWindow::PaintOverlays(RCPtrArray<LControl>& overlays, const RectRegion& region) {
    // Taken out of the list first: painting each one collects into the same list again.
    std::vector<RCPtr<LControl>> ordered;
    for (int32_t i = 0; i < overlays.GetCount(); ++i) {
        ordered.push_back(overlays[i]);
    }
    // A stable sort by ascending z-order: lower ones are painted first and higher ones over them,
    // and equal z-orders keep the order in which they were collected.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const RCPtr<LControl>& a, const RCPtr<LControl>& b) { return ZOrderOf(a) < ZOrderOf(b); });
    for (const RCPtr<LControl>& overlay : ordered) {
        if (LRenderContextInfo* context = m_renderer->GetCurrentContext()) {
            // A control drawn outside its parent does not take the opacity of the controls it was found
            // under; its own is multiplied in when it renders.
            context->state.opacity = 1.0f;
            context->state.stencilInUse = false;
            context->state.stencil = nullptr;
        }
        // The clip frame starts at the parent's content origin in the root, or at (0, 0) for a
        // control without a parent.
        const PointD origin = overlay->GetParent() ? overlay->GetParent()->GetContentOriginInRoot() : PointD{};
        const RectD frame{origin.x, origin.y, 0, 0};
        m_renderer->PushClipRect(frame, overlay->GetRect(), nullptr, false);
        Paint(overlay, region, true);
        m_renderer->PopRenderState();
    }
}

// ---- Queues ----

bool LRootWindow::ProcessQueues(bool idle) {
    // Only the keys queued now: a key handler that queues another cannot hold the idle pass here.
    for (int32_t n = m_keyQueue.GetCount(); n > 0 && m_keyQueue.GetCount() > 0; --n) {
        DispatchKey(ConstRCPtr<LKeyParam>(m_keyQueue.Dequeue()));
    }
    // The order within a round is: queued keys, then the general queue, then placement updates,
    // and a requested close last.
    const bool more = ProcessQueue(idle);
    const int32_t placed = RunQueuedPlacementUpdates();
    RunRequestedClose();
    // True when placements ran or ProcessQueue reports more work, so the caller runs another
    // round.
    return placed > 0 || more;
}

int32_t LRootWindow::QueueKey(const ConstRCPtr<LKeyParam>& key) {
    // A null key is refused; otherwise the queue's own result is returned.
    if (!key) {
        return E_INVALIDARG;
    }
    return m_keyQueue.Enqueue(RCPtr<LKeyParam>(key));
}

int32_t LRootWindow::QueuePlacementUpdate(const RCPtr<LControl>& control) {
    if (!control) {
        return E_INVALIDARG;
    }
    // Only back-to-back duplicates are merged: A, A queues one update, while A, B, A queues three.
    if (m_placementQueue.empty() || m_placementQueue.back().Get() != control.Get()) {
        m_placementQueue.push_back(control);
    }
    return static_cast<int32_t>(m_placementQueue.size());
}

int32_t LRootWindow::ProcessPlacementQueue(int32_t max) {
    int32_t placed = 0;
    while (placed < max && !m_placementQueue.empty()) {
        // Taken off before UpdatePlacement runs, so the update can queue the same control again at
        // the back.
        const RCPtr<LControl> control = std::move(m_placementQueue.front());
        m_placementQueue.pop_front();
        control->UpdatePlacement();
        ++placed;
    }
    return placed;
}

int32_t LRootWindow::RunQueuedPlacementUpdates() {
    // A control that queues itself again from its update cannot hold the idle pass here for ever.
    return ProcessPlacementQueue(static_cast<int32_t>(std::min<size_t>(m_placementQueue.size(), INT32_MAX)));
}

}  // namespace Orvo
