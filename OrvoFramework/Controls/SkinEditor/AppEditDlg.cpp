// LAppEditDlg: the one open editor, opening, binding, the title against the saved copy, and closing.
#include "Controls/SkinEditor/AppEditDlg.h"

#include <stdexcept>

#include "Application/BusyIndicator.h"
#include "Application/FrameworkApp.h"
#include "Application/IWindowOSServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/ListBox.h"
#include "Controls/MainMenu.h"
#include "Controls/SkinEditor/AppChildrenPanel.h"
#include "Controls/SkinEditor/AppSkinsPanel.h"
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"
#include "Controls/SkinEditor/FontSelectionPanel.h"
#include "Controls/TextBox.h"

namespace Orvo {

namespace {

// The editor's window in the skin "Framework.Skinning".
constexpr char16_t kEditorControlName[] = u"dialogAppSkinEditor";
// IWindowOSServices::Show's command for the normal state.
constexpr int32_t kShowNormal = 1;
// The closing prompt: Yes, No and Cancel, and the buttons it answers with.
constexpr uint32_t kYesNoCancel = 3;
constexpr int32_t kAnswerYes = 6;
constexpr int32_t kAnswerNo = 7;
constexpr int32_t kAnswerCancel = 2;
constexpr char16_t kUnsavedQuestion[] = u"The Appplication Descriptor has unsaved changes. Would you like to save ?";
constexpr char16_t kUnsavedCaption[] = u"Save Changes";

// The editor that is open; its reference counts as one internal reference of the editor.
RCPtr<LAppEditDlg>& OpenEditorSlot() {
    // The slot is allocated on first use and never destroyed, so no static destructor releases the
    // editor at process exit; the reference is dropped only in ReleaseInternalReferences.
    static RCPtr<LAppEditDlg>& slot = *new RCPtr<LAppEditDlg>();
    return slot;
}

IAppEditControlEditors*& ControlEditorsSlot() {
    // Not owned here: the module that calls SetControlEditors keeps its object alive, and the
    // pointer stays null until then.
    static IAppEditControlEditors* editors = nullptr;
    return editors;
}

bool CloseAllControlEditors() {
    IAppEditControlEditors* editors = ControlEditorsSlot();
    // With no module installed, closing counts as a success, so the closing prompt is not blocked.
    return editors == nullptr || editors->CloseAllEditors();
}

bool AreControlEditorsOpen() {
    IAppEditControlEditors* editors = ControlEditorsSlot();
    // With no module installed, no editor can be open, so nothing holds the close back.
    return editors != nullptr && editors->AreEditorsOpen();
}

// A new window of the editor's skin whose top control is the editor; null when it is no LAppEditDlg.
RCPtr<LAppEditDlg> CreateEditorWindow(LFrameworkApp& app) {
    const RCPtr<LAppSkin> skin = FindSkinningSkin();
    if (!skin) {
        ORVO_THROW_NULL_POINTER("Control descriptor is null");
    }
    // The window is the user's own top-level window (no owner), sized as the skin allows.
    const RCPtr<LRootWindow> window =
        app.CreateRootWindowFromSkin(WString(kEditorControlName), skin->GetName().GetFullName(), true, true, true, false);
    // The cast gives null when the skin's window holds some other control type, and Open then
    // returns null.
    return window ? RCPtr<LAppEditDlg>(dynamic_cast<LAppEditDlg*>(window->GetRootControl().Get())) : nullptr;
}

}  // namespace

LAppEditDlg::LAppEditDlg(const RCPtr<LControl>& parent, const WString& name) : LDialog(parent, name) {}

LAppEditDlg::~LAppEditDlg() = default;

// ---- The one editor ----

RCPtr<LAppEditDlg> LAppEditDlg::GetOpenEditor() { return OpenEditorSlot(); }

void LAppEditDlg::BringForward(const RCPtr<LRootWindow>& window) {
    // A null window or a window without OS services is silently skipped.
    if (IWindowOSServices* native = window ? window->GetWindowServices() : nullptr) {
        native->Show(kShowNormal);
        native->BringToTop();
    }
}

IAppEditControlEditors* LAppEditDlg::GetControlEditors() { return ControlEditorsSlot(); }

// Returns the module it replaces, so a caller can put it back when it uninstalls itself.
IAppEditControlEditors* LAppEditDlg::SetControlEditors(IAppEditControlEditors* editors) {
    IAppEditControlEditors* previous = ControlEditorsSlot();
    ControlEditorsSlot() = editors;
    return previous;
}

RCPtr<LAppEditDlg> LAppEditDlg::Open() {
    const BusyIndicator busy(u"Loading App Edit Dialog...");
    // A second Open hands back the same editor, only raised; no second window or descriptor copy
    // is made.
    if (const RCPtr<LAppEditDlg> open = OpenEditorSlot()) {
        BringForward(open->GetRootWindowRef());
        return open;
    }
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    if (app == nullptr) {
        return nullptr;
    }
    const RCPtr<LAppEditDlg> dialog = CreateEditorWindow(*app);
    if (!dialog) {
        return nullptr;
    }
    BringForward(dialog->GetRootWindowRef());
    // The slot and the internal reference are taken together; ReleaseInternalReferences gives both
    // back only when the slot still points at this editor.
    OpenEditorSlot() = dialog;
    dialog->AddInternalRef();
    // Loading comes after the slot is set, so anything reached during the load already sees this
    // editor through GetOpenEditor.
    dialog->LoadWorkingDescriptor();
    return dialog;
}

void LAppEditDlg::LoadWorkingDescriptor() {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    const RCPtr<LControlFactory>& factory = app->GetFactory();
    workingDescriptor = CloneApplicationDescriptor(factory ? factory->GetApplicationDescriptor() : nullptr);
    // Without a descriptor nothing is shown and no saved copy is made, so the title is not
    // refreshed here.
    if (!workingDescriptor) {
        return;
    }
    if (nameBox) {
        nameBox->SetText(workingDescriptor->GetName());
    }
    if (skinsPanel) {
        skinsPanel->SetApplicationDescriptor(workingDescriptor);
    }
    // A negative index wraps, for example -1 to 4294967295, and so fails the count check below:
    // then no skin is edited.
    const uint32_t current = static_cast<uint32_t>(app->GetCurrentSkinIndex());
    if (current < static_cast<uint32_t>(workingDescriptor->GetAppSkins().GetCount())) {
        const RCPtr<LAppSkin>& skin = workingDescriptor->GetAppSkins()[current];
        SetEditedSkin(skin);
        // The panel selected the current skin while it filled its list, which it does not announce; the
        // edits of that skin must re-skin the application all the same.
        editedSkinIsCurrent = skin != nullptr;
    }
    ResetSavedCopy();
}

ORVORESULT LAppEditDlg::ReleaseInternalReferences() {
    if (OpenEditorSlot().Get() == this) {
        // Keeps the editor alive while the slot and the internal reference are dropped, because
        // either could be its last reference before the base call runs.
        const RCPtr<LAppEditDlg> keepSelf(this);
        OpenEditorSlot() = nullptr;
        ReleaseInternalRef();
    }
    return LDialog::ReleaseInternalReferences();
}

// ---- Binding ----

ORVORESULT LAppEditDlg::Initialize() {
    const ORVORESULT base = LDialog::Initialize();
    // A base failure is passed on before anything is bound.
    if (base < 0) {
        return base;
    }
    if (!m_notificationHandler) {
        m_notificationHandler = LNotificationHandler<LAppEditDlg>::Create(this);
    }
    if (!m_notificationHandler) {
        return base;
    }
    // BindChild reports a missing child by throwing, and a missing child turns into E_FAIL here;
    // handlers are registered only once every child is bound, since each one is used as a
    // distributor.
    try {
        BindChildren();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    RegisterHandlers();
    return base;
}

void LAppEditDlg::BindChildren() {
    mainMenu = BindChild<LMainMenu>(*this, u"mainMenu");
    // The updater makes the menu ask UpdateMenuItem for each item's state.
    mainMenu->SetMenuItemUpdater(GetMenuItemUpdater());
    const RCPtr<LControl> skinAndFont = BindChild<LControl>(*this, u"panelSkinAndFont");
    // The font and skins panels sit inside panelSkinAndFont, and the text box inside panelAppName,
    // so each container is bound before the controls within it.
    fontPanel = BindChild<LFontSelectionPanel>(*skinAndFont, u"panelFont");
    stringTablePanel = BindChild<LControlEditStringPropertyPanel>(*this, u"panelStringTable");
    childrenPanel = BindChild<LAppChildrenPanel>(*this, u"panelAppChildren");
    skinsPanel = BindChild<LAppSkinsPanel>(*skinAndFont, u"panelSkins");
    const RCPtr<LControl> appName = BindChild<LControl>(*this, u"panelAppName");
    nameBox = BindChild<LTextBox>(*appName, u"textBox");
}

void LAppEditDlg::RegisterHandlers() {
    using Distributor = ConstRCPtr<LNotificationDistributor>;
    LNotificationHandler<LAppEditDlg>& table = *m_notificationHandler;
    table.RegisterHandler(&LAppEditDlg::OnAppNameValidating, Distributor(nameBox), NID_TEXTBOX_VALIDATING);
    // The skins, children and string-table panels share one handler for their value changes; only
    // the skins panel also reports a change of selection.
    table.RegisterHandler(&LAppEditDlg::OnDescriptorEdited, Distributor(skinsPanel), NID_VALUE_CHANGE);
    table.RegisterHandler(&LAppEditDlg::OnSkinSelectionChanged, Distributor(skinsPanel), NID_SELECTION_CHANGE);
    table.RegisterHandler(&LAppEditDlg::OnSkinFontChanged, Distributor(fontPanel), NID_VALUE_CHANGE);
    table.RegisterHandler(&LAppEditDlg::OnDescriptorEdited, Distributor(childrenPanel), NID_VALUE_CHANGE);
    table.RegisterHandler(&LAppEditDlg::OnDescriptorEdited, Distributor(stringTablePanel), NID_VALUE_CHANGE);
    table.RegisterHandler(&LAppEditDlg::OnDialogClosing, Distributor(this), NID_DIALOG_CLOSING);
}

void LAppEditDlg::ProcessRootWindowAquired() {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    // The window may come before the creation phases have run; the table serves both.
    if (window && !m_notificationHandler) {
        m_notificationHandler = LNotificationHandler<LAppEditDlg>::Create(this);
    }
    // Menu commands are sent to the root window, so they can be registered only once there is a
    // window. Initialize reuses this table rather than making a second one.
    if (window && m_notificationHandler) {
        const ConstRCPtr<LNotificationDistributor> fromWindow(window);
        LNotificationHandler<LAppEditDlg>& table = *m_notificationHandler;
        table.RegisterHandler(&LAppEditDlg::ExportLocalizationSpreadsheet, fromWindow, kMenuExportStrings);
        table.RegisterHandler(&LAppEditDlg::ImportLocalizationSpreadsheet, fromWindow, kMenuImportStrings);
        table.RegisterHandler(&LAppEditDlg::OnGoToChildMenu, fromWindow, kMenuGoToChild);
        table.RegisterHandler(&LAppEditDlg::ExportSkinFiles, fromWindow, kMenuFileExport);
    }
    LDialog::ProcessRootWindowAquired();
}

ORVORESULT LAppEditDlg::UpdateMenuItem(const ConstRCPtr<LMenuDescriptor>&, int32_t, const WString& itemIdentifier,
                                       MenuItemState& item) {
    if (itemIdentifier == kMenuExportStrings) {
        item.enabled = true;
    } else if (itemIdentifier == kMenuGoToChild) {
        // Other items, the import item among them, keep the state they came with.
        item.enabled = childNames.GetCount() > 0;
    }
    return S_OK;
}

// ---- Unsaved changes ----

bool LAppEditDlg::HasUnsavedChanges() const {
    // Without a working descriptor, only imported strings count as unsaved.
    const bool differs = workingDescriptor && !workingDescriptor->IsEqual(savedCopy.Get());
    return differs || stringsImported;
}

void LAppEditDlg::ResetSavedCopy() {
    // A deep clone, so later edits to the working descriptor make it differ from this copy until
    // the next reset.
    savedCopy = CloneApplicationDescriptor(workingDescriptor);
    UpdateTitle();
}

ORVORESULT LAppEditDlg::UpdateTitle() {
    WString title(kTitlePrefix);
    if (workingDescriptor) {
        title += workingDescriptor->GetName();
    }
    if (HasUnsavedChanges()) {
        title += WString(kUnsavedMark);
    }
    // The control text is set even without a native window; E_FAIL then reports only that the OS
    // title was left unchanged. Example: an application named "Demo" with edits gets "Edit
    // Application: Demo(*)".
    SetText(title);
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    IWindowOSServices* native = window ? window->GetWindowServices() : nullptr;
    if (native == nullptr) {
        return E_FAIL;
    }
    native->SetTitle(title);
    return S_OK;
}

// ---- Closing ----

void LAppEditDlg::ProcessDialogClosed() {
    // Set before the base class runs, so a close request that arrives during or after the close
    // returns at once.
    closed = true;
    LDialog::ProcessDialogClosed();
}

bool LAppEditDlg::CloseEditor() {
    // Closing can release the open-editor slot's reference, so this keeps the object alive until
    // the method returns.
    const RCPtr<LAppEditDlg> keepAlive(this);
    // False means the close was refused (for instance, cancelled in OnDialogClosing), and no
    // queues are processed.
    if (!EndDialog(0)) {
        return false;
    }
    // The close was only requested; it must have happened before the caller goes on (the application
    // exits next).
    if (const RCPtr<LRootWindow> window = GetRootWindowRef()) {
        window->ProcessQueues(true);
    }
    return true;
}

int LAppEditDlg::OnDialogClosing(const ConstRCPtr<LNotificationDistributor>&,
                                 const ConstRCPtr<LNotification>& notification) {
    // Without cancel arguments the prompt and the save still run, but nothing can stop the close.
    const auto* args = notification ? dynamic_cast<const LCancelArgs*>(notification->payload.Get()) : nullptr;
    if (closed) {
        // The dialog has already closed, so cancel is left as it is and nothing is asked again.
        return 0;
    }
    // Control editors are closed before the question, and a refusal skips the prompt entirely.
    bool ok = CloseAllControlEditors();
    if (ok && HasUnsavedChanges()) {
        LFrameworkApp* app = LFrameworkApp::GetInstance();
        const int32_t answer =
            app ? app->MessageBox(WString(kUnsavedQuestion), WString(kUnsavedCaption), kYesNoCancel) : kAnswerCancel;
        if (answer == kAnswerYes) {
            // A save that failed leaves the changes unsaved: the editor stays open with them.
            ok = SaveAndGenerate() >= 0;
            if (ok) {
                stringsImported = false;
            }
        } else if (answer != kAnswerNo) {
            // Cancel, or a box that could not be shown: nothing is lost by staying open.
            ok = false;
        }
    }
    if (args != nullptr) {
        // Example: the user answers No, so ok stays true and the close is cancelled only if some
        // control editor is still open.
        const_cast<LCancelArgs*>(args)->cancel = AreControlEditorsOpen() || !ok;
    }
    return 0;
}

}  // namespace Orvo
