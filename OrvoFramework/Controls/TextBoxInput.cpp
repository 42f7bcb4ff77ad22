// LTextBox: the keyboard (caret keys, selection keys, deleting, Enter, typing) and mouse selection.
#include <algorithm>

#include "Controls/TextBox.h"
#include "Platform/Window/VirtualKeys.h"
#include "Utilities/Storage/Utf16Characters.h"

namespace Orvo {

namespace {

using namespace Platform;

// A virtual key pressed with exactly the given modifier bits.
constexpr uint32_t Pressed(uint8_t virtualKey, uint32_t modifiers = 0) {
    // Turns key and mouse events into caret moves, selection changes and text edits for the text
    // box. ProcessKey sends a code without a virtual key to TypeCharacter and any other code to
    // ProcessVirtualKey. ProcessVirtualKey tries the arrow keys and then the editing keys, each
    // reporting through a handled flag whether it claimed the code. The selection is kept as
    // selectionStart and selectionLength in UTF-16 units, with anchor marking the fixed end while
    // the caret end moves. Mouse presses place the caret, drags extend the selection, and a double
    // click selects a word.
    return KEYCODE_DOWN | modifiers | (static_cast<uint32_t>(virtualKey) << 16);
}

constexpr uint32_t kCtrl = KEYCODE_CTRL;
constexpr uint32_t kShift = KEYCODE_SHIFT;
constexpr uint32_t kCtrlShift = KEYCODE_CTRL | KEYCODE_SHIFT;

// Lets one test cover Up and Down for each modifier combination.
bool IsVertical(uint32_t code, uint32_t modifiers) {
    return code == Pressed(VK_UP, modifiers) || code == Pressed(VK_DOWN, modifiers);
}

}  // namespace

// ---- Keys ----

ORVORESULT LTextBox::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    // A null key is passed on unhandled.
    if (!key) {
        return S_FALSE;
    }
    const RCPtr<LControl> self(this);
    const uint32_t code = key->keyCode.code;
    // Codes flagged KEYCODE_NONE are consumed without effect.
    if ((code & KEYCODE_NONE) != 0) {
        return S_OK;
    }
    // A code with no virtual-key bits carries a character in its low bits.
    if ((code & KEYCODE_VKEY_MASK) == 0) {
        return TypeCharacter(code);
    }
    return ProcessVirtualKey(code);
}

ORVORESULT LTextBox::ProcessVirtualKey(uint32_t code) {
    // Ctrl+A sets anchor to 0 first, so a following Shift move keeps the start of the text fixed.
    if (code == Pressed(VK_A, kCtrl)) {
        anchor = 0;
        StoreSelection(0, GetTextLength());
        return S_OK;
    }
    bool handled = false;
    ORVORESULT result = ProcessArrowKey(code, handled);
    if (handled) {
        return result;
    }
    result = ProcessEditingKey(code, handled);
    if (handled) {
        return result;
    }
    // A key whose character follows as its own event is consumed here.
    const uint8_t virtualKey = static_cast<uint8_t>((code & KEYCODE_VKEY_MASK) >> 16);
    const bool characterKey = virtualKey == VK_SPACE || (virtualKey >= 0x30 && virtualKey <= 0x39) ||
                              (virtualKey >= 0x41 && virtualKey <= 0x5A);
    // The key is consumed only when none of Ctrl, Alt or Cmd is held. With any of them it goes on
    // as S_FALSE.
    if (characterKey && (code & (KEYCODE_CTRL | KEYCODE_ALT | KEYCODE_CMD)) == 0) {
        return S_OK;
    }
    return S_FALSE;
}

ORVORESULT LTextBox::ProcessArrowKey(uint32_t code, bool& handled) {
    // handled starts true and is cleared only in the final else, so a matched key returns S_OK
    // unless its branch returns something else.
    handled = true;
    const int32_t length = GetTextLength();
    if (code == Pressed(VK_LEFT)) {
        ClearSelection();
        if (caret > 0) {
            // The step comes from PreviousCharacterIndex rather than caret - 1, so the caret moves
            // by whatever that reports as one character.
            SetCaretPosition(PreviousCharacterIndex(text.View(), caret), false);
        }
    } else if (code == Pressed(VK_RIGHT)) {
        ClearSelection();
        if (caret < length) {
            SetCaretPosition(NextCharacterIndex(text.View(), caret), false);
        }
    } else if (IsVertical(code, 0) || IsVertical(code, kShift) || IsVertical(code, kCtrl) ||
               IsVertical(code, kCtrlShift)) {
        // Up and Down, with any of these modifiers, are claimed in a multi-line box and passed on
        // in a single-line one. Neither case moves the caret.
        return multiLine ? S_OK : S_FALSE;
    } else if (code == Pressed(VK_LEFT, kShift)) {
        ExtendLeft();
    } else if (code == Pressed(VK_RIGHT, kShift)) {
        ExtendRight();
    } else if (code == Pressed(VK_LEFT, kCtrl)) {
        ClearSelection();
        SetCaretPosition(FindPreviousWordStart(), false);
    } else if (code == Pressed(VK_RIGHT, kCtrl)) {
        ClearSelection();
        SetCaretPosition(FindNextWordStart(), false);
    } else if (code == Pressed(VK_LEFT, kCtrlShift)) {
        ExtendSelectionTo(FindPreviousWordStart());
    } else if (code == Pressed(VK_RIGHT, kCtrlShift)) {
        ExtendSelectionTo(FindNextWordStart());
    } else if (code == Pressed(VK_HOME)) {
        ClearSelection();
        SetCaretPosition(0, false);
    } else if (code == Pressed(VK_END)) {
        ClearSelection();
        SetCaretPosition(length, false);
    } else if (code == Pressed(VK_HOME, kShift)) {
        // Shift+Home selects from the start of the text to the anchor. anchor is copied first and
        // written back last, so the next Shift move still pivots on the same point.
        if (caret > 0) {
            const int32_t fixed = anchor;
            StoreSelection(0, fixed);
            SetCaretPosition(0, false);
            anchor = fixed;
        }
    } else if (code == Pressed(VK_END, kShift)) {
        if (caret < length) {
            const int32_t fixed = anchor;
            // Selects from the anchor to the end. For example, length 10 and anchor 4 give start 4
            // and length 6. min and max keep both values inside the text.
            StoreSelection(std::min(fixed, length), std::max(0, length - fixed));
            SetCaretPosition(length, false);
            anchor = fixed;
        }
    } else {
        handled = false;
    }
    return S_OK;
}

// The Shift arrows grow or shrink the selection by one whole character at the end the caret is on.
void LTextBox::ExtendLeft() {
    // There is nothing to extend at the start of the text.
    if (caret <= 0) {
        return;
    }
    const std::u16string_view view = text.View();
    const int32_t c = caret;
    const int32_t fixed = anchor;
    const int32_t start = selectionStart;
    const int32_t end = selectionStart + selectionLength;
    // With no selection, the character before the caret becomes the selection and the caret's old
    // place becomes the anchor. SetSelection's second argument is passed as an end minus one: a
    // caret at 5 over single-unit characters gives SetSelection(4, 4).
    if (selectionLength <= 0) {
        SetSelection(PreviousCharacterIndex(view, c), c - 1);
        anchor = c;
    } else {
        // A caret at or before the anchor is the selection's left end, so the left end grows by
        // one character.
        if (c <= fixed) {
            SetSelection(PreviousCharacterIndex(view, start), end - 1);
        } else if (PreviousCharacterIndex(view, end) <= start) {
            StoreSelection(start, 0);
        } else {
            SetSelection(start, PreviousCharacterIndex(view, end) - 1);
        }
        anchor = fixed;
    }
    // In every branch the caret ends one character to the left.
    SetCaretPosition(PreviousCharacterIndex(view, c), false);
}

void LTextBox::ExtendRight() {
    if (caret >= GetTextLength()) {
        return;
    }
    const std::u16string_view view = text.View();
    const int32_t c = caret;
    const int32_t fixed = anchor;
    const int32_t start = selectionStart;
    const int32_t end = selectionStart + selectionLength;
    if (selectionLength <= 0) {
        SetSelection(c, NextCharacterIndex(view, c) - 1);
        anchor = c;
    } else {
        // This mirrors ExtendLeft: a caret at or after the anchor is the right end and grows it.
        if (c >= fixed) {
            SetSelection(start, NextCharacterIndex(view, end) - 1);
        } else if (NextCharacterIndex(view, start) >= end) {
            // Stepping the left end onto or past the right end leaves an empty selection at the
            // new start.
            StoreSelection(NextCharacterIndex(view, start), 0);
        } else {
            SetSelection(NextCharacterIndex(view, start), end - 1);
        }
        anchor = fixed;
    }
    SetCaretPosition(NextCharacterIndex(view, c), false);
}

ORVORESULT LTextBox::ProcessEditingKey(uint32_t code, bool& handled) {
    handled = true;
    const int32_t length = GetTextLength();
    // Backspace and Shift+Delete remove the selection, or else the whole character before the
    // caret. At position 0 with no selection nothing happens.
    if (code == Pressed(VK_BACK) || code == Pressed(VK_DELETE, kShift)) {
        if (selectionLength > 0) {
            DeleteRange(selectionStart, selectionLength);
        } else if (caret > 0) {
            const int32_t previous = PreviousCharacterIndex(text.View(), caret);
            DeleteRange(previous, caret - previous);
        }
    } else if (code == Pressed(VK_DELETE)) {
        if (selectionLength > 0) {
            DeleteRange(selectionStart, selectionLength);
        } else if (caret < length) {
            DeleteRange(caret, NextCharacterIndex(text.View(), caret) - caret);
        }
    } else if (code == Pressed(VK_DELETE, kCtrl)) {
        if (selectionLength > 0) {
            DeleteRange(selectionStart, selectionLength);
        } else {
            DeleteRange(caret, length - caret);
        }
    } else if (code == Pressed(VK_RETURN)) {
        // An accepted text lets Enter go on to the owner (a dialog's default button); a refused one stops it.
        return Validate()->valid ? S_FALSE : S_OK;
    } else {
        handled = false;
    }
    return S_OK;
}

// ---- Typing ----

ORVORESULT LTextBox::TypeCharacter(uint32_t code) {
    // The character is held in the KEYCODE_CHAR_MASK bits.
    const char16_t c = static_cast<char16_t>(code & KEYCODE_CHAR_MASK);
    // A character beyond the first plane arrives as two keys; its first half waits for the second.
    const char16_t high = pendingHighSurrogate;
    // The pending half is taken and cleared at once, so it pairs only with the very next
    // character.
    pendingHighSurrogate = 0;
    if (IsHighSurrogateUnit(c)) {
        // A high surrogate the filter refuses is dropped, so its low half would then be tested and
        // entered alone.
        pendingHighSurrogate = AcceptsCharacter(c) ? c : 0;
        return S_OK;
    }
    // A backspace character is swallowed here, since deleting is done from the virtual key in
    // ProcessEditingKey. A tab is passed on rather than typed.
    if (c == u'\b') {
        return S_OK;
    }
    if (c == u'\t') {
        return S_FALSE;
    }
    if (!AcceptsCharacter(c)) {
        // Control characters travel on; filtered ones are swallowed.
        return (c < 0x20 || (c >= 0x7F && c <= 0x9F)) ? S_FALSE : S_OK;
    }
    if (readOnly) {
        return S_OK;
    }
    std::u16string typed(1, c);
    if (IsLowSurrogateUnit(c) && high != 0) {
        typed.insert(typed.begin(), high);
    }
    // Typing over a selection removes it first and puts the caret at its start.
    std::u16string copy = Text();
    if (selectionLength > 0) {
        copy.erase(static_cast<size_t>(selectionStart), static_cast<size_t>(selectionLength));
        caret = selectionStart;
        ClearSelection();
    }
    const int32_t at = std::clamp(caret, 0, static_cast<int32_t>(copy.size()));
    const int32_t added = static_cast<int32_t>(typed.size());
    // The limit is checked after the selection is gone. For example, maxLength 10 and text 10 with
    // 2 selected leaves 8; one typed unit makes 9, which fits.
    if (maxLength <= 0 || static_cast<int32_t>(copy.size()) + added <= maxLength) {
        copy.insert(static_cast<size_t>(at), typed);
        if (SetText(WString(std::u16string_view(copy)), false) == S_OK) {
            SetCaretPosition(at + added, true);
        }
        return S_OK;
    }
    // When the character does not fit, the text is still set, so a selection typed over is removed
    // and the caret stays at its start.
    if (SetText(WString(std::u16string_view(copy)), false) == S_OK) {
        SetCaretPosition(at, true);
    }
    return S_OK;
}

// ---- Mouse ----

void LTextBox::ProcessLeftButtonDown(const ConstRCPtr<LMouseButtonParam>& param) {
    if (!param) {
        return;
    }
    // The window marks only the press of a double click; the click that ends it is told from here.
    pressWasDoubleClick = param->doubleClick;
    const int32_t index = GetCharacterIndexAt({static_cast<double>(param->x), static_cast<double>(param->y)});
    // When modifier bit 0x08 is set, the press extends the selection from the anchor instead of
    // moving the caret.
    if ((param->modifiers & 0x08) != 0) {
        ExtendSelectionTo(index);
        return;
    }
    ClearSelection();
    SetCaretPosition(index, false);
    // A plain press anchors here for a following drag or extended press.
    anchor = index;
}

void LTextBox::ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) {
    // Moves count only while leftDrag is set.
    if (!param || !leftDrag) {
        return;
    }
    const RectD area = GetTextArea();
    const double left = area.x;
    const double right = area.x + area.width;
    // The point is clamped into the text area, so dragging outside still selects up to the edge.
    // max guards against an area of negative size.
    const double x = std::clamp(static_cast<double>(param->x), left, std::max(left, right));
    const double y = std::clamp(static_cast<double>(param->y), area.y, std::max(area.y, area.y + area.height));
    ExtendSelectionTo(GetCharacterIndexAt({x, y}));
    if (!autoScrollHorizontal) {
        return;
    }
    // Within 20 pixels of an edge, scrolling speeds up the deeper the pointer goes. For example, x
    // at right - 10 gives (10+1)*5 = 55, and x at left + 10 gives (10-20+1)*5 = -45.
    if (x > right - 20.0) {
        StartAutoScroll(0, (x - (right - 20.0) + 1.0) * 5.0, GetTextScrollLimit(0), 0.0, nullptr);
    } else if (x < left + 20.0) {
        StartAutoScroll(0, (x - (left + 20.0) + 1.0) * 5.0, GetTextScrollLimit(0), 0.0, nullptr);
    } else {
        StopAutoScroll(0);
    }
}

void LTextBox::HandleLeftClick(const ConstRCPtr<LMouseButtonParam>& param) {
    // A word is selected only for a double click, a press marked as one, or modifier bit 0x01.
    if (!param || !(param->doubleClick || pressWasDoubleClick || (param->modifiers & 0x01) != 0)) {
        return;
    }
    // A word: from the start of the word at the caret to the start of the next, less the spaces between.
    ClearSelection();
    SetCaretPosition(FindPreviousWordStart(), false);
    int32_t end = FindNextWordStart();
    const std::u16string_view view = text.View();
    // end - 1 is read only while end > 0, so the scan never leaves the text.
    while (end > 0 && IsTextBoxSpace(view[static_cast<size_t>(end - 1)])) {
        --end;
    }
    ExtendSelectionTo(end);
}

}  // namespace Orvo
