/*
 * Turns argv into the command-line text and stores it on the application object. It then runs
 * InitInstance and ExitInstance, and ExitInstance's result becomes the exit code.
 */
#include "Launcher/Common/Platform/WinApp.h"

#include "Launcher/Common/Platform/LauncherText.h"
#include "Launcher/Common/Platform/WindowsCommandLine.h"

#include <cstdio>
#include <filesystem>
#include <vector>

int RunApplication(CWinApp& application, int argc, char** argv, CommandLineBuilder build) {
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(BramwickPlatform::ToUtf16(argv[i]));
    const CommandLineText commandLine =
        build ? build(arguments) : CommandLineText{BramwickPlatform::JoinCommandLine(arguments), {}};
    if (!commandLine.refusal.empty()) {
        // Only the file name of argv[0] prefixes the message.
        const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "";
        std::fprintf(stderr, "%s: %s\n", program.c_str(), commandLine.refusal.c_str());
        return kRefusedArgumentsExitCode;
    }
    application.m_lpCmdLine = commandLine.text;
    // InitInstance's return value is not used; the exit code always comes from ExitInstance.
    application.InitInstance();
    return application.ExitInstance();
}
