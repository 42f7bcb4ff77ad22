// The shell's demonstration program: the framework started end to end with a window, a label and a button.
// With "--skin-editor <skin-source folder>" it also opens the skin editor on its own descriptor; with
// "--opengl" it draws with the OpenGL renderer.
#include <cstdio>
#include <cstring>
#include <string>

#include "Application/FrameworkAppMain.h"
#include "Application/OSWindow.h"
#include "DemoApplication.h"
#include "KeyReporting.h"
#include "SkinEditorSwitch.h"

int main(int argc, char** argv) {
    using namespace Orvo;
    std::string skinSources;
    std::string error;
    // The folder is the framework's before the control factory is made: the factory reads from it.
    if (!ShellDemo::SkinEditorSwitch::Find(argc, argv, skinSources, error) ||
        (!skinSources.empty() && !ShellDemo::SkinEditorSwitch::PrepareSourceFolder(skinSources, error))) {
        std::fprintf(stderr, "OrvoShellDemo: %s\n", error.c_str());
        return 2;
    }
    const bool openSkinEditor = !skinSources.empty();
    int32_t rendererType = LRenderer::RENDERER_GDIPLUS;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && std::strcmp(argv[i], ShellDemo::DemoApplication::kOpenGLSwitch) == 0) {
            rendererType = LRenderer::RENDERER_OPENGL;
        }
    }
    bool firstFrameReported = false;
    OSWindow::SetFramePresentedHook([&firstFrameReported] {
        if (!firstFrameReported) {
            firstFrameReported = true;
            ShellDemo::Report("first frame");
        }
    });
    FrameworkAppEntry entry;
    entry.applicationId = WString(u"OrvoShellDemo");
    entry.createApplication = [openSkinEditor, rendererType](const RCPtr<LControlFactory>& factory,
                                                             const ConstRCPtr<LStringTable>& strings,
                                                             const WString& commandLine) {
        return RCPtr<LApplicationBase>(
            new ShellDemo::DemoApplication(factory, strings, commandLine, openSkinEditor, rendererType));
    };
    const int code = RunFrameworkApp(argc, argv, entry);
    OSWindow::SetFramePresentedHook(nullptr);
    return code;
}
