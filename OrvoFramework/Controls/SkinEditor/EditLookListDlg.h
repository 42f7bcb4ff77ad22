#pragma once
// LEditLookListDlg: edits the look list of a control skin, one row per look index, each row choosing a
// look definition by name (or none). Rows can be duplicated, removed and copied onto one another through
// the two buttons and the list's context menu; the caller reads the edited list back after OK.
#include "ControlBase/Dialog.h"
#include "ControlBase/Skin/LookDescriptor.h"

namespace Orvo {

class LButton;
class LMenuDescriptor;
class LMultiColumnListBox;

// The context menu's commands, handed to the dialog by the menu.
ORVO_NOTIFICATION_ID(NID_INSERT_LOOK_REQ);
ORVO_NOTIFICATION_ID(NID_REMOVE_LOOK_REQ);
ORVO_NOTIFICATION_ID(NID_COPY_TO_LOOK_REQ);
ORVO_NOTIFICATION_ID(NID_COPY_FROM_LOOK_REQ);

class LEditLookListDlg : public LDialog {
    ORVO_NOTIFICATION_HANDLER_TABLE(LEditLookListDlg, LDialog, true);

public:
    // The name a row shows for an entry without a look.
    static constexpr const char16_t* kNoLookName = u"< No Look Defined >";

    LEditLookListDlg(const RCPtr<LControl>& parent, const WString& name);
    ~LEditLookListDlg() override;

    // Binds the buttons and the list and listens to them and to the menu's commands. E_FAIL when a child
    // is missing.
    ORVORESULT Initialize() override;

    // Shows one row per entry, labelled with control's look index names (or "Look Index NN:" without a
    // control), and selects the first. 0; E_FAIL before the list is bound.
    ORVORESULT SetLookList(const ConstRCPtr<LookList>& looks, const RCPtr<LControl>& control);
    // The rows as a look list (a new one when looks is null, else emptied first); a name that names no
    // look definition gives an entry without a look. 0.
    ORVORESULT GetLookList(RCPtr<LookList>& looks) const;
    // Duplicates the selected entry right after it; E_FAIL without a selected row.
    ORVORESULT InsertLook();
    // Removes the selected entry; E_FAIL without a selected row or when it is the only one.
    ORVORESULT RemoveLook();
    // Entry to becomes entry from; E_FAIL for an index outside the rows.
    ORVORESULT CopyLook(int32_t from, int32_t to);
    // The context menu of the selected row: insert, remove, and copy to or from every other row. An
    // empty menu without a selected row.
    void BuildLookMenu(RCPtr<LMenuDescriptor>& menu) const;

protected:
    int OnButtonClick(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int OnItemRightClick(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    int OnMenuCommand(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    void RegisterHandlers();
    void FillRow(int32_t row, const RCPtr<LLookDescriptor>& look, const StringArray& lookNames);
    WString GetRowLabel(int32_t row) const;
    int32_t GetSelectedRow() const;

    RCPtr<LButton> buttonAddLook;
    RCPtr<LButton> buttonRemoveLook;
    RCPtr<LMultiColumnListBox> multiColumnListBoxLooksLookNames;
    RCPtr<LControl> control;
};

}  // namespace Orvo
