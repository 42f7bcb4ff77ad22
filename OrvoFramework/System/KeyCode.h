#pragma once
// One keyboard event or one key combination, and its text forms: the storable text that the string
// tables keep hot keys in ("Ctrl+VKEY_C") and the display text that menus show ("Ctrl+C").
#include <cstdint>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

// Bits of KeyCode::code.
constexpr uint32_t KEYCODE_CHAR_MASK = 0x0000FFFFu;   // the character of a character key
constexpr uint32_t KEYCODE_VKEY_MASK = 0x00FF0000u;   // the virtual key; non-zero makes a virtual key
constexpr uint32_t KEYCODE_CTRL = 0x01000000u;
constexpr uint32_t KEYCODE_SHIFT = 0x02000000u;
constexpr uint32_t KEYCODE_ALT = 0x04000000u;
constexpr uint32_t KEYCODE_CMD = 0x08000000u;
constexpr uint32_t KEYCODE_EXTRA = 0x10000000u;       // copied from KEYMOD_EXTRA; no text shows it
constexpr uint32_t KEYCODE_DOWN = 0x20000000u;        // a key press
constexpr uint32_t KEYCODE_NONE = 0x80000000u;        // no key

// The modifier-word bit of the extra modifier (the Platform word names only Ctrl, Shift, Alt and Cmd).
constexpr uint32_t KEYMOD_EXTRA = 0x1000u;

// Bits of KeyCode::sides: set only when the modifier and that side of it are both down.
constexpr uint32_t KEYSIDE_LSHIFT = 0x01u;
constexpr uint32_t KEYSIDE_RSHIFT = 0x02u;
constexpr uint32_t KEYSIDE_LCTRL = 0x04u;
constexpr uint32_t KEYSIDE_RCTRL = 0x08u;
constexpr uint32_t KEYSIDE_LALT = 0x10u;
constexpr uint32_t KEYSIDE_RALT = 0x20u;
constexpr uint32_t KEYSIDE_LCMD = 0x40u;
constexpr uint32_t KEYSIDE_RCMD = 0x80u;

struct KeyCode {
    uint32_t code = KEYCODE_NONE;
    uint32_t sides = 0;
    bool wasDown = false;  // auto-repeat of a held key; releases set it too

    // A typed character; the modifier word is the Platform KEYMOD_* word (plus KEYMOD_EXTRA).
    static KeyCode FromCharacter(char16_t character, uint32_t modifiers);
    // A pressed virtual key.
    static KeyCode FromVirtualKey(uint8_t virtualKey, uint32_t modifiers);
    // A virtual key's press or release as the native window reports it; a release has no KEYCODE_DOWN.
    static KeyCode FromKeyEvent(uint8_t virtualKey, bool pressed, uint8_t value, uint32_t modifiers);
    static uint32_t MakeSideFlags(uint32_t modifiers);

    // "Ctrl+", "Alt+", "Shift+", "Cmd+" as set, then the key's name ("VKEY_C") or "[<character>]".
    static WString ToText(const KeyCode& key);
    // Reads what ToText writes, upper or lower case; names that are not known give virtual key 0.
    static KeyCode FromText(const WString& text);
    // The same prefixes, then the key's display name ("Del", "Page Up") or the character.
    static WString ToDisplayText(const KeyCode& key);

    bool IsVirtualKey() const { return (code & KEYCODE_VKEY_MASK) != 0; }
    bool IsNone() const { return (code & KEYCODE_NONE) != 0; }
    uint8_t GetVirtualKey() const { return static_cast<uint8_t>((code & KEYCODE_VKEY_MASK) >> 16); }
    char16_t GetCharacter() const { return static_cast<char16_t>(code & KEYCODE_CHAR_MASK); }

    // The hot-key match: virtual keys and "no key" compare all of code; characters ignore Ctrl and
    // Shift, so that a character binding fires however the character was typed. sides and wasDown
    // never take part.
    bool operator==(const KeyCode& other) const;
    bool operator!=(const KeyCode& other) const { return !(*this == other); }
};

}  // namespace Orvo
