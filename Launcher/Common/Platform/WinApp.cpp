#include "Launcher/Common/Platform/WinApp.h"

#include "Launcher/Common/Platform/LauncherText.h"
#include "Launcher/Common/Platform/WindowsCommandLine.h"

#include <vector>

int RunApplication(CWinApp& application, int argc, char** argv, CommandLineBuilder build) {
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(BramwickPlatform::ToUtf16(argv[i]));
    application.m_lpCmdLine = build ? build(arguments) : BramwickPlatform::JoinCommandLine(arguments);
    application.InitInstance();
    return application.ExitInstance();
}
