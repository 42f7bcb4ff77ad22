/*
 * Opens the splash window and paints it. Open makes the window, then the renderer, then a texture
 * holding the image, and each step runs only when the one before it succeeded. Draw copies that
 * texture to the top of the window, paints the bar under it through FillBar, then presents the
 * frame.
 */
#include "Platform/Window/SdlSplashWindow.h"

#include <SDL.h>

#include "Platform/Window/ScreenAreas.h"
#include "Platform/Window/WindowRendererSource.h"

namespace Platform {

namespace {

constexpr uint32_t kBarBackground = 0xFF404040u;
constexpr uint32_t kBarForeground = 0xFF3A6EA5u;

}  // namespace

std::unique_ptr<SdlSplashWindow> SdlSplashWindow::Open(const Graphics::Image& image) {
    std::unique_ptr<SdlSplashWindow> splash(new SdlSplashWindow(image.GetWidth(), image.GetHeight()));
    const ScreenRect area = GetPrimaryWorkArea();
    const int width = splash->m_width;
    // The window is the image plus the bar below it, and centring uses that full height: a
    // 1080-high area and a 300-high image give y = (1080 - 306) / 2 = 387.
    const int height = splash->m_height + kBarHeight;
    splash->m_window = SDL_CreateWindow("", area.x + (area.width - width) / 2, area.y + (area.height - height) / 2,
                                        width, height, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
    if (splash->m_window != nullptr) {
        splash->m_renderer = GetWindowRendererSource().CreateRenderer(splash->m_window);
    }
    if (splash->m_renderer != nullptr) {
        splash->m_texture = SDL_CreateTexture(splash->m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              width, splash->m_height);
    }
    // Any failed step leaves the texture null, so splash is dropped here and its destructor frees
    // whatever was made.
    if (splash->m_texture == nullptr) {
        return nullptr;
    }
    SDL_UpdateTexture(splash->m_texture, nullptr, image.GetRow(0), image.GetStride());
    return splash;
}

SdlSplashWindow::~SdlSplashWindow() {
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

void SdlSplashWindow::Draw(int32_t percent) {
    // Pumping events keeps the desktop answered while the caller holds the UI thread.
    SDL_PumpEvents();
    const SDL_Rect image{0, 0, m_width, m_height};
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &image);
    FillBar(0, m_width, kBarBackground);
    // Painted over the full-width background: a 400-wide image at 37 percent fills 148 pixels.
    FillBar(0, m_width * percent / 100, kBarForeground);
    SDL_RenderPresent(m_renderer);
}

void SdlSplashWindow::FillBar(int32_t x, int32_t width, uint32_t argb) {
    SDL_SetRenderDrawColor(m_renderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, 0xFF);
    const SDL_Rect bar{x, m_height, width, kBarHeight};
    SDL_RenderFillRect(m_renderer, &bar);
}

}  // namespace Platform
