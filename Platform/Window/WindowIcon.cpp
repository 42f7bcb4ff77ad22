/*
 * Loads the program's icon from the embedded resource and gives it to SDL windows.
 * GetApplicationIcon decodes it on its first call and keeps it for the run. SetWindowIcon turns
 * any image into straight-alpha ARGB on a temporary surface for SDL_SetWindowIcon.
 */
#include "Platform/Window/WindowIcon.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/PngDecoder.h"
#include "Platform/Shell/Resources.h"

namespace Platform {
namespace {

std::unique_ptr<Graphics::Image> DecodeApplicationIcon() {
    std::unique_ptr<Graphics::Image> icon;
    // The resource is looked up as type ICON under the name "128", the decimal text of the number.
    const auto bytes = FindEmbeddedResource("ICON", std::to_string(kApplicationIconResource));
    if (!bytes || Graphics::DecodePng(*bytes, icon) != Graphics::Status::Ok) {
        return nullptr;
    }
    return icon;
}

// The icon's pixels as SDL takes them: 32-bit ARGB words with straight alpha.
std::vector<uint32_t> StraightArgb(const Graphics::Image& icon) {
    const size_t width = static_cast<size_t>(icon.GetWidth());
    std::vector<uint32_t> pixels(width * static_cast<size_t>(icon.GetHeight()));
    for (int32_t y = 0; y < icon.GetHeight(); ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * width, icon.GetRow(y), width * 4);
    }
    // An image with straight alpha is returned as it was copied.
    if (!icon.IsPremultiplied()) {
        return pixels;
    }
    for (uint32_t& pixel : pixels) {
        const uint32_t alpha = pixel >> 24;
        // Alpha 0 would divide by zero, and alpha 255 leaves the channels unchanged.
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        // Undoes premultiplication: with alpha 128, a channel of 64 becomes 64 * 255 / 128 = 127;
        // a channel above alpha would pass 255, hence the cap.
        const auto straight = [alpha](uint32_t channel) { return std::min<uint32_t>(255, channel * 255 / alpha); };
        pixel = (alpha << 24) | (straight((pixel >> 16) & 0xFF) << 16) | (straight((pixel >> 8) & 0xFF) << 8) |
                straight(pixel & 0xFF);
    }
    return pixels;
}

}  // namespace

const Graphics::Image* GetApplicationIcon() {
    static const std::unique_ptr<Graphics::Image> icon = DecodeApplicationIcon();
    return icon.get();
}

bool SetWindowIcon(SDL_Window* window, const Graphics::Image& icon) {
    if (window == nullptr || icon.GetWidth() <= 0 || icon.GetHeight() <= 0) {
        return false;
    }
    std::vector<uint32_t> pixels = StraightArgb(icon);
    // The surface points into pixels, which outlives it because the surface is freed before the
    // function returns.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.GetWidth(), icon.GetHeight(), 32,
                                                              icon.GetWidth() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    // SDL keeps a copy of its own.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace Platform
