#pragma once
// The program's splash window maker: it reads the splash image (a file, or "::" and a resource name), opens
// the platform's SDL splash window for it and draws the bar where start-up's progress stands. It is made and
// drawn on the UI thread; the start-up code draws it again between its steps (UpdateOpenWindow), as the bar's
// position follows the clock.
#include <memory>

#include "Application/SplashWindow.h"

namespace Orvo {

class SdlSplashWindowFactory : public ISplashWindowFactory {
public:
    // Null when the image cannot be read or decoded, or SDL cannot make the window.
    std::unique_ptr<ISplashWindow> OpenSplashWindow(const WString& imagePath, const SplashProgress& progress) override;
    // Draws the window this factory opened last, while it is open.
    void UpdateOpenWindow();

private:
    friend class ShownSplash;
    ISplashWindow* m_open = nullptr;
};

}  // namespace Orvo
