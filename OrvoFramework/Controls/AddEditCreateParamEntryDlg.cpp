// LAddEditCreateParamEntryDlg: binding, the value editor of each type, and reading the parameter.
#include "Controls/AddEditCreateParamEntryDlg.h"

#include "Controls/ComboBox.h"
#include "Controls/NumericUpDown.h"
#include "Controls/TextBox.h"

namespace Orvo {

// Both arguments go to LDialog unchanged.
LAddEditCreateParamEntryDlg::LAddEditCreateParamEntryDlg(const RCPtr<LControl>& parent, const WString& name)
    : LDialog(parent, name) {}

LAddEditCreateParamEntryDlg::~LAddEditCreateParamEntryDlg() = default;

// Only LDialog's initialization runs; BindChildren is not called from here.
ORVORESULT LAddEditCreateParamEntryDlg::Initialize() { return LDialog::Initialize(); }

// Reads none of its arguments and returns E_NOTIMPL. GetEntry below likewise leaves its three
// outputs untouched.
ORVORESULT LAddEditCreateParamEntryDlg::Setup(const WString&, const WString&, int32_t) { return E_NOTIMPL; }

ORVORESULT LAddEditCreateParamEntryDlg::GetEntry(WString&, WString&, int32_t&) const { return E_NOTIMPL; }

// The three handlers read neither argument and return 1 for every notification.
int LAddEditCreateParamEntryDlg::OnTypeSelectionChange(const ConstRCPtr<LNotificationDistributor>&,
                                                       const ConstRCPtr<LNotification>&) {
    return 1;
}

int LAddEditCreateParamEntryDlg::OnIdValidating(const ConstRCPtr<LNotificationDistributor>&,
                                                const ConstRCPtr<LNotification>&) {
    return 1;
}

int LAddEditCreateParamEntryDlg::OnDialogClosing(const ConstRCPtr<LNotificationDistributor>&,
                                                 const ConstRCPtr<LNotification>&) {
    return 1;
}

void LAddEditCreateParamEntryDlg::BindChildren() {}

}  // namespace Orvo
