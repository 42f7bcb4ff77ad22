#pragma once
// LAddEditControlDlg: chooses the class, the name and the control skin of a new or an edited control. The
// class may be picked from the classes in use or typed; the skin list follows the class. OK is enabled
// only for a name that no other control uses (letter case aside), and closing with OK is refused while
// the class (a dotted identifier), the name or (when the class has skins) the skin is missing.
#include "ControlBase/Dialog.h"

namespace Orvo {

class LButton;
class LComboBox;
class LListBox;
class LTextBox;

class LAddEditControlDlg : public LDialog {
    ORVO_NOTIFICATION_HANDLER_TABLE(LAddEditControlDlg, LDialog, true);

public:
    LAddEditControlDlg(const RCPtr<LControl>& parent, const WString& name);
    ~LAddEditControlDlg() override;

    // Binds the children, lists every class in use and the skins of the first, and disables OK. E_FAIL
    // when a child is missing.
    ORVORESULT Initialize() override;
    // Fills the skin list with the skins registered for className and selects the first; the number of
    // rows made, or the failure of getting the names.
    virtual ORVORESULT LoadSkinNames(const WString& className);

    // Shows an edited control: selects (or adds) its class and sets its name. E_FAIL for an empty class
    // or name.
    ORVORESULT Setup(const WString& className, const WString& controlName);
    // Selects the skin of that name: 0; E_FAIL (the first skin selected) when absent; 1 for an empty name.
    ORVORESULT SelectSkinName(const WString& skinName);
    // The names the control may not take. 0.
    ORVORESULT SetUsedNameList(const StringArray& names);
    // The chosen class and name; E_FAIL (outputs untouched) when either is empty or the class is not a
    // dotted identifier.
    ORVORESULT GetControl(WString& className, WString& controlName) const;
    // The selected skin: 0; 1 and an empty name when none is selected.
    ORVORESULT GetSkinName(WString& skinName) const;

protected:
    int OnDialogClosing(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int OnClassSelectionChange(const ConstRCPtr<LNotificationDistributor>& sender,
                               const ConstRCPtr<LNotification>& notification);
    int OnNameTextChange(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    void RegisterHandlers();
    bool IsNameFree(const WString& controlName) const;
    int32_t GetSelectedSkinRow() const;

    RCPtr<LComboBox> comboTextBoxControlClassName;
    RCPtr<LTextBox> textBoxControlName;
    RCPtr<LListBox> listBoxSkinName;
    RCPtr<LButton> buttonOK;
    StringArray namesInUse;
};

}  // namespace Orvo
