// LAppSkinsPanel: listing the application skins, loading, removing, adding and renaming them.
#include "Controls/AppSkinsPanel.h"

#include "Controls/Button.h"
#include "Controls/MultiColumnListBox.h"

namespace Orvo {

LAppSkinsPanel::LAppSkinsPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LAppSkinsPanel::~LAppSkinsPanel() = default;

ORVORESULT LAppSkinsPanel::Initialize() { return LPanel::Initialize(); }

// Keeps no descriptor and returns E_NOTIMPL.
ORVORESULT LAppSkinsPanel::SetApplicationDescriptor(const RCPtr<LApplicationDescriptor>&) { return E_NOTIMPL; }

// The selection getters report nothing selected: index -1, a null skin and a default-constructed
// name.
int32_t LAppSkinsPanel::GetSelectedIndex() const { return -1; }

RCPtr<LAppSkin> LAppSkinsPanel::GetSelectedSkin() const { return nullptr; }

AppSkinName LAppSkinsPanel::GetSelectedSkinName() const { return AppSkinName(); }

// Returns E_NOTIMPL for every index, including one outside the list.
ORVORESULT LAppSkinsPanel::RemoveSkinAt(int32_t) { return E_NOTIMPL; }

// Both handlers read neither argument and return 0 for every notification.
int LAppSkinsPanel::OnButtonClick(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 0;
}

int LAppSkinsPanel::OnListSelectionChange(const ConstRCPtr<LNotificationDistributor>&,
                                          const ConstRCPtr<LNotification>&) {
    return 0;
}

}  // namespace Orvo
