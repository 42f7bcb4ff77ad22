// LControlEditDlg: operations not built yet.
#include "Controls/ControlEditDlg.h"

namespace Orvo {

// Gives back a null editor for any control, so a caller gets no dialog.
RCPtr<LControlEditDlg> LControlEditDlg::OpenForControl(const RCPtr<LControl>&) { return nullptr; }
RCPtr<LControlEditDlg> LControlEditDlg::OpenForDescriptor(const ConstRCPtr<LControlDescriptor>&, const StringArray&) {
    return nullptr;
}
// Finds no open editor for any control; FindOpenEditorByKey below likewise finds none for any key.
RCPtr<LControlEditDlg> LControlEditDlg::FindOpenEditor(const RCPtr<LControl>&) { return nullptr; }
// An empty key for every descriptor.
WString LControlEditDlg::GetEditorKey(const ConstRCPtr<LControlDescriptor>&) { return WString(); }
RCPtr<LControlEditDlg> LControlEditDlg::CreateEditorWindow() { return nullptr; }
RCPtr<LControlEditDlg> LControlEditDlg::FindOpenEditorByKey(const WString&) { return nullptr; }
void LControlEditDlg::BringToTop() {}
RCPtr<LControlEditDlg> LControlEditDlg::EditChildControl(const WString&) { return nullptr; }
// Reports E_NOTIMPL and keeps no control; LoadDescriptor, UpdateTitle and RequestApply return the
// same code.
ORVORESULT LControlEditDlg::SetEditedControl(const RCPtr<LControl>&) { return E_NOTIMPL; }
void LControlEditDlg::SetEditorName(const WString&) {}
ORVORESULT LControlEditDlg::UpdateTitle(uint32_t) { return E_NOTIMPL; }
void LControlEditDlg::BuildChildMenu(const RCPtr<LMenuDescriptor>&, const ConstRCPtr<LControlDescriptor>&) {}
void LControlEditDlg::SetPathFromControl() {}
ORVORESULT LControlEditDlg::LoadDescriptor(const ConstRCPtr<LControlDescriptor>&) { return E_NOTIMPL; }
void LControlEditDlg::MarkBaseline() {}
ORVORESULT LControlEditDlg::RequestApply(bool) { return E_NOTIMPL; }
// Returns 0 without committing anything.
int32_t LControlEditDlg::CommitEdits() { return 0; }
// Leaves the font pointer as passed in; GetFontPanelFonts leaves both of its pointers the same
// way.
void LControlEditDlg::GetEffectiveFont(RCPtr<LFontDescriptor>&) {}
void LControlEditDlg::GetFontPanelFonts(RCPtr<LFontDescriptor>&, RCPtr<LFontDescriptor>&) {}
// Reports no edits for any state of the dialog.
bool LControlEditDlg::IsEdited() const { return false; }
// Returns 0, as do the export, value-change and apply handlers below.
int LControlEditDlg::OnMenuGoto(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 0;
}
int LControlEditDlg::OnMenuFileExport(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 0;
}
int LControlEditDlg::OnValueChange(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 0;
}
int LControlEditDlg::ApplyEdits(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 0;
}
// Returns 1, like OnAppEditsExported, while the other notification handlers in this file return 0.
int LControlEditDlg::OnDialogClosing(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 1;
}
int LControlEditDlg::OnAppEditsExported(const ConstRCPtr<LNotificationDistributor>&,
                                        const ConstRCPtr<LNotification>&) {
    return 1;
}
// Both free functions leave their output font pointers untouched.
void ResolvePathFont(const StringArray&, RCPtr<LFontDescriptor>&, RCPtr<LFontDescriptor>&) {}
void GetControlFontDescriptor(RCPtr<LFontDescriptor>&, const RCPtr<LControl>&) {}

}  // namespace Orvo
