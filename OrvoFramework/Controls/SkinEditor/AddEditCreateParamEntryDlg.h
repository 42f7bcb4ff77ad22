#pragma once
// LAddEditCreateParamEntryDlg: adds or edits one create parameter (its ID, its type and its value). The
// type list shows one value editor at a time: a False/True list, an integer box, a real box or a text box.
// A typed ID is upper-cased, closing with OK is refused while the ID is empty, and an edited parameter's
// type cannot be changed.
#include "ControlBase/Dialog.h"

namespace Orvo {

class LComboBox;
class LNumericUpDown;
class LTextBox;

class LAddEditCreateParamEntryDlg : public LDialog {
    ORVO_NOTIFICATION_HANDLER_TABLE(LAddEditCreateParamEntryDlg, LDialog, true);

public:
    LAddEditCreateParamEntryDlg(const RCPtr<LControl>& parent, const WString& name);
    ~LAddEditCreateParamEntryDlg() override;

    // Binds the children, lists the four types, sets up the number boxes and selects Boolean; E_FAIL when a
    // child is missing.
    ORVORESULT Initialize() override;

    // Shows an edited parameter under the "edit" title: its value in the editor of type, the type fixed,
    // the ID selected (or added). E_FAIL for an empty id or a type outside 0..3 (the title is set all the
    // same, nothing else changes).
    ORVORESULT Setup(const WString& id, const WString& value, int32_t type);
    // The parameter as entered, its value as text ("False"/"True", "%d", "%f" or the typed text); E_FAIL
    // (outputs untouched) when the ID is empty or no type is selected.
    ORVORESULT GetEntry(WString& id, WString& value, int32_t& type) const;

protected:
    // NID_SELECTION_CHANGE of the type list: shows the value editor of the selected type alone.
    int OnTypeSelectionChange(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification);
    // NID_TEXTBOX_VALIDATING of the ID list: the typed ID is accepted in upper case.
    int OnIdValidating(const ConstRCPtr<LNotificationDistributor>& sender,
                       const ConstRCPtr<LNotification>& notification);
    // NID_DIALOG_CLOSING of the dialog: OK is refused while the ID is empty.
    int OnDialogClosing(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    bool HasChildren() const;
    void ListTypes();
    void PrepareNumberBoxes();
    void RegisterHandlers();
    // Shows the value editor of type alone; other numbers change nothing.
    void ShowValueEditorOf(int32_t type);
    // Puts value into the editor of type.
    void ShowValue(const WString& value, int32_t type);

    RCPtr<LComboBox> comboTextBoxParamID;
    RCPtr<LTextBox> textBoxParamValue;
    RCPtr<LComboBox> comboBoxParamValue;
    RCPtr<LNumericUpDown> numericUpDownParamValueInt;
    RCPtr<LNumericUpDown> numericUpDownParamValueReal;
    RCPtr<LComboBox> comboBoxCreateParamType;
};

}  // namespace Orvo
