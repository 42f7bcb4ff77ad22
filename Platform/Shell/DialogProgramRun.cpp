/*
 * The constructor builds the argument line and environment; Start and Wait pass through to one
 * Process that captures output.
 */
#include "Platform/Shell/DialogProgramRun.h"

#include "Platform/Graphics/ScreenDpi.h"
#include "Platform/Shell/FileDialogService.h"

namespace Platform {

// The program comes first, as arguments[0] for Process::Start, and the dialog settings follow it.
DialogProgramRun::DialogProgramRun(const FileDialogArguments& arguments) : m_line{FileDialogService::DialogProgram()} {
    const std::vector<std::string> settings = ToCommandLine(arguments);
    m_line.insert(m_line.end(), settings.begin(), settings.end());
    m_process.SetExtraEnvironment(DesktopScaleEnvironment(Graphics::GetScreenDpiX(), Graphics::GetDesktopTextDpi()));
    m_process.SetStandardInput(arguments.text);
}

// Stop does nothing for a child that ended or never started, so this only ends a dialog still
// running.
DialogProgramRun::~DialogProgramRun() { m_process.Stop(); }

ORVORESULT DialogProgramRun::Start() { return m_process.Start(m_line, true); }

ORVORESULT DialogProgramRun::Wait(int& exitCode, const PumpCallback& pump) { return m_process.Wait(exitCode, pump); }

}  // namespace Platform
