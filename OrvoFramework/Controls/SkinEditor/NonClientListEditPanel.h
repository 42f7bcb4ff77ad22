#pragma once
// LNonClientListEditPanel: the skin editor's panel for the non-client list of a look: which list it uses,
// its docked parts one at a time (docking edges, offsets, size and visual part), adding and removing
// docked parts. The panel never changes a list in place: each edit asks for the shared list the fields
// describe (a new one gets a generated "*" name) and announces NID_VALUE_CHANGE.
//
// Base mode edits a look definition's list (none: null). Override mode edits one look entry: with the
// override button off the entry inherits (null); on, it has its own list or the explicit empty list.
#include "Controls/Panel.h"
#include "Controls/SkinEditor/LookSectionEditors.h"

namespace Orvo {

class LButton;
class LComboBox;
class LLabel;
class LNonClientList;
class LNumericUpDown;
class LPartEditPanel;

class LNonClientListEditPanel : public LPanel, public INonClientListEditor {
    ORVO_NOTIFICATION_HANDLER_TABLE(LNonClientListEditPanel, LPanel, created);

public:
    LNonClientListEditPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LNonClientListEditPanel() override;

    // Binds the children, sets the ranges and puts the rename menu on the name box. E_FAIL when a child is
    // missing.
    ORVORESULT Initialize() override;

    // Shows list (null: none; the empty list: explicitly none) in the given mode. 0.
    ORVORESULT LoadNonClientList(const RCPtr<LNonClientList>& list, bool overrideAllowed, bool overrideOn) override;
    // The edited list; null when the look entry inherits. 0.
    ORVORESULT GetNonClientList(RCPtr<LNonClientList>& list) override;
    // Appends the last docked part once more; E_FAIL when the list has none. Reloads without announcing.
    virtual ORVORESULT AddDockedPart();
    // Removes the shown docked part; E_FAIL without one. Reloads without announcing.
    virtual ORVORESULT RemoveDockedPart();

    // Drops the panel's reference to itself held by the name box.
    ORVORESULT ReleaseInternalReferences() override;

protected:
    int OnOverrideOrExpand(const ConstRCPtr<LNotificationDistributor>& sender,
                           const ConstRCPtr<LNotification>& notification);
    int OnNameSelection(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int OnDockedPartSelection(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification);
    int OnDockingChange(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int OnButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                      const ConstRCPtr<LNotification>& notification);
    // The name box's "Rename NonClientList..." item: asks for a new name and renames the shown list.
    int OnRenameComponent(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    void RegisterHandlers();
    void AttachRenameMenu();
    bool IsBound() const { return static_cast<bool>(numericUpDownDockingWidth); }
    bool IsOverrideOn() const;
    void FillNameRows();
    void ShowNoDockedParts();
    void ShowDockedPartRows(int32_t count);
    void ShowListName(const WString& name);
    int32_t ShownDockedPart() const;
    void ShowDockingFields(const ConstRCPtr<LNotificationDistributor>& sender);
    ORVORESULT ReloadWith(const RCPtr<LNonClientList>& list);

    RCPtr<LPanel> panelHeader;
    RCPtr<LPanel> panelNameCollapseButton;
    RCPtr<LButton> buttonOverrideNonClientList;
    RCPtr<LComboBox> comboTextBoxName;
    RCPtr<LButton> buttonExpandCollapse;
    RCPtr<LPanel> panelDockedPartSelection;
    RCPtr<LPanel> panelEditNonClientList;
    RCPtr<LButton> buttonAddDockedPart;
    RCPtr<LComboBox> comboBoxShowDockedPart;
    RCPtr<LLabel> labelNumberDockedParts;
    RCPtr<LButton> buttonRemoveDockedPart;
    RCPtr<LPanel> panelDocking;
    RCPtr<LPartEditPanel> panelPart;
    RCPtr<LButton> buttonEnabledBottom;
    RCPtr<LButton> buttonEnabledHeight;
    RCPtr<LButton> buttonEnabledLeft;
    RCPtr<LButton> buttonEnabledRight;
    RCPtr<LButton> buttonEnabledTop;
    RCPtr<LButton> buttonEnabledWidth;
    RCPtr<LNumericUpDown> numericUpDownDockingBottom;
    RCPtr<LNumericUpDown> numericUpDownDockingHeight;
    RCPtr<LNumericUpDown> numericUpDownDockingLeft;
    RCPtr<LNumericUpDown> numericUpDownDockingRight;
    RCPtr<LNumericUpDown> numericUpDownDockingTop;
    RCPtr<LNumericUpDown> numericUpDownDockingWidth;
    // The mode of the last load.
    bool overrideAllowed = false;
    // Null for no list or an inherited one; the empty list for explicitly none.
    RCPtr<LNonClientList> editedList;
    // Set while the panel loads or writes into its own children.
    bool updating = false;
    // Whether the part panel has shown a docked part's visual part yet.
    bool partLoaded = false;
};

}  // namespace Orvo
