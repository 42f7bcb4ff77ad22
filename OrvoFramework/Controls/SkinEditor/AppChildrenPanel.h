#pragma once
// LAppChildrenPanel: the application editor's page of the top-level controls of one application skin. It
// lists each control's class and name, adds and edits them through the add-control dialog and removes them
// after a Yes/No question, changing the skin's top-level list in place; every change is announced with
// NID_VALUE_CHANGE from the panel. Its context menu opens a control editor through the editor that hosts it.
#include "ControlBase/Skin/AppSkin.h"
#include "Controls/Panel.h"

namespace Orvo {

class LAddEditControlDlg;
class LButton;
class LMenuItemDescriptor;
class LMultiColumnListBox;

// What the children panel asks of the editor whose window it sits in (its top-level control).
class IAppChildrenPanelHost {
public:
    virtual ~IAppChildrenPanelHost() = default;
    // Opens a control editor for the top-level control of that name of the skin the panel shows;
    // createWindow also shows the control in a window of its own first.
    virtual void OpenTopLevelControlEditor(const WString& controlName, bool createWindow) = 0;
};

// The index of the last descriptor of list whose control name is name (exact, letter case counting; a
// descriptor without identifier has the empty name); -1 when none. For a skin's top-level list and for a
// control skin's sub-control list alike.
int32_t FindByName(const IConstIterable<RCPtr<LControlDescriptor>>& list, const WString& name);

class LAppChildrenPanel : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LAppChildrenPanel, LPanel, created);

public:
    LAppChildrenPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LAppChildrenPanel() override;

    // Binds the list and the three buttons, names the columns and installs the context menu. E_FAIL when
    // a child is missing.
    ORVORESULT Initialize() override;
    // Shows the skin's top-level controls (the first selected); E_INVALIDARG for null, else 0.
    ORVORESULT SetAppSkin(const RCPtr<LAppSkin>& skin);

protected:
    // Add, edit or remove, by the button that was clicked.
    int OnButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                      const ConstRCPtr<LNotification>& notification);
    int OnSelectionChange(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    // Selects the clicked row and opens the context menu.
    int OnItemRightClick(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    // The context menu's go-to commands: a control editor for the selected control.
    int OnMenuCommand(const ConstRCPtr<LNotificationDistributor>& sender,
                      const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    void RegisterHandlers();
    void InstallContextMenu();
    void ListenToMenuItem(const LMenuItemDescriptor& item);
    // Edit and remove work on the selected row: enabled exactly while there is one.
    void EnableRowButtons();
    // The column's text of the selected row; empty without one.
    WString SelectedText(int32_t column) const;
    void RemoveSelectedControl();
    void AddOrEditControl(bool editing);
    RCPtr<LAddEditControlDlg> CreateAddEditDialog() const;
    void AddControl(const WString& className, const WString& controlName, const WString& skinName);
    void EditControl(const WString& editedName, const WString& className, const WString& controlName,
                     const WString& skinName);

    RCPtr<LMultiColumnListBox> multiColumnListBox;
    RCPtr<LButton> buttonAddChild;
    RCPtr<LButton> buttonEditChild;
    RCPtr<LButton> buttonRemoveChild;
    RCPtr<LAppSkin> appSkin;
};

}  // namespace Orvo
