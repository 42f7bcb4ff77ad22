// LTextBox: cut, copy, paste and delete through the clipboard, and the edit context menu.
#include <algorithm>

#include "ControlBase/FrameworkAppServices.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/TextBox.h"
#include "System/ClipBoard.h"
#include "System/StringTable.h"
#include "System/StringWrapper.h"

namespace Orvo {

namespace {

// The context menu's items: the built-in text key and the request each sends.
struct EditMenuEntry {
    // Serves the text box's cut, copy, paste and delete requests and builds its edit context menu.
    // The menu comes from kEditMenu once a root window is known, either when the control is told
    // of one or at the end of initialization, and UpdateMenuItem refreshes each item's enabled
    // state. CanPerformEdit and Paste both run the clipboard text through ReadPasteText, so the
    // length check that enables Paste is the same one Paste applies. Cut, delete and paste refuse
    // to act on a read-only box, while copy needs only a selection.
    const char16_t* key;
    const char16_t* notification;
};

// The order here is the menu's order, because each entry is appended at the current item count.
constexpr EditMenuEntry kEditMenu[] = {
    {u"EDIT_CUT", NID_EDIT_CUT_REQ},
    {u"EDIT_COPY", NID_EDIT_COPY_REQ},
    {u"EDIT_PASTE", NID_EDIT_PASTE_REQ},
    {u"EDIT_DELETE", NID_EDIT_DELETE_REQ},
};

}  // namespace

// ---- Edit requests ----

bool LTextBox::ReadPasteText(std::u16string& pasted) const {
    // GetClipboard is reached through a const_cast because this method is const. A clipboard
    // holding anything but a string wrapper yields false and leaves pasted untouched.
    const ConstRCPtr<LRefCountedObject> held = const_cast<LTextBox*>(this)->GetClipboard()->GetText();
    const auto* item = dynamic_cast<const LStringWrapper*>(held.Get());
    if (item == nullptr) {
        return false;
    }
    // Pasting enters the text as typing would: what the filter or a single line refuses is left out.
    pasted.clear();
    // Each UTF-16 unit is tested on its own. For example, if AcceptsCharacter refuses 'b',
    // clipboard "abc" gives "ac". True is still returned when every unit is refused, and callers
    // treat the empty result as failure.
    for (const char16_t c : item->GetValue().View()) {
        if (AcceptsCharacter(c)) {
            pasted.push_back(c);
        }
    }
    return true;
}

bool LTextBox::CanPerformEdit(int32_t editCode) const {
    switch (editCode) {
        case EDIT_DELETE:
        case EDIT_CUT:
            return selectionLength > 0 && !readOnly;
        case EDIT_COPY:
            return selectionLength > 0;
        case EDIT_PASTE: {
            std::u16string pasted;
            if (readOnly || !ReadPasteText(pasted) || pasted.empty()) {
                return false;
            }
            // The length after pasting is the current length plus the pasted units, less the
            // selection they replace. For example, 8 units with 3 selected, 4 pasted and maxLength
            // 10 gives 8+4-3 = 9, which is allowed. A maxLength of zero or less means no limit.
            return maxLength <= 0 ||
                   GetTextLength() + static_cast<int32_t>(pasted.size()) - selectionLength <= maxLength;
        }
        default:
            return false;
    }
}

ORVORESULT LTextBox::PerformEdit(int32_t editCode) {
    // Keeps a counted reference to the box until the edit returns, whatever the edit sets off.
    const RCPtr<LControl> self(this);
    switch (editCode) {
        case EDIT_DELETE:
            if (readOnly || selectionLength <= 0) {
                return E_FAIL;
            }
            DeleteSelection();
            return S_OK;
        case EDIT_CUT:
        case EDIT_COPY: {
            if (selectionLength <= 0 || (editCode == EDIT_CUT && readOnly)) {
                return E_FAIL;
            }
            // selectionStart and selectionLength are UTF-16 unit positions, and Mid takes the same
            // range. The text reaches the clipboard before a cut deletes it.
            const WString selected = text.Mid(selectionStart, static_cast<uint32_t>(selectionLength));
            GetClipboard()->SetText(MakeStringWrapper(selected));
            if (editCode == EDIT_CUT) {
                DeleteSelection();
            }
            return S_OK;
        }
        case EDIT_PASTE:
            return Paste();
        default:
            return E_FAIL;
    }
}

ORVORESULT LTextBox::Paste() {
    std::u16string pasted;
    // These are the checks from CanPerformEdit's paste case, repeated so that Paste refuses on its
    // own whatever that case would disable.
    if (readOnly || !ReadPasteText(pasted) || pasted.empty()) {
        return E_FAIL;
    }
    const int32_t added = static_cast<int32_t>(pasted.size());
    if (maxLength > 0 && GetTextLength() + added - selectionLength > maxLength) {
        return E_FAIL;
    }
    std::u16string copy = Text();
    if (selectionLength <= 0) {
        // Without a selection the text goes in at the caret, clamped into the text. The caret then
        // ends after the insertion: for example, caret 2 with 3 units pasted gives caret 5.
        const int32_t at = std::clamp(caret, 0, static_cast<int32_t>(copy.size()));
        copy.insert(static_cast<size_t>(at), pasted);
        if (SetText(WString(std::u16string_view(copy)), false) != S_OK) {
            return E_FAIL;
        }
        SetCaretPosition(at + added, true);
        return S_OK;
    }
    // With a selection, the pasted text replaces it: erase, then insert at selectionStart. In this
    // branch the caret moves and the selection clears whatever SetText returned, and that result
    // is passed back.
    const int32_t start = selectionStart;
    copy.erase(static_cast<size_t>(start), static_cast<size_t>(selectionLength));
    copy.insert(static_cast<size_t>(start), pasted);
    const ORVORESULT result = SetText(WString(std::u16string_view(copy)), false);
    SetCaretPosition(start + added, true);
    ClearSelection();
    return result;
}

// ---- Context menu ----

void LTextBox::ProcessRootWindowAquired() {
    LScrollView::ProcessRootWindowAquired();
    BuildEditMenu();
}

ORVORESULT LTextBox::InitializeComplete() {
    // The base initialization runs first, and its result is returned whatever the menu step does.
    const ORVORESULT base = LScrollView::InitializeComplete();
    // A box made inside a tree that has its window already is not told of it again.
    if (GetRootWindowRef() && !menuDescriptor) {
        BuildEditMenu();
    }
    return base;
}

void LTextBox::BuildEditMenu() {
    IFrameworkAppServices* application = GetCurrentFrameworkApp();
    // Without an application or its string table no menu is built, and the box keeps whatever menu
    // descriptor it had.
    const ConstRCPtr<LStringTable> table = application ? application->GetFrameworkStringTable() : nullptr;
    if (!table) {
        return;
    }
    const RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    for (const EditMenuEntry& entry : kEditMenu) {
        WString label;
        // GetString's result is not checked, so a key it cannot find leaves label as a default
        // WString.
        table->GetString(entry.key, label);
        // Each item's identifier is its request notification, which is what UpdateMenuItem later
        // matches.
        menu->InsertNewItem(menu->items.GetCount(), label, WString(entry.notification), true, false);
    }
    SetMenuDescriptor(menu);
}

ORVORESULT LTextBox::UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>&, int32_t, const WString& itemIdentifier,
                                    MenuItemState& item) {
    // Copy is answered apart from the others because it is the one entry not also gated on
    // readOnly here.
    if (itemIdentifier == NID_EDIT_COPY_REQ) {
        item.enabled = IsEditCommandAvailable(EDIT_COPY);
        return S_OK;
    }
    for (const EditMenuEntry& entry : kEditMenu) {
        if (itemIdentifier == entry.notification) {
            // The notification picks the edit code. Since copy returned above, anything other than
            // cut or paste is delete.
            const int32_t code = entry.notification == NID_EDIT_CUT_REQ      ? EDIT_CUT
                                 : entry.notification == NID_EDIT_PASTE_REQ ? EDIT_PASTE
                                                                             : EDIT_DELETE;
            item.enabled = !readOnly && IsEditCommandAvailable(code);
            return S_OK;
        }
    }
    // Identifiers not in the table leave the item as it was and are answered with S_FALSE.
    return S_FALSE;
}

}  // namespace Orvo
