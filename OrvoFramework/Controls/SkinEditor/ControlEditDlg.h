#pragma once
// LControlEditDlg: the developer's window for one control of the skin model. It edits a private working
// copy of the control's descriptor on three pages (class, layout, looks) and, at every edit, gives that
// copy to the running control (when the editor was opened for one) and to every registered descriptor of
// the same control. Editors are keyed by their control and listed process-wide, at most one per control;
// the last one to close offers to save the edits of all of them through the application editor's export.
#include <functional>

#include "ControlBase/Dialog.h"
#include "ControlBase/Skin/ControlDescriptor.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LButton;
class LComboBox;
class LControlEditStringPropertyPanel;
class LCreateParamTable;
class LFontDescriptor;
class LFontSelectionPanel;
class LLabel;
class LLookEditPanel;
class LMainMenu;
class LMenuDescriptor;
class LMenuItemDescriptor;
class LPanel;
class LSizeOrPositionPanel;
class LStringTable;
class LTabControl;
class LTextBox;

// An editor asks to apply its edits (payload: the editor); the second form also reloads its pages.
ORVO_NOTIFICATION_ID(NID_CONTROL_EDIT_DLG_UPDATE_AND_RESKIN_REQ);
ORVO_NOTIFICATION_ID(NID_CONTROL_EDIT_DLG_UPDATE_RESKIN_AND_RELOAD_REQ);
// Posted to the application center after an editor applied its edits (payload: the editor); the other
// editors then take their working copies anew from the model.
ORVO_NOTIFICATION_ID(NID_CONTROL_EDIT_DLG_DESCRIPTOR_UPDATED);
// The editor's menu item that opens the editor of the edited control's parent.
ORVO_NOTIFICATION_ID(NID_MENU_GOTO_PARENT);

class LControlEditDlg : public LDialog {
    ORVO_NOTIFICATION_HANDLER_TABLE(LControlEditDlg, LDialog, true);

public:
    using EditorList = RCPtrArray<LControlEditDlg>;

    // Notification names of other parts of the editor that this one handles or sends.
    static constexpr char16_t kMenuGotoChild[] = u"NID_MENU_GOTO_CHILD";
    static constexpr char16_t kMenuFileExport[] = u"NID_MENU_FILE_EXPORT";
    static constexpr char16_t kAppEditsExported[] = u"NID_APP_EDITS_EXPORTED";
    static constexpr char16_t kRenameComponent[] = u"NID_RENAME_COMPONENT";
    // Sent to the application center to open the application editor.
    static constexpr char16_t kOpenAppEditorRequest[] = u"NID_OPEN_APP_EDITOR_REQ";

    // What the control editor needs of the application editor, which installs it: its export (E_FAIL
    // when no application editor is open) and opening it. Without hooks the export fails, and opening
    // sends the application its open request.
    struct AppEditorHooks {
        std::function<ORVORESULT()> exportOpenEditor;
        std::function<void()> openEditor;
    };

    LControlEditDlg(const RCPtr<LControl>& parent, const WString& name);
    ~LControlEditDlg() override;

    // ---- Finding, opening and closing editors ----
    // The editor of a running control, found or created and brought to the top; null for a null control
    // or when no editor window could be made.
    static RCPtr<LControlEditDlg> OpenForControl(const RCPtr<LControl>& control);
    // The editor of a descriptor that no running control stands for, reached through path (the
    // application skin's full name, then the names of the control's ancestors).
    static RCPtr<LControlEditDlg> OpenForDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor,
                                                    const StringArray& path);
    // The open editor whose key is that of the control's descriptor; null when none.
    static RCPtr<LControlEditDlg> FindOpenEditor(const RCPtr<LControl>& control);
    // "owner class|skin name|control name", with "ROOT" as owner class of a top-level control; empty for
    // null. The separators keep the keys of two different controls apart.
    static WString GetEditorKey(const ConstRCPtr<LControlDescriptor>& descriptor);
    // Closes every open editor, the last opened first; false as soon as one cannot close (a modal dialog
    // is open over it, or it refused).
    static bool CloseAllEditors();
    static bool AreEditorsOpen();
    // The open editors in opening order.
    static EditorList& GetOpenEditors();
    // The record of editors that closed with edits not yet exported.
    static bool& ControlEditsPending();
    static StringArray& EditedControlKeys();
    static void SetAppEditorHooks(AppEditorHooks hooks);
    static const AppEditorHooks& GetAppEditorHooks();

    // ---- Creation phases ----
    ORVORESULT Initialize() override;
    void ProcessRootWindowAquired() override;
    ORVORESULT UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>& menu, int32_t itemIndex,
                              const WString& itemIdentifier, MenuItemState& item) override;
    void ProcessDialogClosed() override;
    ORVORESULT ReleaseInternalReferences() override;

    // ---- Navigation, naming and title ----
    // Opens the editor of the edited control's child of that name; null when there is none.
    RCPtr<LControlEditDlg> EditChildControl(const WString& childName);
    // Keeps control as the running control and shows it in the information label; E_FAIL for null.
    ORVORESULT SetEditedControl(const RCPtr<LControl>& control);
    void SetEditorName(const WString& key);
    // Shows the title, prefixed with the count of updated descriptors while there are unsaved edits.
    ORVORESULT UpdateTitle(uint32_t count);
    // Fills menu with one item per sub-control of descriptor, each holding the items of its own.
    void BuildChildMenu(const RCPtr<LMenuDescriptor>& menu, const ConstRCPtr<LControlDescriptor>& descriptor);
    // Rebuilds the parent path from the running control's ancestors.
    void SetPathFromControl();

    // ---- Loading, applying and saving ----
    // Takes a new working copy of the model's descriptor of that control and shows it. E_FAIL for null
    // or a descriptor the model no longer holds.
    ORVORESULT LoadDescriptor(const ConstRCPtr<LControlDescriptor>& descriptor);
    // The working copy as it is now becomes the state without edits.
    void MarkBaseline();
    // Applies the pages at once, reloading them afterwards when reload is set.
    ORVORESULT RequestApply(bool reload);
    // Hands the working copy to the other registered descriptors of the control; their number.
    int32_t CommitEdits();
    // The font the edited control draws with.
    void GetEffectiveFont(RCPtr<LFontDescriptor>& font);
    // The font the control inherits from its parent and the one it falls back to.
    void GetFontPanelFonts(RCPtr<LFontDescriptor>& parentFont, RCPtr<LFontDescriptor>& defaultFont);

    // ---- Looks page ----
    ORVORESULT RefreshLooksPage();

    // ---- What other parts read ----
    const RCPtr<LControl>& GetEditedControl() const { return editedControl; }
    const RCPtr<LControlDescriptor>& GetWorkingDescriptor() const { return workingDescriptor; }
    const RCPtr<LControlDescriptor>& GetBaselineDescriptor() const { return baselineDescriptor; }
    const StringArray& GetChildNames() const { return childNames; }
    const StringArray& GetParentPath() const { return parentPath; }
    // True while the working copy differs from the baseline.
    bool IsEdited() const;

    // ---- Notification handlers ----
    int OnMenuGoto(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int OnMenuFileExport(const ConstRCPtr<LNotificationDistributor>& sender,
                         const ConstRCPtr<LNotification>& notification);
    int OnValueChange(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int ApplyEdits(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int OnDialogClosing(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int OnAppEditsExported(const ConstRCPtr<LNotificationDistributor>& sender,
                           const ConstRCPtr<LNotification>& notification);
    int OnLooksPageCommand(const ConstRCPtr<LNotificationDistributor>& sender,
                           const ConstRCPtr<LNotification>& notification);
    int OnLookTabSelected(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    int OnRenameLook(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>& notification);
    int OnCopyTextDescriptor(const ConstRCPtr<LNotificationDistributor>& sender,
                             const ConstRCPtr<LNotification>& notification);

protected:
    // Opening, shared by both openers: the editor of a new window made from the editor's skin.
    static RCPtr<LControlEditDlg> CreateEditorWindow();
    static RCPtr<LControlEditDlg> FindOpenEditorByKey(const WString& key);
    // Enters the editor in the list of open editors (a reference it counts as its own).
    void EnterOpenEditors();
    void BringToTop();
    void BindChildren();
    void RegisterHandlers();
    void AttachLookNameMenu();
    // The information label: the control's name and "class  {class of the running control}".
    void ShowControlInfo();
    // Rebuilds the child-navigation submenu of the main menu from the working copy.
    void RebuildChildMenu();
    void GotoChildFromMenu(const RCPtr<LMenuItemDescriptor>& item);
    void GotoParent();
    // The pages from the working copy.
    void LoadLayoutPage(bool topLevel, const StringArray& siblingNames);
    void LoadFontPanel(bool topLevel);
    void LoadClassPage();
    // childNames from the working copy's sub-controls.
    void CollectChildNames();
    // The working copy from the pages.
    void ReadLayoutPage();
    void ReadLookPage();
    // The running control takes the working copy; the number of updated descriptors.
    int32_t ApplyToRunningControl();
    WString BuildSavePrompt() const;
    static ORVORESULT RunAppEditorExport();
    // Takes the editor out of the list of open editors; false when it was not listed.
    bool LeaveOpenEditors();

    // Declared in the order the editor's design lists them.
    RCPtr<LControl> editedControl;
    RCPtr<LControlDescriptor> baselineDescriptor;
    RCPtr<LControlDescriptor> workingDescriptor;
    StringArray childNames;
    RCPtr<LMainMenu> mainMenu;
    RCPtr<LPanel> panelViewChildrenPanel;
    RCPtr<LTabControl> tabControl;
    RCPtr<LScrollView> classPage;
    RCPtr<LScrollView> layoutPage;
    RCPtr<LScrollView> looklistPage;
    RCPtr<LButton> buttonClipToParent;
    RCPtr<LButton> buttonIsVisible;
    RCPtr<LButton> buttonIsEnabled;
    RCPtr<LButton> buttonIsScaled;
    RCPtr<LFontSelectionPanel> font;
    RCPtr<LSizeOrPositionPanel> xMaxSizeToControl;
    RCPtr<LSizeOrPositionPanel> xMinSizeToControl;
    RCPtr<LSizeOrPositionPanel> xPosition;
    RCPtr<LSizeOrPositionPanel> xSizeToControl;
    RCPtr<LSizeOrPositionPanel> yMaxSizeToControl;
    RCPtr<LSizeOrPositionPanel> yMinSizeToControl;
    RCPtr<LSizeOrPositionPanel> yPosition;
    RCPtr<LSizeOrPositionPanel> ySizeToControl;
    RCPtr<LTextBox> textBoxClassName;
    RCPtr<LButton> renameClassButton;
    RCPtr<LControlEditStringPropertyPanel> createParamsEditPanel;
    RCPtr<LControlEditStringPropertyPanel> strings;
    RCPtr<LControlEditStringPropertyPanel> panelViewChildren;
    RCPtr<LStringTable> editedStringTable;
    RCPtr<LCreateParamTable> editedCreateParams;
    RCPtr<LLabel> labelNumLooks;
    RCPtr<LComboBox> comboTextBoxSkin;
    RCPtr<LComboBox> comboBoxShowActiveSuffixes;
    RCPtr<LButton> buttonIsExternalFile;
    RCPtr<LControl> panelAddRemoveSelectLook;
    RCPtr<LButton> buttonEditLookList;
    RCPtr<LButton> buttonRenameSkin;
    RCPtr<LComboBox> comboBoxSelectedLook;
    RCPtr<LComboBox> comboBoxLookName;
    RCPtr<LTabControl> lookTabControl;
    RCPtr<LLookEditPanel> originalLook;
    RCPtr<LLookEditPanel> overrideLook;
    StringArray parentPath;
    bool refreshing = false;
    // The holders of the flag buttons and of the two size panels.
    RCPtr<LControl> appearance;
    RCPtr<LControl> sizeToControls;
};

// The font that the path's control inherits (application default, then the skin's font, then each
// descriptor along the path) and the skin's font alone; nothing when the path names no skin.
void ResolvePathFont(const StringArray& path, RCPtr<LFontDescriptor>& resolvedFont, RCPtr<LFontDescriptor>& skinFont);
// A new font descriptor with the family, style and size of the running control's font.
void GetControlFontDescriptor(RCPtr<LFontDescriptor>& font, const RCPtr<LControl>& control);

}  // namespace Orvo
