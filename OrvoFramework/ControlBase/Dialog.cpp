// LDialog: creation from the skin, the standard buttons, ending with a result and the modal loop.
#include "ControlBase/Dialog.h"

#include <algorithm>

#include "Application/ControlShellServices.h"
#include "Application/RootWindow.h"
#include "ControlBase/ControlNotifications.h"
#include "Notification/KeyParam.h"
#include "System/KeyCode.h"

namespace Orvo {

namespace {

struct StandardButton {
    const char16_t* name;
    int32_t result;
};

// In the order a click's name is matched; the results are those of the system's dialog commands.
constexpr StandardButton kStandardButtons[] = {
    {u"buttonOK", 1},    {u"buttonClose", 1},  {u"buttonCancel", 2}, {u"buttonAbort", 3},
    {u"buttonRetry", 4}, {u"buttonIgnore", 5}, {u"buttonYes", 6},    {u"buttonNo", 7},
};

bool TakesFocusFirst(int32_t index) { return index < 2; }

// The result of a dialog closed without a button of its own (its close box, Escape): the system's cancel.
constexpr int32_t kCancelResult = 2;
constexpr uint8_t kEscapeKey = 0x1B;

bool IsEscapePress(const KeyCode& key) {
    constexpr uint32_t kModifiers = KEYCODE_CTRL | KEYCODE_SHIFT | KEYCODE_ALT | KEYCODE_CMD;
    return key.IsVirtualKey() && key.GetVirtualKey() == kEscapeKey && (key.code & KEYCODE_DOWN) != 0 &&
           (key.code & kModifiers) == 0;
}

// rect moved onto area where it fits; one larger than area keeps its right or bottom edge on area's.
RectL KeepOnWorkArea(RectL rect, const RectL& area) {
    rect.x = std::max(rect.x, area.x);
    rect.y = std::max(rect.y, area.y);
    if (int64_t{rect.x} + rect.width > int64_t{area.x} + area.width) {
        rect.x = area.x + area.width - rect.width;
    }
    if (int64_t{rect.y} + rect.height > int64_t{area.y} + area.height) {
        rect.y = area.y + area.height - rect.height;
    }
    return rect;
}

}  // namespace

LDialog::LDialog(const RCPtr<LControl>& parent, const WString& name) : LScrollView(parent, name) {}

LDialog::~LDialog() = default;

ConstRCPtr<LDialog> LDialog::CreateFromSkin(const WString& name) {
    IControlShellServices* shell = GetControlShell();
    if (shell == nullptr) {
        return nullptr;
    }
    const RCPtr<LRootWindow> window = shell->CreateRootWindowByName(name, false, true, false, false);
    if (!window) {
        return nullptr;
    }
    return ConstRCPtr<LDialog>(dynamic_cast<LDialog*>(window->GetRootControl().Get()));
}

// ---- Notifications ----

void LDialog::Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                      const ConstRCPtr<LNotification>& notification) {
    if (!DispatchToHandlerTable<LDialog>(dialogHandlers, created, sender, notification)) {
        LScrollView::Receive(sender, notification);
    }
}

ORVORESULT LDialog::RemoveRegistration(const ConstRCPtr<LNotificationDistributor>& distributor,
                                       const char16_t* identifier) {
    if (dialogHandlers) {
        dialogHandlers->UnregisterHandler(distributor.Get(), identifier);
    }
    return LScrollView::RemoveRegistration(distributor, identifier);
}

// ---- Creation phases ----

ORVORESULT LDialog::Initialize() {
    const ORVORESULT result = LScrollView::Initialize();
    dialogHandlers = LNotificationHandler<LDialog>::Create(this);
    for (auto button = std::rbegin(kStandardButtons); button != std::rend(kStandardButtons); ++button) {
        if (const RCPtr<LControl>& child = FindChild(WString(button->name))) {
            // A second child of the same name keeps the entry of the first.
            dialogHandlers->RegisterHandler(&LDialog::OnStandardButtonClick, ConstRCPtr<LNotificationDistributor>(child),
                                            NID_LEFT_CLICK);
        }
    }
    return result;
}

int LDialog::OnStandardButtonClick(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>&) {
    auto* button = dynamic_cast<LControl*>(const_cast<LNotificationDistributor*>(sender.Get()));
    if (button == nullptr) {
        return 1;
    }
    // Keep the button while ending the dialog may release the tree.
    const RCPtr<LControl> keepButton(button);
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kStandardButtons)); ++i) {
        if (!(button->GetName() == kStandardButtons[i].name)) {
            continue;
        }
        if (!TakesFocusFirst(i) || !FAILED(FocusButtonBeforeEnding(*button))) {
            EndDialog(kStandardButtons[i].result);
        }
        break;
    }
    return 1;
}

ORVORESULT LDialog::FocusButtonBeforeEnding(LControl& button) { return button.SetFocus(true); }

// ---- Ending ----

ConstRCPtr<LCancelArgs> LDialog::SendDialogClosing() {
    const RCPtr<LCancelArgs> args(new LCancelArgs());
    Distribute(LNotification::Create(NID_DIALOG_CLOSING, args));
    return ConstRCPtr<LCancelArgs>(args);
}

bool LDialog::EndDialog(int32_t result) {
    const RCPtr<LRootWindow> window = GetRootWindowRef();
    if (!window || closeRequested) {
        return false;
    }
    // The listeners may release the dialog's last outside reference.
    const RCPtr<LDialog> keepAlive(this);
    dialogResult = result;
    if (SendDialogClosing()->cancel) {
        return false;
    }
    closeRequested = true;
    window->RequestClose(dialogResult);
    Distribute(LNotification::Create(NID_DIALOG_CLOSED));
    ProcessDialogClosed();
    return true;
}

void LDialog::ProcessDialogClosed() {}

// ---- Keys ----

bool LDialog::CloseOnEscape(const ConstRCPtr<LKeyParam>& key) {
    if (!key || !IsEscapePress(key->keyCode)) {
        return false;
    }
    EndDialog(kCancelResult);
    return true;
}

ORVORESULT LDialog::ProcessKey(const ConstRCPtr<LKeyParam>& key) {
    return CloseOnEscape(key) ? S_OK : LScrollView::ProcessKey(key);
}

void LDialog::ProcessKeyEvent(const ConstRCPtr<LKeyParam>& key) {
    if (!CloseOnEscape(key)) {
        LScrollView::ProcessKeyEvent(key);
    }
}

// ---- Showing ----

ORVORESULT LDialog::ShowModal() {
    const RCPtr<LRootWindow> window = rootWindow;
    if (!window || window->GetRootControl().Get() != this) {
        return E_FAIL;
    }
    IWindowOSServices* services = window->GetWindowServices();
    if (services == nullptr) {
        return E_FAIL;
    }
    const RCPtr<LDialog> keepAlive(this);
    closeRequested = false;
    // A dialog without an owner is kept on its own monitor and is nobody's modal child.
    const RCPtr<LRootWindow> owner = window->GetParentRootWindow();
    const RectL workArea = owner ? owner->GetWorkArea() : window->GetWorkArea();
    window->SetWindowRect(KeepOnWorkArea(window->GetScreenRect(), workArea));
    if (owner) {
        owner->SetModalChild(window);
    }
    const int32_t result = services->RunModalLoop();
    closeRequested = false;
    if (owner) {
        owner->SetModalChild(nullptr);
    }
    return result;
}

}  // namespace Orvo
