// LAddEditControlDlg: binding, the class and skin lists, checking the name while it is typed and the
// whole input when the dialog closes with OK.
#include "Controls/SkinEditor/AddEditControlDlg.h"

#include <stdexcept>

#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/ListBox.h"
#include "Controls/TextBox.h"
#include "Notification/CancelArgs.h"
#include "Tools/GeneratedText.h"

namespace Orvo {

namespace {

// Control names become C++ member and JSON key names: ASCII letters and digits only.
constexpr const char16_t* kNameCharacters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

}  // namespace

LAddEditControlDlg::LAddEditControlDlg(const RCPtr<LControl>& parent, const WString& name) : LDialog(parent, name) {}

LAddEditControlDlg::~LAddEditControlDlg() = default;

// The base result is not checked before binding. A handler that cannot be created returns that
// result with nothing bound.
ORVORESULT LAddEditControlDlg::Initialize() {
    const ORVORESULT base = LDialog::Initialize();
    m_notificationHandler = LNotificationHandler<LAddEditControlDlg>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    try {
        // A missing child surfaces as std::runtime_error and becomes E_FAIL, with no handlers
        // registered.
        BindChildren();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    if (comboTextBoxControlClassName->HasTextBox()) {
        comboTextBoxControlClassName->autoAdd = true;
    }
    // Typing in the name box is limited to the characters in kNameCharacters.
    textBoxControlName->SetCharacterFilter(WString(kNameCharacters), true);
    StringArray classNames;
    LControlDescriptor::GetAllClassNames(classNames);
    for (int32_t i = 0; i < classNames.GetCount(); ++i) {
        comboTextBoxControlClassName->AddItem(classNames[static_cast<uint32_t>(i)]);
    }
    // Handlers are registered before index 0 is selected, and LoadSkinNames also runs directly for
    // that first class.
    RegisterHandlers();
    comboTextBoxControlClassName->SetSelectedIndex(0);
    LoadSkinNames(comboTextBoxControlClassName->GetText());
    // OK stays disabled until a name change finds a free name.
    buttonOK->SetEnabled(false);
    return S_OK;
}

void LAddEditControlDlg::BindChildren() {
    comboTextBoxControlClassName = BindChild<LComboBox>(*this, u"comboTextBoxControlClassName");
    textBoxControlName = BindChild<LTextBox>(*this, u"textBoxControlName");
    listBoxSkinName = BindChild<LListBox>(*this, u"listBoxSkinName");
    buttonOK = BindChild<LButton>(*this, u"buttonOK");
}

void LAddEditControlDlg::RegisterHandlers() {
    m_notificationHandler->RegisterHandler(&LAddEditControlDlg::OnDialogClosing,
                                           ConstRCPtr<LNotificationDistributor>(this), NID_DIALOG_CLOSING);
    m_notificationHandler->RegisterHandler(&LAddEditControlDlg::OnClassSelectionChange,
                                           ConstRCPtr<LNotificationDistributor>(comboTextBoxControlClassName),
                                           NID_SELECTION_CHANGE);
    m_notificationHandler->RegisterHandler(&LAddEditControlDlg::OnNameTextChange,
                                           ConstRCPtr<LNotificationDistributor>(textBoxControlName),
                                           NID_TEXTBOX_TEXT_CHANGE);
}

ORVORESULT LAddEditControlDlg::LoadSkinNames(const WString& className) {
    if (!listBoxSkinName) {
        return E_FAIL;
    }
    // The list is emptied first, so a failed lookup leaves it empty and returns that error.
    // Otherwise row 0 ends up as the first selected row.
    listBoxSkinName->RemoveAllItems();
    StringArray skinNames;
    const int32_t found = SkinUtils::GetSkinNames(className, skinNames);
    if (found < 0) {
        return found;
    }
    const ORVORESULT assigned = listBoxSkinName->AssignItems(skinNames);
    if (listBoxSkinName->GetItemCount() > 0) {
        listBoxSkinName->SelectItemRange(0, -1, true);
    }
    return assigned;
}

ORVORESULT LAddEditControlDlg::Setup(const WString& className, const WString& controlName) {
    // The edit title is set even when the arguments are then refused.
    SetText(GetString(WString(u"LABEL_EDIT_CHILD_DIALOG")));
    if (className.IsEmpty() || controlName.IsEmpty() || !comboTextBoxControlClassName || !textBoxControlName) {
        return E_FAIL;
    }
    // Searches from the last row back, so among duplicates the last match wins. A class not in the
    // list is added, and AddItem's returned row is selected.
    int32_t row = comboTextBoxControlClassName->GetItemCount() - 1;
    for (; row >= 0; --row) {
        const RCPtr<LTaggableObject>& item = comboTextBoxControlClassName->GetItem(row);
        if (item && item->ToString() == className) {
            break;
        }
    }
    if (row < 0) {
        row = comboTextBoxControlClassName->AddItem(className);
    }
    comboTextBoxControlClassName->SetSelectedIndex(row);
    textBoxControlName->SetText(controlName);
    return S_OK;
}

ORVORESULT LAddEditControlDlg::SelectSkinName(const WString& skinName) {
    // An empty skin name returns 1 and changes nothing. A name that is not found falls back to
    // selecting from row 0 and returns E_FAIL.
    if (skinName.IsEmpty()) {
        return 1;
    }
    if (!listBoxSkinName) {
        return E_FAIL;
    }
    if (listBoxSkinName->SelectItemWithText(skinName, -1, true) >= 0) {
        return S_OK;
    }
    if (listBoxSkinName->GetItemCount() > 0) {
        listBoxSkinName->SelectItemRange(0, -1, true);
    }
    return E_FAIL;
}

ORVORESULT LAddEditControlDlg::SetUsedNameList(const StringArray& names) {
    if (&names != &namesInUse) {
        namesInUse = names;
    }
    return S_OK;
}

ORVORESULT LAddEditControlDlg::GetControl(WString& className, WString& controlName) const {
    if (!comboTextBoxControlClassName || !textBoxControlName) {
        return E_FAIL;
    }
    const WString chosenClass = comboTextBoxControlClassName->GetText();
    const WString chosenName = textBoxControlName->GetText();
    // The outputs are written only on success. The class must pass IsDottedIdentifier; the name
    // need only be non-empty.
    if (chosenClass.IsEmpty() || chosenName.IsEmpty() || !SkinUtils::IsDottedIdentifier(chosenClass)) {
        return E_FAIL;
    }
    className = chosenClass;
    controlName = chosenName;
    return S_OK;
}

ORVORESULT LAddEditControlDlg::GetSkinName(WString& skinName) const {
    const int32_t row = GetSelectedSkinRow();
    // skinName is always written. The result is 1 when no row is selected or the row's text is
    // empty.
    skinName = row >= 0 ? listBoxSkinName->GetItemText(row) : WString();
    return skinName.IsEmpty() ? 1 : S_OK;
}

int32_t LAddEditControlDlg::GetSelectedSkinRow() const {
    if (!listBoxSkinName) {
        return -1;
    }
    // The first selected row wins.
    for (int32_t row = 0; row < listBoxSkinName->GetItemCount(); ++row) {
        if (listBoxSkinName->IsItemSelected(row)) {
            return row;
        }
    }
    return -1;
}

bool LAddEditControlDlg::IsNameFree(const WString& controlName) const {
    return !controlName.IsEmpty() && namesInUse.Find(controlName, false, 0) < 0;
}

int LAddEditControlDlg::OnDialogClosing(const ConstRCPtr<LNotificationDistributor>&,
                                        const ConstRCPtr<LNotification>& notification) {
    const auto* args = dynamic_cast<const LCancelArgs*>(notification->payload.Get());
    if (GetDialogResult() != 1 || !args || !textBoxControlName || !comboTextBoxControlClassName) {
        return 1;
    }
    WString className;
    WString controlName;
    WString skinName;
    const bool controlChosen = GetControl(className, controlName) >= 0;
    // A missing skin blocks closing only if the list has items, so a class with no skins can close
    // without one.
    const bool skinMissing = GetSkinName(skinName) != S_OK && listBoxSkinName->GetItemCount() > 0;
    if (!controlChosen || skinMissing) {
        const_cast<LCancelArgs*>(args)->cancel = true;
    }
    return 1;
}

int LAddEditControlDlg::OnClassSelectionChange(const ConstRCPtr<LNotificationDistributor>&,
                                               const ConstRCPtr<LNotification>&) {
    if (comboTextBoxControlClassName) {
        LoadSkinNames(comboTextBoxControlClassName->GetText());
    }
    return 1;
}

int LAddEditControlDlg::OnNameTextChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                         const ConstRCPtr<LNotification>&) {
    // Only the name box's changes enable or disable OK.
    if (buttonOK && textBoxControlName && sender.Get() == textBoxControlName.Get()) {
        buttonOK->SetEnabled(IsNameFree(textBoxControlName->GetText()));
    }
    return 1;
}

}  // namespace Orvo
