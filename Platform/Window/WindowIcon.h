#pragma once
// The program's icon: the icon resource 128 (a PNG embedded at build time), which every top-level window shows
// in its title bar and the task switcher shows for it.
#include <cstdint>

struct SDL_Window;

namespace Platform {

namespace Graphics {
class Image;
}

constexpr int32_t kApplicationIconResource = 128;

// The program's icon, decoded on first use; null when the program has none or it does not decode.
const Graphics::Image* GetApplicationIcon();
// Gives the window the icon; false when SDL cannot.
bool SetWindowIcon(SDL_Window* window, const Graphics::Image& icon);

}  // namespace Platform
