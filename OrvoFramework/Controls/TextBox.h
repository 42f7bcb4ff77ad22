#pragma once
// LTextBox: the editable one-line text field. Its text is the control text, drawn by its looks like every
// control's; the box adds the caret, a selection shown by clipping a selection look to the selected
// characters, a hint text while it is empty and unfocused, a character filter, a maximum length, read-only
// and multi-line modes, horizontal scrolling that keeps the caret in view, and a validation pass in which its
// owner may accept, rewrite or refuse what was typed. Keyboard, mouse, edit requests (cut, copy, paste,
// delete through the clipboard) and the edit context menu are in TextBoxInput.cpp and TextBoxEditing.cpp.
//
// Looks: 0 normal, 1 hovered, 2 empty with hint (outside the hint), 3 focused, 4 focused and hovered,
// 6 disabled, 9 the hint, 10 and 11 the selection (focused; not hovered, hovered).
#include <string>

#include "ControlBase/ScrollView.h"
#include "System/EditRequests.h"

namespace Orvo {

class LClipboard;

// After every change of the text; the payload is the text box.
ORVO_NOTIFICATION_ID(NID_TEXTBOX_TEXT_CHANGE);
// At the start of a validation pass; payload LTextValidationParams, which a handler may change.
ORVO_NOTIFICATION_ID(NID_TEXTBOX_VALIDATING);
// At the end of a pass whose text was accepted; the same LTextValidationParams.
ORVO_NOTIFICATION_ID(NID_TEXTBOX_VALIDATED);

// One validation pass: the text to check (a handler may replace it), the last accepted text, and whether
// the text is accepted (a handler clears it to refuse).
class LTextValidationParams : public virtual LRefCountedObject {
public:
    LTextValidationParams(const WString& text, const WString& previousText)
        : text(text), previousText(previousText) {}

    WString text;
    WString previousText;
    bool valid = true;
};

class LTextBox : public LScrollView, public IEditTarget {
public:
    // Look indices the box shows.
    static constexpr int32_t LOOK_NORMAL = 0;
    static constexpr int32_t LOOK_HOVER = 1;
    static constexpr int32_t LOOK_HINT_BACKGROUND = 2;
    static constexpr int32_t LOOK_FOCUSED = 3;
    static constexpr int32_t LOOK_FOCUSED_HOVER = 4;
    static constexpr int32_t LOOK_DISABLED = 6;
    static constexpr int32_t LOOK_HINT = 9;
    static constexpr int32_t LOOK_SELECTION = 10;
    static constexpr int32_t LOOK_SELECTION_HOVER = 11;

    LTextBox(const RCPtr<LControl>& parent, const WString& name);
    ~LTextBox() override;

    // ---- Text ----
    // Sets the text as it is edited: 0 when it changed, 1 when it was the same (nothing else happens).
    // A text longer than the maximum length is cut to it. The selection is cleared, the caret kept inside
    // the text (moved to 0 with resetCaret), the caret kept in view, and NID_TEXTBOX_TEXT_CHANGE sent.
    virtual ORVORESULT SetText(const WString& newText, bool resetCaret);
    // A text set from outside: it becomes the last valid text, then SetText(text, true).
    ORVORESULT SetText(const WString& newText) override;
    int32_t GetTextLength() const { return static_cast<int32_t>(text.GetLength()); }
    const WString& GetLastValidText() const { return lastValidText; }

    // ---- Modes and limits ----
    ORVORESULT SetReadOnly(bool value);
    bool IsReadOnly() const { return readOnly; }
    ORVORESULT SetMultiLine(bool value);
    bool IsMultiLine() const { return multiLine; }
    // Stores the flag of one axis (vertical true); only the horizontal one scrolls.
    void SetAutoScroll(bool vertical, bool on);
    bool GetAutoScroll(bool vertical) const { return vertical ? autoScrollVertical : autoScrollHorizontal; }
    // 0 means no limit. A limit below the current length cuts the text and puts the caret at its end.
    void SetMaxLength(int32_t count);
    int32_t GetMaxLength() const { return maxLength; }
    // allows: only the characters in characters may be entered; else those characters are refused. An empty
    // filter lets everything through.
    void SetCharacterFilter(const WString& characters, bool allows);
    // Whether typing or pasting may enter c (the filter, and printable characters only).
    bool AcceptsCharacter(char16_t c) const;
    // The hint shown while the box is empty and unfocused.
    const WString& GetHintText() const { return hintText; }

    // ---- Validation ----
    // Sends NID_TEXTBOX_VALIDATING; an accepted (possibly rewritten) text goes into the box, becomes the last
    // valid text and is announced with NID_TEXTBOX_VALIDATED.
    RCPtr<LTextValidationParams> Validate();

    // ---- Caret and selection (TextBoxCaret.cpp) ----
    // E_INVALIDARG outside 0..length; 1 when unchanged and not forced; 0 when moved.
    ORVORESULT SetCaretPosition(int32_t position, bool force);
    int32_t GetCaretPosition() const { return caret; }
    // first and last inclusive, in either order; (-1, any) clears, (0, -1) selects all; other ranges that
    // leave the text are ignored.
    void SetSelection(int32_t first, int32_t last);
    // The selection becomes the characters between the anchor and position, and the caret goes there.
    void ExtendSelectionTo(int32_t position);
    void ClearSelection();
    // Removes the selected characters (no read-only test: the callers make it).
    void DeleteSelection();
    // 1 when read-only or nothing changed; 0 when count characters at start were removed.
    ORVORESULT DeleteRange(int32_t start, int32_t count);
    int32_t GetSelectionStart() const { return selectionStart; }
    int32_t GetSelectionLength() const { return selectionLength; }
    int32_t GetAnchor() const { return anchor; }
    int32_t FindNextWordStart() const;
    int32_t FindPreviousWordStart() const;

    // ---- Geometry (content coordinates) ----
    // The rectangle the text is laid out in, from look 0's text placement.
    RectD GetTextArea() const;
    // Where the first line of the text begins.
    PointD GetTextOrigin() const;
    const RectD& GetCaretRect() const { return caretRect; }
    // The zero rectangle outside 0..length.
    RectD GetCharacterRect(int32_t index) const;
    // The caret position nearest point (own coordinates; the scroll offset is added).
    int32_t GetCharacterIndexAt(const PointD& point) const;
    // How far the view may scroll on axis (0 x, 1 y) for the text to be seen.
    double GetTextScrollLimit(int32_t axis) const;
    void ScrollToCaret();
    bool IsCaretShown() const { return caretShown; }

    // ---- Looks (TextBoxLooks.cpp) ----
    void UpdateLook();
    // 1 without a hint text or hint look; else gives look 9 the hint and updates the look.
    ORVORESULT UpdateHintLook();
    // The selected characters in own coordinates, clipped to the text area; empty without a selection.
    RectD GetSelectionRect() const;
    // Draws the caret while focused and in its shown phase.
    ORVORESULT RenderContent(const ConstRCPtr<LRenderer>& renderer) override;

    // ---- Control base overrides ----
    ORVORESULT Initialize() override;
    ORVORESULT ApplyDescriptor(const ConstRCPtr<LControlDescriptor>& controlDescriptor) override;
    PointD SetScrollOffset(const PointD& offset) override;
    ORVORESULT SetFocus(bool first) override;
    bool CanLoseFocus() override;
    void ProcessConditionChange(const ConstRCPtr<LConditionsParam>& changed) override;
    void ProcessIdle() override;
    WString GetToolTipText() const override;

    // ---- Input (TextBoxInput.cpp) ----
    ORVORESULT ProcessKey(const ConstRCPtr<LKeyParam>& key) override;
    void ProcessLeftButtonDown(const ConstRCPtr<LMouseButtonParam>& param) override;
    void ProcessMouseMove(const ConstRCPtr<LPointWithModifiersParam>& param) override;
    void HandleLeftClick(const ConstRCPtr<LMouseButtonParam>& param) override;

    // ---- Edit requests and context menu (TextBoxEditing.cpp) ----
    bool IsEditable() const override { return true; }
    bool CanPerformEdit(int32_t editCode) const override;
    ORVORESULT PerformEdit(int32_t editCode) override;
    // Both give the box the edit menu (cut, copy, paste, delete) once it is in a window.
    void ProcessRootWindowAquired() override;
    ORVORESULT InitializeComplete() override;
    ORVORESULT UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>& menu, int32_t itemIndex,
                              const WString& itemIdentifier, MenuItemState& item) override;
    // The clipboard cut, copy and paste go through; the box makes its own when none was given.
    void SetClipboard(const RCPtr<LClipboard>& board);
    const RCPtr<LClipboard>& GetClipboard();

    // Blink phases of the caret, in seconds of the application clock.
    static constexpr double kCaretShownSeconds = 0.5;
    static constexpr double kCaretHiddenSeconds = 0.3;

protected:
    // Whether the skin gives look index (GetLook falls back to another look).
    bool HasLook(int32_t index) const;
    // The hint look over the empty box; nothing without a hint look with a layout.
    void ShowHint();

    // Key table steps (TextBoxInput.cpp).
    ORVORESULT ProcessVirtualKey(uint32_t code);
    ORVORESULT ProcessArrowKey(uint32_t code, bool& handled);
    ORVORESULT ProcessEditingKey(uint32_t code, bool& handled);
    void ExtendLeft();
    void ExtendRight();
    ORVORESULT TypeCharacter(uint32_t code);
    // What the clipboard offers to paste, with the characters typing would refuse left out; false for none.
    bool ReadPasteText(std::u16string& pasted) const;
    ORVORESULT Paste();
    // The edit menu from the built-in texts; no menu without the built-in table.
    void BuildEditMenu();

    // Caret steps (TextBoxCaret.cpp).
    void UpdateCaretRect();
    // Shows the caret and starts a new shown phase.
    void RestartBlink();
    // Keeps the caret, anchor and selection inside the text.
    void ClampToText();
    // Sets start and length; updates the look when they changed.
    void StoreSelection(int32_t start, int32_t length);
    double MeasureWidth(const std::u16string& part) const;
    // The first laid-out line of look 0, and its text; false without a layout.
    bool GetFirstLineRect(RectF& line) const;

    // Look 0, whose text placement and layout the geometry follows; null without it.
    const LLook* LookInSlot0() const;
    std::u16string Text() const { return std::u16string(text.View()); }

    WString characterFilter;
    bool filterAllows = true;
    WString hintText;
    int32_t caret = 0;
    int32_t selectionStart = 0;
    int32_t selectionLength = 0;
    int32_t anchor = 0;
    int32_t maxLength = 0;
    // The first half of a surrogate pair typed, waiting for the second; 0 when none.
    char16_t pendingHighSurrogate = 0;
    bool readOnly = false;
    bool autoScrollHorizontal = false;
    bool autoScrollVertical = false;
    bool multiLine = false;
    RectD caretRect;
    bool scrollGuard = false;
    bool caretShown = true;
    double nextBlinkTime = 0.0;
    WString lastValidText;
    RCPtr<LClipboard> clipboard;
    bool pressWasDoubleClick = false;
};

// Whether c counts as a space between words.
bool IsTextBoxSpace(char16_t c);

}  // namespace Orvo
