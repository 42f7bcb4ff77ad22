// The shell's demonstration program: the framework started end to end with a window, a label and a button.
#include "Application/FrameworkAppMain.h"
#include "DemoApplication.h"
#include "KeyReporting.h"
#include "Platform/Window/OSWindow.h"

int main(int argc, char** argv) {
    using namespace Orvo;
    bool firstFrameReported = false;
    OSWindow::SetFramePresentedHook([&firstFrameReported] {
        if (!firstFrameReported) {
            firstFrameReported = true;
            ShellDemo::Report("first frame");
        }
    });
    FrameworkAppEntry entry;
    entry.applicationId = WString(u"OrvoShellDemo");
    entry.createApplication = [](const RCPtr<LControlFactory>& factory, const ConstRCPtr<LStringTable>& strings,
                                 const WString& commandLine) {
        return RCPtr<LApplicationBase>(new ShellDemo::DemoApplication(factory, strings, commandLine));
    };
    const int code = RunFrameworkApp(argc, argv, entry);
    OSWindow::SetFramePresentedHook(nullptr);
    return code;
}
