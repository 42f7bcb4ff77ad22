// LControl: the control's tool tip and its context menu, both made from top-level controls of the skin.
#include "ControlBase/Control.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/MenuDescriptor.h"
#include "Controls/PopupMenu.h"
#include "Controls/ToolTip.h"

namespace Orvo {

namespace {

constexpr char16_t kToolTipName[] = u"toolTip";
constexpr char16_t kContextMenuName[] = u"contextMenu";

}  // namespace

WString LControl::GetToolTipText() const { return toolTipText; }

ORVORESULT LControl::ShowToolTip(bool show) {
    const RCPtr<LControl> self(this);
    const RCPtr<LControl> existing = FindChild(WString(kToolTipName));
    if (auto* shown = dynamic_cast<LToolTip*>(existing.Get())) {
        shown->Hide();
    }
    if (!show) {
        return S_OK;
    }
    const WString tipText = GetToolTipText();
    if (tipText.IsEmpty()) {
        return S_OK;
    }
    auto* factory = dynamic_cast<LControlFactory*>(GetCurrentControlFactory());
    const ConstRCPtr<LControlDescriptor> tipDescriptor =
        factory != nullptr ? factory->FindTopLevelDescriptor(WString(kToolTipName), nullptr) : nullptr;
    if (!tipDescriptor) {
        return E_FAIL;
    }
    // A tool tip of an earlier showing may still wait for its removal under the name the new one takes.
    if (existing) {
        ProcessDeferredRemovals();
    }
    const RCPtr<LToolTip> tip(dynamic_cast<LToolTip*>(factory->CreateChildControl(tipDescriptor, self).Get()));
    if (!tip || tip->GetParent().Get() != this) {
        return E_FAIL;
    }
    tip->SetText(tipText);
    return tip->Show();
}

ORVORESULT LControl::ShowContextMenu(const ConstRCPtr<LMenuDescriptor>& menu) {
    if (!menu) {
        return E_INVALIDARG;
    }
    const RCPtr<LControl> self(this);
    auto* factory = dynamic_cast<LControlFactory*>(GetCurrentControlFactory());
    const ConstRCPtr<LControlDescriptor> menuDescriptor =
        factory != nullptr ? factory->FindTopLevelDescriptor(WString(kContextMenuName), nullptr) : nullptr;
    if (!menuDescriptor) {
        return E_FAIL;
    }
    // Each opening makes a fresh popup: one still open closes, one that closed may wait for its removal.
    if (const RCPtr<LControl> existing = FindChild(WString(kContextMenuName))) {
        RemoveChild(existing);
        ProcessDeferredRemovals();
    }
    const RCPtr<LPopupMenu> popup(dynamic_cast<LPopupMenu*>(factory->CreateChildControl(menuDescriptor, self).Get()));
    if (!popup || popup->GetParent().Get() != this) {
        return E_FAIL;
    }
    if (notificationReceiver) {
        popup->SetNotificationTarget(notificationReceiver);
    }
    // The popup builds its rows from the menu: what the control prepares must find them there.
    popup->SetMenuDescriptor(menu);
    PrepareContextMenu(RCPtr<LControl>(popup));
    return popup->Popup();
}

}  // namespace Orvo
