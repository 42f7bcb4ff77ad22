/*
 * Answers key-state queries from SDL. Modifier keys are read from the modifier word and mouse
 * buttons from SDL's button mask. Any other virtual key is found by mapping each pressed scancode
 * through VirtualKeyFromSdl.
 */
#include "Platform/Window/SdlKeyboardState.h"

#include "Platform/Window/KeyMapping.h"
#include "Platform/Window/VirtualKeys.h"

#include <SDL.h>

namespace Platform {
namespace {

// Keys whose state the modifier word holds, by the bits that show them down.
bool ModifierKeyDown(uint8_t virtualKey, uint32_t word, bool& known) {
    known = true;
    switch (virtualKey) {
        case VK_SHIFT: return word & KEYMOD_SHIFT;
        case VK_CONTROL: return word & KEYMOD_CTRL;
        case VK_MENU: return word & KEYMOD_ALT;
        case VK_LSHIFT: return word & KEYMOD_LSHIFT;
        case VK_RSHIFT: return word & KEYMOD_RSHIFT;
        case VK_LCONTROL: return word & KEYMOD_LCTRL;
        case VK_RCONTROL: return word & KEYMOD_RCTRL;
        case VK_LMENU: return word & KEYMOD_LALT;
        case VK_RMENU: return word & KEYMOD_RALT;
        case VK_LWIN: return word & KEYMOD_LCMD;
        case VK_RWIN: return word & KEYMOD_RCMD;
        default: known = false; return false;
    }
}

bool MouseButtonDown(uint8_t virtualKey, bool& known) {
    const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    known = true;
    switch (virtualKey) {
        case VK_LBUTTON: return buttons & SDL_BUTTON_LMASK;
        case VK_RBUTTON: return buttons & SDL_BUTTON_RMASK;
        case VK_MBUTTON: return buttons & SDL_BUTTON_MMASK;
        default: known = false; return false;
    }
}

}  // namespace

uint32_t SdlKeyboardState::GetModifierWord() {
    // SDL's mask is narrowed to the 16 bits that ModifierWordFromSdl takes.
    return ModifierWordFromSdl(static_cast<uint16_t>(SDL_GetModState()));
}

bool SdlKeyboardState::IsVirtualKeyDown(uint8_t virtualKey) {
    bool known = false;
    // known separates a modifier that is up from a key that is no modifier, so a released Shift
    // answers false without scanning the keyboard.
    const bool modifierDown = ModifierKeyDown(virtualKey, GetModifierWord(), known);
    if (known) return modifierDown;
    const bool buttonDown = MouseButtonDown(virtualKey, known);
    if (known) return buttonDown;
    int count = 0;
    const uint8_t* keys = SDL_GetKeyboardState(&count);
    // NumLock is read so that keypad scancodes map as they would in a key event: with it off, a
    // keypad digit matches its navigation-key number, not the digit's.
    const bool numLock = (SDL_GetModState() & KMOD_NUM) != 0;
    // Any pressed physical key that maps to the number makes it down. A query for 0 is true
    // whenever a pressed key has no virtual-key number, since such keys map to 0.
    for (int scancode = 0; scancode < count; ++scancode) {
        if (!keys[scancode]) continue;
        const auto code = static_cast<SDL_Scancode>(scancode);
        if (VirtualKeyFromSdl(SDL_GetKeyFromScancode(code), code, numLock) == virtualKey) return true;
    }
    return false;
}

}  // namespace Platform
