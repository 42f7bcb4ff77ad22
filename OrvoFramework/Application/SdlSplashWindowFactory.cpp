/*
 * Opens a splash window from a PNG image: the bytes are read from a file or resource, decoded to
 * an image, and the platform SDL window is made for it. The returned ShownSplash redraws the bar
 * at the position SplashProgress gives for the current application clock. The factory keeps a raw
 * pointer to the last splash it opened so UpdateOpenWindow can redraw it, and each splash clears
 * that pointer when destroyed, so the factory must outlive every splash it opens.
 */
#include "Application/SdlSplashWindowFactory.h"

#include <cstddef>
#include <span>
#include <vector>

#include "ControlBase/FrameworkAppServices.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/PngDecoder.h"
#include "Platform/Window/SdlSplashWindow.h"
#include "Utilities/Storage/ResourceOrFile.h"

namespace Orvo {

namespace {

constexpr char16_t kImageResourceType[] = u"GDIPLUS";

}  // namespace

class ShownSplash : public ISplashWindow {
public:
    ShownSplash(SdlSplashWindowFactory& factory, const SplashProgress& progress,
                std::unique_ptr<Platform::SdlSplashWindow> window)
        : m_factory(factory), m_progress(progress), m_window(std::move(window)) {}

    ~ShownSplash() override {
        // Clears the pointer only while it still names this splash; an older splash replaced by a
        // newer one leaves it alone.
        if (m_factory.m_open == this) {
            m_factory.m_open = nullptr;
        }
    }

    void Update() override { m_window->Draw(m_progress.GetPosition(GetApplicationMilliseconds())); }

private:
    SdlSplashWindowFactory& m_factory;
    // Held by reference only, so the progress must outlive the splash.
    const SplashProgress& m_progress;
    std::unique_ptr<Platform::SdlSplashWindow> m_window;
};

std::unique_ptr<ISplashWindow> SdlSplashWindowFactory::OpenSplashWindow(const WString& imagePath,
                                                                        const SplashProgress& progress) {
    std::vector<uint8_t> bytes;
    // Any failure along the way, in reading, decoding or opening, returns null with no splash
    // recorded.
    if (FAILED(LoadResourceOrFile(imagePath, WString(kImageResourceType), bytes))) {
        return nullptr;
    }
    std::unique_ptr<Platform::Graphics::Image> image;
    if (Platform::Graphics::DecodePng(std::as_bytes(std::span<const uint8_t>(bytes)), image) !=
            Platform::Graphics::Status::Ok ||
        !image) {
        return nullptr;
    }
    std::unique_ptr<Platform::SdlSplashWindow> window = Platform::SdlSplashWindow::Open(*image);
    if (!window) {
        return nullptr;
    }
    auto splash = std::make_unique<ShownSplash>(*this, progress, std::move(window));
    // A second open replaces the recorded splash.
    m_open = splash.get();
    return splash;
}

void SdlSplashWindowFactory::UpdateOpenWindow() {
    if (m_open != nullptr) {
        m_open->Update();
    }
}

}  // namespace Orvo
