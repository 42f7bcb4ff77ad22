#pragma once
// What controls ask of the application shell beyond their own root window: the root window to place a
// top-level control against when it has none of its own, the screen it may use, where the cursor is, and
// the application's global hot keys. The application installs itself at start-up; tests install a double
// and put the previous one back.
#include "Platform/Kernel/Types.h"
#include "Utilities/Graphics/PointT.h"
#include "Utilities/Graphics/RectT.h"
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/RCPtrArray.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LGlobalHotKeyManager;
class LRootWindow;

class IControlShellServices {
public:
    virtual ~IControlShellServices() = default;

    // The topmost root window whose native window is active, else null.
    virtual RCPtr<LRootWindow> GetActiveRootWindow() = 0;
    // The first root window the application keeps, else null.
    virtual RCPtr<LRootWindow> GetFirstRootWindow() = 0;
    // The rectangle (x, y, width, height) that covers all monitors.
    virtual RectL GetVirtualScreenRect() = 0;
    // The cursor in screen coordinates.
    virtual PointL GetCursorScreenPosition() = 0;
    // The application's own hot keys ("GHK." entries of the application skin); null when there are none.
    virtual LGlobalHotKeyManager* GetGlobalHotKeyManager() = 0;

    // ---- Dialogs ----
    // Every root window the application keeps, in the order they were added.
    virtual void GetRootWindows(RCPtrArray<LRootWindow>& windows);
    // A native window and a root window whose root control is made from the current skin's top-level
    // descriptor name; null when nothing was made.
    virtual RCPtr<LRootWindow> CreateRootWindowByName(const WString& name, bool sizable, bool systemMenu,
                                                      bool minimizeBox, bool maximizeBox);

    // ---- Mouse input and dragging ----
    // Milliseconds of the application's clock (32 bits, differences taken modulo 2^32).
    virtual uint32_t GetMilliseconds();
    // Seconds since start: the clock of automatic scrolling.
    virtual double GetElapsedSeconds();
    // The application's cursor of that name ("UI_CURSOR_ARROW"); 0 when it has none.
    virtual int32_t GetApplicationCursor(const WString& cursorName);
};

// Null while no shell is installed. Returns the previous shell.
IControlShellServices* GetControlShell();
IControlShellServices* SetControlShell(IControlShellServices* shell);

// The installed shell's clocks and cursors; the application's clock and no cursor without a shell. The
// shell's clocks are the application's unless a shell replaces them, so that the idle passes (which read
// the application's clock) and the input code measure time alike.
uint32_t GetShellMilliseconds();
double GetShellElapsedSeconds();
int32_t GetApplicationCursor(const WString& cursorName);

}  // namespace Orvo
