#pragma once
// Splash windows for tests: installs itself as the maker for its lifetime, opens a window for every image
// unless told to fail, and records the images opened, the bar positions each window drew and the closes.
#include <memory>
#include <vector>

#include "Application/SplashWindow.h"
#include "ControlBase/FrameworkAppServices.h"

namespace Orvo::Testing {

class FakeSplashWindowFactory : public ISplashWindowFactory {
public:
    FakeSplashWindowFactory() : m_previous(SetSplashWindowFactory(this)) {}
    ~FakeSplashWindowFactory() override { SetSplashWindowFactory(m_previous); }
    FakeSplashWindowFactory(const FakeSplashWindowFactory&) = delete;
    FakeSplashWindowFactory& operator=(const FakeSplashWindowFactory&) = delete;

    std::unique_ptr<ISplashWindow> OpenSplashWindow(const WString& imagePath,
                                                    const SplashProgress& progress) override {
        if (!canOpen) {
            return nullptr;
        }
        openedImages.emplace_back(imagePath.View());
        return std::make_unique<Window>(*this, progress);
    }

    bool canOpen = true;
    std::vector<std::u16string> openedImages;
    std::vector<int32_t> drawnPositions;
    int32_t windowsOpen = 0;
    int32_t windowsClosed = 0;

private:
    class Window : public ISplashWindow {
    public:
        Window(FakeSplashWindowFactory& factory, const SplashProgress& progress)
            : m_factory(factory), m_progress(progress) {
            ++m_factory.windowsOpen;
        }
        ~Window() override {
            --m_factory.windowsOpen;
            ++m_factory.windowsClosed;
        }
        void Update() override {
            m_factory.drawnPositions.push_back(m_progress.GetPosition(GetApplicationMilliseconds()));
        }

    private:
        FakeSplashWindowFactory& m_factory;
        const SplashProgress& m_progress;
    };

    ISplashWindowFactory* m_previous;
};

}  // namespace Orvo::Testing
