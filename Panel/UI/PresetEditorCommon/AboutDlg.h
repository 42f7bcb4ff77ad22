#pragma once
// LAboutDlg: the About box. It shows the program's version and copyright from its version strings, and
// its logo is a link: a nearly transparent button over it opens the support address of the application's
// string table ("URL_SUPPORT") in the user's browser.
#include "ControlBase/Dialog.h"

namespace Orvo {
class LButton;
}

class LAboutDlg : public Orvo::LDialog {
    ORVO_NOTIFICATION_HANDLER_TABLE(LAboutDlg, Orvo::LDialog, created);

public:
    LAboutDlg(const Orvo::RCPtr<Orvo::LControl>& parent, const Orvo::WString& name);
    ~LAboutDlg() override;

    // Fills "labelProduct" and "labelCopyright" and binds "buttonSupport" (missing: a Runtime Error) with
    // the hand cursor. The result of the last label text set.
    ORVORESULT Initialize() override;

    // The support button was clicked: its address goes to the desktop's opener.
    int OnSupportClicked(const Orvo::ConstRCPtr<Orvo::LNotificationDistributor>& sender,
                         const Orvo::ConstRCPtr<Orvo::LNotification>& notification);

private:
    // Sets the version texts; the result of the last label text set.
    ORVORESULT ShowVersionTexts();

    Orvo::RCPtr<Orvo::LButton> m_supportButton;
};
