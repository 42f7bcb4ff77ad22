// ComputeRootWindowRect: where a new top-level window opens.
#include <cmath>
#include <limits>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlFactory.h"

namespace Orvo {

namespace {

// Half away from zero, held to the 32-bit range (a value that is not a number gives 0).
int32_t RoundToInt32(double value) {
    // NaN is tested first because std::round and the range comparisons below give no usable answer
    // for it.
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = std::round(value);
    // Infinities and values beyond the 32-bit range clamp here, so the cast on the last line is
    // only reached for values it can represent.
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(rounded);
}

}  // namespace

ORVORESULT ComputeRootWindowRect(const RCPtr<LLayoutDescriptor>& layout, RectL& out) {
    IControlShellServices* shell = GetControlShell();
    if (shell == nullptr) {
        return E_FAIL;
    }
    // The active root window is the reference; the first root window is used only when none is
    // active.
    RCPtr<LRootWindow> reference = shell->GetActiveRootWindow();
    if (!reference) {
        reference = shell->GetFirstRootWindow();
    }
    if (!reference) {
        return E_FAIL;
    }
    // The layout is checked after the shell and reference window, so a missing shell or window
    // reports E_FAIL even when layout is also null.
    if (!layout) {
        return E_INVALIDARG;
    }
    const RectL client = reference->GetScreenRect();
    const RectL screen = shell->GetVirtualScreenRect();
    // The cursor is in screen coordinates; it is shifted by the client's screen position before
    // being passed to the placement.
    const PointL cursor = shell->GetCursorScreenPosition();
    // The layout places the window in the reference window's client coordinates.
    const RectD screenFrame{-static_cast<double>(client.x), -static_cast<double>(client.y),
                            static_cast<double>(screen.width), static_cast<double>(screen.height)};
    RectD placed;
    // The placement gets the screen frame, the client size and the cursor, all in the reference
    // window's client coordinates, plus the window's scale factor; the result is in the same
    // coordinates.
    const ORVORESULT result = LControl::CalculatePlacement(
        layout.Get(), nullptr, screenFrame, {static_cast<double>(client.width), static_cast<double>(client.height)},
        {static_cast<double>(cursor.x - client.x), static_cast<double>(cursor.y - client.y)},
        reference->GetScaleFactor(), placed);
    if (FAILED(result)) {
        return result;
    }
    // Only the top-left corner is rounded here; width and height are rounded separately below.
    const PointL topLeft{RoundToInt32(placed.x), RoundToInt32(placed.y)};
    IWindowOSServices* services = reference->GetWindowServices();
    // Without OS services the client offset is added directly: a client at (100, 50) and a
    // placement at (10.4, 20.6) round to (10, 21) and give (110, 71).
    const PointL onScreen = services != nullptr ? services->ClientToScreen(topLeft)
                                                : PointL{topLeft.x + client.x, topLeft.y + client.y};
    // out is written only on success; every earlier return leaves it as it was.
    out = {onScreen.x, onScreen.y, RoundToInt32(placed.width), RoundToInt32(placed.height)};
    return S_OK;
}

}  // namespace Orvo
