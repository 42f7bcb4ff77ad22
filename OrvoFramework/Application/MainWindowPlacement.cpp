#include "Application/MainWindowPlacement.h"

#include <span>

namespace Orvo {

std::optional<Platform::WindowPlacement> ReadMainWindowPlacement(const Platform::IProfileStore& store,
                                                                 std::u16string_view section,
                                                                 const ScreenLayout& screens) {
    return Platform::ReadSavedWindowPlacement(store, section, std::span<const RectL>(screens.displays));
}

RectL ChooseMainWindowRect(const std::optional<Platform::WindowPlacement>& saved, const RectL& current,
                           const ScreenLayout& screens, const std::function<void(RectL&)>& constrain) {
    RectL area = screens.virtualScreen;
    RectL rect = current;
    if (saved) {
        const Platform::WindowPlacement::Edges& normal = saved->normalPosition;
        rect = {normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top};
    } else {
        area = screens.workArea;
    }
    rect = Platform::ShrinkToArea(rect, area);
    if (constrain) {
        constrain(rect);
    }
    return Platform::HoldInsideArea(rect, area);
}

Platform::WindowPlacement MakeMainWindowPlacement(const RectL& windowRect, uint32_t showCommand) {
    Platform::WindowPlacement placement;
    placement.showCmd = showCommand;
    placement.normalPosition = {windowRect.x, windowRect.y, windowRect.x + windowRect.width,
                                windowRect.y + windowRect.height};
    return placement;
}

}  // namespace Orvo
