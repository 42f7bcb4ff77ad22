// LRenameSkinDlg: binding, the title, checking the typed name and reading the choice back.
#include "Controls/SkinEditor/RenameSkinDlg.h"

#include <stdexcept>

#include "Application/IWindowOSServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/RequiredChild.h"
#include "Controls/Button.h"
#include "Controls/TextBox.h"

namespace Orvo {

namespace {

// A button that was never bound counts as off, so GetChoice then falls through to
// kRenameAllInstances.
bool IsOn(const RCPtr<LButton>& button) { return button && button->IsOn(); }

}  // namespace

LRenameSkinDlg::LRenameSkinDlg(const RCPtr<LControl>& parent, const WString& name) : LDialog(parent, name) {}

LRenameSkinDlg::~LRenameSkinDlg() = default;

ORVORESULT LRenameSkinDlg::Initialize() {
    const ORVORESULT base = LDialog::Initialize();
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LRenameSkinDlg>::Create(this);
    if (!m_notificationHandler) {
        return base;
    }
    try {
        BindChildren();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    // The current-name box only shows the name being replaced; the new name is typed in
    // textBoxNewSkinName.
    textBoxCurrentSkinName->SetReadOnly(true);
    m_notificationHandler->RegisterHandler(&LRenameSkinDlg::OnNewNameTextChange,
                                           ConstRCPtr<LNotificationDistributor>(textBoxNewSkinName),
                                           NID_TEXTBOX_TEXT_CHANGE);
    // "Rename all" is the default choice. OK starts disabled because the new-name box starts
    // empty, and only OnNewNameTextChange enables it.
    buttonRenameAllInstances->SetOn(true);
    buttonOK->SetEnabled(false);
    return S_OK;
}

void LRenameSkinDlg::BindChildren() {
    textBoxCurrentSkinName = BindChild<LTextBox>(*this, u"textBoxCurrentSkinName");
    textBoxNewSkinName = BindChild<LTextBox>(*this, u"textBoxNewSkinName");
    buttonRenameAllInstances = BindChild<LButton>(*this, u"buttonRenameAllInstances");
    buttonBranchToNewSkin = BindChild<LButton>(*this, u"buttonBranchToNewSkin");
    buttonBranchAndRevertAllOthers = BindChild<LButton>(*this, u"buttonBranchAndRevertAllOthers");
    buttonOK = BindChild<LButton>(*this, u"buttonOK");
}

void LRenameSkinDlg::Setup(const WString& objectKind, const WString& currentName, const StringArray& names) {
    // Setup always hides the branch choices, so a caller that wants them must call
    // ShowBranchOptions(true) after Setup, not before.
    ShowBranchOptions(false);
    kind = objectKind;
    namesInUse = names;
    // Called before Initialize has bound the box, Setup still stores the kind and the names, but
    // the current name is not shown.
    if (textBoxCurrentSkinName) {
        textBoxCurrentSkinName->SetText(currentName);
    }
    UpdateTitle();
}

void LRenameSkinDlg::ShowBranchOptions(bool show) {
    for (const RCPtr<LButton>& button :
         {buttonRenameAllInstances, buttonBranchToNewSkin, buttonBranchAndRevertAllOthers}) {
        if (button) {
            button->SetVisible(show);
        }
    }
    UpdateTitle();
}

ORVORESULT LRenameSkinDlg::GetNewSkinName(WString& newName) const {
    newName = GetTypedName();
    // An empty typed name passes this check; only OK's enabled state in OnNewNameTextChange keeps
    // an empty name out.
    return FindName(newName) ? E_FAIL : S_OK;
}

ORVORESULT LRenameSkinDlg::GetChoice(WString& newName, int32_t& choice) const {
    // The buttons' on state is read whether or not they are shown. When both branch buttons are
    // on, kBranchToNewSkin wins.
    choice = IsOn(buttonBranchToNewSkin)            ? kBranchToNewSkin
             : IsOn(buttonBranchAndRevertAllOthers) ? kBranchAndRevertAllOthers
                                                    : kRenameAllInstances;
    const WString typed = GetTypedName();
    if (FindName(typed)) {
        return E_FAIL;
    }
    newName = typed;
    return S_OK;
}

void LRenameSkinDlg::ProcessRootWindowAquired() {
    // Until the dialog has a root window, UpdateTitle returns without doing anything. The title is
    // therefore set again here, once the window exists.
    UpdateTitle();
    LDialog::ProcessRootWindowAquired();
}

// The caller makes the window before it tells the kind and whether to branch, so the title follows both.
void LRenameSkinDlg::UpdateTitle() {
    const RCPtr<LRootWindow>& window = GetRootWindowRef();
    if (!window) {
        return;
    }
    // The title follows whether the branch choices are displayed. After ShowBranchOptions(true) it
    // is "Rename/Branch Skin". With them hidden and kind "Look", it is "Rename Look".
    const bool branching = buttonBranchToNewSkin && buttonBranchToNewSkin->IsDisplayed(false);
    const WString title = branching ? WString(u"Rename/Branch Skin") : WString(u"Rename ") + kind;
    // The title is written twice: into the root control's text, and through the native window
    // services, when each exists.
    if (const RCPtr<LControl>& top = window->GetRootControl()) {
        top->SetText(title);
    }
    if (IWindowOSServices* native = window->GetWindowServices()) {
        native->SetTitle(title);
    }
}

int LRenameSkinDlg::OnNewNameTextChange(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    if (buttonOK) {
        const WString typed = GetTypedName();
        buttonOK->SetEnabled(!typed.IsEmpty() && !FindName(typed));
    }
    return 1;
}

bool LRenameSkinDlg::FindName(const WString& name) const { return namesInUse.Find(name, true, 0) >= 0; }

WString LRenameSkinDlg::GetTypedName() const { return textBoxNewSkinName ? textBoxNewSkinName->GetText() : WString(); }

}  // namespace Orvo
