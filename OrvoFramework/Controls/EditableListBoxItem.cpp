// LListBoxItem, in-place editing: a row whose skin holds a child "editable" opens that editor when the row
// takes the focus and closes it when the focus leaves the row or comes back to it. The editor is a text box,
// a combo box or a numeric up-down; its own value notification commits: the row distributes NID_ITEM_EDITED
// with the value as a text item, and the list box stores it as the item.
#include "Controls/ListBoxItem.h"

#include <cmath>
#include <optional>

#include "Application/BusyIndicator.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/CreateParamTable.h"
#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/TextBox.h"
#include "Notification/AutoNotificationDisabler.h"
#include "System/KeyCode.h"

namespace Orvo {

namespace {

constexpr uint8_t kEscapeKey = 0x1B;
constexpr uint8_t kEnterKey = 0x0D;
constexpr uint8_t kPageUpKey = 0x21;
constexpr uint8_t kPageDownKey = 0x22;
constexpr uint8_t kEndKey = 0x23;
constexpr uint8_t kHomeKey = 0x24;
constexpr uint8_t kUpKey = 0x26;
constexpr uint8_t kDownKey = 0x28;

bool IsPlainKey(uint32_t word, uint8_t virtualKey) { return word == KeyCode::FromVirtualKey(virtualKey, 0).code; }

// The keys that move through a list, which a focused row passes to its list box.
bool IsListMoveKey(uint32_t word) {
    for (const uint8_t key : {kUpKey, kDownKey, kPageUpKey, kPageDownKey, kHomeKey, kEndKey}) {
        if (IsPlainKey(word, key)) {
            return true;
        }
    }
    return false;
}

// The list box's create parameters meant for its rows' editors begin with this.
constexpr char16_t kRowParamPrefix[] = u"LIST_ITEM_";

LTextBox* AsTextBox(const RCPtr<LControl>& control) { return dynamic_cast<LTextBox*>(control.Get()); }
LComboBox* AsComboBox(const RCPtr<LControl>& control) { return dynamic_cast<LComboBox*>(control.Get()); }
LNumericUpDown* AsUpDown(const RCPtr<LControl>& control) { return dynamic_cast<LNumericUpDown*>(control.Get()); }

// The item of a combo-box row that offers choices: the list's own text is the current value.
const LListBox::ItemArray* AsChoices(const RCPtr<LTaggableObject>& data) {
    return dynamic_cast<const LListBox::ItemArray*>(data.Get());
}

using CommitSilencer = std::optional<CAutoNotificationDisabler<LListBoxItem>>;

// Switches the row's commit handler for the editor's notification off for the silencer's scope, when the
// handler is on (a scope inside another one finds it off already).
void Silence(CommitSilencer& quiet, const RCPtr<LNotificationHandler<LListBoxItem>>& table,
             const RCPtr<LControl>& editor, const char16_t* commit) {
    if (table && editor && commit != nullptr && table->FindHandler(editor.Get(), commit) != nullptr) {
        quiet.emplace(table, ConstRCPtr<LNotificationDistributor>(editor), commit);
    }
}

}  // namespace

// ---- Editor kinds ----

bool LListBoxItem::HasComboEditor() const { return AsComboBox(editor) != nullptr; }

const char16_t* LListBoxItem::GetEditorCommitNotification() const {
    if (AsComboBox(editor) != nullptr) {
        return NID_SELECTION_CHANGE;
    }
    if (AsUpDown(editor) != nullptr) {
        return NID_VALUE_CHANGE;
    }
    return AsTextBox(editor) != nullptr ? NID_TEXTBOX_VALIDATED : nullptr;
}

// ---- Creation ----

ORVORESULT LListBoxItem::ApplyCreateParams() {
    const LControlDescriptor* listDescriptor = parent ? parent->GetDescriptor().Get() : nullptr;
    const LCreateParamTable* listParams = listDescriptor ? listDescriptor->GetCreateParams().Get() : nullptr;
    if (listParams == nullptr) {
        return S_FALSE;
    }
    const std::u16string_view prefix(kRowParamPrefix);
    LCreateParamTable::Entries entries;
    for (const auto& [id, value] : listParams->GetEntries()) {
        if (id.View().substr(0, prefix.size()) == prefix) {
            entries.emplace(id.Mid(static_cast<int32_t>(prefix.size())), value);
        }
    }
    const RCPtr<LCreateParamTable> rowParams = LCreateParamTable::Create(entries);
    LNumericUpDown* upDown = dynamic_cast<LNumericUpDown*>(FindChild(WString(u"editable")).Get());
    if (upDown == nullptr) {
        return S_FALSE;
    }
    ApplyNumericUpDownParams(rowParams.Get(), *upDown);
    return S_OK;
}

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
        if (const char16_t* commit = GetEditorCommitNotification()) {
            m_notificationHandler->RegisterHandler(&LListBoxItem::OnEditorCommit,
                                                   ConstRCPtr<LNotificationDistributor>(editor), commit);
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
    if (!editor) {
        return S_FALSE;
    }
    WString value = editor->GetText();
    if (const LComboBox* combo = AsComboBox(editor)) {
        const int32_t selected = combo->GetSelectedIndex();
        const RCPtr<LTaggableObject>& item = combo->GetItem(selected);
        value = selected >= 0 && item ? item->ToString() : WString();
    } else if (AsUpDown(editor) != nullptr) {
        // A whole number, whatever decimals the editor shows.
        value = WString::FromDouble(editor->NormalizedToRealValue(editor->GetValue()), 0);
    }
    const RCPtr<LControl> self(this);
    const bool wasCommitting = committing;
    committing = true;
    Distribute(LNotification::Create(NID_ITEM_EDITED, ConstRCPtr<LRefCountedObject>(MakeStringItem(value))));
    committing = wasCommitting;
    return S_FALSE;
}

ORVORESULT LListBoxItem::SetEditorText(const WString& newText) {
    const char16_t* commit = editor ? GetEditorCommitNotification() : nullptr;
    if (commit == nullptr) {
        return E_FAIL;
    }
    CommitSilencer quiet;
    Silence(quiet, m_notificationHandler, editor, commit);
    if (LComboBox* combo = AsComboBox(editor)) {
        const RCPtr<LListBox> list = combo->GetListBox();
        combo->SetSelectedIndex(list ? list->SelectItemWithText(newText, -1, true) : -1);
    } else if (AsUpDown(editor) != nullptr) {
        if (!newText.IsEmpty()) {
            const double read = newText.ToDouble();
            editor->SetValue(editor->RealToNormalizedValue(std::isnan(read) ? 0.0 : read));
        }
    } else {
        editor->SetText(newText);
    }
    return S_OK;
}

void LListBoxItem::PrepareComboEditor() {
    LComboBox* combo = AsComboBox(editor);
    if (combo == nullptr) {
        return;
    }
    if (AsChoices(record.data) != nullptr) {
        choicesPending = true;
        return;
    }
    choicesPending = false;
    const char16_t* commit = GetEditorCommitNotification();
    CommitSilencer quiet;
    Silence(quiet, m_notificationHandler, editor, commit);
    combo->SetSelectedIndex(-1);
    if (const RCPtr<LListBox> list = combo->GetListBox()) {
        list->RemoveAllItems();
    }
    combo->SetText(GetDisplayText());
}

void LListBoxItem::LoadPendingChoices() {
    LComboBox* combo = AsComboBox(editor);
    if (combo == nullptr || !choicesPending) {
        return;
    }
    if (const LListBox::ItemArray* choices = AsChoices(record.data)) {
        const BusyIndicator busy(u"Loading Editable List Item...");
        // Loading selects the current choice; that is no edit, and committing it would replace the choices
        // by their current text.
        CommitSilencer quiet;
        Silence(quiet, m_notificationHandler, editor, NID_SELECTION_CHANGE);
        combo->SetItems(ConstRCPtr<LListBox::ItemArray>(choices));
    }
    choicesPending = false;
}

void LListBoxItem::UpdateEditorForFocus(const LConditionsParam& changed) {
    const int32_t focusBits = CONDITION_HAS_FOCUS | CONDITION_CONTAINS_FOCUS;
    if (!editor || ((changed.previousConditions ^ changed.conditions) & focusBits) == 0) {
        return;
    }
    const bool gainedFocus =
        (changed.conditions & CONDITION_HAS_FOCUS) != 0 && (changed.previousConditions & CONDITION_HAS_FOCUS) == 0;
    if (gainedFocus && !IsEditorOpen()) {
        OpenEditor();
        return;
    }
    const bool focusMovedIn = (changed.conditions & CONDITION_CONTAINS_FOCUS) != 0 &&
                              (changed.previousConditions & CONDITION_CONTAINS_FOCUS) == 0;
    if (!focusMovedIn) {
        editor->SetVisible(false);
    }
}

bool LListBoxItem::IsEditorOpen() const {
    return editor && editor->IsDisplayed(false) && editor->GetRect().width > 0 && editor->GetRect().height > 0;
}

void LListBoxItem::SettleEditor(bool commit) {
    if (!IsEditorOpen()) {
        return;
    }
    const RCPtr<LControl> self(this);
    LTextBox* box = AsTextBox(editor);
    // A valid text commits through the box's own notification while the row still shows its item. The editor
    // then takes the row's text again either way: a committed name left in it would fail the check of its own
    // focus loss as a name another row uses, once the items moved under the row, and hold the focus there.
    if (commit && box != nullptr) {
        box->Validate();
    }
    CloseEditor(true);
}

void LListBoxItem::OpenEditor() {
    editor->SetNotFocusable(false);
    editor->SetVisible(true);
    LoadPendingChoices();
    // Typing goes straight into the opened editor (the focus may have moved in already).
    if (!editor->HasFocus()) {
        editor->SetFocus(true);
    }
}

void LListBoxItem::CloseEditor(bool cancel) {
    if (cancel) {
        // The abandoned text must not come back when the editor opens again, and a text that its check
        // refuses would hold the focus in the editor.
        SetEditorText(GetDisplayText());
    }
    // Closing never commits: a text box has validated on Enter itself already, and the validation its
    // focus loss runs now would commit an abandoned text a second time or after Escape.
    CommitSilencer quiet;
    Silence(quiet, m_notificationHandler, editor, GetEditorCommitNotification());
    editor->SetNotFocusable(true);
    SetFocus(true);
}

bool LListBoxItem::TabToNeighbourItem(bool backward) {
    auto* list = dynamic_cast<LListBox*>(parent.Get());
    const int32_t item = list ? list->GetItemIndexOfRowShown(this) : -1;
    if (item < 0) {
        return false;
    }
    int32_t next = item;
    do {
        next += backward ? -1 : 1;
    } while (next >= 0 && next < list->GetItemCount() && list->GetItemRecord(next)->hidden);
    if (next < 0 || next >= list->GetItemCount() || !hasFocus) {
        return false;
    }
    const RCPtr<LListBox> keep(list);
    // The row may lie below the view or not exist yet: the list scrolls first, so that opening the editor
    // comes after the rows took their new items.
    list->EnsureItemVisible(next);
    const RCPtr<LListBoxItem> row = list->GetItemControl(list->GetRowOfItem(next));
    if (!row || !row->AcceptsFocus()) {
        return false;
    }
    if (row.Get() == this) {
        // The scroll brought the next item into this very row, which holds the focus already.
        OpenEditor();
    } else {
        row->SetFocus(!backward);
    }
    return true;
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
    if ((tab.code & KEYCODE_CTRL) == 0 && TabToNeighbourItem(backward)) {
        return;
    }
    if ((tab.code & KEYCODE_CTRL) == 0 && parent) {
        const RCPtr<LControl> list = parent;
        // The next child that can take the focus: the scroll bar and empty rows only take input.
        RCPtr<LControl> next = list->GetNextFocusChild(this, backward);
        for (int32_t left = list->GetChildren().GetCount(); next && next.Get() != this && left > 0; --left) {
            if (next->AcceptsFocus()) {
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
    const bool escape = IsPlainKey(word, kEscapeKey);
    if (editor && (escape || IsPlainKey(word, kEnterKey))) {
        CloseEditor(escape);
        return;
    }
    // The editor has no use for the page keys: they page through the list.
    if (editor && (IsPlainKey(word, kPageUpKey) || IsPlainKey(word, kPageDownKey)) && ProcessKey(key) == S_OK) {
        return;
    }
    LControl::ProcessKeyEvent(key);
}

ORVORESULT LListBoxItem::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    // A row that holds the focus with its editor closed moves through its list as the list itself does.
    auto* list = dynamic_cast<LListBox*>(parent.Get());
    if (editor && list != nullptr && key && IsListMoveKey(key->keyCode.code)) {
        const RCPtr<LControl> keep(list);
        return list->ProcessKey(key);
    }
    return LControl::ProcessKey(key);
}

}  // namespace Orvo
