// LAppEditDlg: the edited skin, the edits the panels and the name box report, and the go-to-child menu with
// the control editors it opens.
#include "Controls/SkinEditor/AppEditDlg.h"

#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "ControlBase/Skin/FontDescriptor.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/SkinEditor/AppChildrenPanel.h"
#include "Controls/SkinEditor/AppSkinsPanel.h"
#include "Controls/SkinEditor/ControlEditStringPropertyPanel.h"
#include "Controls/SkinEditor/FontSelectionPanel.h"
#include "Controls/TextBox.h"
#include "Notification/MenuActivationParam.h"

namespace Orvo {

namespace {

// The menu bar's menu that holds the go-to-child submenu, and the submenu's item in it.
constexpr int32_t kChildMenuIndex = 1;
constexpr int32_t kChildSubmenuItem = 1;

// Sets a flag for as long as it lives, also when an exception leaves the scope.
class FlagScope {
public:
    // The flag is held by reference, so it must outlive the scope; the destructor writes false
    // rather than the value the flag had before, and copying is deleted so one object alone resets
    // it.
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// The application's default font as a font descriptor, against which a skin's font is shown.
RCPtr<LFontDescriptor> MakeApplicationDefaultFont() {
    // Without an application instance the descriptor comes back as created, with nothing filled in
    // from a default font.
    RCPtr<LFontDescriptor> font = LFontDescriptor::Create();
    if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
        app->GetDefaultFont(font->family, font->size, font->style);
    }
    return font;
}

}  // namespace

// ---- The edited skin ----

void LAppEditDlg::SetEditedSkin(const RCPtr<LAppSkin>& skin) {
    // A null skin leaves every panel and the menu showing the skin loaded before.
    if (!skin) {
        return;
    }
    // While this lives, OnDescriptorEdited, OnSkinFontChanged and OnAppNameValidating ignore what
    // the panels report as they are filled, so loading a skin is not applied as an edit.
    const FlagScope filling(updating);
    LoadSkinFont(*skin);
    if (childrenPanel) {
        childrenPanel->SetAppSkin(skin);
    }
    RebuildGoToChildMenu(*skin);
    if (stringTablePanel && workingDescriptor) {
        stringTablePanel->LoadAppStringTable(workingDescriptor, skin->GetName());
    }
}

// A skin without a font of its own shows an empty one (nothing overridden), never the font of the skin
// shown before.
void LAppEditDlg::LoadSkinFont(const LAppSkin& skin) {
    if (!fontPanel) {
        return;
    }
    // The skin's own descriptor goes to the panel; the application default goes in as the font it
    // is shown against.
    const RCPtr<LFontDescriptor> font = skin.GetFont() ? skin.GetFont() : LFontDescriptor::Create();
    fontPanel->LoadFontDescriptor(ConstRCPtr<LFontDescriptor>(font),
                                  ConstRCPtr<LFontDescriptor>(MakeApplicationDefaultFont()), nullptr, false);
}

void LAppEditDlg::RebuildGoToChildMenu(const LAppSkin& skin) {
    const LAppSkin::ControlList& controls = skin.GetTopLevelControls();
    // One name per top-level control, with an empty name for a null control or one without an
    // identifier, so that name i, control i and child menu item i share one index; for example
    // controls dlgA, null, winB give "dlgA", "", "winB".
    childNames.RemoveAll();
    for (int32_t i = 0; i < controls.GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& control = controls[static_cast<uint32_t>(i)];
        childNames.Add(control && control->GetIdentifier() ? control->GetIdentifier()->GetName() : WString());
    }
    // Looked up again on each rebuild; a child named "mainMenu" that is not an LMainMenu gives a
    // null menu, and the method stops after filling childNames.
    mainMenu = RCPtr<LMainMenu>(dynamic_cast<LMainMenu*>(FindChild(WString(u"mainMenu")).Get()));
    const RCPtr<LMenuDescriptor> shown = mainMenu ? mainMenu->GetMenu(kChildMenuIndex) : nullptr;
    if (!shown) {
        return;
    }
    // A clone is edited and then set back whole with SetMenu, rather than the shown menu's items
    // being edited in place.
    const RCPtr<LMenuDescriptor> menu = shown->Clone();
    // A skin whose menu has no submenu item gets no child items (the names still drive the menu's state).
    if (menu->items.GetCount() <= kChildSubmenuItem) {
        return;
    }
    const RCPtr<LMenuItemDescriptor> item = menu->items[kChildSubmenuItem];
    // The old child items go, and the submenu item loses its own notification name, so only its
    // children report an activation.
    item->RemoveAllItems();
    item->notificationName = WString();
    for (int32_t i = 0; i < childNames.GetCount(); ++i) {
        // Each child item carries kMenuGoToChild, and OnGoToChildMenu maps its index straight back
        // to childNames.
        item->InsertNewItem(i, childNames[static_cast<uint32_t>(i)], WString(kMenuGoToChild), true, false);
    }
    mainMenu->SetMenu(kChildMenuIndex, ConstRCPtr<LMenuDescriptor>(menu));
}

bool LAppEditDlg::IsCurrentSkinName(const AppSkinName& name) const {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    if (app == nullptr || !workingDescriptor) {
        return false;
    }
    // A negative current index turns into a very large unsigned value, which the range check below
    // rejects.
    const uint32_t current = static_cast<uint32_t>(app->GetCurrentSkinIndex());
    const LApplicationDescriptor::SkinList& skins = workingDescriptor->GetAppSkins();
    if (current >= static_cast<uint32_t>(skins.GetCount()) || !skins[current]) {
        return false;
    }
    return name.IsEqual(skins[current]->GetName());
}

int LAppEditDlg::OnSkinSelectionChanged(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    if (!skinsPanel || !workingDescriptor) {
        return 0;
    }
    const AppSkinName name = skinsPanel->GetSelectedSkinName();
    SetEditedSkin(workingDescriptor->FindAppSkin(name));
    // Worked out after SetEditedSkin, so while the panels load, the flag still holds the value of
    // the skin shown before.
    editedSkinIsCurrent = IsCurrentSkinName(name);
    return 0;
}

// ---- Edits ----

void LAppEditDlg::ApplyEdit() {
    // Both the descriptor hand-over and the skin reload need an application and a factory; without
    // them only the title is updated.
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    if (app != nullptr && app->GetFactory()) {
        // From now on the running application shares the very descriptor the editor edits.
        app->GetFactory()->SetApplicationDescriptor(workingDescriptor);
        const int32_t selected = skinsPanel ? skinsPanel->GetSelectedIndex() : -1;
        // The skin is set again by the panel's selected row only when the edited skin is the one
        // running, so the running windows pick up the edit.
        if (editedSkinIsCurrent && selected >= 0) {
            app->SetSkin(selected);
        }
    }
    UpdateTitle();
}

int LAppEditDlg::OnDescriptorEdited(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // Edits reported while the dialog fills its panels are ignored.
    if (!updating) {
        ApplyEdit();
    }
    return 0;
}

int LAppEditDlg::OnSkinFontChanged(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    // Both paths return 1, the same as when the edit is applied.
    if (updating || !fontPanel) {
        return 1;
    }
    RCPtr<LFontDescriptor> font;
    bool inherits = false;
    fontPanel->ApplyToFontDescriptor(font, inherits);
    if (const RCPtr<LAppSkin> skin = skinsPanel ? RCPtr<LAppSkin>(skinsPanel->GetSelectedSkin()) : nullptr) {
        // The skin gets a copy of the panel's font, not the panel's own object; no font from the
        // panel gives the skin an empty descriptor.
        skin->SetFont(font ? font->CopyTo() : LFontDescriptor::Create());
    }
    ApplyEdit();
    return 1;
}

int LAppEditDlg::OnAppNameValidating(const ConstRCPtr<LNotificationDistributor>&,
                                     const ConstRCPtr<LNotification>& notification) {
    // The const is cast away because this handler writes its answer, text and valid, back into the
    // notification's payload.
    auto* params = notification ? const_cast<LTextValidationParams*>(
                                      dynamic_cast<const LTextValidationParams*>(notification->payload.Get()))
                                : nullptr;
    if (!workingDescriptor || updating || params == nullptr) {
        return 0;
    }
    if (params->text.IsEmpty()) {
        // An application needs a name: the box keeps the previous one.
        params->text = params->previousText;
        params->valid = true;
    } else {
        workingDescriptor->SetName(params->text);
        if (LFrameworkApp* app = LFrameworkApp::GetInstance(); app != nullptr && app->GetFactory()) {
            // The rename is handed to the factory directly, without going through ApplyEdit, so
            // the running skin is not set again.
            app->GetFactory()->SetApplicationDescriptor(workingDescriptor);
        }
        // Writing the stored name back into the box happens with updating set, so the change to
        // the box does not come back here as another validation.
        const FlagScope filling(updating);
        if (nameBox) {
            nameBox->SetText(workingDescriptor->GetName());
        }
    }
    UpdateTitle();
    return 0;
}

// ---- Going to a child ----

int LAppEditDlg::OnGoToChildMenu(const ConstRCPtr<LNotificationDistributor>&,
                                 const ConstRCPtr<LNotification>& notification) {
    const auto* param =
        notification ? dynamic_cast<const LMenuActivationParam*>(notification->payload.Get()) : nullptr;
    const ConstRCPtr<LMenuDescriptor> menu = param ? param->GetItem<LMenuDescriptor>() : nullptr;
    // Activations of other menus reach this handler too; the index is first checked against the
    // activated menu's own items.
    if (!menu || param->index < 0 || param->index >= menu->items.GetCount()) {
        return 0;
    }
    const RCPtr<LMenuItemDescriptor>& item = menu->items[static_cast<uint32_t>(param->index)];
    // The index is also checked against childNames, which holds one name per control of the skin
    // the menu was last rebuilt for.
    if (item && item->notificationName == kMenuGoToChild && param->index < childNames.GetCount()) {
        OpenChildEditor(childNames[static_cast<uint32_t>(param->index)], false);
    }
    return 0;
}

RCPtr<LControl> LAppEditDlg::FindRunningControl(const WString& controlName) const {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    if (app == nullptr) {
        return nullptr;
    }
    const RCPtrArray<LRootWindow, 1, 0>& windows = app->GetRootWindowList();
    // The first root window whose root control has the name wins; windows without a root control
    // are skipped.
    for (int32_t i = 0; i < windows.GetCount(); ++i) {
        const RCPtr<LRootWindow>& window = windows[static_cast<uint32_t>(i)];
        const RCPtr<LControl> top = window ? window->GetRootControl() : nullptr;
        if (top && top->GetName() == controlName) {
            return top;
        }
    }
    return nullptr;
}

RCPtr<LDialog> LAppEditDlg::OpenChildEditor(const WString& controlName, bool createWindow) {
    IAppEditControlEditors* editors = GetControlEditors();
    // With the edited skin running, its live window is edited when one has the name; otherwise the
    // editor works on the selected skin's descriptor.
    if (editedSkinIsCurrent) {
        if (const RCPtr<LControl> running = FindRunningControl(controlName)) {
            return editors ? editors->OpenForControl(running) : nullptr;
        }
    }
    const RCPtr<LAppSkin> skin = skinsPanel ? RCPtr<LAppSkin>(skinsPanel->GetSelectedSkin()) : nullptr;
    // FindByName gives -1 when no top-level control of the skin has the name, and this method then
    // returns null.
    const int32_t index = skin ? FindByName(skin->GetTopLevelControls(), controlName) : -1;
    if (index < 0) {
        return nullptr;
    }
    const RCPtr<LControlDescriptor> descriptor = skin->GetTopLevelControls()[static_cast<uint32_t>(index)];
    StringArray path;
    // The path has one element, the full name of the skin that holds the descriptor.
    path.Add(skin->GetName().GetFullName());
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    // When a window is to be created but creating it fails or gives no root control, the editor
    // falls back to the descriptor.
    if (createWindow && app != nullptr) {
        const RCPtr<LRootWindow> window =
            app->CreateRootWindow(ConstRCPtr<LControlDescriptor>(descriptor), true, true, true, false);
        if (window && window->GetRootControl()) {
            BringForward(window);
            return editors ? editors->OpenForControl(window->GetRootControl()) : nullptr;
        }
    }
    return editors ? editors->OpenForDescriptor(descriptor, path) : nullptr;
}

}  // namespace Orvo
