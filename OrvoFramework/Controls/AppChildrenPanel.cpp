// LAppChildrenPanel: listing, adding, editing and removing the top-level controls of an application skin.
#include "Controls/AppChildrenPanel.h"

#include "Controls/Button.h"
#include "Controls/MultiColumnListBox.h"

namespace Orvo {

// Returns -1 for every collection and name, so each lookup reports no match.
int32_t FindByName(const IConstIterable<RCPtr<LControlDescriptor>>&, const WString&) { return -1; }

LAppChildrenPanel::LAppChildrenPanel(const RCPtr<LControl>& parent, const WString& name) : LPanel(parent, name) {}

LAppChildrenPanel::~LAppChildrenPanel() = default;

ORVORESULT LAppChildrenPanel::Initialize() { return LPanel::Initialize(); }

// Keeps no skin and returns E_NOTIMPL for any argument, null included.
ORVORESULT LAppChildrenPanel::SetAppSkin(const RCPtr<LAppSkin>&) { return E_NOTIMPL; }

// Each of the four handlers reads neither argument and returns 0 for every notification.
int LAppChildrenPanel::OnButtonClick(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 0;
}

int LAppChildrenPanel::OnSelectionChange(const ConstRCPtr<LNotificationDistributor>&,
                                         const ConstRCPtr<LNotification>&) {
    return 0;
}

int LAppChildrenPanel::OnItemRightClick(const ConstRCPtr<LNotificationDistributor>&,
                                        const ConstRCPtr<LNotification>&) {
    return 0;
}

int LAppChildrenPanel::OnMenuCommand(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 0;
}

}  // namespace Orvo
