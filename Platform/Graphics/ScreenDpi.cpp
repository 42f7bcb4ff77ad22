#include "Platform/Graphics/ScreenDpi.h"

#include <SDL.h>

#include <atomic>
#include <cmath>

namespace Platform::Graphics {

namespace {

constexpr int kDefaultDpi = 96;
// Anything above is a display reporting nonsense, not a resolution.
constexpr float kLargestDpi = 10000;

int ReadDisplayDpiX() {
    float horizontal = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) != 0 || !(horizontal >= 1 && horizontal <= kLargestDpi)) {
        return kDefaultDpi;
    }
    return static_cast<int>(std::lround(horizontal));
}

}  // namespace

int GetScreenDpiX() {
    static std::atomic<int> kept{0};
    if (kept.load() != 0) {
        return kept.load();
    }
    // Before the video subsystem runs there is no display to ask; asking later must still be possible.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return kDefaultDpi;
    }
    kept.store(ReadDisplayDpiX());
    return kept.load();
}

}  // namespace Platform::Graphics
