// LApplicationBase: the main window's placement, restored from the profile when it opens and saved when it
// is destroyed, and keeping windows on the screen.
#include <SDL.h>

#include "Application/ApplicationBase.h"
#include "Application/MainWindowPlacement.h"
#include "Application/OSWindow.h"
#include "Application/RootWindow.h"
#include "Platform/Window/WindowStyles.h"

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
    const ScreenLayout screens = ReadScreenLayout(*this);
    const std::optional<Platform::WindowPlacement> saved =
        ReadMainWindowPlacement(GetProfileStore(), GetApplicationID().View(), screens);
    if (window.IsMinimized()) {
        window.Restore();
    }
    const RectL current = window.GetWindowRect();
    const RectL rect = ChooseMainWindowRect(saved, current, screens,
                                            [&window](RectL& r) { window.ConstrainWindowRect(r); });
    // A saved rectangle, or one cut to the screen, includes the frame, which the hidden window does not have yet:
    // its size limits, on the client area, are applied again once the frame is known.
    if (saved || !(rect == current)) {
        const MainWindowTarget target = ChooseMainWindowTarget(saved, current, screens);
        window.PlaceOnceFramed(target.rect, target.area);
    }
    if (saved && saved->showCmd == Platform::SW_SHOWMAXIMIZED && (window.GetStyle() & Platform::WS_MAXIMIZEBOX) != 0) {
        window.MaximizeOnceFramed();
    }
}

void LApplicationBase::SaveMainWindowPlacement(OSWindow& window) {
    if (&window != m_mainWindow || !window.IsCreated() || !window.GetRootWindow() ||
        GetFirstRootWindow().Get() != window.GetRootWindow().Get()) {
        return;
    }
    const uint32_t show = window.IsMaximized() ? Platform::SW_SHOWMAXIMIZED : Platform::SW_SHOWNORMAL;
    // A maximised window keeps the rectangle it is restored to, as the window placement record does.
    const RectL rect = window.GetNormalWindowRect();
    if (rect.width <= 0 || rect.height <= 0) {
        return;
    }
    Platform::WriteSavedWindowPlacement(GetProfileStore(), GetApplicationID().View(),
                                        MakeMainWindowPlacement(rect, show));
}

void LApplicationBase::CentreOnOwner(OSWindow& window, OSWindow* owner) {
    if (owner == nullptr || !owner->IsCreated()) {
        return;
    }
    const RectL ownerClient = owner->GetClientRect();
    const PointL ownerOrigin = owner->ClientToScreen({0, 0});
    const RectL client = window.GetClientRect();
    window.SetWindowRect({ownerOrigin.x + (ownerClient.width - client.width) / 2,
                          ownerOrigin.y + (ownerClient.height - client.height) / 2, client.width, client.height});
}

void LApplicationBase::KeepOnVirtualScreen(OSWindow& window) {
    // A window shown with its frame is larger by it, and is held on the screen again then.
    window.HoldInsideAreaOnceFramed(GetVirtualScreenRect());
}

}  // namespace Orvo
