#pragma once
// What a root window asks of its native window: invalidating, coordinates, placement, showing, focus,
// cursor, mouse state, the modal loop and the DPI. It is the only way in which a root window and its controls
// reach their native window. The native window implements it; a root window without a native window (and
// every test) has none or a double. The defaults answer as a window that is not on screen: no client area,
// not active, without the focus, 96 DPI, no buttons held, and nothing happens.
#include <cstdint>

#include "Platform/Kernel/Types.h"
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
    // Asks for a paint of the whole client area.
    virtual ORVORESULT Invalidate() { return S_OK; }
    // Asks for a paint of the rectangle (client coordinates), without erasing it first.
    virtual void InvalidateRect(const RectL& rect) { (void)rect; }
    // The client area: (0, 0, width, height) in pixels.
    virtual RectL GetClientRect() { return {}; }
    // A screen point in client coordinates, and a client point in screen coordinates.
    virtual PointL ScreenToClient(const PointL& point) { return point; }
    virtual PointL ClientToScreen(const PointL& point) { return point; }
    // Moves the window so that its client area covers rect (screen coordinates).
    virtual void SetWindowRect(const RectL& rect) { (void)rect; }
    // Shows or hides the window (the show command); whether it was visible before.
    virtual bool Show(int32_t command) { (void)command; return false; }
    // Repaints the whole window now.
    virtual ORVORESULT Redraw() { return S_OK; }
    // E_FAIL while the window does not exist.
    virtual ORVORESULT BringToTop() { return E_FAIL; }
    virtual ORVORESULT SetTopMost(bool topMost) { (void)topMost; return E_FAIL; }

    // ---- Modal dialogs ----
    // Ends a running modal loop with result; outside one, destroys the window.
    virtual void EndModal(int32_t result) { (void)result; }
    // Disables the owner window and pumps messages, idle passes included, until EndModal; then enables the
    // owner again, destroys this window and returns the result given to EndModal (-1 when the application
    // quits meanwhile).
    virtual int32_t RunModalLoop() { return -1; }
    // From the start of the modal loop until EndModal.
    virtual bool IsModal() { return false; }

    // ---- Activation and focus ----
    // The window is the active one (the application's first window also while one of its owned windows is).
    virtual bool IsActive() { return false; }
    virtual bool HasFocus() { return false; }
    // E_FAIL while the window does not exist.
    virtual ORVORESULT SetFocus() { return E_FAIL; }

    // ---- Mouse input and cursor ----
    // Shows cursor (an application cursor handle) over the window; the cursor shown before.
    virtual int32_t SetCursor(int32_t cursor) { (void)cursor; return 0; }
    // The cursor position in client coordinates; while the window holds the capture, the last mouse event's.
    virtual PointL GetCursorPosition() { return {}; }
    // The mouse buttons held now (BUTTON_* bits); while the window holds the capture, those of the last event.
    virtual uint32_t GetMouseButtons() { return 0; }

    // What identifies this native window, and the native window that owns it (null when none does).
    virtual const void* GetNativeHandle() { return this; }
    virtual const void* GetParentHandle() { return nullptr; }
    // Whether a focused control wants text input; the native window ignores it.
    virtual void SetTextInputState(bool wanted, int32_t value) { (void)wanted; (void)value; }
    // The window's dots per inch, horizontally and vertically.
    virtual PointF GetDpi() { return {96.0f, 96.0f}; }
};

}  // namespace Orvo
