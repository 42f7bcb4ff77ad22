#include "Application/SdlSplashWindowFactory.h"

#include <SDL.h>

#include <cstddef>
#include <span>
#include <vector>

#include "ControlBase/FrameworkAppServices.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/PngDecoder.h"
#include "Platform/Window/ScreenAreas.h"
#include "Utilities/Storage/ResourceOrFile.h"

namespace Orvo {

namespace {

constexpr char16_t kImageResourceType[] = u"GDIPLUS";
constexpr uint32_t kBarBackground = 0xFF404040u;
constexpr uint32_t kBarForeground = 0xFF3A6EA5u;

}  // namespace

class SdlSplashWindow : public ISplashWindow {
public:
    SdlSplashWindow(SdlSplashWindowFactory& factory, const SplashProgress& progress)
        : m_factory(factory), m_progress(progress) {}

    ~SdlSplashWindow() override {
        if (m_factory.m_open == this) {
            m_factory.m_open = nullptr;
        }
        if (m_texture != nullptr) {
            SDL_DestroyTexture(m_texture);
        }
        if (m_renderer != nullptr) {
            SDL_DestroyRenderer(m_renderer);
        }
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
        }
    }

    bool Open(const Platform::Graphics::Image& image) {
        m_width = image.GetWidth();
        m_height = image.GetHeight();
        const Platform::ScreenRect area = Platform::GetPrimaryWorkArea();
        const int height = m_height + SdlSplashWindowFactory::kBarHeight;
        m_window = SDL_CreateWindow("", area.x + (area.width - m_width) / 2, area.y + (area.height - height) / 2,
                                    m_width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
        m_renderer = m_window != nullptr ? SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        m_texture = m_renderer != nullptr ? SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                              SDL_TEXTUREACCESS_STATIC, m_width, m_height)
                                          : nullptr;
        if (m_texture == nullptr) {
            return false;
        }
        SDL_UpdateTexture(m_texture, nullptr, image.GetRow(0), image.GetStride());
        return true;
    }

    void Update() override {
        // The window stays answerable to the desktop while start-up keeps the UI thread busy.
        SDL_PumpEvents();
        const SDL_Rect image{0, 0, m_width, m_height};
        SDL_RenderCopy(m_renderer, m_texture, nullptr, &image);
        const int32_t position = m_progress.GetPosition(GetApplicationMilliseconds());
        FillBar(0, m_width, kBarBackground);
        FillBar(0, m_width * position / 100, kBarForeground);
        SDL_RenderPresent(m_renderer);
    }

private:
    void FillBar(int32_t x, int32_t width, uint32_t argb) {
        SDL_SetRenderDrawColor(m_renderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, 0xFF);
        const SDL_Rect bar{x, m_height, width, SdlSplashWindowFactory::kBarHeight};
        SDL_RenderFillRect(m_renderer, &bar);
    }

    SdlSplashWindowFactory& m_factory;
    const SplashProgress& m_progress;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

std::unique_ptr<ISplashWindow> SdlSplashWindowFactory::OpenSplashWindow(const WString& imagePath,
                                                                        const SplashProgress& progress) {
    std::vector<uint8_t> bytes;
    if (FAILED(LoadResourceOrFile(imagePath, WString(kImageResourceType), bytes))) {
        return nullptr;
    }
    std::unique_ptr<Platform::Graphics::Image> image;
    if (Platform::Graphics::DecodePng(std::as_bytes(std::span<const uint8_t>(bytes)), image) !=
            Platform::Graphics::Status::Ok ||
        !image) {
        return nullptr;
    }
    auto window = std::make_unique<SdlSplashWindow>(*this, progress);
    if (!window->Open(*image)) {
        return nullptr;
    }
    m_open = window.get();
    return window;
}

void SdlSplashWindowFactory::UpdateOpenWindow() {
    if (m_open != nullptr) {
        m_open->Update();
    }
}

}  // namespace Orvo
