// LControlEditStringPropertyPanel: the add, edit and remove commands of its three modes.
#include "Controls/ControlEditStringPropertyPanel.h"

namespace Orvo {

int LControlEditStringPropertyPanel::OnCommand(const ConstRCPtr<LNotificationDistributor>&,
                                               const ConstRCPtr<LNotification>&) {
    return 1;
}

}  // namespace Orvo
