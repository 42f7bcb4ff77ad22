/*
 * Finds where the splash image is, opens the splash through the factory installed for the process,
 * and closes it with the bar at 100. The window reads this object's progress by reference, so the
 * progress is set up before the window opens. Members are destroyed in reverse order, so the
 * window goes before the progress it reads.
 */
#include "Application/SplashScreen.h"

#include <atomic>

#include "ControlBase/FrameworkAppServices.h"
#include "Platform/Kernel/DebugOutput.h"
#include "Platform/Shell/Resources.h"
#include "Utilities/Storage/FilePaths.h"
#include "Utilities/Storage/ResourceOrFile.h"

namespace Orvo {
namespace {

// The folder name that stands for the program's own resources.
constexpr const char16_t* kResourceFolder = u"::";

// Atomic, so the factory can be installed and read from any thread.
std::atomic<ISplashWindowFactory*> g_splashWindowFactory{nullptr};

}  // namespace

ISplashWindowFactory* GetSplashWindowFactory() { return g_splashWindowFactory.load(); }

// Returns the factory installed before, so a caller can put it back.
ISplashWindowFactory* SetSplashWindowFactory(ISplashWindowFactory* factory) {
    return g_splashWindowFactory.exchange(factory);
}

// Closing in the destructor means a splash never outlives its SplashScreen.
SplashScreen::~SplashScreen() { Close(); }

WString SplashScreen::GetSplashImagePath(const WString& folder, const WString& imageName) {
    // Anything not starting with "::" is treated as a file folder and joined with the separator.
    if (!folder.StartsWith(WString(kResourceFolder))) {
        const WString path = folder + WString(kPathSeparator) + imageName;
        return FileExists(path) ? path : WString();
    }
    // Resource paths take no separator: "::" followed directly by the image name.
    const WString path = folder + imageName;
    const bool found = Platform::FindEmbeddedResource(std::u16string_view(kImageResourceType),
                                                      ResourceNameOf(path).View()).has_value();
    return found ? path : WString();
}

void SplashScreen::Show(const WString& imagePath) {
    if (imagePath.IsEmpty() || m_window) {
        return;
    }
    ISplashWindowFactory* factory = GetSplashWindowFactory();
    if (factory == nullptr) {
        return;  // No native splash window on this system: start-up goes on without one.
    }
    // Started before the window opens, since the window draws from m_progress right away.
    m_progress.Animate(0, 100, kAnimationSeconds, GetApplicationMilliseconds());
    m_window = factory->OpenSplashWindow(imagePath, m_progress);
    if (!m_window) {
        Platform::OutputDebugText("Error starting SplashThread\n");
        return;
    }
    // Drawn once at once, so the splash shows before start-up's next step.
    m_window->Update();
}

void SplashScreen::Close() {
    if (!m_window) {
        return;
    }
    // The bar is drawn full once before the window goes.
    m_progress.SetPosition(100);
    m_window->Update();
    m_window.reset();
}

}  // namespace Orvo
