/*
 * Builds, once per process, the two maps that KeyCode's text forms use: storable name to virtual
 * key, and virtual key to display name. MakeTables fills them first from the fixed list of
 * irregular keys and then from the numbered runs. Since std::map::emplace never replaces an entry,
 * the first entry added for a key wins.
 */
#include "System/KeyNameTables.h"

#include <string>

namespace Orvo {
namespace {

// One irregular key: its code, its storable name and its optional display name.
struct NamedKey {
    uint8_t code;
    const char16_t* name;
    const char16_t* displayName;  // null: none
};

// Keys whose names follow no run; the runs (digits, letters, numpad, F keys) are added by AddRuns.
constexpr NamedKey kNamedKeys[] = {
    {0x08, u"VKEY_BACK", nullptr},
    {0x09, u"VKEY_TAB", nullptr},
    {0x0C, u"VKEY_CLEAR", u"Clear"},
    {0x0D, u"VKEY_RETURN", u"Return"},
    {0x10, u"VKEY_SHIFT", u"Shift"},
    {0x11, u"VKEY_CONTROL", u"Control"},
    {0x12, u"VKEY_MENU", u"Menu"},
    {0x13, u"VKEY_PAUSE", u"Pause"},
    {0x14, u"VKEY_CAPITAL", u"Capital"},
    {0x15, u"VKEY_HANGEUL", u"Kana"},
    {0x15, u"VKEY_HANGUL", nullptr},
    {0x15, u"VKEY_KANA", nullptr},
    {0x17, u"VKEY_JUNJA", u"Junja"},
    {0x18, u"VKEY_FINAL", u"Final"},
    {0x19, u"VKEY_HANJA", u"Hanja"},
    {0x19, u"VKEY_KANJI", nullptr},
    {0x1B, u"VKEY_ESCAPE", u"Escape"},
    {0x1C, u"VKEY_CONVERT", u"Convert"},
    {0x1D, u"VKEY_NONCONVERT", u"Non-convert"},
    {0x1E, u"VKEY_ACCEPT", u"Accept"},
    {0x1F, u"VKEY_MODECHANGE", u"Mode Change"},
    {0x20, u"VKEY_SPACE", u"Space"},
    {0x21, u"VKEY_PAGEUP", u"Page Up"},
    {0x22, u"VKEY_PAGEDN", u"Page Down"},
    {0x23, u"VKEY_END", u"End"},
    {0x24, u"VKEY_HOME", u"Home"},
    {0x25, u"VKEY_LEFT", u"Left Arrow"},
    {0x26, u"VKEY_UP", u"Up Arrow"},
    {0x27, u"VKEY_RIGHT", u"Right Arrow"},
    {0x28, u"VKEY_DOWN", u"Down Arrow"},
    {0x29, u"VKEY_SELECT", u"Select"},
    {0x2A, u"VKEY_PRINT", u"Print"},
    {0x2B, u"VKEY_EXECUTE", u"Execute"},
    {0x2C, u"VKEY_SNAPSHOT", u"Snapshot"},
    {0x2D, u"VKEY_INSERT", u"Insert"},
    {0x2E, u"VKEY_DELETE", u"Del"},
    {0x2F, u"VKEY_HELP", u"Help"},
    {0x5B, u"VKEY_LWIN", u"Left Win"},
    {0x5C, u"VKEY_RWIN", u"Right Win"},
    {0x5D, u"VKEY_APPS", u"Apps"},
    {0x5F, u"VKEY_SLEEP", u"Sleep"},
    {0x6A, u"VKEY_MULTIPLY", u"*"},
    {0x6B, u"VKEY_ADD", u"+"},
    {0x6C, u"VKEY_SEPARATOR", u"Separator"},
    {0x6D, u"VKEY_SUBTRACT", u"-"},
    {0x6E, u"VKEY_DECIMAL", u"."},
    {0x6F, u"VKEY_DIVIDE", u"/"},
    {0x90, u"VKEY_NUMLOCK", u"Numlock"},
    {0x91, u"VKEY_SCROLL", u"Scroll"},
    {0x92, u"VKEY_OEM_FJ_JISHO", u"NEC Equal"},
    {0x92, u"VKEY_OEM_NEC_EQUAL", nullptr},
    {0x93, u"VKEY_OEM_FJ_MASSHOU", u"Masshou"},
    {0x94, u"VKEY_OEM_FJ_TOUROKU", u"Touroku"},
    {0x95, u"VKEY_OEM_FJ_LOYA", u"Loya"},
    {0x96, u"VKEY_OEM_FJ_ROYA", u"Roya"},
    {0xA0, u"VKEY_LSHIFT", u"Left Shift"},
    {0xA1, u"VKEY_RSHIFT", u"Right Shift"},
    {0xA2, u"VKEY_LCONTROL", u"Left Control"},
    {0xA3, u"VKEY_RCONTROL", u"Right Control"},
    {0xA4, u"VKEY_LMENU", u"Left Menu"},
    {0xA5, u"VKEY_RMENU", u"Right Menu"},
    {0xA6, u"VKEY_BROWSER_BACK", u"Browser Back"},
    {0xA7, u"VKEY_BROWSER_FORWARD", u"Browser Forward"},
    {0xA8, u"VKEY_BROWSER_REFRESH", u"Browser Refresh"},
    {0xA9, u"VKEY_BROWSER_STOP", u"Browser Stop"},
    {0xAA, u"VKEY_BROWSER_SEARCH", u"Browser Search"},
    {0xAB, u"VKEY_BROWSER_FAVORITES", u"Browser Favorites"},
    {0xAC, u"VKEY_BROWSER_HOME", u"Browser Home"},
    {0xAD, u"VKEY_VOLUME_MUTE", u"Volume Mute"},
    {0xAE, u"VKEY_VOLUME_DOWN", u"Volume Down"},
    {0xAF, u"VKEY_VOLUME_UP", u"Volume Up"},
    {0xB0, u"VKEY_MEDIA_NEXT_TRACK", u"Media Next Track"},
    {0xB1, u"VKEY_MEDIA_PREV_TRACK", u"Media Prev Track"},
    {0xB2, u"VKEY_MEDIA_STOP", u"Media Stop"},
    {0xB3, u"VKEY_MEDIA_PLAY_PAUSE", u"Media Play Pause"},
    {0xB4, u"VKEY_LAUNCH_MAIL", u"Launch Mail"},
    {0xB5, u"VKEY_LAUNCH_MEDIA_SELECT", u"Launch Media Select"},
    {0xB6, u"VKEY_LAUNCH_APP1", u"Launch App 1"},
    {0xB7, u"VKEY_LAUNCH_APP2", u"Launch App 2"},
};

// Widens each char to one code unit; only the ASCII names built below pass through it.
WString Ascii(const std::string& text) {
    return WString(std::u16string(text.begin(), text.end()));
}

// Adds both directions at once, so every run key has a display name.
void Add(KeyNameTables& tables, uint8_t code, const WString& name, const WString& displayName) {
    tables.keyNameTable.emplace(name, code);
    tables.keyDisplayNameTable.emplace(code, displayName);
}

// Codes come from the loop index: digit i is 0x30 + i, numpad i is 0x60 + i, letter i is 0x41 + i
// and F i is 0x6F + i, so F1 is 0x70 and F24 is 0x87. None of these codes appear in kNamedKeys,
// which fills 0x6A to 0x6F between the numpad and F1.
void AddRuns(KeyNameTables& tables) {
    for (int i = 0; i <= 9; ++i) {
        const std::string digit(1, static_cast<char>('0' + i));
        Add(tables, static_cast<uint8_t>(0x30 + i), Ascii("VKEY_" + digit), Ascii(digit));
        // Example: i = 3 adds "VKEY_NUMPAD3" for 0x63, shown as "Numpad 3".
        Add(tables, static_cast<uint8_t>(0x60 + i), Ascii("VKEY_NUMPAD" + digit), Ascii("Numpad " + digit));
    }
    for (int i = 0; i < 26; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        Add(tables, static_cast<uint8_t>(0x41 + i), Ascii("VKEY_" + letter), Ascii(letter));
    }
    for (int i = 1; i <= 24; ++i) {
        const std::string number = std::to_string(i);
        // to_string gives the number without padding, so the names run from "VKEY_F1" to
        // "VKEY_F24".
        Add(tables, static_cast<uint8_t>(0x6F + i), Ascii("VKEY_F" + number), Ascii("F" + number));
    }
}

KeyNameTables MakeTables() {
    KeyNameTables tables;
    for (const NamedKey& key : kNamedKeys) {
        // Every name is entered, so a key with several names, such as 0x15, can be read from any
        // of them; ToText writes the first in name order, "VKEY_HANGEUL".
        tables.keyNameTable.emplace(WString(key.name), key.code);
        // Only an entry that carries a display name adds one, so 0x15 shows as "Kana", and 0x08
        // and 0x09 get no display entry.
        if (key.displayName) {
            tables.keyDisplayNameTable.emplace(key.code, WString(key.displayName));
        }
    }
    // The runs come after the fixed list; their codes do not overlap it, so this order changes no
    // entry.
    AddRuns(tables);
    return tables;
}

}  // namespace

// Returns the same table object on every call, so callers may keep references to it.
const KeyNameTables& BuildKeyNameTables() {
    // A function-local static: built once even if a second thread should ever ask first.
    static const KeyNameTables tables = MakeTables();
    return tables;
}

}  // namespace Orvo
