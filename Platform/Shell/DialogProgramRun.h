#pragma once
// One run of our dialog program for one file dialog or message box: started with posix_spawnp at the desktop's
// scale, the box's text whole on its standard input, and waited for while the caller pumps its own events. A run
// that its caller leaves before the answer (a handler pumped meanwhile threw) ends the dialog program: a dialog
// nobody waits for any more does not stay on the screen, and it is gone before the caller shows anything else.
#include <string>

#include "Platform/Kernel/Process.h"
#include "Platform/Shell/FileDialogProtocol.h"

namespace Platform {

class DialogProgramRun {
public:
    explicit DialogProgramRun(const FileDialogArguments& arguments);
    ~DialogProgramRun();
    DialogProgramRun(const DialogProgramRun&) = delete;
    DialogProgramRun& operator=(const DialogProgramRun&) = delete;

    // S_OK once it runs; E_FAIL when it cannot be started at all (GetStartError tells the errno).
    ORVORESULT Start();
    // Waits until it ends, calling pump meanwhile: S_OK with its exit code, E_FAIL when it cannot be waited for.
    ORVORESULT Wait(int& exitCode, const PumpCallback& pump);

    const std::string& GetProgram() const { return m_line.front(); }
    int GetStartError() const { return m_process.GetStartError(); }
    const std::string& GetOutput() const { return m_process.GetOutput(); }

private:
    std::vector<std::string> m_line;
    Process m_process;
};

}  // namespace Platform
