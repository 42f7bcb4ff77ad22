#pragma once
// The program's entry and exit: everything from the command line to the exit code. It starts SDL, reads
// the debug switches, loads the application descriptor into a new control factory, makes the program's
// application object, runs its start-up, creates and shows the main window with the main control, runs
// the message loop, and takes everything down again in order. A start while the program runs already
// hands its command line to the running instance and ends. Any failure on the way, and any exception
// that leaves the message loop, is shown as the start-up error and ends the program with exit code 1, the
// single instance released before the box shows; every other end is exit code 0.
#include <SDL.h>

#include <functional>
#include <string>

#include "Application/ApplicationBase.h"

namespace Orvo {

class LControlFactory;

struct FrameworkAppEntry {
    using ApplicationMaker = std::function<RCPtr<LApplicationBase>(
        const RCPtr<LControlFactory>& factory, const ConstRCPtr<LStringTable>& strings, const WString& commandLine)>;

    // Makes the program's application object.
    ApplicationMaker createApplication;
    // Where the application descriptor is read from: "::" for the program's resources.
    WString descriptorRoot{u"::"};
    // The application identifier (GetApplicationID): a later start of the program hands its command line to
    // the running one and ends. Empty: every start runs on its own.
    WString applicationId;
};

// Runs the program; returns the process exit code.
int RunFrameworkApp(int argc, char** argv, const FrameworkAppEntry& entry);

// Starts SDL's video subsystem, with the hints the framework's windows rely on. A display server that is busy can turn a connection away for a moment ("x11
// not available"), so a failed start is tried again a few times, a moment apart, before it counts.
bool StartVideoSubsystem();

// What the program does with an event that names no window of its own: the desktop's quit request goes to the
// application as an exit request; a drop goes to the window the pointer is over (SDL's Wayland driver names none).
void HandleEventWithoutWindow(const SDL_Event& event);

// The name of the program's single instance on the display its windows show on.
std::u16string SingleInstanceName(const WString& applicationId);

// The command line as one text, the arguments joined by blanks, those with blanks or quotes quoted as
// Windows splits them again.
WString JoinCommandLine(int argc, char** argv);

}  // namespace Orvo
