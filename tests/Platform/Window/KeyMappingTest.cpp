/*
 * Tests how SDL keyboard data becomes Windows-style key codes, modifier words, control characters
 * and UTF-16 text. VirtualKeyFromSdl takes the keycode, which follows the layout, and the
 * scancode, which is the physical position. For letters, digits and punctuation, an ASCII keycode
 * wins; a non-ASCII keycode falls back to the key's US position. A third argument turns Num Lock
 * off for the keypad. TranslateKeyEvent combines the key, its sided modifiers and a repeat value
 * into a KeyEvent. It reads Num Lock from the event's own modifier state. The parameter tables are
 * grouped by kind of key so that a failure shows which group broke.
 */
#include <gtest/gtest.h>

#include "Platform/Window/KeyMapping.h"
#include "Platform/Window/VirtualKeys.h"

#include <ostream>

using namespace Platform;

namespace {

// One table row: the keycode the layout produces, the physical scancode, and the virtual key that
// is expected.
struct KeyCase {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int virtualKey;
};

// Lets gtest print a failing row readably; std::hex is sticky, so std::dec is restored before the
// scancode and the result.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << "key 0x" << std::hex << c.key << " scancode " << std::dec << c.scancode << " -> "
               << c.virtualKey;
}

// Builds only the fields the translation reads; value-initialisation zeroes the rest, including
// the window and the timestamp.
SDL_KeyboardEvent MakeKeyEvent(uint32_t type, SDL_Keycode key, SDL_Scancode scancode,
                               uint16_t mod, bool repeat = false) {
    SDL_KeyboardEvent event{};
    event.type = type;
    // The pressed state is derived from the type, so a test cannot build a key-down that claims to
    // be released.
    event.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.repeat = repeat ? 1 : 0;
    event.keysym.sym = key;
    event.keysym.scancode = scancode;
    event.keysym.mod = mod;
    return event;
}

}  // namespace

class VirtualKeyOfSdlKey : public ::testing::TestWithParam<KeyCase> {};

// Called without the Num Lock argument; the Keypad table below expects digits there, so the
// default behaves as Num Lock on.
TEST_P(VirtualKeyOfSdlKey, IsTheNumberWindowsReports) {
    EXPECT_EQ(VirtualKeyFromSdl(GetParam().key, GetParam().scancode), GetParam().virtualKey);
}

// Left and right Shift, Ctrl and Alt each collapse to one unsided code (16, 17, 18);
// SidedVirtualKeyFromSdl is the one that tells the sides apart.
INSTANTIATE_TEST_SUITE_P(
    NamedKeys, VirtualKeyOfSdlKey,
    ::testing::Values(
        KeyCase{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8}, KeyCase{SDLK_TAB, SDL_SCANCODE_TAB, 9},
        KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, 13}, KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        KeyCase{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16}, KeyCase{SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        KeyCase{SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17}, KeyCase{SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        KeyCase{SDLK_LALT, SDL_SCANCODE_LALT, 18}, KeyCase{SDLK_RALT, SDL_SCANCODE_RALT, 18},
        // AltGr reported as a level shift is still the right Alt key.
        KeyCase{SDLK_MODE, SDL_SCANCODE_RALT, 18},
        KeyCase{SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19}, KeyCase{SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
        KeyCase{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27}, KeyCase{SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        KeyCase{SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33}, KeyCase{SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
        KeyCase{SDLK_END, SDL_SCANCODE_END, 35}, KeyCase{SDLK_HOME, SDL_SCANCODE_HOME, 36},
        KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, 37}, KeyCase{SDLK_UP, SDL_SCANCODE_UP, 38},
        KeyCase{SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39}, KeyCase{SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        KeyCase{SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
        KeyCase{SDLK_INSERT, SDL_SCANCODE_INSERT, 45}, KeyCase{SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        KeyCase{SDLK_LGUI, SDL_SCANCODE_LGUI, 91}, KeyCase{SDLK_RGUI, SDL_SCANCODE_RGUI, 92},
        KeyCase{SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 93},
        KeyCase{SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
        KeyCase{SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
        KeyCase{SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 173},
        KeyCase{SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 179},
        KeyCase{SDLK_CALCULATOR, SDL_SCANCODE_CALCULATOR, 183}));

// Letters give their uppercase ASCII code ('A' is 65) and digits their own character; F1..F12 run
// from 112 to 123, and F13..F24 continue to 135, which is 112 + 23.
INSTANTIATE_TEST_SUITE_P(
    LettersDigitsAndFunctionKeys, VirtualKeyOfSdlKey,
    ::testing::Values(KeyCase{SDLK_a, SDL_SCANCODE_A, 'A'}, KeyCase{SDLK_z, SDL_SCANCODE_Z, 'Z'},
                      // AZERTY: the letter is the one on the key, not the one at its US position.
                      KeyCase{SDLK_a, SDL_SCANCODE_Q, 'A'},
                      // A letter outside A..Z (Cyrillic) falls back to the key's US position.
                      KeyCase{0x0444, SDL_SCANCODE_A, 'A'},
                      KeyCase{SDLK_0, SDL_SCANCODE_0, '0'}, KeyCase{SDLK_9, SDL_SCANCODE_9, '9'},
                      // AZERTY's digit row types punctuation unshifted and is still the digit keys.
                      KeyCase{SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
                      KeyCase{SDLK_QUOTE, SDL_SCANCODE_4, '4'},
                      KeyCase{SDLK_MINUS, SDL_SCANCODE_6, '6'},
                      KeyCase{SDLK_F1, SDL_SCANCODE_F1, 112}, KeyCase{SDLK_F12, SDL_SCANCODE_F12, 123},
                      KeyCase{SDLK_F13, SDL_SCANCODE_F13, 124}, KeyCase{SDLK_F24, SDL_SCANCODE_F24, 135}));

// Keypad digits are 96 plus the digit, so KP_9 is 105; the operators follow from 106.
INSTANTIATE_TEST_SUITE_P(
    Keypad, VirtualKeyOfSdlKey,
    ::testing::Values(KeyCase{SDLK_KP_0, SDL_SCANCODE_KP_0, 96}, KeyCase{SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
                      KeyCase{SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
                      KeyCase{SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
                      KeyCase{SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
                      KeyCase{SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
                      KeyCase{SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111}));

// Punctuation is chosen by the symbol on the key when it is ASCII; a non-ASCII keycode such as 'ü'
// falls back to the scancode's US key.
INSTANTIATE_TEST_SUITE_P(
    Punctuation, VirtualKeyOfSdlKey,
    ::testing::Values(KeyCase{SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
                      KeyCase{SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
                      // German layout: '+' sits where US has ']' and is still the plus key.
                      KeyCase{SDLK_PLUS, SDL_SCANCODE_RIGHTBRACKET, 187},
                      KeyCase{SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
                      KeyCase{SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
                      KeyCase{SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
                      KeyCase{SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
                      KeyCase{SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
                      KeyCase{SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
                      KeyCase{SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
                      KeyCase{SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
                      KeyCase{SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
                      // German 'ü' (not ASCII) by its position.
                      KeyCase{0x00FC, SDL_SCANCODE_LEFTBRACKET, 219},
                      KeyCase{SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 226}));

// A key with no Windows counterpart gives 0 rather than a guess.
INSTANTIATE_TEST_SUITE_P(Unmapped, VirtualKeyOfSdlKey,
                         ::testing::Values(KeyCase{SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
                                           KeyCase{SDLK_BRIGHTNESSUP, SDL_SCANCODE_BRIGHTNESSUP, 0}));

class KeypadWithoutNumLock : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeypadWithoutNumLock, GivesTheNavigationKeys) {
    // The false argument is Num Lock off; the keypad digits and the period then act as the
    // navigation keys printed on them.
    EXPECT_EQ(VirtualKeyFromSdl(GetParam().key, GetParam().scancode, false), GetParam().virtualKey);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeypadWithoutNumLock,
    ::testing::Values(KeyCase{SDLK_KP_0, SDL_SCANCODE_KP_0, VK_INSERT},
                      KeyCase{SDLK_KP_1, SDL_SCANCODE_KP_1, VK_END},
                      KeyCase{SDLK_KP_5, SDL_SCANCODE_KP_5, VK_CLEAR},
                      KeyCase{SDLK_KP_8, SDL_SCANCODE_KP_8, VK_UP},
                      KeyCase{SDLK_KP_9, SDL_SCANCODE_KP_9, VK_PRIOR},
                      KeyCase{SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, VK_DELETE},
                      // Operators and Enter do not depend on Num Lock.
                      KeyCase{SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, VK_ADD},
                      KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
                      // Num Lock concerns the keypad only.
                      KeyCase{SDLK_0, SDL_SCANCODE_0, '0'}));

// Shift, Ctrl and Alt get left and right codes; the Windows keys already have sided codes in the
// unsided table (91, 92), and other keys such as 'C' come back unchanged.
TEST(SidedVirtualKey, NamesTheSideOfShiftCtrlAndAltOnly) {
    EXPECT_EQ(SidedVirtualKeyFromSdl(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), VK_LSHIFT);
    EXPECT_EQ(SidedVirtualKeyFromSdl(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT), VK_RSHIFT);
    EXPECT_EQ(SidedVirtualKeyFromSdl(SDLK_LCTRL, SDL_SCANCODE_LCTRL), VK_LCONTROL);
    EXPECT_EQ(SidedVirtualKeyFromSdl(SDLK_RCTRL, SDL_SCANCODE_RCTRL), VK_RCONTROL);
    EXPECT_EQ(SidedVirtualKeyFromSdl(SDLK_LALT, SDL_SCANCODE_LALT), VK_LMENU);
    // AltGr reported as SDLK_MODE still counts as the right Alt because of its scancode.
    EXPECT_EQ(SidedVirtualKeyFromSdl(SDLK_MODE, SDL_SCANCODE_RALT), VK_RMENU);
    EXPECT_EQ(SidedVirtualKeyFromSdl(SDLK_RGUI, SDL_SCANCODE_RGUI), VK_RWIN);
    EXPECT_EQ(SidedVirtualKeyFromSdl(SDLK_c, SDL_SCANCODE_C), 'C');
}

// An SDL modifier state and the modifier word expected for it.
struct ModifierCase {
    uint16_t sdl;
    uint32_t word;
};

// Both values are printed in hex, because the expected words are bit sets.
std::ostream& operator<<(std::ostream& out, const ModifierCase& c) {
    return out << "SDL 0x" << std::hex << c.sdl << " -> 0x" << c.word;
}

class ModifierWordOfSdlState : public ::testing::TestWithParam<ModifierCase> {};

TEST_P(ModifierWordOfSdlState, SetsTheModifierAndItsSides) {
    EXPECT_EQ(ModifierWordFromSdl(GetParam().sdl), GetParam().word);
}

// Each word is a shared bit for the modifier plus a bit for its side: Ctrl is 0x001 with 0x002 for
// left (0x003) or 0x004 for right (0x005), and both sides give 0x007. Shift shares 0x008 (0x018,
// 0x028), Alt shares 0x040 (0x0C0, 0x140) and GUI shares 0x200 (0x600, 0xA00). The combined row is
// the OR of its parts.
INSTANTIATE_TEST_SUITE_P(
    Table, ModifierWordOfSdlState,
    ::testing::Values(ModifierCase{KMOD_NONE, 0}, ModifierCase{KMOD_LCTRL, 0x003},
                      ModifierCase{KMOD_RCTRL, 0x005}, ModifierCase{KMOD_CTRL, 0x007},
                      ModifierCase{KMOD_LSHIFT, 0x018}, ModifierCase{KMOD_RSHIFT, 0x028},
                      ModifierCase{KMOD_LALT, 0x0C0}, ModifierCase{KMOD_RALT, 0x140},
                      ModifierCase{KMOD_LGUI, 0x600}, ModifierCase{KMOD_RGUI, 0xA00},
                      ModifierCase{KMOD_LCTRL | KMOD_RSHIFT | KMOD_LALT, 0x003 | 0x028 | 0x0C0},
                      // Lock keys and AltGr's level shift are no modifiers of a key code.
                      ModifierCase{KMOD_NUM | KMOD_CAPS | KMOD_MODE | KMOD_SCROLL, 0}));

// The value field is 0 only on a first press; a repeat and a release both carry 1.
TEST(TranslateKeyEvent, FirstPressHasValueZeroRepeatsAndReleasesOne) {
    const KeyEvent first = TranslateKeyEvent(MakeKeyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL));
    EXPECT_EQ(first.virtualKey, 'C');
    EXPECT_TRUE(first.pressed);
    EXPECT_EQ(first.value, 0);
    // Left Ctrl sets both the shared Ctrl bit and the left-side bit, 0x003 in the modifier table.
    EXPECT_EQ(first.modifiers, KEYMOD_CTRL | KEYMOD_LCTRL);

    const KeyEvent repeat =
        TranslateKeyEvent(MakeKeyEvent(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, true));
    EXPECT_TRUE(repeat.pressed);
    EXPECT_EQ(repeat.value, 1);

    const KeyEvent release = TranslateKeyEvent(MakeKeyEvent(SDL_KEYUP, SDLK_c, SDL_SCANCODE_C, KMOD_NONE));
    EXPECT_FALSE(release.pressed);
    EXPECT_EQ(release.value, 1);
    // The release carries no modifiers because the event's modifier state is empty; the key itself
    // is not counted.
    EXPECT_EQ(release.modifiers, 0u);
}

// TranslateKeyEvent takes no Num Lock argument, so KMOD_NUM in the event decides between the
// keypad digit (96 + 4 = 100) and the arrow key.
TEST(TranslateKeyEvent, ReadsNumLockFromTheEventsModifiers) {
    EXPECT_EQ(TranslateKeyEvent(MakeKeyEvent(SDL_KEYDOWN, SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NUM)).virtualKey,
              VK_NUMPAD0 + 4);
    EXPECT_EQ(TranslateKeyEvent(MakeKeyEvent(SDL_KEYDOWN, SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE)).virtualKey,
              VK_LEFT);
}

// A key event's type, key, scancode and modifiers, and the character it is expected to type, 0
// meaning none.
struct ControlCase {
    uint32_t type;
    SDL_Keycode key;
    SDL_Scancode scancode;
    uint16_t mod;
    int character;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& c) {
    return out << (c.type == SDL_KEYDOWN ? "down" : "up") << " key 0x" << std::hex << c.key << " mod 0x"
               << c.mod << " -> " << std::dec << c.character;
}

class ControlCharacter : public ::testing::TestWithParam<ControlCase> {};

// Only control characters come from key events; printable text arrives separately through text
// input.
TEST_P(ControlCharacter, IsWhatWindowsTypes) {
    const ControlCase& c = GetParam();
    EXPECT_EQ(ControlCharacterFromKeyEvent(MakeKeyEvent(c.type, c.key, c.scancode, c.mod)), c.character);
}

// Backspace, Tab, Enter on either key, and Escape give 8, 9, 13 and 27, whatever Shift says. Ctrl
// with a letter gives the letter's place in the alphabet (Ctrl+A is 1, Ctrl+Z is 26, even with
// Shift). Ctrl with a digit, Ctrl with Alt, Alt with Backspace, Delete and any key-up give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ControlCharacter,
    ::testing::Values(ControlCase{SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, 8},
                      ControlCase{SDL_KEYDOWN, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, 9},
                      ControlCase{SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 13},
                      ControlCase{SDL_KEYDOWN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13},
                      ControlCase{SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27},
                      ControlCase{SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, 1},
                      ControlCase{SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL | KMOD_LSHIFT, 26},
                      // Text input brings the printable characters; these type nothing here.
                      ControlCase{SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 0},
                      ControlCase{SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, 0},
                      ControlCase{SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LALT, 0},
                      ControlCase{SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LALT, 0},
                      ControlCase{SDL_KEYDOWN, SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, 0},
                      ControlCase{SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 0}));

// Converts the UTF-8 of a text-input event to UTF-16; a null pointer yields an empty string rather
// than failing.
TEST(TypedText, BecomesUtf16UnitsWithSurrogatePairs) {
    EXPECT_EQ(TypedTextToUtf16("a"), u"a");
    // Two-byte and three-byte sequences each become a single UTF-16 unit.
    EXPECT_EQ(TypedTextToUtf16("\xc3\xa9\xe2\x82\xac"), u"\u00e9\u20ac");
    // A four-byte sequence lies beyond 16 bits and becomes a high surrogate followed by a low one,
    // here 0xD83C then 0xDFB8.
    EXPECT_EQ(TypedTextToUtf16("\xf0\x9f\x8e\xb8"), std::u16string({char16_t(0xD83C), char16_t(0xDFB8)}));
    EXPECT_EQ(TypedTextToUtf16(nullptr), u"");
}
