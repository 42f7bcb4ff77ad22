/*
 * Runs the demo application's life. Start-up registers the two demo control classes, which wrap
 * LControl and LButton in KeyReporting. When asked, it also adds the skin editor's skin and posts
 * the request to open the editor. RunApplication subscribes m_listener to the button's left clicks
 * before the base loop runs and unsubscribes after the loop returns. The remote command line and
 * the button's clicks only produce report lines on standard output.
 */
#include "DemoApplication.h"

#include "Application/RootWindow.h"
#include "ControlBase/Control.h"
#include "ControlBase/ControlNotifications.h"
#include "ControlBase/Skin/ControlFactory.h"
#include "Controls/Button.h"
#include "KeyReporting.h"
#include "Platform/Kernel/Utf.h"
#include "SkinEditorSwitch.h"

namespace Orvo::ShellDemo {

ORVORESULT DemoApplication::RunApplicationStartup() {
    // The base start-up runs first; registration and editor set-up are skipped when it fails. Its
    // result is returned unchanged, even when the editor skin cannot be added.
    const ORVORESULT result = LApplicationBase::RunApplicationStartup();
    if (SUCCEEDED(result)) {
        // These are the class names the skin refers to; building the controls through KeyReporting
        // makes each key they get as focus control show up as a report line.
        GetFactory()->RegisterControlClass(WString(u"ShellDemo.Window"), &LControl::Create<KeyReporting<LControl>>);
        GetFactory()->RegisterControlClass(WString(u"ShellDemo.Button"), &LControl::Create<KeyReporting<LButton>>);
    }
    if (SUCCEEDED(result) && m_openSkinEditor) {
        // Posted now, the request is delivered once the main window is up and the loop runs.
        if (SUCCEEDED(SkinEditorSwitch::AddEditorSkin(*GetFactory()))) {
            SkinEditorSwitch::PostOpenEditorRequest();
        } else {
            // A missing editor skin is only reported; start-up still succeeds, with no request
            // posted.
            Report("no skin editor skin");
        }
    }
    return result;
}

void DemoApplication::RunApplication() {
    // Without a root window or root control, nothing is subscribed, but the loop still runs.
    if (const RCPtr<LRootWindow> main = GetFirstRootWindow(); main && main->GetRootControl()) {
        if (const RCPtr<LControl>& button = main->GetRootControl()->FindChild(WString(u"button"))) {
            // Only left clicks are subscribed, and Receive checks for the same id.
            m_listener->RegisterNotification(ConstRCPtr<LNotificationDistributor>(button.Get()), NID_LEFT_CLICK);
        }
    }
    LApplicationBase::RunApplication();
    // Runs after the loop returns, so the listener keeps no registration past the run.
    m_listener->UnregisterAllNotifications();
    Report("exit");
}

ORVORESULT DemoApplication::ProcessRemoteCommandLine(const WString& commandLine) {
    // The UTF-16 command line is converted to UTF-8 for the printf-style format.
    Report("remote %s", Platform::Utf16ToUtf8(commandLine.View()).c_str());
    return S_OK;
}

void DemoApplication::ButtonListener::Receive(const ConstRCPtr<LNotificationDistributor>&,
                                              const ConstRCPtr<LNotification>& notification) {
    // Null notifications are ignored; the name is compared with the interned click id.
    if (notification && notification->name == InternNotificationId(NID_LEFT_CLICK)) {
        Report("button clicked");
    }
}

}  // namespace Orvo::ShellDemo
