#pragma once
// The splash window over SDL: a borderless window centred on the work area that shows an image with a
// progress bar below it. It is made and drawn on the UI thread; whoever shows it draws it again while it
// keeps that thread busy, since the bar moves and the desktop expects an answer.
#include <cstdint>
#include <memory>

#include "Platform/Graphics/Image.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Platform {

class SdlSplashWindow {
public:
    // The height of the bar below the image, in pixels.
    static constexpr int32_t kBarHeight = 6;

    // Shows the image (straight 32-bit ARGB, as the PNG decoder gives it); null when SDL cannot make the
    // window.
    static std::unique_ptr<SdlSplashWindow> Open(const Graphics::Image& image);
    // Closes the window.
    ~SdlSplashWindow();
    SdlSplashWindow(const SdlSplashWindow&) = delete;
    SdlSplashWindow& operator=(const SdlSplashWindow&) = delete;

    // Draws the image and the bar filled to percent (0 to 100).
    void Draw(int32_t percent);
    SDL_Window* GetSdlWindow() const { return m_window; }

private:
    SdlSplashWindow(int32_t width, int32_t height) : m_width(width), m_height(height) {}
    void FillBar(int32_t x, int32_t width, uint32_t argb);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int32_t m_width;
    int32_t m_height;
};

}  // namespace Platform
