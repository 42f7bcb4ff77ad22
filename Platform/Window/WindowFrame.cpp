#include "Platform/Window/WindowFrame.h"

#include <atomic>

namespace Platform {
namespace {

// SDL reads the frame from the window manager's _NET_FRAME_EXTENTS; a window without one has none.
class SdlWindowFrameSource final : public IWindowFrameSource {
public:
    bool GetFrameExtents(SDL_Window* window, FrameExtents& extents) override {
        return SDL_GetWindowBordersSize(window, &extents.top, &extents.left, &extents.bottom, &extents.right) == 0 &&
               extents.top + extents.left + extents.bottom + extents.right > 0;
    }
};

std::atomic<IWindowFrameSource*> installedSource{nullptr};

}  // namespace

IWindowFrameSource& GetWindowFrameSource() {
    static SdlWindowFrameSource sdlSource;
    IWindowFrameSource* installed = installedSource.load();
    return installed ? *installed : sdlSource;
}

IWindowFrameSource* SetWindowFrameSource(IWindowFrameSource* source) { return installedSource.exchange(source); }

}  // namespace Platform
