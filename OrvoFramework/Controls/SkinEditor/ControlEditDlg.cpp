// LControlEditDlg: construction, the children it binds, the handlers it registers, the process-wide list
// of open editors and the hooks of its life cycle.
#include "Controls/SkinEditor/ControlEditDlg.h"

#include <stdexcept>

#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"
#include "ControlBase/ScrollView.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/Label.h"
#include "Controls/ListBox.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/Panel.h"
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"
#include "Controls/SkinEditor/FontSelectionPanel.h"
#include "Controls/SkinEditor/LookEditPanel.h"
#include "Controls/SkinEditor/SizeOrPositionPanel.h"
#include "Controls/TabControl.h"
#include "Controls/TextBox.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// One function-local instance is shared by every editor; it is built on first use.
LControlEditDlg::AppEditorHooks& InstalledAppEditorHooks() {
    static LControlEditDlg::AppEditorHooks hooks;
    return hooks;
}

// A page of the tab control, found by its tab name, as T; a missing page is a missing child.
template <class T>
RCPtr<T> BindPage(LTabControl& tabs, const char16_t* tabName) {
    RCPtr<T> page(dynamic_cast<T*>(tabs.GetPage(WString(tabName)).Get()));
    if (!page) {
        ORVO_THROW_NULL_POINTER("Child Control Not Found");
    }
    return page;
}

}  // namespace

LControlEditDlg::LControlEditDlg(const RCPtr<LControl>& parent, const WString& name) : LDialog(parent, name) {}

LControlEditDlg::~LControlEditDlg() = default;

// ---- The process-wide state ----

LControlEditDlg::EditorList& LControlEditDlg::GetOpenEditors() {
    // Never destroyed: editors still listed at exit must not be released after the framework is gone.
    static EditorList* editors = new EditorList();
    return *editors;
}

// One flag, false at start, shared by all editors.
bool& LControlEditDlg::ControlEditsPending() {
    static bool pending = false;
    return pending;
}

// Allocated once and never destroyed, like the editor list.
StringArray& LControlEditDlg::EditedControlKeys() {
    static StringArray* keys = new StringArray();
    return *keys;
}

// The new hooks replace any installed earlier.
void LControlEditDlg::SetAppEditorHooks(AppEditorHooks hooks) { InstalledAppEditorHooks() = std::move(hooks); }

const LControlEditDlg::AppEditorHooks& LControlEditDlg::GetAppEditorHooks() { return InstalledAppEditorHooks(); }

// E_FAIL when no export hook is installed.
ORVORESULT LControlEditDlg::RunAppEditorExport() {
    const AppEditorHooks& hooks = InstalledAppEditorHooks();
    return hooks.exportOpenEditor ? hooks.exportOpenEditor() : E_FAIL;
}

bool LControlEditDlg::AreEditorsOpen() { return GetOpenEditors().GetCount() > 0; }

// Each call adds one list entry and one internal reference; LeaveOpenEditors removes one of each.
void LControlEditDlg::EnterOpenEditors() {
    GetOpenEditors().Add(RCPtr<LControlEditDlg>(this));
    AddInternalRef();
}

// ---- Creation phases ----

ORVORESULT LControlEditDlg::Initialize() {
    // The dialog's own result is what a successful Initialize returns.
    const ORVORESULT result = LDialog::Initialize();
    m_notificationHandler = LNotificationHandler<LControlEditDlg>::Create(this);
    if (!m_notificationHandler) {
        return result;
    }
    try {
        // Only binding failures become E_FAIL; the registration failures below throw instead.
        BindChildren();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    RegisterHandlers();
    // The menu is attached before its item's identifier, kRenameComponent, is registered by name
    // for OnRenameLook.
    AttachLookNameMenu();
    if (m_notificationHandler->RegisterHandlerByName(&LControlEditDlg::OnRenameLook, kRenameComponent) < 0) {
        ORVO_THROW_FAILED_RESULT(E_FAIL);
    }
    const RCPtr<LNotificationCenter> center = GetApplicationCenter();
    const ORVORESULT exported = m_notificationHandler->RegisterHandler(
        &LControlEditDlg::OnAppEditsExported, ConstRCPtr<LNotificationDistributor>(center), kAppEditsExported);
    if (exported < 0) {
        ORVO_THROW_FAILED_RESULT(exported);
    }
    m_notificationHandler->RegisterHandler(&LControlEditDlg::OnDialogClosing,
                                           ConstRCPtr<LNotificationDistributor>(this), NID_DIALOG_CLOSING);
    return result;
}

void LControlEditDlg::BindChildren() {
    mainMenu = BindChild<LMainMenu>(*this, u"mainMenu");
    mainMenu->SetMenuItemUpdater(GetMenuItemUpdater());
    tabControl = BindChild<LTabControl>(*this, u"tabControl");
    classPage = BindPage<LScrollView>(*tabControl, u"class");
    // This and panelViewChildren further down are both bound from the class page's child named
    // panelViewChildren, each as its own type.
    panelViewChildrenPanel = BindChild<LPanel>(*classPage, u"panelViewChildren");
    layoutPage = BindPage<LScrollView>(*tabControl, u"layout");
    looklistPage = BindPage<LScrollView>(*tabControl, u"looklist");
    SetAutoClientExtent(2, 0, 5);
    appearance = BindChild<LControl>(*layoutPage, u"appearance");
    buttonClipToParent = BindChild<LButton>(*appearance, u"buttonClipToParent");
    buttonIsVisible = BindChild<LButton>(*appearance, u"buttonIsVisible");
    buttonIsEnabled = BindChild<LButton>(*appearance, u"buttonIsEnabled");
    buttonIsScaled = BindChild<LButton>(*appearance, u"buttonIsScaled");
    font = BindChild<LFontSelectionPanel>(*layoutPage, u"font");
    sizeToControls = BindChild<LControl>(*layoutPage, u"sizeToControls");
    xMinSizeToControl = BindChild<LSizeOrPositionPanel>(*layoutPage, u"xMinSizeToControl");
    xMaxSizeToControl = BindChild<LSizeOrPositionPanel>(*layoutPage, u"xMaxSizeToControl");
    xSizeToControl = BindChild<LSizeOrPositionPanel>(*sizeToControls, u"xSizeToControl");
    xPosition = BindChild<LSizeOrPositionPanel>(*layoutPage, u"xPosition");
    yMinSizeToControl = BindChild<LSizeOrPositionPanel>(*layoutPage, u"yMinSizeToControl");
    yMaxSizeToControl = BindChild<LSizeOrPositionPanel>(*layoutPage, u"yMaxSizeToControl");
    ySizeToControl = BindChild<LSizeOrPositionPanel>(*sizeToControls, u"ySizeToControl");
    yPosition = BindChild<LSizeOrPositionPanel>(*layoutPage, u"yPosition");
    textBoxClassName = BindChild<LTextBox>(*classPage, u"textBoxClassName");
    renameClassButton = BindChild<LButton>(*classPage, u"renameClassButton");
    createParamsEditPanel = BindChild<LControlEditStringPropertyPanel>(*classPage, u"createParamsEditPanel");
    strings = BindChild<LControlEditStringPropertyPanel>(*classPage, u"strings");
    panelViewChildren = BindChild<LControlEditStringPropertyPanel>(*classPage, u"panelViewChildren");
    comboTextBoxSkin = BindChild<LComboBox>(*looklistPage, u"comboTextBoxSkin");
    comboBoxShowActiveSuffixes = BindChild<LComboBox>(*looklistPage, u"comboBoxShowActiveSuffixes");
    buttonIsExternalFile = BindChild<LButton>(*looklistPage, u"buttonIsExternalFile");
    panelAddRemoveSelectLook = BindChild<LControl>(*looklistPage, u"panelAddRemoveSelectLook");
    labelNumLooks = BindChild<LLabel>(*panelAddRemoveSelectLook, u"labelNumLooks");
    comboBoxSelectedLook = BindChild<LComboBox>(*panelAddRemoveSelectLook, u"comboBoxSelectedLook");
    comboBoxLookName = BindChild<LComboBox>(*panelAddRemoveSelectLook, u"comboBoxLookName");
    buttonEditLookList = BindChild<LButton>(*panelAddRemoveSelectLook, u"buttonEditLookList");
    buttonRenameSkin = BindChild<LButton>(*looklistPage, u"buttonRenameSkin");
    // A second tab control named tabControl inside the look-list page, holding the original and
    // override look pages.
    lookTabControl = BindChild<LTabControl>(*looklistPage, u"tabControl");
    originalLook = BindPage<LLookEditPanel>(*lookTabControl, u"originalLook");
    overrideLook = BindPage<LLookEditPanel>(*lookTabControl, u"overrideLook");
}

// Each entry links one child's notification to a handler; value edits go to OnValueChange, and the
// look-page buttons and combos go to OnLooksPageCommand.
void LControlEditDlg::RegisterHandlers() {
    using Handler = LNotificationHandler<LControlEditDlg>::Handler;
    const struct {
        LControl* source;
        const char16_t* name;
        Handler handler;
    } entries[] = {
        {xMinSizeToControl.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {xMaxSizeToControl.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {xSizeToControl.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {xPosition.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {yMinSizeToControl.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {yMaxSizeToControl.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {ySizeToControl.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {yPosition.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {buttonClipToParent.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {buttonIsVisible.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {buttonIsEnabled.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {buttonIsScaled.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {font.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {createParamsEditPanel.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {strings.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {panelViewChildren.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {comboTextBoxSkin.Get(), NID_TEXTBOX_VALIDATED, &LControlEditDlg::OnLooksPageCommand},
        {comboTextBoxSkin.Get(), NID_SELECTION_CHANGE, &LControlEditDlg::OnLooksPageCommand},
        {buttonIsExternalFile.Get(), NID_LEFT_CLICK, &LControlEditDlg::OnLooksPageCommand},
        {buttonEditLookList.Get(), NID_LEFT_CLICK, &LControlEditDlg::OnLooksPageCommand},
        {buttonRenameSkin.Get(), NID_LEFT_CLICK, &LControlEditDlg::OnLooksPageCommand},
        {comboBoxSelectedLook.Get(), NID_SELECTION_CHANGE, &LControlEditDlg::OnLooksPageCommand},
        {comboBoxLookName.Get(), NID_SELECTION_CHANGE, &LControlEditDlg::OnValueChange},
        {originalLook.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {originalLook.Get(), NID_COPY_TEXT_DESCRIPTOR_REQ, &LControlEditDlg::OnCopyTextDescriptor},
        {overrideLook.Get(), NID_VALUE_CHANGE, &LControlEditDlg::OnValueChange},
        {overrideLook.Get(), NID_COPY_TEXT_DESCRIPTOR_REQ, &LControlEditDlg::OnCopyTextDescriptor},
        {renameClassButton.Get(), NID_LEFT_CLICK, &LControlEditDlg::OnLooksPageCommand},
    };
    for (const auto& entry : entries) {
        m_notificationHandler->RegisterHandler(entry.handler, ConstRCPtr<LNotificationDistributor>(entry.source),
                                               entry.name);
    }
    // Three application-wide requests all lead to ApplyEdits, so every open editor hears them.
    const ConstRCPtr<LNotificationDistributor> center(GetApplicationCenter());
    for (const char16_t* name : {NID_CONTROL_EDIT_DLG_UPDATE_AND_RESKIN_REQ,
                                 NID_CONTROL_EDIT_DLG_UPDATE_RESKIN_AND_RELOAD_REQ,
                                 NID_CONTROL_EDIT_DLG_DESCRIPTOR_UPDATED}) {
        m_notificationHandler->RegisterHandler(&LControlEditDlg::ApplyEdits, center, name);
    }
    m_notificationHandler->RegisterHandler(&LControlEditDlg::OnLookTabSelected,
                                           ConstRCPtr<LNotificationDistributor>(lookTabControl), NID_TAB_SELECTED);
}

void LControlEditDlg::AttachLookNameMenu() {
    RCPtr<LMenuDescriptor> menu(new LMenuDescriptor());
    // A single menu item, identified by kRenameComponent.
    menu->InsertNewItem(0, WString(u"Rename Look..."), WString(kRenameComponent), true, false);
    comboBoxLookName->SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(menu));
    comboBoxLookName->SetNotificationReceiver(ConstRCPtr<LNotificationReceiver>(this));
    // The combo box now holds the editor: a reference to itself, dropped in ReleaseInternalReferences.
    AddInternalRef();
}

// The root window's menu commands can be registered only once the window is known. Without a
// handler or a window, nothing is registered, but the base dialog still processes the event.
void LControlEditDlg::ProcessRootWindowAquired() {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (m_notificationHandler && window) {
        const ConstRCPtr<LNotificationDistributor> distributor(window);
        m_notificationHandler->RegisterHandler(&LControlEditDlg::OnMenuGoto, distributor, NID_MENU_GOTO_PARENT);
        m_notificationHandler->RegisterHandler(&LControlEditDlg::OnMenuGoto, distributor, kMenuGotoChild);
        m_notificationHandler->RegisterHandler(&LControlEditDlg::OnMenuFileExport, distributor, kMenuFileExport);
    }
    LDialog::ProcessRootWindowAquired();
}

ORVORESULT LControlEditDlg::UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>&, int32_t, const WString& itemIdentifier,
                                           MenuItemState& item) {
    // Go-to-child is enabled only when there are child names; every other item is left as given.
    if (itemIdentifier == WString(kMenuGotoChild)) {
        item.enabled = childNames.GetCount() > 0;
    }
    return S_OK;
}

// ---- Closing and release ----

void LControlEditDlg::ProcessDialogClosed() {
    // This local reference keeps the dialog alive until the method returns, even if leaving the
    // list drops the last other reference.
    const RCPtr<LControlEditDlg> keepSelf(this);
    LeaveOpenEditors();
}

// Only the first entry for this dialog is removed, and the result says whether one was found.
bool LControlEditDlg::LeaveOpenEditors() {
    EditorList& editors = GetOpenEditors();
    for (int32_t i = 0; i < editors.GetCount(); ++i) {
        if (editors[static_cast<uint32_t>(i)].Get() == this) {
            // The list's own pointer still holds the dialog while the internal reference is
            // released.
            ReleaseInternalRef();
            editors.RemoveRange(static_cast<uint32_t>(i), 1);
            return true;
        }
    }
    return false;
}

ORVORESULT LControlEditDlg::ReleaseInternalReferences() {
    // The combo's reference is released only while this dialog is still its receiver, so a second
    // call releases nothing more.
    if (comboBoxLookName && comboBoxLookName->GetNotificationReceiver().Get() == this) {
        comboBoxLookName->SetNotificationReceiver(nullptr);
        ReleaseInternalRef();
    }
    LeaveOpenEditors();
    return LDialog::ReleaseInternalReferences();
}

bool LControlEditDlg::CloseAllEditors() {
    EditorList& editors = GetOpenEditors();
    // The walk runs from the end, because closing an editor removes it from the list.
    for (int32_t i = editors.GetCount() - 1; i >= 0; --i) {
        // A close may have removed more than one entry, so indexes past the new end are skipped.
        if (i >= editors.GetCount()) {
            continue;
        }
        // The local copy keeps the editor alive while it closes.
        const RCPtr<LControlEditDlg> editor = editors[static_cast<uint32_t>(i)];
        const RCPtr<LRootWindow> window = editor->GetRootWindowRef();
        // A modal child blocks closing: it is brought to the front and the remaining editors stay
        // open.
        if (window && window->GetModalChild()) {
            if (IWindowOSServices* native = window->GetModalChild()->GetWindowServices()) {
                native->BringToTop();
            }
            return false;
        }
        // An editor that refuses to end stops the walk, and false is returned.
        if (!editor->EndDialog(0)) {
            return false;
        }
        if (window) {
            // The window's queues are processed before the next editor is closed.
            window->ProcessQueues(false);
        }
    }
    return true;
}

}  // namespace Orvo
