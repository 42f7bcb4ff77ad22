// LControlEditDlg: the looks page (the control skin, its look list and the two look panels) and the skin
// operations started from it and from the class page's rename button.
#include "Controls/ControlEditDlg.h"

namespace Orvo {

ORVORESULT LControlEditDlg::RefreshLooksPage() { return 0; }

int LControlEditDlg::OnLookTabSelected(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 0;
}

int LControlEditDlg::OnLooksPageCommand(const ConstRCPtr<LNotificationDistributor>&,
                                        const ConstRCPtr<LNotification>&) {
    return 0;
}

int LControlEditDlg::OnRenameLook(const ConstRCPtr<LNotificationDistributor>&, const ConstRCPtr<LNotification>&) {
    return 0;
}

int LControlEditDlg::OnCopyTextDescriptor(const ConstRCPtr<LNotificationDistributor>&,
                                          const ConstRCPtr<LNotification>&) {
    return 0;
}

}  // namespace Orvo
