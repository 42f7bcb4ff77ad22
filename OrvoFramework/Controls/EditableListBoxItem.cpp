// LListBoxItem, in-place editing: a row whose skin holds a child "editable" opens that editor when the row
// takes the focus and closes it when the focus leaves the row or comes back to it. The editor's own value
// notification commits: the row distributes NID_ITEM_EDITED with the value as a text item, and the list box
// stores it as the item. Text boxes are the editors handled here; any other editor is read and loaded
// through its control text.
#include "Controls/ListBoxItem.h"

#include <optional>

#include "Controls/TextBox.h"
#include "Notification/AutoNotificationDisabler.h"
#include "System/KeyCode.h"

namespace Orvo {

namespace {

constexpr uint8_t kEscapeKey = 0x1B;
constexpr uint8_t kEnterKey = 0x0D;

bool IsTextBox(const RCPtr<LControl>& control) { return dynamic_cast<LTextBox*>(control.Get()) != nullptr; }

}  // namespace

ORVORESULT LListBoxItem::InitializeComplete() {
    m_notificationHandler = LNotificationHandler<LListBoxItem>::Create(this);
    editor = FindChild(WString(u"editable"));
    // Only the editor takes the focus inside a row: the row itself stands for the rest.
    for (int32_t i = 0; i < children.GetCount(); ++i) {
        const RCPtr<LControl> child = children.GetAt(static_cast<uint32_t>(i), CHILD_ORDER_CREATION);
        if (child && child != editor) {
            child->SetNotFocusable(true);
        }
    }
    if (editor) {
        if (IsTextBox(editor)) {
            m_notificationHandler->RegisterHandler(&LListBoxItem::OnEditorCommit,
                                                   ConstRCPtr<LNotificationDistributor>(editor), NID_TEXTBOX_VALIDATED);
        }
        editor->SetNotFocusable(true);
        editor->SetVisible(false);
    }
    SetNotFocusable(!editor);
    return LControl::InitializeComplete();
}

int LListBoxItem::OnEditorCommit(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return CommitEdit();
}

ORVORESULT LListBoxItem::CommitEdit() {
    if (editor) {
        const WString value = editor->GetText();
        Distribute(LNotification::Create(NID_ITEM_EDITED, ConstRCPtr<LRefCountedObject>(MakeStringItem(value))));
    }
    return S_FALSE;
}

ORVORESULT LListBoxItem::SetEditorText(const WString& newText) {
    if (!editor) {
        return E_FAIL;
    }
    if (IsTextBox(editor) && m_notificationHandler) {
        const CAutoNotificationDisabler<LListBoxItem> quiet(m_notificationHandler,
                                                            ConstRCPtr<LNotificationDistributor>(editor),
                                                            NID_TEXTBOX_VALIDATED);
        editor->SetText(newText);
        return S_OK;
    }
    editor->SetText(newText);
    return S_OK;
}

void LListBoxItem::UpdateEditorForFocus(const LConditionsParam& changed) {
    const int32_t focusBits = CONDITION_HAS_FOCUS | CONDITION_CONTAINS_FOCUS;
    if (!editor || ((changed.previousConditions ^ changed.conditions) & focusBits) == 0) {
        return;
    }
    const bool gainedFocus =
        (changed.conditions & CONDITION_HAS_FOCUS) != 0 && (changed.previousConditions & CONDITION_HAS_FOCUS) == 0;
    const bool editorOpen = editor->IsDisplayed(false) && editor->GetRect().width > 0 && editor->GetRect().height > 0;
    if (gainedFocus && !editorOpen) {
        OpenEditor();
        return;
    }
    const bool focusMovedIn = (changed.conditions & CONDITION_CONTAINS_FOCUS) != 0 &&
                              (changed.previousConditions & CONDITION_CONTAINS_FOCUS) == 0;
    if (!focusMovedIn) {
        editor->SetVisible(false);
    }
}

void LListBoxItem::OpenEditor() {
    editor->SetNotFocusable(false);
    editor->SetVisible(true);
    // Typing goes straight into the opened editor (the focus may have moved in already).
    if (!editor->HasFocus()) {
        editor->SetFocus(true);
    }
}

void LListBoxItem::CloseEditor(bool cancel) {
    {
        // Closing never commits: a text box has validated on Enter itself already, and the validation its
        // focus loss runs now would commit an abandoned text a second time or after Escape.
        std::optional<CAutoNotificationDisabler<LListBoxItem>> quiet;
        if (IsTextBox(editor) && m_notificationHandler) {
            quiet.emplace(m_notificationHandler, ConstRCPtr<LNotificationDistributor>(editor), NID_TEXTBOX_VALIDATED);
        }
        editor->SetNotFocusable(true);
        SetFocus(true);
    }
    if (cancel) {
        // The abandoned text must not come back when the editor opens again.
        SetEditorText(GetDisplayText());
    }
}

void LListBoxItem::ProcessTabKey(const ConstRCPtr<LKeyParam>& key) {
    if (!editor || !key) {
        LControl::ProcessTabKey(key);
        return;
    }
    const RCPtr<LControl> self(this);
    // Leaving the editor validates it, which commits the edit.
    editor->SetNotFocusable(true);
    SetFocus(true);
    KeyCode tab = key->keyCode;
    const bool backward = (tab.code & KEYCODE_SHIFT) != 0;
    if ((tab.code & KEYCODE_CTRL) == 0 && parent) {
        const RCPtr<LControl> list = parent;
        // The next child that can take the focus: the scroll bar and empty rows only take input.
        RCPtr<LControl> next = list->GetNextFocusChild(this, backward);
        for (int32_t left = list->GetChildren().GetCount(); next && next.Get() != this && left > 0; --left) {
            if (next->IsFocusTarget() || next->CanReceiveFocus()) {
                break;
            }
            next = list->GetNextFocusChild(next.Get(), backward);
        }
        const int32_t own = list->GetChildren().IndexOf(this, CHILD_ORDER_TAB);
        const int32_t nextPosition = next ? list->GetChildren().IndexOf(next.Get(), CHILD_ORDER_TAB) : -1;
        const bool onward = next && (backward ? nextPosition < own : nextPosition > own);
        if (!onward) {
            // Past the last row the list's own Tab would wrap to its first row: leave the list instead.
            tab.code |= KEYCODE_CTRL;
        }
    }
    if (hasFocus) {
        DispatchKey(ConstRCPtr<LKeyParam>(LKeyParam::Create(tab, true)));
    }
}

void LListBoxItem::ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) {
    const uint32_t word = key ? key->keyCode.code : 0;
    const bool escape = word == KeyCode::FromVirtualKey(kEscapeKey, 0).code;
    if (editor && (escape || word == KeyCode::FromVirtualKey(kEnterKey, 0).code)) {
        CloseEditor(escape);
        return;
    }
    LControl::ProcessKeyEvent(key);
}

}  // namespace Orvo
