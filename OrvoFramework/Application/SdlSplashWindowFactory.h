#pragma once
// The splash window over SDL: a borderless window centred on the work area that shows the splash image
// with a progress bar below it. It is made and drawn on the UI thread; the start-up code draws it again
// between its steps (UpdateOpenWindow), as the bar's position follows the clock.
#include <memory>

#include "Application/SplashWindow.h"

namespace Orvo {

class SdlSplashWindowFactory : public ISplashWindowFactory {
public:
    // The height of the bar below the image, in pixels.
    static constexpr int32_t kBarHeight = 6;

    // Null when the image cannot be read or decoded, or SDL cannot make the window.
    std::unique_ptr<ISplashWindow> OpenSplashWindow(const WString& imagePath, const SplashProgress& progress) override;
    // Draws the window this factory opened last, while it is open.
    void UpdateOpenWindow();

private:
    friend class SdlSplashWindow;
    ISplashWindow* m_open = nullptr;
};

}  // namespace Orvo
