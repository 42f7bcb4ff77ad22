/*
 * Maps SDL key events to Windows-style virtual keys, modifier words and control characters.
 * VirtualKeyFromSdl tries the layout's keycode first (letters, the digit row, digit keycodes, the
 * named-key table). It then falls back to the key's physical position (the position table,
 * function keys, letters and digits by scancode). With Num Lock off, keypad keys then become
 * navigation keys. TranslateKeyEvent and ControlCharacterFromKeyEvent build on it and on
 * ModifierWordFromSdl, which reads only the sided Ctrl, Shift, Alt and GUI bits.
 */
#include "Platform/Window/KeyMapping.h"

#include "Platform/Kernel/Utf.h"
#include "Platform/Window/VirtualKeys.h"

#include <array>
#include <utility>

namespace Platform {
namespace {

// One row of the keycode table; lookups scan the rows in order and take the first match.
struct KeyPair {
    SDL_Keycode key;
    uint8_t virtualKey;
};

// One row of the position table, scanned the same way.
struct ScancodePair {
    SDL_Scancode scancode;
    uint8_t virtualKey;
};

// Keys whose SDL keycode names them whatever the layout.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_CLEAR, VK_CLEAR},
    {SDLK_KP_CLEAR, VK_CLEAR}, {SDLK_RETURN, VK_RETURN}, {SDLK_RETURN2, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU}, {SDLK_PAUSE, VK_PAUSE}, {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE}, {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END}, {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT}, {SDLK_UP, VK_UP}, {SDLK_RIGHT, VK_RIGHT}, {SDLK_DOWN, VK_DOWN},
    {SDLK_SELECT, VK_SELECT}, {SDLK_EXECUTE, VK_EXECUTE}, {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE}, {SDLK_HELP, VK_HELP},
    {SDLK_LGUI, VK_LWIN}, {SDLK_RGUI, VK_RWIN}, {SDLK_APPLICATION, VK_APPS},
    {SDLK_MENU, VK_APPS}, {SDLK_SLEEP, VK_SLEEP},
    {SDLK_KP_0, VK_NUMPAD0}, {SDLK_KP_1, VK_NUMPAD0 + 1}, {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3}, {SDLK_KP_4, VK_NUMPAD0 + 4}, {SDLK_KP_5, VK_NUMPAD0 + 5},
    {SDLK_KP_6, VK_NUMPAD0 + 6}, {SDLK_KP_7, VK_NUMPAD0 + 7}, {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD0 + 9}, {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_COMMA, VK_SEPARATOR}, {SDLK_KP_MINUS, VK_SUBTRACT}, {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DECIMAL, VK_DECIMAL}, {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_KP_EQUALS, VK_OEM_NEC_EQUAL}, {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_AC_BACK, VK_BROWSER_BACK}, {SDLK_AC_FORWARD, VK_BROWSER_FORWARD},
    {SDLK_AC_REFRESH, VK_BROWSER_REFRESH}, {SDLK_AC_STOP, VK_BROWSER_STOP},
    {SDLK_AC_SEARCH, VK_BROWSER_SEARCH}, {SDLK_AC_BOOKMARKS, VK_BROWSER_FAVORITES},
    {SDLK_AC_HOME, VK_BROWSER_HOME}, {SDLK_AUDIOMUTE, VK_VOLUME_MUTE}, {SDLK_MUTE, VK_VOLUME_MUTE},
    {SDLK_VOLUMEDOWN, VK_VOLUME_DOWN}, {SDLK_VOLUMEUP, VK_VOLUME_UP},
    {SDLK_AUDIONEXT, VK_MEDIA_NEXT_TRACK}, {SDLK_AUDIOPREV, VK_MEDIA_PREV_TRACK},
    {SDLK_AUDIOSTOP, VK_MEDIA_STOP}, {SDLK_AUDIOPLAY, VK_MEDIA_PLAY_PAUSE},
    {SDLK_MAIL, VK_LAUNCH_MAIL}, {SDLK_MEDIASELECT, VK_LAUNCH_MEDIA_SELECT},
    {SDLK_COMPUTER, VK_LAUNCH_APP1}, {SDLK_CALCULATOR, VK_LAUNCH_APP2},
    // The punctuation keys by the character they type, so that a layout's '+' key is the
    // plus key wherever it sits, as Windows reports it.
    {SDLK_SEMICOLON, VK_OEM_1}, {SDLK_EQUALS, VK_OEM_PLUS}, {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA}, {SDLK_MINUS, VK_OEM_MINUS}, {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2}, {SDLK_BACKQUOTE, VK_OEM_3}, {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5}, {SDLK_RIGHTBRACKET, VK_OEM_6}, {SDLK_QUOTE, VK_OEM_7},
};

// Keys by their position, for keys whose layout gives SDL a keycode of no use here (a letter
// outside A..Z, punctuation a table above does not list, AltGr's level shift).
constexpr ScancodePair kPositionKeys[] = {
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1}, {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA}, {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD}, {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3}, {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5}, {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6}, {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102}, {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT}, {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL}, {SDL_SCANCODE_LALT, VK_MENU}, {SDL_SCANCODE_RALT, VK_MENU},
};

// With Num Lock off the keypad is a second set of navigation keys.
constexpr std::pair<uint8_t, uint8_t> kKeypadWithoutNumLock[] = {
    {VK_NUMPAD0, VK_INSERT}, {VK_NUMPAD0 + 1, VK_END}, {VK_NUMPAD0 + 2, VK_DOWN},
    {VK_NUMPAD0 + 3, VK_NEXT}, {VK_NUMPAD0 + 4, VK_LEFT}, {VK_NUMPAD0 + 5, VK_CLEAR},
    {VK_NUMPAD0 + 6, VK_RIGHT}, {VK_NUMPAD0 + 7, VK_HOME}, {VK_NUMPAD0 + 8, VK_UP},
    {VK_NUMPAD0 + 9, VK_PRIOR}, {VK_DECIMAL, VK_DELETE},
};

// F1..F12 and F13..F24 are two separate scancode runs that both map onto the one virtual-key run
// from VK_F1. F12 gives VK_F1 + 11 and F13 gives VK_F1 + 12 + 0. Any other scancode gives 0.
uint8_t FunctionKeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<uint8_t>(VK_F1 + (scancode - SDL_SCANCODE_F1));
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return static_cast<uint8_t>(VK_F1 + 12 + (scancode - SDL_SCANCODE_F13));
    return 0;
}

// Letters give 'A'..'Z' and digits '0'..'9' as character codes. SDL orders the digit scancodes
// 1..9 and then 0, so 0 is its own case.
uint8_t LetterOrDigitFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<uint8_t>('A' + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<uint8_t>('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return '0';
    return 0;
}

bool IsDigitRow(SDL_Scancode scancode) {
    // Covers the whole row from 1 to 0, because SDL_SCANCODE_0 follows SDL_SCANCODE_9.
    return scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0;
}

// A keycode that is not listed gives 0, which sends VirtualKeyFromSdl on to the key's position.
uint8_t LookUpNamedKey(SDL_Keycode key) {
    for (const KeyPair& pair : kNamedKeys)
        if (pair.key == key) return pair.virtualKey;
    return 0;
}

// Tries the position table, then the function keys, then letters and digits; 0 when none matches.
uint8_t LookUpPosition(SDL_Scancode scancode) {
    for (const ScancodePair& pair : kPositionKeys)
        if (pair.scancode == scancode) return pair.virtualKey;
    if (uint8_t functionKey = FunctionKeyFromScancode(scancode)) return functionKey;
    return LetterOrDigitFromScancode(scancode);
}

// A key with no navigation twin, such as VK_MULTIPLY or a keycode that already names an arrow,
// passes through unchanged.
uint8_t KeypadAsNavigation(uint8_t virtualKey) {
    for (const auto& [keypad, navigation] : kKeypadWithoutNumLock)
        if (keypad == virtualKey) return navigation;
    return virtualKey;
}

bool IsKeypadKey(SDL_Scancode scancode) {
    // Relies on SDL numbering the keypad as one run from KP_DIVIDE to KP_PERIOD, with KP_ENTER and
    // the digits inside it.
    return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

// Gives 0 when neither the keycode nor the position matches anything.
uint8_t VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock) {
    uint8_t virtualKey = 0;
    // Letter keycodes follow the layout, so the key that types 'a' is 'A' wherever it sits. On a
    // layout whose letters lie outside a..z, the keycode misses every table and LookUpPosition
    // gives the letter of the key's position.
    if (key >= SDLK_a && key <= SDLK_z)
        virtualKey = static_cast<uint8_t>(key - SDLK_a + 'A');
    else if (IsDigitRow(scancode))
        // The digit row gives the digit keys on every layout, also where its unshifted
        // characters are punctuation (AZERTY).
        virtualKey = LetterOrDigitFromScancode(scancode);
    else if (key >= SDLK_0 && key <= SDLK_9)
        virtualKey = static_cast<uint8_t>(key);
    else if ((virtualKey = LookUpNamedKey(key)) == 0)
        virtualKey = LookUpPosition(scancode);
    // With Num Lock off, keypad 4 maps through VK_NUMPAD0 + 4 to VK_LEFT, and the keypad period
    // maps through VK_DECIMAL to VK_DELETE.
    if (!numLock && IsKeypadKey(scancode)) virtualKey = KeypadAsNavigation(virtualKey);
    return virtualKey;
}

// Only the six sided modifier scancodes get left and right keys; every other key, GUI keys
// included since the named table already sides them, maps as VirtualKeyFromSdl does.
uint8_t SidedVirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT: return VK_LSHIFT;
        case SDL_SCANCODE_RSHIFT: return VK_RSHIFT;
        case SDL_SCANCODE_LCTRL: return VK_LCONTROL;
        case SDL_SCANCODE_RCTRL: return VK_RCONTROL;
        case SDL_SCANCODE_LALT: return VK_LMENU;
        case SDL_SCANCODE_RALT: return VK_RMENU;
        default: return VirtualKeyFromSdl(key, scancode);
    }
}

// Each held side sets both the shared bit and the sided bit: left Ctrl with right Shift gives
// KEYMOD_CTRL | KEYMOD_LCTRL | KEYMOD_SHIFT | KEYMOD_RSHIFT. Num Lock, Caps Lock and the other SDL
// bits are dropped.
uint32_t ModifierWordFromSdl(uint16_t sdlModifiers) {
    struct Side {
        uint16_t sdl;
        uint32_t word;
    };
    static constexpr Side kSides[] = {
        {KMOD_LCTRL, KEYMOD_CTRL | KEYMOD_LCTRL},    {KMOD_RCTRL, KEYMOD_CTRL | KEYMOD_RCTRL},
        {KMOD_LSHIFT, KEYMOD_SHIFT | KEYMOD_LSHIFT}, {KMOD_RSHIFT, KEYMOD_SHIFT | KEYMOD_RSHIFT},
        {KMOD_LALT, KEYMOD_ALT | KEYMOD_LALT},       {KMOD_RALT, KEYMOD_ALT | KEYMOD_RALT},
        {KMOD_LGUI, KEYMOD_CMD | KEYMOD_LCMD},       {KMOD_RGUI, KEYMOD_CMD | KEYMOD_RCMD},
    };
    uint32_t word = 0;
    for (const Side& side : kSides)
        if (sdlModifiers & side.sdl) word |= side.word;
    return word;
}

KeyEvent TranslateKeyEvent(const SDL_KeyboardEvent& event) {
    KeyEvent result;
    // The Num Lock state comes from the event's own modifier bits.
    const bool numLock = (event.keysym.mod & KMOD_NUM) != 0;
    result.virtualKey = VirtualKeyFromSdl(event.keysym.sym, event.keysym.scancode, numLock);
    result.pressed = event.type == SDL_KEYDOWN;
    // value is 1 for a release or an auto-repeat and 0 for a first press.
    result.value = (!result.pressed || event.repeat) ? 1 : 0;
    result.modifiers = ModifierWordFromSdl(event.keysym.mod);
    return result;
}

char16_t ControlCharacterFromKeyEvent(const SDL_KeyboardEvent& event) {
    // Only a key press gives a character.
    if (event.type != SDL_KEYDOWN) return 0;
    const uint32_t modifiers = ModifierWordFromSdl(event.keysym.mod);
    // With Alt or GUI held, the key is no control character.
    if (modifiers & (KEYMOD_ALT | KEYMOD_CMD)) return 0;
    const bool numLock = (event.keysym.mod & KMOD_NUM) != 0;
    const uint8_t virtualKey = VirtualKeyFromSdl(event.keysym.sym, event.keysym.scancode, numLock);
    // Backspace, Tab, Return and Escape give their codes whether or not Ctrl is held; keypad Enter
    // counts as Return through the named table.
    switch (virtualKey) {
        case VK_BACK: return 8;
        case VK_TAB: return 9;
        case VK_RETURN: return 13;
        case VK_ESCAPE: return 27;
        default: break;
    }
    // Ctrl with a letter gives 1..26: Ctrl+C gives 'C' - 'A' + 1 = 3. Ctrl with any other key
    // gives 0.
    if ((modifiers & KEYMOD_CTRL) && virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char16_t>(virtualKey - 'A' + 1);
    return 0;
}

std::u16string TypedTextToUtf16(const char* utf8) {
    // A null pointer gives an empty string.
    if (utf8 == nullptr) return {};
    return Utf8ToUtf16(utf8);
}

}  // namespace Platform
