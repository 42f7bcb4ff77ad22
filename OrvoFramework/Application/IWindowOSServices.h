#pragma once
// What a root window asks of its native window. The native window implements it; a root window without a
// native window (and every test) has none or a double. The defaults answer as a window that is not on
// screen: no client area, 96 DPI, no buttons held, and nothing happens.
#include <cstdint>

#include "Utilities/Graphics/PointT.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class IWindowOSServices {
public:
    // Mouse buttons in GetMouseButtons.
    static constexpr uint32_t BUTTON_LEFT = 1;
    static constexpr uint32_t BUTTON_MIDDLE = 2;
    static constexpr uint32_t BUTTON_RIGHT = 4;

    virtual ~IWindowOSServices() = default;

    // Shows text in the window's title bar.
    virtual void SetTitle(const WString& text) = 0;
    // The client area: (0, 0, width, height) in pixels.
    virtual RectL GetClientRect() { return {}; }
    // A point of the client area in screen coordinates.
    virtual PointL ClientToScreen(const PointL& point) { return point; }
    // Asks for a paint of the rectangle (client coordinates), without erasing it first.
    virtual void InvalidateRect(const RectL& rect) { (void)rect; }
    // The window's dots per inch, horizontally and vertically.
    virtual PointF GetDpi() { return {96.0f, 96.0f}; }
    // The mouse buttons held now (BUTTON_* bits).
    virtual uint32_t GetMouseButtons() { return 0; }
    // The cursor position in client coordinates.
    virtual PointL GetCursorPosition() { return {}; }
    // Moves the window so that its client area covers rect (screen coordinates).
    virtual void SetWindowRect(const RectL& rect) { (void)rect; }
    // Paints the whole window now; 0, or E_FAIL when it cannot.
    virtual int32_t Redraw() { return 0; }
    // Whether the window is the active one (the application's first window also while its owner is).
    virtual bool IsActive() { return false; }

    // ---- Modal dialogs ----
    // Disables the owner window and pumps messages, idle passes included, until EndModal; then enables the
    // owner again, destroys this window and returns the result given to EndModal (-1 when the application
    // quits meanwhile).
    virtual int32_t RunModalLoop() { return -1; }
    // Ends a running modal loop with result; outside one, destroys the window.
    virtual void EndModal(int32_t result) { (void)result; }
    // What identifies this native window, and the native window that owns it (null when none does).
    virtual const void* GetNativeHandle() { return this; }
    virtual const void* GetParentHandle() { return nullptr; }

    // ---- Mouse input and capture ----
    // Shows cursor (an application cursor handle) over the window; the cursor shown before.
    virtual int32_t SetCursor(int32_t cursor) { (void)cursor; return 0; }
};

}  // namespace Orvo
