#pragma once
// LAddEditStringTableEntryDlg: adds or edits one string-table entry (its ID, its text and its help text).
// A typed ID is upper-cased, and closing with OK is refused while the ID is empty. The text is edited on one
// line, so line feeds and tabs are shown as "\n" and "\t" and read back as the characters.
#include "ControlBase/Dialog.h"

namespace Orvo {

class LComboBox;
class LTextBox;

class LAddEditStringTableEntryDlg : public LDialog {
    ORVO_NOTIFICATION_HANDLER_TABLE(LAddEditStringTableEntryDlg, LDialog, true);

public:
    LAddEditStringTableEntryDlg(const RCPtr<LControl>& parent, const WString& name);
    ~LAddEditStringTableEntryDlg() override;

    // Binds the ID list and the two text boxes and empties the ID list; E_FAIL when a child is missing.
    ORVORESULT Initialize() override;

    // Shows an edited entry under the "edit" title: selects (or adds) the ID and fills both texts. E_FAIL
    // for an empty id (the title is set all the same).
    ORVORESULT Setup(const WString& id, const WString& value, const WString& help);
    // The entry as typed, "\n" and "\t" in the text turned into line feed and tab; E_FAIL (outputs
    // untouched) when the ID is empty.
    ORVORESULT GetEntry(WString& id, WString& value, WString& help) const;

protected:
    // NID_TEXTBOX_VALIDATING of the ID list: the typed ID is accepted in upper case.
    int OnIdValidating(const ConstRCPtr<LNotificationDistributor>& sender,
                       const ConstRCPtr<LNotification>& notification);
    // NID_DIALOG_CLOSING of the dialog: OK is refused while the ID is empty.
    int OnDialogClosing(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    bool HasChildren() const;

    RCPtr<LComboBox> comboTextBoxStringTableEntryID;
    RCPtr<LTextBox> textBoxStringTableEntryValue;
    RCPtr<LTextBox> textBoxStringTableEntryHelp;
};

// The ID rules that both entry dialogs share.
namespace EntryDialogId {

// An editable ID list keeps what is typed as a new row; the list starts empty.
void Prepare(LComboBox& idCombo);
// Selects the first row whose text is id exactly, else appends id as a row and selects it.
void SelectOrAdd(LComboBox& idCombo, const WString& id);
// The validation payload's text in upper case, accepted; only for the ID list's own notifications. 1.
int UpperCaseTyped(const LComboBox* idCombo, const ConstRCPtr<LNotificationDistributor>& sender,
                   const ConstRCPtr<LNotification>& notification);
// Sets the closing payload's cancel flag when dialog is closing with OK and the ID list's text is empty. 1.
int RefuseEmptyOnOk(const LDialog& dialog, const LComboBox* idCombo, const ConstRCPtr<LNotification>& notification);

}  // namespace EntryDialogId

}  // namespace Orvo
