#pragma once
// LRenameSkinDlg: asks for a new name of a skin object (a visual part, a non-client list, a look, a
// control skin) that no other object of its kind has; for a control skin it also asks whether every use
// is renamed, the one control branches to a new skin, or it branches and every other use reverts.
#include "ControlBase/Dialog.h"

namespace Orvo {

class LButton;
class LTextBox;

class LRenameSkinDlg : public LDialog {
    ORVO_NOTIFICATION_HANDLER_TABLE(LRenameSkinDlg, LDialog, true);

public:
    // The choices GetChoice reports.
    enum Choice : int32_t { kRenameAllInstances = 0, kBranchToNewSkin = 1, kBranchAndRevertAllOthers = 2 };

    LRenameSkinDlg(const RCPtr<LControl>& parent, const WString& name);
    ~LRenameSkinDlg() override;

    // Binds the boxes and buttons, switches "rename all" on and disables OK; E_FAIL when a child is missing.
    ORVORESULT Initialize() override;

    // The kind of object ("Look", "Part", ...), its current name and the names the new one may not take;
    // the branch choices are hidden.
    void Setup(const WString& kind, const WString& currentName, const StringArray& namesInUse);
    // Shows or hides the three branch choices.
    void ShowBranchOptions(bool show);
    // The typed name; E_FAIL when it is in use (the name is written either way).
    ORVORESULT GetNewSkinName(WString& newName) const;
    // The choice made (always written) and the typed name, written only when it is free; E_FAIL when it
    // is in use.
    ORVORESULT GetChoice(WString& newName, int32_t& choice) const;

    // The title names the kind of object, or the branching when the choices are shown; Setup and
    // ShowBranchOptions bring it up to date as well.
    void ProcessRootWindowAquired() override;

protected:
    // OK is enabled exactly for a name that is not empty and not in use.
    int OnNewNameTextChange(const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    void UpdateTitle();
    // Exact comparison: a name that differs from one in use only in case is accepted.
    bool FindName(const WString& name) const;
    WString GetTypedName() const;

    RCPtr<LTextBox> textBoxCurrentSkinName;
    RCPtr<LTextBox> textBoxNewSkinName;
    RCPtr<LButton> buttonRenameAllInstances;
    RCPtr<LButton> buttonBranchToNewSkin;
    RCPtr<LButton> buttonBranchAndRevertAllOthers;
    RCPtr<LButton> buttonOK;
    WString kind;
    StringArray namesInUse;
};

}  // namespace Orvo
