// The converter's entry point. Without a desktop to show its window on, it says so and fails; otherwise the
// framework runs the program with the converter's application class.
#include <SDL.h>

#include <cstdio>
#include <string_view>

#include "Application/FrameworkAppMain.h"
#include "Panel/UI/Application.h"

namespace {

// Whether a window can be shown on a desktop. Without a display SDL falls back to its window-less drivers;
// those count only when chosen on purpose (SDL_VIDEODRIVER, as the tests do). A video subsystem that will
// be used stays started: starting it again (the display connection, the input method, the desktop bus)
// took about a fifth of the time to the first frame.
bool HasGraphicalDesktop() {
    if (!Orvo::StartVideoSubsystem()) {
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool windowless = driver == "offscreen" || driver == "dummy";
    if (windowless && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasGraphicalDesktop()) {
        std::fprintf(stderr, "Tessaly needs a graphical desktop, but no display could be opened.\n");
        return 1;
    }
    Orvo::FrameworkAppEntry entry;
    // Two running copies would write the same settings files: a later start hands its command line over.
    entry.applicationId = GetApplicationID();
    entry.createApplication = [](const Orvo::RCPtr<Orvo::LControlFactory>& factory,
                                 const Orvo::ConstRCPtr<Orvo::LStringTable>& strings, const Orvo::WString& commandLine) {
        return Orvo::RCPtr<Orvo::LApplicationBase>(new LApplication(factory, strings, commandLine));
    };
    return Orvo::RunFrameworkApp(argc, argv, entry);
}
