#pragma once
// The splash that start-up shows while it loads the skin and builds the main window: the image
// "Splash.png" from the program's resources (or from its folder), with a bar that runs from 0 to 100 over
// eight seconds. A program without the image shows none, and closing it then does nothing.
#include <memory>

#include "Application/SplashProgress.h"
#include "Application/SplashWindow.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class SplashScreen {
public:
    // The name of the splash image, in the resources (as the resource "SPLASH_PNG" of type "GDIPLUS") or
    // in the application's folder.
    static constexpr const char16_t* kImageName = u"Splash.png";
    static constexpr const char16_t* kImageResourceType = u"GDIPLUS";
    static constexpr int32_t kAnimationSeconds = 8;

    SplashScreen() = default;
    ~SplashScreen();
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    // Where the image is: with folder "::" (the program's resources) "::" + imageName when the resources
    // hold it, else folder + separator + imageName when that file exists; empty when there is no image.
    static WString GetSplashImagePath(const WString& folder, const WString& imageName);

    // Opens the splash for the image at imagePath and starts the bar on its eight seconds; nothing when the
    // path is empty or a splash is open already.
    void Show(const WString& imagePath);
    // Sets the bar to 100 and closes the splash; nothing when none is open.
    void Close();
    bool IsOpen() const { return m_window != nullptr; }
    const SplashProgress& GetProgress() const { return m_progress; }

private:
    SplashProgress m_progress;
    std::unique_ptr<ISplashWindow> m_window;
};

}  // namespace Orvo
