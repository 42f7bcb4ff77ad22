// LAddEditStringTableEntryDlg: binding, the ID rules both entry dialogs share, and showing and reading the
// entry.
#include "Controls/SkinEditor/AddEditStringTableEntryDlg.h"

#include <stdexcept>

#include "ControlBase/RequiredChild.h"
#include "Controls/ComboBox.h"
#include "Controls/TextBox.h"
#include "Tools/BackslashEscapes.h"

namespace Orvo {

namespace {

// The one-line text box cannot show a line feed or a tab: they are edited in their backslash forms.
WString EscapeLineFeedsAndTabs(const WString& value) { return WString(std::u16string_view(EscapeWithBackslashes(value.View()))); }

// GetEntry applies this to the text that Setup escaped, so an unedited value reads back as it was
// given.
WString UnescapeLineFeedsAndTabs(const WString& typed) {
    return WString(std::u16string_view(UnescapeBackslashes(typed.View())));
}

}  // namespace

LAddEditStringTableEntryDlg::LAddEditStringTableEntryDlg(const RCPtr<LControl>& parent, const WString& name)
    : LDialog(parent, name) {}

LAddEditStringTableEntryDlg::~LAddEditStringTableEntryDlg() = default;

ORVORESULT LAddEditStringTableEntryDlg::Initialize() {
    const ORVORESULT base = LDialog::Initialize();
    m_notificationHandler = LNotificationHandler<LAddEditStringTableEntryDlg>::Create(this);
    // Without a handler nothing is bound, so HasChildren stays false and Setup and GetEntry return
    // E_FAIL.
    if (!m_notificationHandler) {
        return base;
    }
    try {
        BindChildren();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    // Empties the ID list; an editable one is set to keep typed IDs as rows.
    EntryDialogId::Prepare(*comboTextBoxStringTableEntryID);
    // The help text may span lines, so unlike the value it is shown and read back without escapes.
    textBoxStringTableEntryHelp->SetMultiLine(true);
    m_notificationHandler->RegisterHandler(&LAddEditStringTableEntryDlg::OnIdValidating,
                                           ConstRCPtr<LNotificationDistributor>(comboTextBoxStringTableEntryID),
                                           NID_TEXTBOX_VALIDATING);
    m_notificationHandler->RegisterHandler(&LAddEditStringTableEntryDlg::OnDialogClosing,
                                           ConstRCPtr<LNotificationDistributor>(this), NID_DIALOG_CLOSING);
    return S_OK;
}

void LAddEditStringTableEntryDlg::BindChildren() {
    // A missing child throws std::runtime_error; the members after it stay null, which HasChildren
    // reports.
    comboTextBoxStringTableEntryID = BindChild<LComboBox>(*this, u"comboTextBoxStringTableEntryID");
    textBoxStringTableEntryValue = BindChild<LTextBox>(*this, u"textBoxStringTableEntryValue");
    textBoxStringTableEntryHelp = BindChild<LTextBox>(*this, u"textBoxStringTableEntryHelp");
}

// A failed Initialize may have bound only some of them.
bool LAddEditStringTableEntryDlg::HasChildren() const {
    return comboTextBoxStringTableEntryID && textBoxStringTableEntryValue && textBoxStringTableEntryHelp;
}

ORVORESULT LAddEditStringTableEntryDlg::Setup(const WString& id, const WString& value, const WString& help) {
    SetText(GetString(WString(u"LABEL_EDIT_STRING_TABLE_ENTRY")));
    if (id.IsEmpty() || !HasChildren()) {
        return E_FAIL;
    }
    EntryDialogId::SelectOrAdd(*comboTextBoxStringTableEntryID, id);
    // Escaped so line feeds and tabs fit the one-line box; GetEntry undoes it.
    textBoxStringTableEntryValue->SetText(EscapeLineFeedsAndTabs(value));
    textBoxStringTableEntryHelp->SetText(help);
    return S_OK;
}

ORVORESULT LAddEditStringTableEntryDlg::GetEntry(WString& id, WString& value, WString& help) const {
    if (!HasChildren() || comboTextBoxStringTableEntryID->GetText().IsEmpty()) {
        return E_FAIL;
    }
    id = comboTextBoxStringTableEntryID->GetText();
    value = UnescapeLineFeedsAndTabs(textBoxStringTableEntryValue->GetText());
    help = textBoxStringTableEntryHelp->GetText();
    return S_OK;
}

int LAddEditStringTableEntryDlg::OnIdValidating(const ConstRCPtr<LNotificationDistributor>& sender,
                                                const ConstRCPtr<LNotification>& notification) {
    return EntryDialogId::UpperCaseTyped(comboTextBoxStringTableEntryID.Get(), sender, notification);
}

int LAddEditStringTableEntryDlg::OnDialogClosing(const ConstRCPtr<LNotificationDistributor>&,
                                                 const ConstRCPtr<LNotification>& notification) {
    return EntryDialogId::RefuseEmptyOnOk(*this, comboTextBoxStringTableEntryID.Get(), notification);
}

namespace EntryDialogId {

void Prepare(LComboBox& idCombo) {
    // Only a list with a text box can take typed text, so only that one keeps it as a new row; any
    // rows the skin gave are dropped.
    if (idCombo.HasTextBox()) {
        idCombo.autoAdd = true;
    }
    idCombo.SetItemCount(0);
}

void SelectOrAdd(LComboBox& idCombo, const WString& id) {
    // Compares each row's ToString with id and skips empty rows. With rows "A" and "B", id "B"
    // selects row 1, and id "C" is appended as row 2, the index AddItem returns.
    int32_t row = 0;
    while (row < idCombo.GetItemCount()) {
        const RCPtr<LTaggableObject>& item = idCombo.GetItem(row);
        if (item && item->ToString() == id) {
            break;
        }
        ++row;
    }
    if (row == idCombo.GetItemCount()) {
        row = idCombo.AddItem(id);
    }
    idCombo.SetSelectedIndex(row);
}

int UpperCaseTyped(const LComboBox* idCombo, const ConstRCPtr<LNotificationDistributor>& sender,
                   const ConstRCPtr<LNotification>& notification) {
    // Notifications from any other sender, or with no notification, pass through unchanged.
    if (idCombo == nullptr || sender.Get() != idCombo || !notification) {
        return 1;
    }
    // The text box reads the rewritten text back from the payload it sent.
    if (const auto* params = dynamic_cast<const LTextValidationParams*>(notification->payload.Get())) {
        // The payload is held as const, yet the text box reads the same object back, so it is
        // written through a cast. For example, "btn_ok" becomes "BTN_OK", and valid is set so any
        // typed ID is accepted.
        auto* editable = const_cast<LTextValidationParams*>(params);
        editable->text = params->text.ToUpper();
        editable->valid = true;
    }
    return 1;
}

int RefuseEmptyOnOk(const LDialog& dialog, const LComboBox* idCombo, const ConstRCPtr<LNotification>& notification) {
    // A dialog result other than 1 (not OK) lets the dialog close.
    if (dialog.GetDialogResult() != 1 || !notification) {
        return 1;
    }
    const auto* args = dynamic_cast<const LCancelArgs*>(notification->payload.Get());
    // The flag is only ever set here, never cleared, so a refusal by another handler stands; a
    // payload of another type refuses nothing.
    if (args != nullptr && idCombo != nullptr && idCombo->GetText().IsEmpty()) {
        const_cast<LCancelArgs*>(args)->cancel = true;
    }
    return 1;
}

}  // namespace EntryDialogId

}  // namespace Orvo
