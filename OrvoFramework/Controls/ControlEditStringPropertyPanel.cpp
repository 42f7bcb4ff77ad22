// LControlEditStringPropertyPanel: binding the children, loading the four tables, and the handlers of the
// list and the language box.
#include "Controls/ControlEditStringPropertyPanel.h"

#include "ControlBase/ApplicationDescriptor.h"
#include "ControlBase/ControlDescriptor.h"
#include "ControlBase/CreateParamTable.h"
#include "Controls/Button.h"
#include "Controls/CheckedComboBox.h"
#include "Controls/MultiColumnListBox.h"
#include "System/StringTable.h"

namespace Orvo {

// Hands parent and name to LPanel and sets nothing of its own.
LControlEditStringPropertyPanel::LControlEditStringPropertyPanel(const RCPtr<LControl>& parent, const WString& name)
    : LPanel(parent, name) {}

LControlEditStringPropertyPanel::~LControlEditStringPropertyPanel() = default;

// Only the LPanel initialization runs; its result is passed back unchanged.
ORVORESULT LControlEditStringPropertyPanel::Initialize() { return LPanel::Initialize(); }

// Reports E_NOTIMPL without reading the table; the string-table, application-table and
// child-control loaders below return the same code and load nothing.
ORVORESULT LControlEditStringPropertyPanel::LoadCreateParams(const RCPtr<LCreateParamTable>&) { return E_NOTIMPL; }

ORVORESULT LControlEditStringPropertyPanel::LoadStringTable(RCPtr<LStringTable>) { return E_NOTIMPL; }

ORVORESULT LControlEditStringPropertyPanel::LoadAppStringTable(RCPtr<LApplicationDescriptor>, const AppSkinName&) {
    return E_NOTIMPL;
}

ORVORESULT LControlEditStringPropertyPanel::LoadChildControls(RCPtr<LControlDescriptor>) { return E_NOTIMPL; }

// Returns 1 for any command and acts on none.
int LControlEditStringPropertyPanel::OnCommand(const ConstRCPtr<LNotificationDistributor>&,
                                               const ConstRCPtr<LNotification>&) {
    return 1;
}

// Returns 0 and leaves the list as it is; the selection-change and order-column handlers below
// return 0 too.
int LControlEditStringPropertyPanel::OnListEdited(const ConstRCPtr<LNotificationDistributor>&,
                                                  const ConstRCPtr<LNotification>&) {
    return 0;
}

int LControlEditStringPropertyPanel::OnListSelectionChange(const ConstRCPtr<LNotificationDistributor>&,
                                                           const ConstRCPtr<LNotification>&) {
    return 0;
}

// Returns 1 without opening a menu; OnMenuItem and OnLanguage also return 1 without acting.
int LControlEditStringPropertyPanel::OnRightClick(const ConstRCPtr<LNotificationDistributor>&,
                                                  const ConstRCPtr<LNotification>&) {
    return 1;
}

int LControlEditStringPropertyPanel::OnOrderColumnItemCreated(const ConstRCPtr<LNotificationDistributor>&,
                                                              const ConstRCPtr<LNotification>&) {
    return 0;
}

int LControlEditStringPropertyPanel::OnMenuItem(const ConstRCPtr<LNotificationDistributor>&,
                                                const ConstRCPtr<LNotification>&) {
    return 1;
}

int LControlEditStringPropertyPanel::OnLanguage(const ConstRCPtr<LNotificationDistributor>&,
                                                const ConstRCPtr<LNotification>&) {
    return 1;
}

}  // namespace Orvo
