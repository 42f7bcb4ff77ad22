/*
 * Tests KeyCode, which holds a key as a packed code, side flags and a repeat flag. The cases check
 * reading and writing stored key text, display names for menus, the tables of key names, building
 * codes from characters, virtual keys and key events, the side flags taken from modifier masks,
 * and which codes compare equal. Expected codes are given and compared as whole values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/Window/VirtualKeys.h"
#include "System/KeyCode.h"
#include "System/KeyNameTables.h"

using namespace Orvo;
using namespace Platform;

namespace {

// Converts to a narrow string so gtest can print both texts on a mismatch.
std::string Utf8(const WString& text) {
    return std::string(text.ToUTF8().GetString());
}

// No side flags and wasDown false, so only the code takes part in the checks that use it.
KeyCode Code(uint32_t code) {
    return KeyCode{code, 0, false};
}

}  // namespace

// One row: the stored text, the code it parses to, and the text ToText writes for that code, which
// may differ in case, modifier order or key name.
struct TextCase {
    const char16_t* text;
    uint32_t code;
    const char16_t* writtenBack;
};

class StoredText : public ::testing::TestWithParam<TextCase> {};

// Whatever the text, FromText gives no side flags and wasDown false.
TEST_P(StoredText, ParsesToCodeAndWritesBack) {
    const TextCase& c = GetParam();
    const KeyCode key = KeyCode::FromText(WString(c.text));
    EXPECT_EQ(key.code, c.code) << Utf8(WString(c.text));
    EXPECT_EQ(key.sides, 0u);
    EXPECT_FALSE(key.wasDown);
    EXPECT_EQ(Utf8(KeyCode::ToText(key)), Utf8(WString(c.writtenBack)));
}

// Parsing ignores case, ToText writes modifiers in a fixed order, and names sharing a code write
// back as one of them. An unknown name, "[x]" and an unclosed "[65" write back as "[0]". Bracketed
// numbers read as character codes; "[ -3]" wraps to 65533, that is 65536 minus 3. "Ctrl+" alone
// reads as the character '+', code 43.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredText,
    ::testing::Values(TextCase{u"Ctrl+VKEY_C", 0x21430000u, u"Ctrl+VKEY_C"},
                      TextCase{u"ctrl+vkey_c", 0x21430000u, u"Ctrl+VKEY_C"},
                      TextCase{u"VKEY_DELETE", 0x202E0000u, u"VKEY_DELETE"},
                      TextCase{u"Alt+VKEY_F4", 0x24730000u, u"Alt+VKEY_F4"},
                      TextCase{u"Shift+Alt+VKEY_A", 0x26410000u, u"Alt+Shift+VKEY_A"},
                      TextCase{u"Command+VKEY_X", 0x28580000u, u"Cmd+VKEY_X"},
                      // The short form that ToText writes reads back with Cmd.
                      TextCase{u"Cmd+VKEY_X", 0x28580000u, u"Cmd+VKEY_X"},
                      TextCase{u"Ctrl+Alt+Shift+Cmd+VKEY_PAGEDN", 0x2F220000u, u"Ctrl+Alt+Shift+Cmd+VKEY_PAGEDN"},
                      // A word inside the key name counts as a modifier.
                      TextCase{u"VKEY_LSHIFT", 0x22A00000u, u"Shift+VKEY_LSHIFT"},
                      TextCase{u"VKEY_NOSUCHKEY", 0x20000000u, u"[0]"},
                      TextCase{u"VKEY_KANA", 0x20150000u, u"VKEY_HANGEUL"},
                      TextCase{u"VKEY_OEM_NEC_EQUAL", 0x20920000u, u"VKEY_OEM_FJ_JISHO"},
                      // Characters carry Alt only.
                      TextCase{u"Ctrl+a", 0x00000061u, u"[97]"},
                      TextCase{u"Ctrl+A", 0x00000041u, u"[65]"},
                      TextCase{u"Alt+x", 0x04000078u, u"Alt+[120]"},
                      TextCase{u"[65]", 0x00000041u, u"[65]"},
                      TextCase{u"Ctrl+[1]", 0x00000001u, u"[1]"},
                      TextCase{u"[ -3]", 0x0000FFFDu, u"[65533]"},
                      TextCase{u"[x]", 0x00000000u, u"[0]"},
                      TextCase{u"[65", 0x20000000u, u"[0]"},
                      TextCase{u"Ctrl+", 0x0000002Bu, u"[43]"},
                      // No text and a "]" before the "[" name no key; nothing is read outside the text.
                      TextCase{u"", KEYCODE_NONE, u""},
                      TextCase{u"]65[", KEYCODE_NONE, u""},
                      TextCase{u"a]b[", KEYCODE_NONE, u""}));

// One row: a code and the text ToDisplayText gives for it.
struct DisplayCase {
    uint32_t code;
    const char16_t* display;
};

class DisplayText : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayText, NamesTheKeyForMenus) {
    EXPECT_EQ(Utf8(KeyCode::ToDisplayText(Code(GetParam().code))), Utf8(WString(GetParam().display)));
}

// Named keys get short display names ("Del", "Page Down"). A key with no display name gives an
// empty text, or only its modifiers. Codes 1 and 26 show as Ctrl plus a letter, printable
// characters show as themselves, and code 0, space, 27, 127 and 233 show nothing.
INSTANTIATE_TEST_SUITE_P(Table, DisplayText,
                         ::testing::Values(DisplayCase{0x21430000u, u"Ctrl+C"},
                                           DisplayCase{0x202E0000u, u"Del"},
                                           DisplayCase{0x24730000u, u"Alt+F4"},
                                           DisplayCase{0x20150000u, u"Kana"},
                                           DisplayCase{0x20080000u, u""},
                                           DisplayCase{0x21BA0000u, u"Ctrl+"},
                                           DisplayCase{0x20220000u, u"Page Down"},
                                           DisplayCase{0x206B0000u, u"+"},
                                           DisplayCase{0x00000001u, u"Ctrl+A"},
                                           DisplayCase{0x0000001Au, u"Ctrl+Z"},
                                           DisplayCase{0x02000001u, u"Shift+Ctrl+A"},
                                           DisplayCase{0x00000021u, u"!"},
                                           DisplayCase{0x0000007Eu, u"~"},
                                           DisplayCase{0x00000000u, u""},
                                           DisplayCase{0x0000001Bu, u""},
                                           DisplayCase{0x00000020u, u""},
                                           DisplayCase{0x0000007Fu, u""},
                                           DisplayCase{0x000000E9u, u""},
                                           DisplayCase{KEYCODE_NONE, u""},
                                           DisplayCase{KEYCODE_NONE | KEYCODE_CTRL, u"Ctrl+"}));

TEST(KeyCodeText, NoKeyWritesOnlyItsModifiers) {
    EXPECT_EQ(Utf8(KeyCode::ToText(KeyCode{})), "");
    EXPECT_EQ(Utf8(KeyCode::ToText(Code(KEYCODE_NONE | KEYCODE_CTRL))), "Ctrl+");
    // A pressed virtual key without a name writes only its prefix, which reads back as the "+" character.
    const WString written = KeyCode::ToText(KeyCode::FromVirtualKey(VK_OEM_1, KEYMOD_CTRL));
    EXPECT_EQ(Utf8(written), "Ctrl+");
    EXPECT_EQ(KeyCode::FromText(written).code, 0x0000002Bu);
}

// Each name is written with Ctrl and Alt and read back; only the Shift and Ctrl bits are left out
// of the comparison.
TEST(KeyCodeText, EveryNamedKeyReadsBackFromItsWrittenText) {
    for (const auto& [name, virtualKey] : BuildKeyNameTables().keyNameTable) {
        const KeyCode key = KeyCode::FromVirtualKey(virtualKey, KEYMOD_CTRL | KEYMOD_ALT);
        const KeyCode back = KeyCode::FromText(KeyCode::ToText(key));
        // Names holding a modifier word add that modifier (VKEY_LSHIFT, VKEY_CONTROL, ...).
        EXPECT_EQ(back.code & ~(KEYCODE_SHIFT | KEYCODE_CTRL), key.code & ~(KEYCODE_SHIFT | KEYCODE_CTRL))
            << Utf8(name);
    }
}

// 149 names map onto 145 distinct codes, so four codes have more than one name. There are 143
// display names, with none for backspace or tab. Building the tables again returns the same
// object.
TEST(KeyNameTables, HoldEveryListedNameAndDisplayName) {
    const KeyNameTables& tables = BuildKeyNameTables();
    EXPECT_EQ(tables.keyNameTable.size(), 149u);
    std::set<uint8_t> codes;
    for (const auto& entry : tables.keyNameTable) codes.insert(entry.second);
    EXPECT_EQ(codes.size(), 145u);
    EXPECT_EQ(tables.keyDisplayNameTable.size(), 143u);
    EXPECT_EQ(tables.keyDisplayNameTable.count(VK_BACK), 0u);
    EXPECT_EQ(tables.keyDisplayNameTable.count(VK_TAB), 0u);
    EXPECT_EQ(tables.keyNameTable.at(WString(u"VKEY_Z")), 0x5A);
    EXPECT_EQ(tables.keyNameTable.at(WString(u"VKEY_NUMPAD9")), 0x69);
    EXPECT_EQ(tables.keyNameTable.at(WString(u"VKEY_F24")), 0x87);
    EXPECT_EQ(tables.keyNameTable.at(WString(u"VKEY_LAUNCH_APP2")), 0xB7);
    EXPECT_EQ(Utf8(tables.keyDisplayNameTable.at(0x65)), "Numpad 5");
    EXPECT_EQ(Utf8(tables.keyDisplayNameTable.at(0x7A)), "F11");
    EXPECT_EQ(&tables, &BuildKeyNameTables());
}

// FromCharacter keeps the modifiers in the code and takes side flags from the same mask; a
// character is never marked as having been down.
TEST(KeyCodeConstruction, CharacterCarriesModifiersAndSidesButIsNotPressed) {
    const KeyCode key = KeyCode::FromCharacter(u'a', KEYMOD_CTRL | KEYMOD_LCTRL);
    EXPECT_EQ(key.code, 0x01000061u);
    EXPECT_EQ(key.sides, KEYSIDE_LCTRL);
    EXPECT_FALSE(key.wasDown);
    EXPECT_EQ(KeyCode::FromCharacter(u'\u20AC', KEYMOD_SHIFT | KEYMOD_ALT | KEYMOD_CMD | KEYMOD_EXTRA).code,
              0x1E0020ACu);
}

// FromVirtualKey builds a pressed key, so a combined Ctrl and Shift is kept in the code. In
// FromKeyEvent the third argument set to 1 gives wasDown true. A release makes a different code
// from a press of the same key, so the two never compare equal.
TEST(KeyCodeConstruction, VirtualKeyIsPressedAndKeyEventsKeepReleasesApart) {
    EXPECT_EQ(KeyCode::FromVirtualKey(VK_TAB, KEYMOD_CTRL | KEYMOD_SHIFT).code, 0x23090000u);
    const KeyCode release = KeyCode::FromKeyEvent(VK_DELETE, false, 1, 0);
    EXPECT_EQ(release.code, 0x002E0000u);
    EXPECT_TRUE(release.wasDown);
    EXPECT_EQ(KeyCode::FromKeyEvent(VK_DELETE, true, 0, KEYMOD_EXTRA).code, 0x302E0000u);
}

// One row: a modifier mask and the side flags MakeSideFlags must derive from it.
struct SideCase {
    uint32_t modifiers;
    uint32_t sides;
};

class SideFlags : public ::testing::TestWithParam<SideCase> {};

// A side flag needs both the modifier and its side in the mask: a mask with one of the pair gives
// 0. A mask with all twelve low bits set gives all eight flags, and a bit above them gives none.
TEST_P(SideFlags, NeedTheModifierAndItsSide) {
    EXPECT_EQ(KeyCode::MakeSideFlags(GetParam().modifiers), GetParam().sides);
}

INSTANTIATE_TEST_SUITE_P(Table, SideFlags,
                         ::testing::Values(SideCase{0x018, 0x01}, SideCase{0x028, 0x02}, SideCase{0x003, 0x04},
                                           SideCase{0x005, 0x08}, SideCase{0x0C0, 0x10}, SideCase{0x140, 0x20},
                                           SideCase{0x600, 0x40}, SideCase{0xA00, 0x80}, SideCase{0x010, 0x00},
                                           SideCase{0x002, 0x00}, SideCase{0xFFF, 0xFF}, SideCase{0x1000, 0x00}));

// One row: two codes and whether they must compare equal.
struct MatchCase {
    uint32_t a;
    uint32_t b;
    bool equal;
};

class KeyMatch : public ::testing::TestWithParam<MatchCase> {};

// Each pair is tried in both orders, so the comparison must be symmetric.
TEST_P(KeyMatch, VirtualKeysExactCharactersIgnoreCtrlAndShift) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(Code(c.a) == Code(c.b), c.equal);
    EXPECT_EQ(Code(c.b) == Code(c.a), c.equal);
}

// Virtual-key codes must match exactly, modifiers included. Character codes still match when they
// differ only in Ctrl or Shift, but not in any other modifier.
INSTANTIATE_TEST_SUITE_P(Table, KeyMatch,
                         ::testing::Values(MatchCase{0x21430000u, 0x21430000u, true},
                                           MatchCase{0x21430000u, 0x01430000u, false},
                                           MatchCase{0x21430000u, 0x20430000u, false},
                                           MatchCase{0x00000061u, 0x02000061u, true},
                                           MatchCase{0x00000061u, 0x01000061u, true},
                                           MatchCase{0x00000061u, 0x04000061u, false},
                                           MatchCase{0x00000061u, 0x08000061u, false},
                                           MatchCase{0x00000061u, 0x10000061u, false},
                                           MatchCase{0x00000061u, 0x20000061u, false},
                                           MatchCase{KEYCODE_NONE, KEYCODE_NONE | KEYCODE_CTRL, false},
                                           MatchCase{KEYCODE_NONE, KEYCODE_NONE, true}));

// Side flags and wasDown differ here, yet the keys compare equal: only the code is compared.
TEST(KeyMatch, SidesAndRepeatDoNotTakePart) {
    EXPECT_EQ((KeyCode{0x21430000u, KEYSIDE_LCTRL, true}), (KeyCode{0x21430000u, KEYSIDE_RCTRL, false}));
}
