// LRadioButtonPanel: the group made at creation and the announcement of the button that went on.
#include "Controls/RadioButtonPanel.h"

#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "ObjectBase/Holder.h"

namespace Orvo {

LRadioButtonPanel::LRadioButtonPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LRadioButtonPanel::~LRadioButtonPanel() = default;

ORVORESULT LRadioButtonPanel::Initialize() {
    // Without the sibling-key registration the group still works; only nested key offers are lost.
    LPanel::Initialize();
    m_notificationHandler = LNotificationHandler<LRadioButtonPanel>::Create(this);
    const int32_t count = GetChildren().GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const RCPtr<LControl>& child = GetChildren().GetAt(static_cast<uint32_t>(i), CHILD_ORDER_TAB);
        const RCPtr<LButton> button(dynamic_cast<LButton*>(child.Get()));
        if (!button) {
            continue;
        }
        button->SetIsRadio(true);
        button->SetAutoValueSet(true);
        buttons.Add(button);
        m_notificationHandler->RegisterHandler(&LRadioButtonPanel::OnButtonValueChange,
                                               ConstRCPtr<LNotificationDistributor>(button), NID_VALUE_CHANGE);
    }
    initializing = true;
    if (buttons.GetCount() > 0) {
        buttons[0]->SetOn(true);
    }
    initializing = false;
    return S_OK;
}

unsigned int LRadioButtonPanel::GetSelectedIndex() const {
    for (int32_t i = 0; i < buttons.GetCount(); ++i) {
        if (buttons[static_cast<uint32_t>(i)]->IsOn()) {
            return static_cast<unsigned int>(i);
        }
    }
    return NO_SELECTION;
}

int LRadioButtonPanel::OnButtonValueChange(const ConstRCPtr<LNotificationDistributor>& sender,
                                           const ConstRCPtr<LNotification>&) {
    if (initializing) {
        return 0;
    }
    const auto* button = dynamic_cast<const LButton*>(sender.Get());
    // A button that went off is the other half of a switch already announced by the one that went on.
    if (button == nullptr || !button->IsOn()) {
        return 0;
    }
    const RCPtr<LControl> self(this);
    Distribute(LNotification::Create(NID_SELECTION_CHANGE,
                                     ConstRCPtr<LRefCountedObject>(LHolder<unsigned int>::Create(GetSelectedIndex()))));
    return 0;
}

}  // namespace Orvo
