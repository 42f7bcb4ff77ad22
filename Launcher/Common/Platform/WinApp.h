#pragma once
// The application object of a program that does its whole work in InitInstance: it receives the
// command-line text after the program name, and its exit code is what ExitInstance returns.
// There is no message loop; a program whose InitInstance returns true just ends normally.
#include <string>
#include <vector>

class CWinApp {
public:
    virtual ~CWinApp() = default;
    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }

    // The command line after the program name, rebuilt from the argument vector.
    std::u16string m_lpCmdLine;
};

// The command-line text made from the arguments, or why they cannot be made into one.
struct CommandLineText {
    std::u16string text;
    std::string refusal;  // UTF-8; empty when the text can be used
};

// Makes the command-line text from the arguments after the program name.
using CommandLineBuilder = CommandLineText (*)(const std::vector<std::u16string>& arguments);

// Exit code of a program whose arguments were refused: nothing of its work was done.
constexpr int kRefusedArgumentsExitCode = 87;  // ERROR_INVALID_PARAMETER

// Runs the application object: command line, InitInstance, ExitInstance; returns the exit code.
// By default the command line is written so that Windows' splitting gives the same arguments back.
// Refused arguments are reported on standard error and the application object does not run.
int RunApplication(CWinApp& application, int argc, char** argv, CommandLineBuilder build = nullptr);
