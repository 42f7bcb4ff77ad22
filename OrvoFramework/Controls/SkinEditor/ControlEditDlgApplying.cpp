// LControlEditDlg: writing the pages back into the working copy and applying it at once to the running
// control and to every registered descriptor of the control, and the broadcast that makes the other
// editors reload.
#include "Application/BusyIndicator.h"
#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/LookDescriptorBase.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/Button.h"
#include "Controls/ComboBox.h"
#include "Controls/ListBox.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"
#include "Controls/SkinEditor/FontSelectionPanel.h"
#include "Controls/SkinEditor/LookEditPanel.h"
#include "Controls/SkinEditor/SizeOrPositionPanel.h"
#include "System/StringTable.h"

namespace Orvo {

namespace {

// A flag button counts as on when its value is at least 0.5. When the editor's design has no such
// button, the layout keeps the flag it already had, so that setting is left unchanged.
bool IsOn(const RCPtr<LButton>& button, bool otherwise) { return button ? button->GetValue() >= 0.5 : otherwise; }

// Compares the names' contents as WStrings, not their pointers. A null notification or a
// notification without a name never matches.
bool Names(const ConstRCPtr<LNotification>& notification, const char16_t* name) {
    return notification && notification->name != nullptr && WString(notification->name) == WString(name);
}

}  // namespace

// Nothing happens while refreshing is set (ReadLookPage is changing the look-name combo) or before
// a working copy is loaded. This keeps the editor's own updates to its controls from starting
// another apply.
int LControlEditDlg::OnValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                   const ConstRCPtr<LNotification>&) {
    if (refreshing || !workingDescriptor) {
        return 0;
    }
    // Every sender except the look-name combo applies at once. Only a change coming from the
    // child-controls panel also asks for the pages to be reloaded after the apply.
    if (sender.Get() != static_cast<LNotificationDistributor*>(comboBoxLookName.Get())) {
        RequestApply(sender.Get() == static_cast<LNotificationDistributor*>(panelViewChildren.Get()));
        return 0;
    }
    // A look name that finds no look sends the combo back to its first row and returns 1 without
    // applying. If the first row itself has no look, the code goes on and both panels load a null
    // look.
    const RCPtr<LLookDescriptorBase> base = LLookDescriptorBase::Find(comboBoxLookName->GetText(), true);
    const RCPtr<LLookDescriptor> look = base ? LLookDescriptor::Create(base) : nullptr;
    if (!look && comboBoxLookName->GetSelectedIndex() != 0) {
        comboBoxLookName->SetSelectedIndex(0);
        return 1;
    }
    const BusyIndicator busy(u"Loading Look...");
    RCPtr<LFontDescriptor> fontInEffect;
    // Both look panels draw with the font the control uses now: the original panel loads with
    // false, the override panel with true. The edit is then applied as this editor's own
    // update-and-reskin request.
    GetEffectiveFont(fontInEffect);
    if (originalLook && overrideLook) {
        originalLook->LoadLook(look, false, fontInEffect);
        overrideLook->LoadLook(look, true, fontInEffect);
    }
    ApplyEdits(nullptr, LNotification::Create(NID_CONTROL_EDIT_DLG_UPDATE_AND_RESKIN_REQ,
                                              ConstRCPtr<LRefCountedObject>(this)));
    return 0;
}

// Calls ApplyEdits directly instead of posting, so the apply has finished when this returns. The
// payload is this editor, which is how ApplyEdits knows the request is its own.
ORVORESULT LControlEditDlg::RequestApply(bool reload) {
    const char16_t* request =
        reload ? NID_CONTROL_EDIT_DLG_UPDATE_RESKIN_AND_RELOAD_REQ : NID_CONTROL_EDIT_DLG_UPDATE_AND_RESKIN_REQ;
    return ApplyEdits(nullptr, LNotification::Create(request, ConstRCPtr<LRefCountedObject>(this)));
}

// Handles this editor's own requests and the broadcast from other editors. When the payload is
// another editor, only DESCRIPTOR_UPDATED counts: this editor then takes a fresh copy of the
// model's descriptor. This editor's own DESCRIPTOR_UPDATED is ignored, so the broadcast posted at
// the end does not come back as a second apply.
int LControlEditDlg::ApplyEdits(const ConstRCPtr<LNotificationDistributor>&,
                                const ConstRCPtr<LNotification>& notification) {
    if (!notification || !workingDescriptor) {
        return 0;
    }
    const bool fromThisEditor = notification->payload.Get() == static_cast<const LRefCountedObject*>(this);
    if (!fromThisEditor) {
        if (Names(notification, NID_CONTROL_EDIT_DLG_DESCRIPTOR_UPDATED)) {
            LoadDescriptor(ConstRCPtr<LControlDescriptor>(workingDescriptor));
        }
        return 0;
    }
    if (Names(notification, NID_CONTROL_EDIT_DLG_DESCRIPTOR_UPDATED)) {
        return 0;
    }
    // Held for the whole apply: the handlers called from here may release the last outside reference.
    const RCPtr<LControlEditDlg> keepSelf(this);
    // The pages are written into the working copy before anything is applied: layout, then font,
    // then the selected look, then the two tables.
    ReadLayoutPage();
    if (font) {
        RCPtr<LFontDescriptor> edited;
        bool inherits = false;
        font->ApplyToFontDescriptor(edited, inherits);
        workingDescriptor->SetFont(edited, inherits);
    }
    ReadLookPage();
    // An empty string table or an empty create-parameter table is stored as none rather than as an
    // empty table.
    workingDescriptor->SetStringTable(editedStringTable && !editedStringTable->GetEntries().empty()
                                          ? editedStringTable
                                          : nullptr);
    workingDescriptor->SetCreateParams(editedCreateParams && !editedCreateParams->GetEntries().empty()
                                           ? editedCreateParams
                                           : nullptr);
    const BusyIndicator busy(u"Loading Skin...");
    // count is the number of descriptors that were updated, and it goes into the title. The child
    // names and the child menu are rebuilt because the apply may have changed the sub-controls.
    const int32_t count = ApplyToRunningControl();
    CollectChildNames();
    RebuildChildMenu();
    UpdateTitle(static_cast<uint32_t>(count));
    // For a reload request, the pages are filled again from the working copy after it has been
    // applied.
    if (Names(notification, NID_CONTROL_EDIT_DLG_UPDATE_RESKIN_AND_RELOAD_REQ)) {
        LoadDescriptor(ConstRCPtr<LControlDescriptor>(workingDescriptor));
    }
    // Posted rather than sent, so the other editors reload after this apply has returned.
    GetApplicationCenter()->Post(
        LNotification::Create(NID_CONTROL_EDIT_DLG_DESCRIPTOR_UPDATED, ConstRCPtr<LRefCountedObject>(this)));
    return 0;
}

// Edits a clone of the current layout, or a new layout when there is none, so fields the page does
// not show keep their values. The placement is read only when all eight panels are bound;
// otherwise the old placement stays.
void LControlEditDlg::ReadLayoutPage() {
    const RCPtr<LLayoutDescriptor>& current = workingDescriptor->GetLayout();
    const RCPtr<LLayoutDescriptor> layout =
        current ? current->Clone() : RCPtr<LLayoutDescriptor>(new LLayoutDescriptor());
    if (xPosition && xSizeToControl && xMinSizeToControl && xMaxSizeToControl && yPosition && ySizeToControl &&
        yMinSizeToControl && yMaxSizeToControl) {
        LPositionPlacement position = {};
        LSizePlacement size = {};
        xPosition->GetPosition(position);
        xSizeToControl->GetSize(size);
        layout->SetAxisPlacement(LLayoutDescriptor::AXIS_X, position, size);
        xMinSizeToControl->GetSizeToControl(layout->xMinSize);
        xMaxSizeToControl->GetSizeToControl(layout->xMaxSize);
        yPosition->GetPosition(position);
        ySizeToControl->GetSize(size);
        layout->SetAxisPlacement(LLayoutDescriptor::AXIS_Y, position, size);
        yMinSizeToControl->GetSizeToControl(layout->yMinSize);
        yMaxSizeToControl->GetSizeToControl(layout->yMaxSize);
    }
    layout->visible = IsOn(buttonIsVisible, layout->visible);
    layout->enabled = IsOn(buttonIsEnabled, layout->enabled);
    layout->clip = IsOn(buttonClipToParent, layout->clip);
    layout->scaled = IsOn(buttonIsScaled, layout->scaled);
    workingDescriptor->SetLayout(layout);
}

// Replaces the selected entry of the skin's look list in place. The original panel builds a look
// and the override panel's settings are laid over it. Nothing changes when no look is selected
// (-1), when there is no look list, when the index is past its end, or when a panel is missing.
void LControlEditDlg::ReadLookPage() {
    const int32_t selected = comboBoxSelectedLook ? comboBoxSelectedLook->GetSelectedIndex() : -1;
    const RCPtr<LSkinDescriptor>& skin = workingDescriptor->GetSkin();
    const RCPtr<LSkinDescriptor::LookList> looks = skin ? skin->GetLooks() : nullptr;
    if (selected < 0 || !looks || selected >= looks->GetCount() || !originalLook || !overrideLook) {
        return;
    }
    RCPtr<LLookDescriptor> look;
    originalLook->CreateLookDescriptor(look);
    if (!look) {
        return;
    }
    overrideLook->ApplyToLookDescriptor(look);
    (*looks)[static_cast<uint32_t>(selected)] = look;
    const RCPtr<LLookDescriptorBase>& definition = look->GetLook();
    if (!comboBoxLookName || !definition) {
        return;
    }
    // refreshing is set around the combo updates so that OnValueChange ignores them. A name found
    // in the list selects its row; otherwise the name is shown as text with no row selected.
    refreshing = true;
    const RCPtr<LListBox> list = comboBoxLookName->GetListBox();
    const int32_t row = list ? list->FindItem(definition->GetName(), true) : -1;
    if (row >= 0) {
        comboBoxLookName->SetSelectedIndex(row);
    } else {
        comboBoxLookName->SetText(definition->GetName());
        comboBoxLookName->SetSelectedIndex(-1);
    }
    refreshing = false;
}

// Without a running control, only the registered descriptors are updated.
int32_t LControlEditDlg::ApplyToRunningControl() {
    if (!editedControl) {
        return CommitEdits();
    }
    const RCPtr<LRootWindow> window = editedControl->GetRootWindowRef();
    if (!window) {
        // The control was taken out of its window: the editor goes on with the descriptor alone.
        editedControl = nullptr;
        ShowControlInfo();
        return CommitEdits();
    }
    // If the window is active, the mouse state is cancelled before the apply and focus is restored
    // after it. Descriptors are committed only when ApplyDescriptor returns a non-negative result;
    // otherwise the count is 0. The window rect is updated in both cases.
    IWindowOSServices* native = window->GetWindowServices();
    const bool restoreFocus = native != nullptr && native->IsActive();
    if (restoreFocus) {
        window->CancelMouseState();
    }
    const int32_t count =
        editedControl->ApplyDescriptor(ConstRCPtr<LControlDescriptor>(workingDescriptor)) >= 0 ? CommitEdits() : 0;
    window->UpdateWindowRect();
    if (restoreFocus) {
        window->RestoreFocus();
    }
    return count;
}

// The working copy and the baseline are excluded from the update. The skin's registered instances
// are updated first, by skin identifier, and then the control descriptors, by their identifier.
// Only the number of control descriptors is returned.
int32_t LControlEditDlg::CommitEdits() {
    if (!workingDescriptor) {
        return 0;
    }
    LControlDescriptor::ExclusionList excluded;
    excluded.Add(workingDescriptor.Get());
    excluded.Add(baselineDescriptor.Get());
    if (const RCPtr<LSkinDescriptor>& skin = workingDescriptor->GetSkin()) {
        LSkinDescriptor::UpdateInstances(skin->GetSkinIdentifier(), skin, excluded);
    }
    return LControlDescriptor::UpdateInstances(workingDescriptor->GetIdentifier(), workingDescriptor, excluded);
}

}  // namespace Orvo
