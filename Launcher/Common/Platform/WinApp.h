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

// Makes the command-line text from the arguments after the program name.
using CommandLineBuilder = std::u16string (*)(const std::vector<std::u16string>& arguments);

// Runs the application object: command line, InitInstance, ExitInstance; returns the exit code.
// By default the command line is written so that Windows' splitting gives the same arguments back.
int RunApplication(CWinApp& application, int argc, char** argv, CommandLineBuilder build = nullptr);
