// LApplicationBase: the main window's placement, restored from the profile when it opens and saved when it
// is destroyed, and keeping windows on the screen.
#include <SDL.h>

#include "Application/ApplicationBase.h"
#include "Application/MainWindowPlacement.h"
#include "Application/RootWindow.h"
#include "Platform/Window/OSWindow.h"

namespace Orvo {

namespace {

ScreenLayout ReadScreenLayout(LApplicationBase& app) {
    ScreenLayout screens{app.GetVirtualScreenRect(), app.GetWorkArea(), {}};
    const int count = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetNumVideoDisplays() : 0;
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            screens.displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    if (screens.displays.empty()) {
        screens.displays.push_back(screens.virtualScreen);
    }
    return screens;
}

}  // namespace

void LApplicationBase::RestoreMainWindowPlacement() {
    if (m_mainWindow == nullptr) {
        return;
    }
    OSWindow& window = *m_mainWindow;
    const std::optional<std::vector<uint8_t>> record =
        GetProfileStore().GetBinary(GetApplicationID().View(), kPlacementEntry);
    if (window.IsMinimized()) {
        window.Restore();
    }
    bool maximize = false;
    const RectL rect = ChooseMainWindowRect(record, window.GetWindowRect(), ReadScreenLayout(*this),
                                            [&window](RectL& r) { window.ConstrainWindowRect(r); }, &maximize);
    window.MoveWindow(rect);
    if (maximize && (window.GetStyle() & 0x00010000u) != 0) {
        SDL_MaximizeWindow(window.GetSdlWindow());
    }
}

void LApplicationBase::SaveMainWindowPlacement(OSWindow& window) {
    if (&window != m_mainWindow || !window.IsCreated() || !window.GetRootWindow() ||
        GetFirstRootWindow().Get() != window.GetRootWindow().Get()) {
        return;
    }
    const uint32_t flags = SDL_GetWindowFlags(window.GetSdlWindow());
    StoredPlacement placement;
    placement.showCommand = (flags & SDL_WINDOW_MAXIMIZED) != 0   ? kShowMaximized
                            : (flags & SDL_WINDOW_MINIMIZED) != 0 ? kShowMinimized
                                                                  : kShowNormal;
    placement.normal = window.GetWindowRect();
    if (placement.normal.width <= 0 || placement.normal.height <= 0) {
        return;
    }
    const std::vector<uint8_t> record = EncodePlacement(placement);
    GetProfileStore().WriteBinary(GetApplicationID().View(), kPlacementEntry, record);
}

void LApplicationBase::KeepOnVirtualScreen(OSWindow& window) {
    window.MoveWindow(KeepInsideArea(window.GetWindowRect(), GetVirtualScreenRect()));
}

}  // namespace Orvo
