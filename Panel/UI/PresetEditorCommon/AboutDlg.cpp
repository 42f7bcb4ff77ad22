#include "Panel/UI/PresetEditorCommon/AboutDlg.h"

#include "Application/ControlShellServices.h"
#include "Application/FrameworkApp.h"
#include "ControlBase/ControlNotifications.h"
#include "Controls/Button.h"
#include "Platform/Shell/ShellOpen.h"
#include "Platform/Shell/VersionInfo.h"
#include "System/StringTable.h"

using namespace Orvo;

LAboutDlg::LAboutDlg(const RCPtr<LControl>& parent, const WString& name) : LDialog(parent, name) {}

LAboutDlg::~LAboutDlg() = default;

ORVORESULT LAboutDlg::Initialize() {
    const ORVORESULT base = LDialog::Initialize();
    // A failed base setup returns at once, before any child is looked up or any handler is
    // registered.
    if (FAILED(base)) {
        return base;
    }
    const ORVORESULT result = ShowVersionTexts();
    m_notificationHandler = LNotificationHandler<LAboutDlg>::Create(this);
    m_supportButton = RCPtr<LButton>(dynamic_cast<LButton*>(FindChild(WString(u"buttonSupport")).Get()));
    if (!m_supportButton) {
        ORVO_THROW_NULL_POINTER("LSupportPanel couldn't find buttonSupport");
    }
    ORVO_THROW_IF_FAILED(m_notificationHandler->RegisterHandler(
        &LAboutDlg::OnSupportClicked, ConstRCPtr<LNotificationDistributor>(m_supportButton.Get()), NID_LEFT_CLICK));
    m_supportButton->SetCursor(GetApplicationCursor(WString(u"UI_CURSOR_HAND")));
    // A missing button throws instead, so the only result passed up is the version-text one.
    return result;
}

ORVORESULT LAboutDlg::ShowVersionTexts() {
    // A skin without one of the labels shows the other all the same.
    const RCPtr<LControl>& product = FindChild(WString(u"labelProduct"));
    const RCPtr<LControl>& copyright = FindChild(WString(u"labelCopyright"));
    ORVORESULT result = S_OK;
    if (product) {
        result = product->SetText(WString(Platform::VersionInfo::GetProductVersion().c_str()));
    }
    if (copyright && SUCCEEDED(result)) {
        result = copyright->SetText(WString(Platform::VersionInfo::GetLegalCopyright().c_str()));
    }
    return result;
}

int LAboutDlg::OnSupportClicked(const ConstRCPtr<LNotificationDistributor>& sender, const ConstRCPtr<LNotification>&) {
    // Clicks from any other distributor are ignored.
    if (sender.Get() != static_cast<const LNotificationDistributor*>(m_supportButton.Get())) {
        return 1;
    }
    WString address;
    if (LFrameworkApp* app = LFrameworkApp::GetInstance()) {
        if (const RCPtr<LStringTable>& table = app->GetSkinStringTable()) {
            table->GetString(u"URL_SUPPORT", address);
        }
    }
    Platform::ShellOpen(address.View());
    return 1;
}
