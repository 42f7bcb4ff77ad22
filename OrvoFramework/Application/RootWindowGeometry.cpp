// LRootWindow: the native window's geometry as the root window follows and drives it: the client
// rectangle, moves, size limits, size and DPI changes, the cursor, and the root window of an owner window.
#include <algorithm>
#include <cmath>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"

namespace Orvo {

namespace {

// Design DPI on both axes: a window at 96 by 96 DPI has the scale factor 1.
constexpr float kDesignDpiSum = 192.0f;
constexpr int32_t kDesignDpi = 96;

// Normalised to a non-negative size and widened to whole pixels.
RectD RoundRectOutward(const RectD& rect) {
    const double left = std::floor(std::min(rect.x, rect.x + rect.width));
    const double top = std::floor(std::min(rect.y, rect.y + rect.height));
    const double right = std::ceil(std::max(rect.x, rect.x + rect.width));
    const double bottom = std::ceil(std::max(rect.y, rect.y + rect.height));
    return {left, top, right - left, bottom - top};
}

}  // namespace

RectL LRootWindow::GetScreenRect() {
    if (m_windowServices != nullptr) {
        const RectL client = m_windowServices->GetClientRect();
        const PointL origin = m_windowServices->ClientToScreen({0, 0});
        m_screenRect = {origin.x, origin.y, client.width, client.height};
    }
    return m_screenRect;
}

PointL LRootWindow::GetClientSize() {
    const RectL client = GetScreenRect();
    return {client.width, client.height};
}

void LRootWindow::SetWindowRect(const RectL& rect) {
    if (m_windowServices == nullptr || rect == GetScreenRect()) {
        return;
    }
    m_windowServices->SetWindowRect(rect);
    if (m_rootControl) {
        const RectD& area = m_rootControl->GetRect();
        const bool clip = m_rootControl->GetLayout() && m_rootControl->GetLayout()->clip;
        m_rootControl->Invalidate({0, 0, area.width, area.height}, clip);
    }
}

bool LRootWindow::ConstrainSize(PointL& size) {
    PointL limited = size;
    if (m_rootControl && m_rootControl->GetLayout()) {
        IControlShellServices* shell = GetControlShell();
        const PointL origin = m_windowServices != nullptr ? m_windowServices->ClientToScreen({0, 0}) : PointL{};
        const RectL screen = shell != nullptr ? shell->GetVirtualScreenRect() : m_workArea;
        const PointL cursor = shell != nullptr ? shell->GetCursorScreenPosition() : PointL{};
        // The screen seen from the client area's origin: the root control is placed against it.
        const RectD reference{-static_cast<double>(origin.x), -static_cast<double>(origin.y),
                              static_cast<double>(screen.width), static_cast<double>(screen.height)};
        RectD placed;
        LControl::CalculatePlacement(m_rootControl->GetLayout().Get(), nullptr, reference,
                                     {static_cast<double>(size.x), static_cast<double>(size.y)},
                                     {static_cast<double>(cursor.x), static_cast<double>(cursor.y)}, GetScaleFactor(),
                                     placed);
        placed = RoundRectOutward(placed);
        PointD position{placed.x, placed.y};
        PointD extent{placed.width, placed.height};
        m_rootControl->ApplyMinSize(position, extent);
        m_rootControl->ApplyMaxSize(position, extent);
        placed = RoundRectOutward({position.x, position.y, extent.x, extent.y});
        limited = {static_cast<int32_t>(std::lround(placed.width)), static_cast<int32_t>(std::lround(placed.height))};
    }
    limited = {std::max(limited.x, 1), std::max(limited.y, 1)};
    const bool changed = limited.x != size.x || limited.y != size.y;
    size = limited;
    return changed;
}

void LRootWindow::ProcessWindowSizeChange(const PointL& size) {
    if (const RCPtr<LControl> root = m_rootControl) {
        root->ProcessWindowPlacementChange(size);
    }
}

float LRootWindow::GetScaleFactor() {
    if (m_dpiX == 0 || m_dpiY == 0) {
        if (m_windowServices == nullptr) {
            return 1.0f;
        }
        const PointF dpi = m_windowServices->GetDpi();
        // A monitor that reports no DPI is taken at the design DPI rather than shrinking everything to nothing.
        m_dpiX = dpi.x >= 1.0f ? static_cast<int32_t>(std::lround(dpi.x)) : kDesignDpi;
        m_dpiY = dpi.y >= 1.0f ? static_cast<int32_t>(std::lround(dpi.y)) : kDesignDpi;
    }
    return static_cast<float>(m_dpiX + m_dpiY) / kDesignDpiSum;
}

void LRootWindow::SetDpi(int32_t x, int32_t y) {
    // Read first, so that the DPI the window was at already is not taken for a change.
    const float oldScale = GetScaleFactor();
    if (x == m_dpiX && y == m_dpiY) {
        return;
    }
    m_dpiX = x;
    m_dpiY = y;
    if (const RCPtr<LControl> root = m_rootControl) {
        root->ProcessScaleChange(oldScale, GetScaleFactor());
    }
}

int32_t LRootWindow::SetCursor(int32_t cursor) {
    if (m_windowServices == nullptr) {
        return 0;
    }
    return m_windowServices->SetCursor(cursor != 0 ? cursor : GetApplicationCursor(WString(u"UI_CURSOR_ARROW")));
}

void LRootWindow::SetTextInputState(bool wanted, const RCPtr<LControl>& control, int32_t value) {
    if (m_windowServices == nullptr) {
        return;
    }
    if (!wanted) {
        m_windowServices->SetTextInputState(false, value);
    } else if (control && control->HasFocus()) {
        m_windowServices->SetTextInputState(true, value);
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
    for (int32_t i = windows.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LRootWindow>& window = windows[static_cast<uint32_t>(i)];
        if (window && window->m_windowServices != nullptr && window->m_windowServices->GetNativeHandle() == parentHandle) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace Orvo
