#pragma once
// LAppEditDlg: the skin editor's top window, a developer tool that edits the running application's descriptor
// (its name, its application skins and, per skin, the font, the string table and the top-level controls) and
// writes it back to the skin-source folder with the generated sources. There is at most one. It edits a deep
// copy of the factory's descriptor and installs that copy in the factory at the first accepted edit, so the
// running application follows the edits (its windows re-skinned when the edited skin is the current one);
// nothing is written until the user exports.
#include "ControlBase/Dialog.h"
#include "ControlBase/Skin/AppSkin.h"
#include "Controls/SkinEditor/AppChildrenPanel.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LAppSkinsPanel;
class LApplicationDescriptor;
class LControlEditStringPropertyPanel;
class LFontSelectionPanel;
class LMainMenu;
class LTextBox;

// What the application editor needs of the control editors, which live in their own module: closing them
// all before the application editor closes, and opening one on a running or on a described top-level
// control. Until that module installs itself there are no control editors: closing always succeeds and
// nothing opens.
class IAppEditControlEditors {
public:
    virtual ~IAppEditControlEditors() = default;
    // Closes every open control editor; false when one of them refused.
    virtual bool CloseAllEditors() = 0;
    virtual bool AreEditorsOpen() = 0;
    virtual RCPtr<LDialog> OpenForControl(const RCPtr<LControl>& control) = 0;
    // path: the application skin's full name.
    virtual RCPtr<LDialog> OpenForDescriptor(const RCPtr<LControlDescriptor>& descriptor, const StringArray& path) = 0;
};

class LAppEditDlg : public LDialog, public IAppChildrenPanelHost {
    ORVO_NOTIFICATION_HANDLER_TABLE(LAppEditDlg, LDialog, true);

public:
    // The notifications the editor takes part in. They are class constants, not NID_ declarations, because
    // the control editor and the editor's panels name the same notifications in their own headers.
    // Posted to the application center after every successful export.
    static constexpr char16_t kAppEditsExported[] = u"NID_APP_EDITS_EXPORTED";
    // Sent to the application center to open the editor (or bring it forward).
    static constexpr char16_t kOpenRequest[] = u"NID_OPEN_APP_EDITOR_REQ";
    // The menu commands, sent to the editor's root window.
    static constexpr char16_t kMenuFileExport[] = u"NID_MENU_FILE_EXPORT";
    static constexpr char16_t kMenuGoToChild[] = u"NID_MENU_GOTO_CHILD";
    static constexpr char16_t kMenuExportStrings[] = u"NID_MENU_GOTO_STRING_TABLE_EDITOR";
    static constexpr char16_t kMenuImportStrings[] = u"NID_MENU_IMPORT_STRING_TABLES";
    // The editor's window title before the application's name.
    static constexpr char16_t kTitlePrefix[] = u"Edit Application: ";
    // Appended to the title while there are unsaved changes.
    static constexpr char16_t kUnsavedMark[] = u"(*)";

    LAppEditDlg(const RCPtr<LControl>& parent, const WString& name);
    ~LAppEditDlg() override;

    // Brings the open editor forward, or makes the editor's window from the skin "Framework.Skinning" and
    // loads a deep copy of the factory's descriptor into it. Null when the window's control is no
    // LAppEditDlg; a skin without the editor's window raises the application's error.
    static RCPtr<LAppEditDlg> Open();
    // The editor that is open; null when none.
    static RCPtr<LAppEditDlg> GetOpenEditor();
    // Exports through the open editor: E_FAIL when none is open, else the export's result (negative when the
    // descriptor could not be saved).
    static ORVORESULT ExportOpenEditor();
    // Installs the control editors' module (null: none); the one installed before.
    static IAppEditControlEditors* SetControlEditors(IAppEditControlEditors* editors);
    static IAppEditControlEditors* GetControlEditors();

    // Asks the dialog to close as its close box would; true when it closed (the close then took effect).
    bool CloseEditor();
    // Saves the factory's descriptor and generates the sources; the menu command's handler. 0.
    int ExportSkinFiles(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    // The save and the generators: the save's result. A failure is shown to the user and leaves the
    // changes unsaved; a generator's failure after a good save is shown without undoing the save.
    ORVORESULT SaveAndGenerate();
    // Opens a control editor for the named top-level control of the edited skin: on the running control
    // when the edited skin is the current one and a window shows that control, else on its descriptor (in a
    // new window of its own with createWindow). Null when no control editor opened.
    RCPtr<LDialog> OpenChildEditor(const WString& controlName, bool createWindow);
    // The children panel's go-to commands.
    void OpenTopLevelControlEditor(const WString& controlName, bool createWindow) override {
        OpenChildEditor(controlName, createWindow);
    }

    // ---- Overrides ----
    void ProcessRootWindowAquired() override;
    // The go-to-child items are enabled while the edited skin has top-level controls; the localisation
    // export always is. 0.
    ORVORESULT UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>& menu, int32_t itemIndex, const WString& itemIdentifier,
                              MenuItemState& item) override;
    // Binds the children and registers the handlers; E_FAIL when a child is missing.
    ORVORESULT Initialize() override;
    // Remembers that the dialog closed: a later close request (the exit request right after the close box)
    // has nothing left to ask.
    void ProcessDialogClosed() override;
    // Lets go of the process-wide open-editor reference, then takes the tree apart.
    ORVORESULT ReleaseInternalReferences() override;

    // ---- State ----
    const RCPtr<LApplicationDescriptor>& GetWorkingDescriptor() const { return workingDescriptor; }
    const RCPtr<LApplicationDescriptor>& GetSavedCopy() const { return savedCopy; }
    const StringArray& GetChildNames() const { return childNames; }
    bool IsEditedSkinCurrent() const { return editedSkinIsCurrent; }
    bool AreStringsImported() const { return stringsImported; }
    // Whether the working descriptor differs from the saved copy or strings were imported since.
    bool HasUnsavedChanges() const;

protected:
    // ---- Handlers ----
    int OnAppNameValidating(const ConstRCPtr<LNotificationDistributor>& sender,
                            const ConstRCPtr<LNotification>& notification);
    int OnSkinSelectionChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                               const ConstRCPtr<LNotification>& notification);
    int OnDescriptorEdited(const ConstRCPtr<LNotificationDistributor>& sender,
                           const ConstRCPtr<LNotification>& notification);
    int OnSkinFontChanged(const ConstRCPtr<LNotificationDistributor>& sender,
                          const ConstRCPtr<LNotification>& notification);
    int OnDialogClosing(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int OnGoToChildMenu(const ConstRCPtr<LNotificationDistributor>& sender,
                        const ConstRCPtr<LNotification>& notification);
    int ExportLocalizationSpreadsheet(const ConstRCPtr<LNotificationDistributor>& sender,
                                      const ConstRCPtr<LNotification>& notification);
    int ImportLocalizationSpreadsheet(const ConstRCPtr<LNotificationDistributor>& sender,
                                      const ConstRCPtr<LNotification>& notification);

    // ---- Internal steps ----
    // Shows skin in the font, children and string-table panels and lists its controls in the go-to-child
    // menu.
    void SetEditedSkin(const RCPtr<LAppSkin>& skin);
    void ResetSavedCopy();
    ORVORESULT UpdateTitle();

private:
    // Loads the factory's descriptor and the current skin into the panels of a new editor.
    void LoadWorkingDescriptor();
    void BindChildren();
    void RegisterHandlers();
    // The tail of every accepted edit: the factory takes the working descriptor, the application is
    // re-skinned when the edited skin is current, the title follows.
    void ApplyEdit();
    void LoadSkinFont(const LAppSkin& skin);
    void RebuildGoToChildMenu(const LAppSkin& skin);
    // The running top-level control of that name, when a window shows one.
    RCPtr<LControl> FindRunningControl(const WString& controlName) const;
    // Whether the skin at the application's current index has name.
    bool IsCurrentSkinName(const AppSkinName& name) const;
    // Runs the three generators after a good save; false when one of them failed, with what the reader of a
    // file that could not be read said about it in reason.
    bool GenerateSources(WString& reason);
    static void ShowExportFailure(const WString& text);
    // Shows the window in its normal state on top of the others.
    static void BringForward(const RCPtr<LRootWindow>& window);

    RCPtr<LMainMenu> mainMenu;
    RCPtr<LFontSelectionPanel> fontPanel;
    RCPtr<LControlEditStringPropertyPanel> stringTablePanel;
    RCPtr<LAppChildrenPanel> childrenPanel;
    RCPtr<LAppSkinsPanel> skinsPanel;
    RCPtr<LTextBox> nameBox;
    StringArray childNames;
    RCPtr<LApplicationDescriptor> workingDescriptor;
    RCPtr<LApplicationDescriptor> savedCopy;
    bool editedSkinIsCurrent = false;
    bool stringsImported = false;
    bool updating = false;
    bool closed = false;
};

}  // namespace Orvo
