// LAppChildrenPanel: listing, adding, editing and removing the top-level controls of an application skin,
// and the context menu that opens their control editors.
#include "Controls/SkinEditor/AppChildrenPanel.h"

#include <stdexcept>

#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/RequiredChild.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "ControlBase/Skin/SkinUtils.h"
#include "Controls/Button.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/MultiColumnListBox.h"
#include "Controls/SkinEditor/AddEditControlDlg.h"
#include "Notification/MenuActivationParam.h"
#include "ObjectBase/Exception.h"

namespace Orvo {

namespace {

// Notification names of the two menu commands that open an editor; OnMenuCommand compares the
// chosen item's name with them, and the second also asks for the control editor.
constexpr char16_t kGoToChild[] = u"NID_MENU_GOTO_CHILD";
constexpr char16_t kGoToControl[] = u"NID_MENU_GOTO_CONTROL";
// The window name of the add/edit dialog in the editor's own skin.
constexpr char16_t kAddEditDialogName[] = u"dialogAddEditChildControl";
// Passed as MessageBox's style; the removal goes ahead only when the answer equals kAnswerYes.
constexpr uint32_t kYesNoBox = 4;
constexpr int32_t kAnswerYes = 6;
// Column indexes used for both the headers and SelectedText.
constexpr int32_t kClassColumn = 0;
constexpr int32_t kNameColumn = 1;

// The row a right click or an item notification of the list is about; -1 when the payload says none.
int32_t RowOf(const ConstRCPtr<LNotification>& notification) {
    // The payload's second member is the row; any other payload gives -1.
    const auto* pair = dynamic_cast<const LMultiColumnListBox::IndexPair*>(notification->payload.Get());
    return pair != nullptr ? pair->second : -1;
}

// A control skin of its own for a control added or edited without choosing one: "<class>:<name>", one
// look on the first look definition (none when there is no look definition at all).
RCPtr<LSkinDescriptor> MakeOwnControlSkin(const WString& className, const WString& controlName) {
    // For example, class LButton and name buttonOK give the skin name "LButton:buttonOK".
    const RCPtr<LSkinDescriptor> skin =
        LSkinDescriptor::Create(className + WString(u":") + controlName, className, WString(), WString(), WString());
    const RCPtr<LSkinDescriptor::LookList> looks(new LSkinDescriptor::LookList());
    StringArray lookNames;
    // Of the listed look names only the first is looked up; a failed Create leaves the list empty,
    // and the empty list is still set.
    LLookDescriptorBase::GetNames(lookNames, false);
    if (lookNames.GetCount() > 0) {
        const RCPtr<LLookDescriptorBase> definition = LLookDescriptorBase::Find(lookNames[0], true);
        if (const RCPtr<LLookDescriptor> look = LLookDescriptor::Create(definition)) {
            looks->Add(look);
        }
    }
    skin->SetLooks(looks);
    return skin;
}

// The skin a control added or edited in the dialog wears: a copy of the chosen one, else one of its own.
RCPtr<LSkinDescriptor> ControlSkinFor(const WString& className, const WString& controlName, const WString& skinName) {
    // An empty skinName means no skin was chosen in the dialog; the result may come back null,
    // which both callers check.
    return skinName.IsEmpty() ? MakeOwnControlSkin(className, controlName) : CopySkinDescriptor(className, skinName);
}

// The skin name of the last top-level control with exactly that name and class; empty when none.
WString SkinNameOf(const LAppSkin::ControlList& controls, const WString& className, const WString& controlName) {
    // Null entries are skipped; a control without a skin gives an empty name, which selects
    // nothing in the dialog.
    for (int32_t i = controls.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LControlDescriptor>& control = controls[static_cast<uint32_t>(i)];
        if (control && control->GetName() == controlName && control->GetClassName() == className) {
            return control->GetSkin() ? control->GetSkin()->GetSkinName() : WString();
        }
    }
    return WString();
}

}  // namespace

// Walks backward, so among duplicate names the last control wins; the class is not compared, and
// null entries are skipped. -1 when no name matches.
int32_t FindByName(const IConstIterable<RCPtr<LControlDescriptor>>& list, const WString& name) {
    for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
        const RCPtr<LControlDescriptor>& descriptor = list[static_cast<uint32_t>(i)];
        if (descriptor && descriptor->GetName() == name) {
            return i;
        }
    }
    return -1;
}

LAppChildrenPanel::LAppChildrenPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LAppChildrenPanel::~LAppChildrenPanel() = default;

ORVORESULT LAppChildrenPanel::Initialize() {
    const ORVORESULT base = LPanel::Initialize();
    // A failing base Initialize is returned before anything is bound.
    if (base < 0) {
        return base;
    }
    m_notificationHandler = LNotificationHandler<LAppChildrenPanel>::Create(this);
    // Without a handler the base result is returned, and nothing is bound or registered.
    if (!m_notificationHandler) {
        return base;
    }
    // Any std::runtime_error from these three steps becomes E_FAIL, and the steps after it are
    // left undone.
    try {
        BindChildren();
        RegisterHandlers();
        InstallContextMenu();
    } catch (const std::runtime_error&) {
        return E_FAIL;
    }
    return S_OK;
}

void LAppChildrenPanel::BindChildren() {
    multiColumnListBox = BindChild<LMultiColumnListBox>(*this, u"multiColumnListBox");
    buttonAddChild = BindChild<LButton>(*this, u"buttonAddChild");
    buttonEditChild = BindChild<LButton>(*this, u"buttonEditChild");
    buttonRemoveChild = BindChild<LButton>(*this, u"buttonRemoveChild");
    // The headers are set as soon as the list is bound.
    multiColumnListBox->SetColumnHeaderText(kClassColumn, WString(u"Control Class"));
    multiColumnListBox->SetColumnHeaderText(kNameColumn, WString(u"Control Name"));
}

void LAppChildrenPanel::RegisterHandlers() {
    // All three buttons share one click handler, which tells them apart by sender.
    for (const RCPtr<LButton>& button : {buttonAddChild, buttonEditChild, buttonRemoveChild}) {
        m_notificationHandler->RegisterHandler(&LAppChildrenPanel::OnButtonClick,
                                               ConstRCPtr<LNotificationDistributor>(button), NID_LEFT_CLICK);
    }
    const ConstRCPtr<LNotificationDistributor> list(multiColumnListBox);
    m_notificationHandler->RegisterHandler(&LAppChildrenPanel::OnSelectionChange, list, NID_SELECTION_CHANGE);
    m_notificationHandler->RegisterHandler(&LAppChildrenPanel::OnItemRightClick, list, NID_ITEM_RIGHT_CLICK);
}

// The panel's string table describes one context menu; its commands come to the panel itself. A skin
// that describes none or several gets no context menu.
void LAppChildrenPanel::InstallContextMenu() {
    RCPtrArray<LMenuDescriptor> menus;
    BuildContextMenu(menus);
    if (menus.GetCount() != 1) {
        return;
    }
    const RCPtr<LMenuDescriptor>& menu = menus[0];
    SetMenuDescriptor(ConstRCPtr<LMenuDescriptor>(menu));
    // Only two levels are walked: a top item without sub-items is listened to itself, and one with
    // sub-items only through its direct sub-items.
    for (int32_t i = 0; i < menu->items.GetCount(); ++i) {
        const RCPtr<LMenuItemDescriptor>& item = menu->items[static_cast<uint32_t>(i)];
        if (item->items.GetCount() == 0) {
            ListenToMenuItem(*item);
            continue;
        }
        for (int32_t s = 0; s < item->items.GetCount(); ++s) {
            ListenToMenuItem(*item->items[static_cast<uint32_t>(s)]);
        }
    }
}

// A command without a name cannot be listened for: the skin is broken, and Initialize says so.
void LAppChildrenPanel::ListenToMenuItem(const LMenuItemDescriptor& item) {
    // A separator chooses nothing, so there is nothing to listen for.
    if (!item.separator) {
        // Registered by notification name, so every command of the menu reaches OnMenuCommand.
        ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandlerByName(&LAppChildrenPanel::OnMenuCommand,
                                                                          item.notificationName.GetString()));
    }
}

ORVORESULT LAppChildrenPanel::SetAppSkin(const RCPtr<LAppSkin>& skin) {
    if (!skin) {
        return E_INVALIDARG;
    }
    // The skin is kept even before the list is bound; in that case the list is not filled until
    // the next call.
    appSkin = skin;
    if (!multiColumnListBox) {
        return S_OK;
    }
    // The list is rebuilt from scratch: row i shows control i, and a null control gets an empty
    // row so that the two stay aligned.
    multiColumnListBox->RemoveAllItems();
    const LAppSkin::ControlList& controls = appSkin->GetTopLevelControls();
    for (int32_t i = 0; i < controls.GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& control = controls[static_cast<uint32_t>(i)];
        multiColumnListBox->InsertStringRow(multiColumnListBox->GetItemCount(),
                                            {control ? control->GetClassName() : WString(),
                                             control ? control->GetName() : WString()});
    }
    // When there are rows and none is selected, the first row is selected, so EnableRowButtons can
    // enable Edit and Remove.
    if (controls.GetCount() > 0 && multiColumnListBox->GetSelectedIndex() < 0) {
        multiColumnListBox->SelectItemRange(0, -1, true);
    }
    EnableRowButtons();
    return S_OK;
}

void LAppChildrenPanel::EnableRowButtons() {
    const bool selected = multiColumnListBox->GetSelectedIndex() >= 0;
    buttonEditChild->SetEnabled(selected);
    buttonRemoveChild->SetEnabled(selected);
}

WString LAppChildrenPanel::SelectedText(int32_t column) const {
    // Callers check that a row is selected first; the text is read from the given column of that
    // row.
    return multiColumnListBox->GetItemText(column, multiColumnListBox->GetSelectedIndex());
}

// ---- Handlers ----

int LAppChildrenPanel::OnSelectionChange(const ConstRCPtr<LNotificationDistributor>&,
                                         const ConstRCPtr<LNotification>&) {
    EnableRowButtons();
    return 0;
}

int LAppChildrenPanel::OnItemRightClick(const ConstRCPtr<LNotificationDistributor>&,
                                        const ConstRCPtr<LNotification>& notification) {
    // A right click on a row selects it first, so the menu's commands act on that row; a payload
    // with no row keeps the current selection.
    const int32_t row = RowOf(notification);
    if (row >= 0) {
        multiColumnListBox->SelectItemRange(row, -1, true);
    }
    // Without an installed menu the right click only selects.
    if (const ConstRCPtr<LMenuDescriptor>& menu = GetMenuDescriptor()) {
        ShowContextMenu(menu);
    }
    return 1;
}

int LAppChildrenPanel::OnMenuCommand(const ConstRCPtr<LNotificationDistributor>&,
                                     const ConstRCPtr<LNotification>& notification) {
    const auto* activation = dynamic_cast<const LMenuActivationParam*>(notification->payload.Get());
    const ConstRCPtr<LMenuDescriptor> menu = activation != nullptr ? activation->GetItem<LMenuDescriptor>() : nullptr;
    // The item index comes from the activation; a payload of another type, no menu, or an index
    // outside its items does nothing.
    if (!menu || activation->index < 0 || activation->index >= menu->items.GetCount()) {
        return 1;
    }
    const WString& command = menu->items[static_cast<uint32_t>(activation->index)]->notificationName;
    const bool goToChild = command == WString(kGoToChild);
    const bool goToControl = command == WString(kGoToControl);
    // Without a selected row there is no control to open an editor for.
    if ((goToChild || goToControl) && multiColumnListBox->GetSelectedIndex() >= 0) {
        // The top-level control opens the editor only if it implements IAppChildrenPanelHost; it
        // gets the selected name and whether the control editor was asked for.
        if (auto* host = dynamic_cast<IAppChildrenPanelHost*>(GetTopLevelControl().Get())) {
            host->OpenTopLevelControlEditor(SelectedText(kNameColumn), goToControl);
        }
    }
    return 1;
}

int LAppChildrenPanel::OnButtonClick(const ConstRCPtr<LNotificationDistributor>& sender,
                                     const ConstRCPtr<LNotification>&) {
    // Before SetAppSkin no button does anything.
    if (!appSkin) {
        return 1;
    }
    // Remove has its own path; Edit edits, and any other sender, the Add button, adds.
    if (sender.Get() == static_cast<const LNotificationDistributor*>(buttonRemoveChild.Get())) {
        RemoveSelectedControl();
    } else {
        AddOrEditControl(sender.Get() == static_cast<const LNotificationDistributor*>(buttonEditChild.Get()));
    }
    return 1;
}

void LAppChildrenPanel::RemoveSelectedControl() {
    if (multiColumnListBox->GetSelectedIndex() < 0) {
        return;
    }
    // The name is taken from the row before the question, and the control is then found by name,
    // so among duplicates the last one is removed.
    const WString name = SelectedText(kNameColumn);
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    // Without an application instance nothing is asked and nothing is removed.
    if (app == nullptr ||
        app->MessageBox(WString(u"Are you sure you want to remove Control: ") + name, WString(u"Remove Control"),
                        kYesNoBox) != kAnswerYes) {
        return;
    }
    LAppSkin::ControlList& controls = appSkin->GetTopLevelControls();
    const int32_t index = FindByName(controls, name);
    if (index < 0) {
        return;
    }
    RCPtr<LControlDescriptor> removed;
    controls.RemoveItem(static_cast<uint32_t>(index), removed);
    // Listeners hear of the change before the list is rebuilt from the skin.
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    SetAppSkin(appSkin);
}

void LAppChildrenPanel::AddOrEditControl(bool editing) {
    // Editing needs a control to edit; the dialog is not even made without one.
    if (editing && multiColumnListBox->GetSelectedIndex() < 0) {
        return;
    }
    // Made anew each time from the editor's own skin; null when either cannot be had.
    const RCPtr<LAddEditControlDlg> dialog = CreateAddEditDialog();
    if (!dialog) {
        return;
    }
    const LAppSkin::ControlList& controls = appSkin->GetTopLevelControls();
    WString editedName;
    if (editing) {
        const WString className = SelectedText(kClassColumn);
        editedName = SelectedText(kNameColumn);
        // The results of Setup and SelectSkinName are not checked; an empty skin name selects
        // nothing.
        dialog->Setup(className, editedName);
        dialog->SelectSkinName(SkinNameOf(controls, className, editedName));
    }
    // An edited control may keep its own name: only the other controls' names are taken.
    const int32_t editedIndex = editing ? FindByName(controls, editedName) : -1;
    // With controls a, b and c and b being edited, editedIndex is 1 and the dialog gets a and c.
    StringArray namesInUse;
    for (int32_t i = 0; i < controls.GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& control = controls[static_cast<uint32_t>(i)];
        if (i != editedIndex) {
            namesInUse.Add(control ? control->GetName() : WString());
        }
    }
    dialog->SetUsedNameList(namesInUse);
    // Only OK (1) goes on; any other result changes nothing.
    if (dialog->ShowModal() != 1) {
        return;
    }
    WString newClass;
    WString newName;
    WString newSkin;
    // A negative result from either getter changes nothing.
    if (dialog->GetControl(newClass, newName) < 0 || dialog->GetSkinName(newSkin) < 0) {
        return;
    }
    if (editing) {
        EditControl(editedName, newClass, newName, newSkin);
    } else {
        AddControl(newClass, newName, newSkin);
    }
}

RCPtr<LAddEditControlDlg> LAppChildrenPanel::CreateAddEditDialog() const {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    const RCPtr<LAppSkin> editorSkin = FindSkinningSkin();
    if (app == nullptr || !editorSkin) {
        return nullptr;
    }
    const RCPtr<LRootWindow> window = app->CreateRootWindowFromSkin(
        WString(kAddEditDialogName), editorSkin->GetName().GetFullName(), false, true, false, false);
    // A root control of another class gives null, as a failed window does.
    return window ? RCPtr<LAddEditControlDlg>(dynamic_cast<LAddEditControlDlg*>(window->GetRootControl().Get()))
                  : nullptr;
}

void LAppChildrenPanel::AddControl(const WString& className, const WString& controlName, const WString& skinName) {
    // A skin that cannot be had leaves the list as it was rather than adding a control that cannot be drawn.
    const RCPtr<LSkinDescriptor> skin = ControlSkinFor(className, controlName, skinName);
    if (!skin) {
        return;
    }
    // The descriptor is tied to the panel's application skin.
    const RCPtr<LControlDescriptor> control(
        new LControlDescriptor(className, controlName, ConstRCPtr<LAppSkin>(appSkin)));
    const RCPtr<LLayoutDescriptor> layout(new LLayoutDescriptor());
    // A fresh default layout is set unless the control already has an equal one.
    if (!control->GetLayout() || !control->GetLayout()->IsEqual(layout.Get())) {
        control->SetLayout(layout);
    }
    control->SetSkin(skin);
    // Appended, so the new control is listed last.
    appSkin->GetTopLevelControls().Add(control);
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    SetAppSkin(appSkin);
}

// The edited control leaves its place and is appended again: it ends up last in the list.
void LAppChildrenPanel::EditControl(const WString& editedName, const WString& className, const WString& controlName,
                                    const WString& skinName) {
    LAppSkin::ControlList& controls = appSkin->GetTopLevelControls();
    const int32_t index = FindByName(controls, editedName);
    // The skin is made only when the edited name is found; without a found control or a skin, the
    // list keeps its order.
    const RCPtr<LSkinDescriptor> skin = index >= 0 ? ControlSkinFor(className, controlName, skinName) : nullptr;
    if (skin) {
        RCPtr<LControlDescriptor> control;
        controls.RemoveItem(static_cast<uint32_t>(index), control);
        // A successful edit tells listeners twice: once after the control leaves the list and
        // again after it is back.
        Distribute(LNotification::Create(NID_VALUE_CHANGE));
        // The same descriptor is kept, so everything but its class, name and skin stays.
        control->SetClassName(className);
        control->SetName(controlName);
        control->SetSkin(skin);
        controls.Add(control);
    }
    // The list is rebuilt whatever happened above.
    Distribute(LNotification::Create(NID_VALUE_CHANGE));
    SetAppSkin(appSkin);
}

}  // namespace Orvo
