// LControlEditDlg: the main menu's navigation to the parent and the children of the edited control, the
// child-navigation submenu that mirrors the descriptor tree, and the menu's export command.
#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/SkinDescriptor.h"
#include "Controls/MainMenu.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/SkinEditor/ControlEditDlg.h"
#include "Notification/MenuActivationParam.h"

namespace Orvo {

namespace {

// The child of the menu's second top-level menu that holds the children's items.
constexpr int32_t kNavigationMenu = 1;
// The index of the holder item inside the navigation menu; RebuildChildMenu checks it against the
// item count before using it.
constexpr int32_t kChildMenuItem = 1;

const LControlDescriptor::SubControlList* SubControlsOf(const LControlDescriptor& descriptor) {
    const RCPtr<LSkinDescriptor>& skin = descriptor.GetSkin();
    return skin ? skin->GetSubControls().Get() : nullptr;
}

// The sub-control of that name in the descriptor's control skin; null when none.
RCPtr<LControlDescriptor> FindSubControl(const LControlDescriptor& descriptor, const WString& childName) {
    const RCPtr<LSkinDescriptor>& skin = descriptor.GetSkin();
    // The index is -1 when the descriptor has no skin, and the result is then null.
    const int32_t index = skin ? skin->FindSubControl(childName) : -1;
    return index >= 0 ? (*skin->GetSubControls())[static_cast<uint32_t>(index)] : nullptr;
}

}  // namespace

// Appends one item per non-null sub-control, in list order, each raising kMenuGotoChild. A child
// that has its own sub-controls gets a submenu built by the same call, so the menu mirrors the
// whole descriptor tree below the given descriptor.
void LControlEditDlg::BuildChildMenu(const RCPtr<LMenuDescriptor>& menu,
                                     const ConstRCPtr<LControlDescriptor>& descriptor) {
    const LControlDescriptor::SubControlList* subControls = menu && descriptor ? SubControlsOf(*descriptor) : nullptr;
    if (subControls == nullptr) {
        return;
    }
    for (int32_t i = 0; i < subControls->GetCount(); ++i) {
        const RCPtr<LControlDescriptor>& child = (*subControls)[static_cast<uint32_t>(i)];
        if (!child) {
            continue;
        }
        // Items go after any already there. A negative index means nothing was inserted, so no
        // submenu is built.
        const int32_t at = menu->InsertNewItem(menu->items.GetCount(), child->GetName(), WString(kMenuGotoChild),
                                               true, false);
        const LControlDescriptor::SubControlList* grandChildren = SubControlsOf(*child);
        if (at >= 0 && grandChildren != nullptr && grandChildren->GetCount() > 0) {
            BuildChildMenu(RCPtr<LMenuDescriptor>(menu->items[static_cast<uint32_t>(at)]),
                           ConstRCPtr<LControlDescriptor>(child));
        }
    }
}

// Builds the submenu on a clone of the shown menu and installs the clone only when it is complete.
// Returns without a change when there is no main menu, no navigation menu or no working copy.
void LControlEditDlg::RebuildChildMenu() {
    const RCPtr<LMenuDescriptor> shown = mainMenu ? mainMenu->GetMenu(kNavigationMenu) : nullptr;
    if (!shown || !workingDescriptor) {
        return;
    }
    const RCPtr<LMenuDescriptor> menu = shown->Clone();
    // A menu without the children's item has nowhere to put them.
    if (menu->items.GetCount() <= kChildMenuItem) {
        return;
    }
    const RCPtr<LMenuItemDescriptor> holder = menu->items[kChildMenuItem];
    holder->RemoveAllItems();
    // Emptying the holder also cut it from its menu; the ancestors of a chosen child are read through it.
    holder->SetParentMenu(menu);
    BuildChildMenu(RCPtr<LMenuDescriptor>(holder), ConstRCPtr<LControlDescriptor>(workingDescriptor));
    mainMenu->SetMenu(kNavigationMenu, ConstRCPtr<LMenuDescriptor>(menu));
}

int LControlEditDlg::OnMenuGoto(const ConstRCPtr<LNotificationDistributor>&,
                                const ConstRCPtr<LNotification>& notification) {
    // Only an index inside the item list is read; any other activation leaves item null and is
    // ignored.
    const ConstRCPtr<LMenuActivationParam> param(notification ? notification->payload : nullptr);
    const ConstRCPtr<LMenuDescriptor> menu = param ? param->GetItem<LMenuDescriptor>() : nullptr;
    RCPtr<LMenuItemDescriptor> item;
    if (menu && param->index >= 0 && param->index < menu->items.GetCount()) {
        item = menu->items[static_cast<uint32_t>(param->index)];
    }
    const WString itemName = item ? item->notificationName : WString();
    if (itemName == WString(kMenuGotoChild)) {
        GotoChildFromMenu(item);
    } else if (itemName == WString(NID_MENU_GOTO_PARENT)) {
        GotoParent();
    }
    return 0;
}

// Tries in turn the running control's parent, the owner instance of a sub-control descriptor, the
// app editor hook, and last a request to open the app editor.
void LControlEditDlg::GotoParent() {
    if (editedControl && editedControl->GetParent()) {
        OpenForControl(editedControl->GetParent());
    } else if (workingDescriptor && !workingDescriptor->GetOwnerClassName().IsEmpty()) {
        StringArray path(parentPath);
        if (path.GetCount() > 0) {
            // The path loses its last element, the parent's own name; for example, [skin, Dlg,
            // Panel] becomes [skin, Dlg].
            path.RemoveRange(static_cast<uint32_t>(path.GetCount() - 1), 1);
        }
        OpenForDescriptor(workingDescriptor->FindOwnerInstance(), path);
    } else if (const AppEditorHooks& hooks = GetAppEditorHooks(); hooks.openEditor) {
        hooks.openEditor();
    } else {
        GetApplicationCenter()->Distribute(LNotification::Create(kOpenAppEditorRequest));
    }
}

// Collects item texts from the chosen item upward until it reaches a menu that is not an item.
// Choosing "Ok" under "Panel" gives ["Ok", "Panel", holder text], and dropping the holder leaves
// ["Ok", "Panel"], with the outermost name last.
void LControlEditDlg::GotoChildFromMenu(const RCPtr<LMenuItemDescriptor>& item) {
    // From the chosen control up to a direct child of the edited control; the holder item is left out.
    StringArray names;
    for (const LMenuDescriptor* at = item.Get(); at != nullptr; at = at->GetParentMenu().Get()) {
        const auto* menuItem = dynamic_cast<const LMenuItemDescriptor*>(at);
        if (menuItem == nullptr) {
            break;
        }
        names.Add(menuItem->text);
    }
    if (names.GetCount() > 0) {
        names.RemoveRange(static_cast<uint32_t>(names.GetCount() - 1), 1);
    }
    if (names.GetCount() == 0) {
        return;
    }
    if (editedControl) {
        RCPtr<LControl> found = editedControl;
        // Walks from the last name down to the first, so the direct child is looked up first.
        for (int32_t i = names.GetCount() - 1; i >= 0 && found; --i) {
            found = found->FindChild(names[static_cast<uint32_t>(i)]);
        }
        if (found) {
            OpenForControl(found);
            return;
        }
        // When the running control lacks one of the names, the search falls back to descriptors,
        // with parentPath rebuilt from the running control.
        SetPathFromControl();
    }
    if (!workingDescriptor) {
        return;
    }
    // With parentPath [S, Dlg], working "Panel" and names ["Ok"], the path grows to [S, Dlg,
    // Panel, Ok]; dropping the last name leaves the target's parent path.
    StringArray path(parentPath);
    path.Add(workingDescriptor->GetName());
    RCPtr<LControlDescriptor> target = workingDescriptor;
    for (int32_t i = names.GetCount() - 1; i >= 0; --i) {
        target = FindSubControl(*target, names[static_cast<uint32_t>(i)]);
        // A missing level anywhere along the path opens nothing.
        if (!target) {
            return;
        }
        path.Add(names[static_cast<uint32_t>(i)]);
    }
    path.RemoveRange(static_cast<uint32_t>(path.GetCount() - 1), 1);
    OpenForDescriptor(ConstRCPtr<LControlDescriptor>(target), path);
}

// Returns the dialog opened for the child, or null when neither the running control nor the
// descriptor has a child of that name.
RCPtr<LControlEditDlg> LControlEditDlg::EditChildControl(const WString& childName) {
    if (editedControl) {
        if (const RCPtr<LControl>& child = editedControl->FindChild(childName)) {
            return OpenForControl(child);
        }
        SetPathFromControl();
    }
    if (!workingDescriptor) {
        return nullptr;
    }
    StringArray path(parentPath);
    path.Add(workingDescriptor->GetName());
    const RCPtr<LControlDescriptor> child = FindSubControl(*workingDescriptor, childName);
    return child ? OpenForDescriptor(ConstRCPtr<LControlDescriptor>(child), path) : nullptr;
}

// Builds parentPath outermost first, without the edited control itself. For Ok inside Panel inside
// Dlg it gives [skin name, Dlg, Panel], where the skin name is the full name of the app skin
// owning Dlg's descriptor, or empty when there is none.
void LControlEditDlg::SetPathFromControl() {
    parentPath.RemoveAll();
    if (!editedControl) {
        return;
    }
    RCPtr<LControl> top = editedControl;
    for (RCPtr<LControl> ancestor = editedControl->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        parentPath.InsertAt(0, ancestor->GetName());
        top = ancestor;
    }
    const ConstRCPtr<LControlDescriptor>& topDescriptor = top->GetDescriptor();
    const ConstRCPtr<LAppSkin> skin = topDescriptor ? topDescriptor->GetOwnerAppSkin() : nullptr;
    parentPath.InsertAt(0, skin ? skin->GetName().GetFullName() : WString());
}

int LControlEditDlg::OnMenuFileExport(const ConstRCPtr<LNotificationDistributor>&,
                                      const ConstRCPtr<LNotification>&) {
    // Runs the same export that RenameClass's caller starts after a class rename.
    RunAppEditorExport();
    return 0;
}

}  // namespace Orvo
