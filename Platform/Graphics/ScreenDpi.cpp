#include "Platform/Graphics/ScreenDpi.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

namespace Platform::Graphics {

namespace {

constexpr int kDefaultDpi = 96;
// Anything above is a display reporting nonsense, not a resolution.
constexpr float kLargestDpi = 10000;
// The resolutions real screens have. SDL's answer is the monitor's pixels over the size it reports, and a wrong
// size (1 mm per pixel from a virtual or remote output, a broken EDID) gives one outside them: a window drawn
// at 25 DPI opens a fifth of its size with unreadable text.
constexpr int kLowestScreenDpi = 72;
constexpr int kHighestScreenDpi = 600;

bool IsUsable(float dpi) { return dpi >= 1 && dpi <= kLargestDpi; }

// The monitor's resolution rounded, when a real screen can have it.
std::optional<int> BelievableScreenDpi(float dpi) {
    if (!IsUsable(dpi)) {
        return std::nullopt;
    }
    const int rounded = static_cast<int>(std::lround(dpi));
    if (rounded < kLowestScreenDpi || rounded > kHighestScreenDpi) {
        return std::nullopt;
    }
    return rounded;
}

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The RESOURCE_MANAGER text of the X display SDL draws on; none on other drivers or without one.
std::optional<std::string> ReadDisplayResources() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "x11") {
        return std::nullopt;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> resources;
    if (const char* text = XResourceManagerString(display)) {
        resources = text;
    }
    XCloseDisplay(display);
    return resources;
}

std::optional<float> ReadSdlDpiX() {
    float horizontal = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) != 0) {
        return std::nullopt;
    }
    return horizontal;
}

}  // namespace

std::optional<int> FindXftDpi(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi";
    while (!resources.empty()) {
        const size_t end = resources.find('\n');
        const std::string_view line = Trim(resources.substr(0, end));
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != kName) {
            continue;
        }
        const std::string_view value = Trim(line.substr(colon + 1));
        float dpi = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        if (error == std::errc() && rest == value.data() + value.size() && IsUsable(dpi)) {
            return static_cast<int>(std::lround(dpi));
        }
    }
    return std::nullopt;
}

int ChooseScreenDpi(std::optional<int> desktopDpi, std::optional<float> sdlDpi) {
    if (desktopDpi && IsUsable(static_cast<float>(*desktopDpi))) {
        return *desktopDpi;
    }
    if (const std::optional<int> screen = sdlDpi ? BelievableScreenDpi(*sdlDpi) : std::nullopt) {
        return *screen;
    }
    return kDefaultDpi;
}

// The desktop's scale, asked once the display can be asked and kept from then on; SDL's answer counts only
// where the caller takes it.
template <typename SdlDpi>
int KeptDesktopDpi(std::atomic<int>& kept, SdlDpi sdlDpi) {
    if (kept.load() != 0) {
        return kept.load();
    }
    // Before the video subsystem runs there is no display to ask; asking later must still be possible.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return kDefaultDpi;
    }
    const std::optional<std::string> resources = ReadDisplayResources();
    kept.store(ChooseScreenDpi(resources ? FindXftDpi(*resources) : std::nullopt, sdlDpi()));
    return kept.load();
}

int GetScreenDpiX() {
    static std::atomic<int> kept{0};
    return KeptDesktopDpi(kept, [] { return ReadSdlDpiX(); });
}

}  // namespace Platform::Graphics

namespace Platform::Graphics {

int GetDesktopTextDpi() {
    static std::atomic<int> kept{0};
    return KeptDesktopDpi(kept, [] { return std::optional<float>(); });
}

}  // namespace Platform::Graphics
