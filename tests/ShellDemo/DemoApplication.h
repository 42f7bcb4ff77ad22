#pragma once
// The demonstration program's application: a window with a label and a button from a tiny embedded skin,
// started through the framework's real entry point. It reports what happens on standard output: "button
// clicked", the keys, "first frame" once the first frame is on screen, and "exit" when the program ends.
// Asked to, it also opens the skin editor on its descriptor once started (SkinEditorSwitch), and it draws
// with the OpenGL renderer instead of the 2D one ("--opengl").
#include "Application/ApplicationBase.h"
#include "Notification/NotificationClient.h"
#include "Renderer/Renderer.h"

namespace Orvo::ShellDemo {

class DemoApplication : public LApplicationBase {
public:
    static constexpr const char* kOpenGLSwitch = "--opengl";

    DemoApplication(const RCPtr<LControlFactory>& factory, const ConstRCPtr<LStringTable>& strings,
                    const WString& commandLine, bool openSkinEditor = false,
                    int32_t rendererType = LRenderer::RENDERER_GDIPLUS)
        : LApplicationBase(factory, strings, commandLine), m_openSkinEditor(openSkinEditor),
          m_rendererType(rendererType) {}

    WString GetApplicationID() override { return WString(u"OrvoShellDemo"); }
    WString GetSettingsVersionName() override { return WString(u"1_0_0"); }
    WString GetMainControlName() override { return WString(u"mainControl"); }
    int32_t GetRendererType() override { return m_rendererType; }
    IniFileHandle GetSettingsFile(int32_t) override { return nullptr; }

    // Registers the demo's classes; with the skin editor asked for, adds its skin and requests it.
    ORVORESULT RunApplicationStartup() override;
    // Listens to the button, then runs the loop.
    void RunApplication() override;
    ORVORESULT ProcessRemoteCommandLine(const WString& commandLine) override;

private:
    // Reports the button's clicks.
    class ButtonListener : public LNotificationClient {
    public:
        void Receive(const ConstRCPtr<LNotificationDistributor>& sender,
                     const ConstRCPtr<LNotification>& notification) override;
    };
    RCPtr<ButtonListener> m_listener{new ButtonListener()};
    bool m_openSkinEditor = false;
    int32_t m_rendererType;
};

}  // namespace Orvo::ShellDemo
