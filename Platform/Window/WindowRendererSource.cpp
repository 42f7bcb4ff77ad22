#include "Platform/Window/WindowRendererSource.h"

#include <atomic>
#include <string>

namespace Platform {
namespace {

class SdlWindowRendererSource final : public IWindowRendererSource {
public:
    SDL_Renderer* CreateRenderer(SDL_Window* window) override {
        if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
            return software;
        }
        // No surface of the window's own (SDL's Wayland driver): any renderer the window can have.
        const std::string whySoftwareFailed = SDL_GetError();
        if (SDL_Renderer* any = SDL_CreateRenderer(window, -1, 0)) {
            return any;
        }
        // SDL formats the new error into the buffer that holds the old one.
        const std::string whyNoneFits = SDL_GetError();
        SDL_SetError("no software renderer (%s), nor any other (%s)", whySoftwareFailed.c_str(), whyNoneFits.c_str());
        return nullptr;
    }
};

std::atomic<IWindowRendererSource*> installedSource{nullptr};

}  // namespace

IWindowRendererSource& GetWindowRendererSource() {
    static SdlWindowRendererSource sdlSource;
    IWindowRendererSource* installed = installedSource.load();
    return installed ? *installed : sdlSource;
}

IWindowRendererSource* SetWindowRendererSource(IWindowRendererSource* source) {
    return installedSource.exchange(source);
}

}  // namespace Platform
