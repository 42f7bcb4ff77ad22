// LAddEditStringTableEntryDlg: binding, the ID rules both entry dialogs share, and reading the entry.
#include "Controls/AddEditStringTableEntryDlg.h"

#include "Controls/ComboBox.h"
#include "Controls/TextBox.h"

namespace Orvo {

// Both arguments go to LDialog unchanged.
LAddEditStringTableEntryDlg::LAddEditStringTableEntryDlg(const RCPtr<LControl>& parent, const WString& name)
    : LDialog(parent, name) {}

LAddEditStringTableEntryDlg::~LAddEditStringTableEntryDlg() = default;

// Only LDialog's initialization runs; BindChildren is not called from here.
ORVORESULT LAddEditStringTableEntryDlg::Initialize() { return LDialog::Initialize(); }

// Reads none of its arguments and returns E_NOTIMPL. GetEntry below leaves its three outputs
// untouched.
ORVORESULT LAddEditStringTableEntryDlg::Setup(const WString&, const WString&, const WString&) { return E_NOTIMPL; }

ORVORESULT LAddEditStringTableEntryDlg::GetEntry(WString&, WString&, WString&) const { return E_NOTIMPL; }

// Both handlers read neither argument and return 1 for every notification.
int LAddEditStringTableEntryDlg::OnIdValidating(const ConstRCPtr<LNotificationDistributor>&,
                                                const ConstRCPtr<LNotification>&) {
    return 1;
}

int LAddEditStringTableEntryDlg::OnDialogClosing(const ConstRCPtr<LNotificationDistributor>&,
                                                 const ConstRCPtr<LNotification>&) {
    return 1;
}

void LAddEditStringTableEntryDlg::BindChildren() {}

namespace EntryDialogId {

// Prepare and SelectOrAdd leave the combo box as they receive it.
void Prepare(LComboBox&) {}

void SelectOrAdd(LComboBox&, const WString&) {}

// Returns 1 for any input, a null combo box included; RefuseEmptyOnOk below does the same.
int UpperCaseTyped(const LComboBox*, const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 1;
}

int RefuseEmptyOnOk(const LDialog&, const LComboBox*, const ConstRCPtr<LNotification>&) { return 1; }

}  // namespace EntryDialogId

}  // namespace Orvo
