/*
 * Converts between keyboard input and KeyCode values, and between KeyCode values and their two
 * text forms. Modifier words from the platform become code bits through ModifierBits and side bits
 * through MakeSideFlags. FromText and ToText use the shared name tables for virtual keys and "[n]"
 * for characters. Equality is the relaxed hot-key match, which ignores Ctrl and Shift for
 * characters.
 */
#include "System/KeyCode.h"

#include <climits>
#include <cwctype>
#include <string>

#include "Platform/Window/VirtualKeys.h"
#include "System/KeyNameTables.h"

namespace Orvo {
namespace {

// Maps each Platform modifier bit to its KEYCODE_* bit; any other bits of the word are dropped.
uint32_t ModifierBits(uint32_t modifiers) {
    uint32_t bits = 0;
    if (modifiers & Platform::KEYMOD_CTRL) bits |= KEYCODE_CTRL;
    if (modifiers & Platform::KEYMOD_SHIFT) bits |= KEYCODE_SHIFT;
    if (modifiers & Platform::KEYMOD_ALT) bits |= KEYCODE_ALT;
    if (modifiers & Platform::KEYMOD_CMD) bits |= KEYCODE_CMD;
    if (modifiers & KEYMOD_EXTRA) bits |= KEYCODE_EXTRA;
    return bits;
}

// Alt before Shift: the order the stored texts have always had.
WString ModifierPrefix(uint32_t code) {
    WString text;
    if (code & KEYCODE_CTRL) text += u"Ctrl+";
    if (code & KEYCODE_ALT) text += u"Alt+";
    if (code & KEYCODE_SHIFT) text += u"Shift+";
    if (code & KEYCODE_CMD) text += u"Cmd+";
    return text;
}

// Widens each byte to one code unit, so it only suits ASCII text such as the digits written here.
WString Ascii(const std::string& text) {
    return WString(std::u16string(text.begin(), text.end()));
}

// Upper-cases one UTF-16 code unit at a time with the C library, so the keyword searches in
// FromText ignore case.
WString UpperCase(const WString& text) {
    std::u16string upper(text.View());
    for (char16_t& c : upper) {
        c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return WString(upper);
}

bool Contains(const WString& text, const char16_t* word) {
    return text.Find(WString(word)) >= 0;
}

// The C library's wide-to-integer reading (white space, sign, digits), kept within int range.
int32_t ReadInteger(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Stops reading once the value passes INT_MAX + 1, so long digit runs cannot overflow the
        // 64-bit sum; INT_MAX + 1 itself is kept so that a minus sign yields exactly INT_MIN.
        if (value > static_cast<int64_t>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    // Example: "99999999999" clamps to INT_MAX, and "-2147483648" gives INT_MIN.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int32_t>(value);
}

KeyCode EmptyKeyCode() {
    return KeyCode{};
}

KeyCode VirtualKeyFromText(const WString& upper, int32_t nameStart, uint32_t modifiers) {
    const auto& names = BuildKeyNameTables().keyNameTable;
    // The name runs from "VKEY_" to the end of the text, so "CTRL+VKEY_C" looks up "VKEY_C", which
    // the tables map to 0x43.
    const auto found = names.find(upper.Mid(nameStart));
    const uint8_t virtualKey = found == names.end() ? 0 : found->second;
    return KeyCode::FromVirtualKey(virtualKey, modifiers);
}

// "[n]": the character with code n. A "]" only before the "[" names nothing.
KeyCode BracketedCharacterFromText(const WString& upper, int32_t open, uint32_t modifiers) {
    const int32_t close = upper.Find(WString(u"]"));
    if (close < 0) {
        return KeyCode{KEYCODE_DOWN, 0, false};
    }
    if (close < open) {
        return EmptyKeyCode();
    }
    const std::u16string_view digits = upper.View().substr(open + 1, close - open - 1);
    // Example: "ALT+[65]" has open 4 and close 7, so the digits are "65" and the key is character
    // 65 with Alt. Only the low 16 bits of the value read are kept.
    return KeyCode::FromCharacter(static_cast<char16_t>(ReadInteger(digits) & 0xFFFF), modifiers);
}

}  // namespace

KeyCode KeyCode::FromCharacter(char16_t character, uint32_t modifiers) {
    return KeyCode{static_cast<uint32_t>(character) | ModifierBits(modifiers), MakeSideFlags(modifiers), false};
}

KeyCode KeyCode::FromVirtualKey(uint8_t virtualKey, uint32_t modifiers) {
    return FromKeyEvent(virtualKey, true, 0, modifiers);
}

KeyCode KeyCode::FromKeyEvent(uint8_t virtualKey, bool pressed, uint8_t value, uint32_t modifiers) {
    // The virtual key sits in bits 16 to 23, so 0x43 becomes 0x00430000; a press adds
    // KEYCODE_DOWN.
    uint32_t code = static_cast<uint32_t>(virtualKey) << 16;
    if (pressed) code |= KEYCODE_DOWN;
    return KeyCode{code | ModifierBits(modifiers), MakeSideFlags(modifiers), value != 0};
}

uint32_t KeyCode::MakeSideFlags(uint32_t modifiers) {
    // A side bit needs both the generic modifier and that side, so a side bit alone in the word
    // sets nothing.
    auto both = [modifiers](uint32_t mask) { return (modifiers & mask) == mask; };
    uint32_t sides = 0;
    if (both(Platform::KEYMOD_SHIFT | Platform::KEYMOD_LSHIFT)) sides |= KEYSIDE_LSHIFT;
    if (both(Platform::KEYMOD_SHIFT | Platform::KEYMOD_RSHIFT)) sides |= KEYSIDE_RSHIFT;
    if (both(Platform::KEYMOD_CTRL | Platform::KEYMOD_LCTRL)) sides |= KEYSIDE_LCTRL;
    if (both(Platform::KEYMOD_CTRL | Platform::KEYMOD_RCTRL)) sides |= KEYSIDE_RCTRL;
    if (both(Platform::KEYMOD_ALT | Platform::KEYMOD_LALT)) sides |= KEYSIDE_LALT;
    if (both(Platform::KEYMOD_ALT | Platform::KEYMOD_RALT)) sides |= KEYSIDE_RALT;
    if (both(Platform::KEYMOD_CMD | Platform::KEYMOD_LCMD)) sides |= KEYSIDE_LCMD;
    if (both(Platform::KEYMOD_CMD | Platform::KEYMOD_RCMD)) sides |= KEYSIDE_RCMD;
    return sides;
}

WString KeyCode::ToText(const KeyCode& key) {
    WString text = ModifierPrefix(key.code);
    // A no-key code writes only its modifier prefix, which is empty for a default KeyCode.
    if (key.IsNone()) {
        return text;
    }
    if (key.IsVirtualKey()) {
        // The map is in name order, so the first name found is the one that is written.
        for (const auto& [name, virtualKey] : BuildKeyNameTables().keyNameTable) {
            if (virtualKey == key.GetVirtualKey()) {
                return text + name;
            }
        }
        return text;
    }
    // Characters are written by number, so 'A' with Alt gives "Alt+[65]", which FromText reads
    // back.
    return text + Ascii("[" + std::to_string(static_cast<unsigned>(key.GetCharacter())) + "]");
}

KeyCode KeyCode::FromText(const WString& text) {
    if (text.IsEmpty()) {
        return EmptyKeyCode();
    }
    // Keyword searches run on the upper-cased copy, so "ctrl+vkey_c" reads like "Ctrl+VKEY_C"; the
    // modifier words are found anywhere in the text.
    const WString upper = UpperCase(text);
    const bool ctrl = Contains(upper, u"CTRL");
    const bool alt = Contains(upper, u"ALT");
    const bool shift = Contains(upper, u"SHIFT");
    // "CMD" is what ToText writes; "COMMAND" is the long form that older texts use.
    const bool cmd = Contains(upper, u"CMD") || Contains(upper, u"COMMAND");

    const int32_t nameStart = upper.Find(WString(u"VKEY_"));
    if (nameStart >= 0) {
        uint32_t modifiers = 0;
        if (ctrl) modifiers |= Platform::KEYMOD_CTRL;
        if (alt) modifiers |= Platform::KEYMOD_ALT;
        if (shift) modifiers |= Platform::KEYMOD_SHIFT;
        if (cmd) modifiers |= Platform::KEYMOD_CMD;
        return VirtualKeyFromText(upper, nameStart, modifiers);
    }

    // Characters carry Alt only: Ctrl and Shift change the character itself.
    const uint32_t modifiers = alt ? Platform::KEYMOD_ALT : 0;
    const int32_t open = upper.Find(WString(u"["));
    if (open >= 0) {
        return BracketedCharacterFromText(upper, open, modifiers);
    }
    // Without "VKEY_" or "[", the last code unit of the original text is the character, keeping
    // its case: "Alt+x" gives 'x' with Alt.
    return FromCharacter(text.GetString()[text.GetLength() - 1], modifiers);
}

WString KeyCode::ToDisplayText(const KeyCode& key) {
    WString text = ModifierPrefix(key.code);
    if (key.IsNone()) {
        return text;
    }
    if (key.IsVirtualKey()) {
        const auto& displayNames = BuildKeyNameTables().keyDisplayNameTable;
        const auto found = displayNames.find(key.GetVirtualKey());
        return found == displayNames.end() ? text : text + found->second;
    }
    const char16_t character = key.GetCharacter();
    // Example: character 3 shows as "Ctrl+C", since 3 + 64 is 'C'.
    if (character >= 1 && character <= 26) {
        // Control characters are what Ctrl with a letter types.
        return text + WString(u"Ctrl+") + WString(static_cast<char16_t>(character + 64));
    }
    // Printable ASCII other than the space shows as itself; any other character shows only its
    // modifier prefix.
    if (character >= 33 && character <= 126) {
        return text + WString(character);
    }
    return text;
}

bool KeyCode::operator==(const KeyCode& other) const {
    // Example: two codes for the same virtual key compare unequal when one is a press and the
    // other a release, since KEYCODE_DOWN is part of code.
    if (IsVirtualKey() || IsNone() || other.IsVirtualKey() || other.IsNone()) {
        return code == other.code;
    }
    // Example: 'a' with Ctrl matches a binding of plain 'a', but 'a' with Alt does not.
    constexpr uint32_t kIgnoringCtrlAndShift = ~(KEYCODE_CTRL | KEYCODE_SHIFT);
    return (code & kIgnoringCtrlAndShift) == (other.code & kIgnoringCtrlAndShift);
}

}  // namespace Orvo
