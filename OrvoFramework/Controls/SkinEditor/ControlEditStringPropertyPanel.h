#pragma once
// LControlEditStringPropertyPanel: the skin editor's table panel for one of a control's lists: its create
// parameters (ID and value), its string table (ID and the text in the language chosen in a language combo
// box; for an application skin the combo box also edits the application's languages) or its child
// controls (class, name and the three orders). The skin decides the mode by the children it gives the
// panel. The panel edits the loaded object in place and announces each change with NID_VALUE_CHANGE.
//
// The code is split by concern: ControlEditStringPropertyPanel.cpp (binding, loading, the list's and the
// language box's handlers) and ControlEditStringPropertyPanelCommands.cpp (add, edit and remove).
#include <vector>

#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "Controls/Panel.h"

namespace Orvo {

class LButton;
class LCheckedComboBox;
class LControlDescriptor;
class LCreateParamTable;
class LMultiColumnListBox;
class LSkinDescriptor;
class LStringTable;

class LControlEditStringPropertyPanel : public LPanel {
    ORVO_NOTIFICATION_HANDLER_TABLE(LControlEditStringPropertyPanel, LPanel, created);

public:
    // Which table the panel shows; chosen by Initialize from the children the skin gives it.
    enum Mode : int32_t {
        MODE_CREATE_PARAMS = 0,
        MODE_STRING_TABLE = 1,
        MODE_CHILDREN = 2,
    };

    LControlEditStringPropertyPanel(const RCPtr<LControl>& parent, const WString& name);
    ~LControlEditStringPropertyPanel() override;

    // Chooses the mode, binds its children, fills the language box and registers the handlers. E_FAIL when
    // a child the mode needs is missing.
    ORVORESULT Initialize() override;

    // Shows a create-parameter table. E_INVALIDARG for null, E_FAIL outside create-parameter mode.
    ORVORESULT LoadCreateParams(const RCPtr<LCreateParamTable>& createParams);
    // Shows a control's string table in the running application's languages. E_INVALIDARG for null,
    // E_FAIL outside string-table mode.
    ORVORESULT LoadStringTable(RCPtr<LStringTable> stringTable);
    // Shows the string table of the application skin skinName, with all languages; checking one adds it
    // to the application's languages. E_INVALIDARG for a null descriptor or a skin it does not hold,
    // E_FAIL outside string-table mode.
    ORVORESULT LoadAppStringTable(RCPtr<LApplicationDescriptor> application, const AppSkinName& skinName);
    // Shows the children of a control, keeping the selected child and the sort the user chose.
    // E_INVALIDARG for null, E_FAIL outside children mode.
    ORVORESULT LoadChildControls(RCPtr<LControlDescriptor> control);

    Mode GetMode() const { return mode; }
    // The create-parameter table the panel edits; the add command makes one when none was loaded.
    const RCPtr<LCreateParamTable>& GetCreateParams() const { return createParamTable; }

protected:
    // NID_LEFT_CLICK of the add, edit and remove buttons (ControlEditStringPropertyPanelCommands.cpp).
    int OnCommand(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    // NID_ITEM_EDITED of the list: a child's orders follow its cells; every edit is announced.
    int OnListEdited(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    // NID_SELECTION_CHANGE of the list: edit and remove need a selected row.
    int OnListSelectionChange(const ConstRCPtr<LNotificationDistributor>& sender,
                              const ConstRCPtr<LNotification>& notification);
    // NID_ITEM_RIGHT_CLICK and NID_RIGHT_CLICK of the children list: the context menu.
    int OnRightClick(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    // NID_ITEM_CONTROL_CREATED of the order columns: the numeric editors' ranges.
    int OnOrderColumnItemCreated(const ConstRCPtr<LNotificationDistributor>& sender,
                                 const ConstRCPtr<LNotification>& notification);
    // A context-menu item of the children list was chosen.
    int OnMenuItem(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    // NID_SELECTION_CHANGE and NID_ITEM_CHECK_CHANGE of the language box.
    int OnLanguage(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);

private:
    // The selected child of the children list and the list's sort, kept across a reload.
    struct ChildSelection {
        int32_t row = -1;
        WString name;
        int32_t sortColumn = -1;
        bool ascending = true;
    };

    void ChooseMode();
    void BindChildren();
    void SetUpChildrenList();
    void AttachContextMenu();
    void SetUpLanguageBox();
    void SetColumnHeaders();
    void RegisterCommonHandlers();
    void ShowLanguages(const LApplicationDescriptor::LocaleList& locales, bool removeOthers);
    void ChooseLanguage(int32_t defaultLanguage);
    unsigned long LanguageOf(int32_t item) const;
    static std::vector<WString> ChildRow(const LControlDescriptor& child);
    ChildSelection RememberChildSelection() const;
    void RestoreChildSelection(const ChildSelection& kept);
    void SelectFirstRowIfNone();
    void UpdateButtons();
    void ShowLanguageTexts();
    void StoreCheckedLanguages();

    // The commands (ControlEditStringPropertyPanelCommands.cpp).
    // Tells the owner that the loaded object changed, through the list-edited handler.
    void Announce(const ConstRCPtr<LNotification>& notification);
    void RemoveSelected(const ConstRCPtr<LNotification>& notification);
    void RemoveChild(const WString& name, const ConstRCPtr<LNotification>& notification);
    void ReloadTable();
    void SelectRowNear(int32_t row);
    void AddOrEditCreateParam(bool edit, const ConstRCPtr<LNotification>& notification);
    unsigned long ChosenLanguage() const;
    void AddOrEditString(bool edit, const ConstRCPtr<LNotification>& notification);
    void AddOrEditChild(bool edit, const ConstRCPtr<LNotification>& notification);
    void InsertNewChild(const WString& className, const WString& name, const RCPtr<LSkinDescriptor>& skin);
    void ReplaceChild(const WString& oldName, const WString& className, const WString& name,
                      const RCPtr<LSkinDescriptor>& skin, const ConstRCPtr<LNotification>& notification);

    Mode mode = MODE_CREATE_PARAMS;
    RCPtr<LButton> addButton;
    RCPtr<LButton> editButton;
    RCPtr<LButton> removeButton;
    RCPtr<LMultiColumnListBox> list;
    RCPtr<LCheckedComboBox> languageComboBox;
    RCPtr<LControlDescriptor> controlDescriptor;
    RCPtr<LStringTable> stringTable;
    RCPtr<LCreateParamTable> createParamTable;
    RCPtr<LApplicationDescriptor> applicationDescriptor;
    RCPtr<LAppSkin> appSkin;
    // Set while a load fills the list: the list's notifications then are not the user's edits.
    bool loading = false;
};

}  // namespace Orvo
