#pragma once
// Turns SDL keyboard events into what the framework's key handling is built on: Windows
// virtual-key numbers, the modifier flag word with its left and right bits, the control
// characters a Windows key press types, and typed text as UTF-16 units.
#include <SDL.h>

#include <cstdint>
#include <string>

namespace Platform {

// One key press or release, as the native window hands it on.
struct KeyEvent {
    uint8_t virtualKey = 0;  // 0 when the key has no virtual-key number
    bool pressed = false;
    uint8_t value = 0;       // a press: 1 when auto-repeated, else 0; a release: always 1
    uint32_t modifiers = 0;  // the modifier flag word (KEYMOD_*)
};

// The virtual-key number of a key, or 0 when it has none. The Shift, Ctrl, Alt and Windows keys
// give the numbers key messages carry: VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN and VK_RWIN.
// With numLock off the keypad's digits and point give the navigation keys, as on Windows.
uint8_t VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock = true);

// Like VirtualKeyFromSdl, but Shift, Ctrl and Alt give their sided numbers (VK_LSHIFT..VK_RMENU),
// as the keyboard state reports them.
uint8_t SidedVirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);

// The modifier flag word for SDL's modifier state; each held side sets its modifier bit too.
uint32_t ModifierWordFromSdl(uint16_t sdlModifiers);

// A key-down or key-up event as a key event.
KeyEvent TranslateKeyEvent(const SDL_KeyboardEvent& event);

// The control character that a press types on Windows but SDL's text input never sends:
// Backspace 8, Tab 9, Return 13, Escape 27 and Ctrl+letter 1..26. 0 for releases, for keys
// held with Alt or Cmd, and for every other key.
char16_t ControlCharacterFromKeyEvent(const SDL_KeyboardEvent& event);

// The text of an SDL text-input event (UTF-8) as UTF-16 units, one character event each.
std::u16string TypedTextToUtf16(const char* utf8);

}  // namespace Platform
