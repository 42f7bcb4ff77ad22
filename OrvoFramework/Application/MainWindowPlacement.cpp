/*
 * Turns a saved placement and the screen layout into the main window's rectangle, and the window's
 * rectangle back into a placement to save. ReadMainWindowPlacement checks the saved placement
 * against each display's bounds. ChooseMainWindowTarget picks the rectangle and the area that
 * holds it, and ChooseMainWindowRect then fits that rectangle to the size limits and moves it
 * inside the area.
 */
#include "Application/MainWindowPlacement.h"

#include <span>

namespace Orvo {

std::optional<Platform::WindowPlacement> ReadMainWindowPlacement(const Platform::IProfileStore& store,
                                                                 std::u16string_view section,
                                                                 const ScreenLayout& screens) {
    return Platform::ReadSavedWindowPlacement(store, section, std::span<const RectL>(screens.displays));
}

MainWindowTarget ChooseMainWindowTarget(const std::optional<Platform::WindowPlacement>& saved, const RectL& current,
                                        const ScreenLayout& screens) {
    // Without a saved placement the current rectangle is kept to the work area; a saved one may
    // lie anywhere on the virtual screen, so a window left on another display opens there.
    if (!saved) {
        return {Platform::ShrinkToArea(current, screens.workArea), screens.workArea};
    }
    const Platform::WindowPlacement::Edges& normal = saved->normalPosition;
    // The edges become a position and size: left 100, right 900 gives x 100, width 800.
    const RectL rect{normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top};
    return {Platform::ShrinkToArea(rect, screens.virtualScreen), screens.virtualScreen};
}

RectL ChooseMainWindowRect(const std::optional<Platform::WindowPlacement>& saved, const RectL& current,
                           const ScreenLayout& screens, const std::function<void(RectL&)>& constrain) {
    MainWindowTarget target = ChooseMainWindowTarget(saved, current, screens);
    // The limits are applied after the cut, so they win over the area; HoldInsideArea then only
    // moves the window.
    if (constrain) {
        constrain(target.rect);
    }
    return Platform::HoldInsideArea(target.rect, target.area);
}

Platform::WindowPlacement MakeMainWindowPlacement(const RectL& windowRect, uint32_t showCommand) {
    Platform::WindowPlacement placement;
    placement.showCmd = showCommand;
    // This reverses the conversion on reading: x 100, width 800 gives right 900.
    placement.normalPosition = {windowRect.x, windowRect.y, windowRect.x + windowRect.width,
                                windowRect.y + windowRect.height};
    return placement;
}

}  // namespace Orvo
