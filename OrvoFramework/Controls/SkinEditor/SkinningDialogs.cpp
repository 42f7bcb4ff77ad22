// Opening the editor's dialogs from its own skin, and reading the rename request of a context menu.
#include "Controls/SkinEditor/SkinningDialogs.h"

#include "Application/FrameworkApp.h"
#include "Application/RootWindow.h"
#include "ControlBase/Skin/AppSkin.h"
#include "ControlBase/Skin/ApplicationDescriptor.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/SkinEditor/RenameSkinDlg.h"
#include "Notification/MenuActivationParam.h"
#include "Notification/Notification.h"

namespace Orvo {

// Returns the root control of a new root window built from the editor's own skin. It returns null
// when there is no application instance, no skinning skin, or the window cannot be made.
RCPtr<LControl> OpenSkinningWindow(const WString& topLevelName) {
    LFrameworkApp* app = LFrameworkApp::GetInstance();
    // FindSkinningSkin is asked only when an application exists.
    const RCPtr<LAppSkin> skin = app ? FindSkinningSkin() : nullptr;
    if (!skin) {
        return nullptr;
    }
    // Not sizable, with a system menu, without minimize and maximize boxes.
    const RCPtr<LRootWindow> window =
        app->CreateRootWindowFromSkin(topLevelName, skin->GetName().GetFullName(), false, true, false, false);
    return window ? window->GetRootControl() : nullptr;
}

void CloseSkinningWindow(const RCPtr<LControl>& root) {
    // Does nothing for a null root or for a root with no root window.
    if (const RCPtr<LRootWindow> window = root ? root->GetRootWindowRef() : nullptr) {
        window->Close();
    }
}

// Returns the notification name of the item a menu activation picked. It returns the empty string
// when the payload is not a menu activation, the activated item is not a menu descriptor, the
// index is outside 0..count-1, or the item slot is null.
WString GetActivatedItemName(const ConstRCPtr<LNotification>& notification) {
    const auto* activation =
        notification ? dynamic_cast<const LMenuActivationParam*>(notification->payload.Get()) : nullptr;
    const ConstRCPtr<LMenuDescriptor> menu = activation ? activation->GetItem<LMenuDescriptor>() : nullptr;
    if (!menu || activation->index < 0 || activation->index >= menu->items.GetCount()) {
        return WString();
    }
    const RCPtr<LMenuItemDescriptor>& item = menu->items[static_cast<uint32_t>(activation->index)];
    return item ? item->notificationName : WString();
}

// For example, "*new" and "" are refused, while "Dark" is accepted.
bool IsUserGivenName(const WString& name) { return !name.IsEmpty() && !name.StartsWith(WString(u"*")); }

// newName changes only when this returns true. That needs the dialog, a modal result of 1, and an
// entered name that passes IsUserGivenName.
bool AskForNewName(const WString& kind, const WString& currentName, const StringArray& namesInUse, WString& newName) {
    const RCPtr<LRenameSkinDlg> dialog = OpenSkinningDialog<LRenameSkinDlg>(u"dialogRenameSkin");
    if (!dialog) {
        return false;
    }
    dialog->Setup(kind, currentName, namesInUse);
    if (dialog->ShowModal() != 1) {
        return false;
    }
    WString name;
    dialog->GetNewSkinName(name);
    if (!IsUserGivenName(name)) {
        return false;
    }
    newName = name;
    return true;
}

}  // namespace Orvo
