#pragma once
// LAppSkinsPanel: the application editor's list of the application skins of its working descriptor. The
// user makes one the application's skin, removes one, adds a copy of the selected one or renames one
// (through the add/edit skin dialog); every change is made in the descriptor itself and announced with
// NID_VALUE_CHANGE from the panel, and the list's selection changes are passed on as NID_SELECTION_CHANGE.
// The editor's own skin "Framework.Skinning" cannot be edited, removed or loaded here.
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "Controls/Panel.h"

namespace Orvo {

class LAddEditAppSkinDlg;
class LButton;
class LMultiColumnListBox;

class LAppSkinsPanel : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LAppSkinsPanel, LPanel, created);

public:
    LAppSkinsPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LAppSkinsPanel() override;

    // Binds the list and the four buttons and names the columns. E_FAIL when a child is missing.
    ORVORESULT Initialize() override;

    // Keeps the descriptor (the editor's working copy, edited in place) and lists its skins with the
    // application's current skin selected. 0.
    ORVORESULT SetApplicationDescriptor(const RCPtr<LApplicationDescriptor>& descriptor);
    // The selected row; -1 when none.
    int32_t GetSelectedIndex() const;
    // The skin of the selected row; null when none.
    RCPtr<LAppSkin> GetSelectedSkin() const;
    // The selected skin's name; an empty name when none is selected.
    AppSkinName GetSelectedSkinName() const;
    // Removes skin index, keeping the application on the same current skin. E_FAIL, nothing changed, for an
    // index out of range, the last remaining skin, the current skin or "Framework.Skinning"; else 0.
    ORVORESULT RemoveSkinAt(int32_t index);

protected:
    // Load, remove, add or edit, by the button that was clicked.
    int OnButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                      const ConstRCPtr<LNotification>& notification);
    // Enables the buttons for the selected skin and passes the change on.
    int OnListSelectionChange(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification);

private:
    void BindChildren();
    void RegisterHandlers();
    // Whether the row shows the editor's own skin.
    bool IsProtectedRow(int32_t row) const;
    // Edit and remove for a skin other than the current one, load for any; nothing without a row.
    void EnableButtonsFor(int32_t row);
    void LoadSkin(int32_t index);
    void AskToRemoveSkin(int32_t index);
    void KeepCurrentSkinIndex(int32_t index);
    // Renames skin index, or adds a renamed copy of it.
    void AddOrEditSkin(int32_t index, bool editing);
    RCPtr<LAddEditAppSkinDlg> CreateAddEditDialog() const;

    // Set while the panel fills its list: the list's selection changes are then not passed on.
    bool filling = false;
    RCPtr<LMultiColumnListBox> multiColumnListBox;
    RCPtr<LButton> buttonAddSkin;
    RCPtr<LButton> buttonEditSkin;
    RCPtr<LButton> buttonRemoveSkin;
    RCPtr<LButton> buttonLoadSelectedSkin;
    RCPtr<LApplicationDescriptor> descriptor;
};

}  // namespace Orvo
