#pragma once
// The splash window as the start-up code sees it: a borderless window, centred on the work area, that
// shows the splash image with a progress bar below it until start-up closes it. It is made and drawn on
// the UI thread (the only thread that may make windows); the native side installs the maker, tests a
// double. While none is installed, no splash window can show.
#include <memory>

#include "Application/SplashProgress.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class ISplashWindow {
public:
    // Closes the window.
    virtual ~ISplashWindow() = default;
    // Draws the bar as progress stands now; called when the position changed and whenever the UI thread
    // can spare a moment.
    virtual void Update() = 0;
};

class ISplashWindowFactory {
public:
    virtual ~ISplashWindowFactory() = default;
    // Shows the image at imagePath (a file, or "::" and a resource name) with a bar that follows progress
    // (which outlives the window); null when the image cannot be shown.
    virtual std::unique_ptr<ISplashWindow> OpenSplashWindow(const WString& imagePath,
                                                            const SplashProgress& progress) = 0;
};

// Null while none is installed. Returns the one installed before.
ISplashWindowFactory* GetSplashWindowFactory();
ISplashWindowFactory* SetSplashWindowFactory(ISplashWindowFactory* factory);

}  // namespace Orvo
