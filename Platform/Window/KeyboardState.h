#pragma once
// The keyboard and mouse-button state the native window asks for while it handles an event
// (which modifiers are held, whether a key or button is down), as the Windows key state answers.
#include "Platform/Window/ScopedService.h"

#include <cstdint>

namespace Platform {

class IKeyboardState {
public:
    virtual ~IKeyboardState() = default;

    // The modifier flag word (KEYMOD_*) for the keys held now.
    virtual uint32_t GetModifierWord() = 0;

    // Whether the key with this virtual-key number is down; the sided Shift, Ctrl and Alt numbers,
    // the Windows keys and the mouse buttons (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) are understood.
    virtual bool IsVirtualKeyDown(uint8_t virtualKey) = 0;
};

// The current keyboard state: the installed one, else the process's SDL one.
IKeyboardState& GetKeyboardState();
// Installs a keyboard state (null puts the SDL one back); returns the one installed before.
IKeyboardState* SetKeyboardState(IKeyboardState* state);
using ScopedKeyboardState = ScopedService<IKeyboardState, &SetKeyboardState>;

}  // namespace Platform
