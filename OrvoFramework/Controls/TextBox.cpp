// LTextBox: the text, its limits, validation, focus and the caret's blinking.
#include "Controls/TextBox.h"

#include <algorithm>
#include <cmath>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/FrameworkAppServices.h"
#include "ControlBase/Looks/Look.h"
#include "Notification/Notification.h"
#include "System/ClipBoard.h"
#include "System/StringTable.h"
#include "Utilities/Storage/Utf16Characters.h"

namespace Orvo {

namespace {

bool Gained(const LConditionsParam& change, int32_t bits) {
    return (change.conditions & bits) != 0 && (change.previousConditions & bits) == 0;
}

bool Lost(const LConditionsParam& change, int32_t bits) {
    return (change.conditions & bits) == 0 && (change.previousConditions & bits) != 0;
}

// Control characters (C0, DEL and C1) cannot be entered; tab counts as printable and is refused later.
bool IsPrintable(char16_t c) { return c == u'\t' || !(c < 0x20 || (c >= 0x7F && c <= 0x9F)); }

}  // namespace

bool IsTextBoxSpace(char16_t c) {
    if (c == u' ' || (c >= u'\t' && c <= u'\r')) {
        return true;
    }
    switch (c) {
        case 0x85:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            // The non-breaking spaces 0xA0, 0x2007 and 0x202F join words; the other general spaces do not.
            return c >= 0x2000 && c <= 0x200A && c != 0x2007;
    }
}

LTextBox::LTextBox(const RCPtr<LControl>& parent, const WString& name) : LScrollView(parent, name) {}

LTextBox::~LTextBox() = default;

// ---- Text ----

ORVORESULT LTextBox::SetText(const WString& newText, bool resetCaret) {
    WString limited = newText;
    if (maxLength > 0 && static_cast<int32_t>(limited.GetLength()) > maxLength) {
        // The cut keeps whole characters.
        limited = newText.Mid(0, static_cast<uint32_t>(WholeCharacterIndex(newText.View(), maxLength)));
    }
    if (!SetTextAndRelayout(limited, true)) {
        return S_FALSE;
    }
    if (const LLook* look = LookInSlot0()) {
        if (const RCPtr<LFontText>& block = look->GetTextBlock()) {
            const Pair<int32_t, int32_t> size = block->GetTextExtent();
            const PointD extent{static_cast<double>(size.first), static_cast<double>(size.second)};
            if (std::fabs(extent.x - clientExtent.x) > 2.220446049250313e-15 ||
                std::fabs(extent.y - clientExtent.y) > 2.220446049250313e-15) {
                clientExtent = extent;
                UpdateScrollState();
                Distribute(LNotification::Create(NID_CLIENT_EXTENT_CHANGE));
            }
        }
    }
    ClearSelection();
    // An edit or a validation handler may have shortened the text under the caret; with no selection left
    // the anchor rests on the caret.
    ClampToText();
    anchor = caret;
    if (resetCaret) {
        SetCaretPosition(0, true);
    } else {
        UpdateCaretRect();
    }
    ScrollToCaret();
    UpdateHintLook();
    Distribute(LNotification::Create(NID_TEXTBOX_TEXT_CHANGE, ConstRCPtr<LRefCountedObject>(this)));
    return S_OK;
}

ORVORESULT LTextBox::SetText(const WString& newText) {
    lastValidText = newText;
    const ORVORESULT result = SetText(newText, true);
    // What was kept of a text longer than the limit is what the box holds as valid.
    lastValidText = text;
    return result;
}

const LLook* LTextBox::LookInSlot0() const { return looks.GetCount() > 0 ? looks[0].Get() : nullptr; }

// ---- Modes and limits ----

ORVORESULT LTextBox::SetReadOnly(bool value) {
    readOnly = value;
    return S_OK;
}

ORVORESULT LTextBox::SetMultiLine(bool value) {
    multiLine = value;
    return S_OK;
}

void LTextBox::SetAutoScroll(bool vertical, bool on) { (vertical ? autoScrollVertical : autoScrollHorizontal) = on; }

void LTextBox::SetMaxLength(int32_t count) {
    maxLength = count;
    if (count > 0 && count < GetTextLength()) {
        if (SetText(text.Mid(0, static_cast<uint32_t>(count)), false) == S_OK) {
            SetCaretPosition(GetTextLength(), true);
        }
    }
}

void LTextBox::SetCharacterFilter(const WString& characters, bool allows) {
    characterFilter = characters;
    filterAllows = allows;
}

bool LTextBox::AcceptsCharacter(char16_t c) const {
    if (!IsPrintable(c) || c == u'\t') {
        return false;
    }
    if (characterFilter.IsEmpty()) {
        return true;
    }
    const bool found = characterFilter.View().find(c) != std::u16string_view::npos;
    return found == filterAllows;
}

// ---- Validation ----

RCPtr<LTextValidationParams> LTextBox::Validate() {
    const RCPtr<LControl> self(this);
    const RCPtr<LTextValidationParams> params(new LTextValidationParams(text, lastValidText));
    Distribute(LNotification::Create(NID_TEXTBOX_VALIDATING, ConstRCPtr<LRefCountedObject>(params)));
    if (params->valid && !(params->text == text)) {
        SetText(params->text, false);
    }
    // A handler may have changed the box while the pass ran; the verdict is read again.
    if (params->valid) {
        lastValidText = params->text;
        Distribute(LNotification::Create(NID_TEXTBOX_VALIDATED, ConstRCPtr<LRefCountedObject>(params)));
    }
    return params;
}

// ---- Creation and descriptor ----

ORVORESULT LTextBox::Initialize() {
    const ORVORESULT base = LScrollView::Initialize();
    if (base < 0) {
        return base;
    }
    looksScroll = true;
    UpdateCaretRect();
    return S_OK;
}

ORVORESULT LTextBox::ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) {
    const WString kept = text;
    const ORVORESULT result = LScrollView::ApplyDescriptor(controlDescriptor);
    const RCPtr<LStringTable> table = GetStringTable();
    WString label;
    if (table && table->GetString(u"LABEL", label)) {
        // The base took the LABEL text as the control text; here it is the hint.
        SetText(kept, true);
        hintText = label;
        UpdateHintLook();
    }
    return result;
}

// ---- Focus and conditions ----

ORVORESULT LTextBox::SetFocus(bool first) {
    if (hasFocus) {
        Validate();
    }
    return LScrollView::SetFocus(first);
}

bool LTextBox::CanLoseFocus() { return Validate()->valid; }

void LTextBox::ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) {
    LScrollView::ProcessConditionChange(changed);
    if (!changed) {
        return;
    }
    const RCPtr<LControl> self(this);
    // The desktop's input method composes for a text box only while it holds the focus.
    if (Gained(*changed, CONDITION_HAS_FOCUS) || Lost(*changed, CONDITION_HAS_FOCUS)) {
        if (const RCPtr<LRootWindow> window = GetRootWindowRef()) {
            window->SetTextInputState(hasFocus, self, 0);
        }
    }
    if (Gained(*changed, CONDITION_HAS_FOCUS)) {
        ScrollToCaret();
        nextBlinkTime = GetApplicationElapsedSeconds() + kCaretShownSeconds;
        RegisterForIdle();
    } else if (Lost(*changed, CONDITION_HAS_FOCUS)) {
        UnregisterForIdle();
        caretShown = false;
        SetScrollOffset({0, 0});
    }
    if (Gained(*changed, CONDITION_HOVER)) {
        SetCursor(GetApplicationCursor(WString(u"UI_CURSOR_IBEAM")));
    }
    if (Lost(*changed, CONDITION_LEFT_DRAG)) {
        StopAutoScroll(0);
        StopAutoScroll(1);
    }
    const int32_t changedBits = changed->conditions ^ changed->previousConditions;
    if ((changedBits & (CONDITION_HAS_FOCUS | CONDITION_CONTAINS_FOCUS | CONDITION_HOVER | CONDITION_HOVER_FOR_LOOKS |
                        CONDITION_ENABLED | CONDITION_LEFT_DRAG)) != 0) {
        UpdateLook();
        Invalidate({0, 0, rect.width, rect.height}, true);
    }
}

// ---- Blinking ----

void LTextBox::ProcessIdle() {
    LScrollView::ProcessIdle();
    const double now = GetApplicationElapsedSeconds();
    if (now < nextBlinkTime) {
        return;
    }
    caretShown = !caretShown;
    nextBlinkTime = now + (caretShown ? kCaretShownSeconds : kCaretHiddenSeconds);
    Invalidate({0, 0, rect.width, rect.height}, true);
}

void LTextBox::RestartBlink() {
    caretShown = true;
    nextBlinkTime = GetApplicationElapsedSeconds() + kCaretShownSeconds;
}

// ---- Tool tip ----

WString LTextBox::GetToolTipText() const {
    // Truncation is measured against the active look, which the const interface cannot reach.
    if (!multiLine && const_cast<LTextBox*>(this)->IsTextTruncated()) {
        return text;
    }
    return LScrollView::GetToolTipText();
}

// ---- Clipboard ----

void LTextBox::SetClipboard(const RCPtr<LClipboard>& board) { clipboard = board; }

const RCPtr<LClipboard>& LTextBox::GetClipboard() {
    if (!clipboard) {
        // Its state is the system clipboard's, so a box's own object reads what any other wrote.
        clipboard = LClipboard::Create();
    }
    return clipboard;
}

}  // namespace Orvo
