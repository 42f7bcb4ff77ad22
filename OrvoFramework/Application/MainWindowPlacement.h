#pragma once
// Where the main window opens: at the placement the user left it in, when the profile holds a whole,
// well-formed placement whose rectangle is not empty and lies at least partly on a display; otherwise in
// the work area. Either way the window is cut to the area it is held in, fitted to its size limits and
// moved inside that area without changing its size.
#include <functional>
#include <optional>
#include <vector>

#include "Platform/Window/WindowPlacement.h"
#include "Utilities/Graphics/RectT.h"

namespace Orvo {

struct ScreenLayout {
    RectL virtualScreen;
    RectL workArea;
    // Each display's bounds.
    std::vector<RectL> displays;
};

// The saved placement worth applying (read from the section's "WP" entry), else nullopt.
std::optional<Platform::WindowPlacement> ReadMainWindowPlacement(const Platform::IProfileStore& store,
                                                                 std::u16string_view section,
                                                                 const ScreenLayout& screens);

// Where the main window asks to be before its size limits: the saved or the current rectangle, cut to the area
// it is held in, and that area.
struct MainWindowTarget {
    RectL rect;
    RectL area;
};
MainWindowTarget ChooseMainWindowTarget(const std::optional<Platform::WindowPlacement>& saved, const RectL& current,
                                        const ScreenLayout& screens);

// The window rectangle for the main window, whose rectangle is current now; constrain fits a rectangle to the
// window's size limits (null: no limits).
RectL ChooseMainWindowRect(const std::optional<Platform::WindowPlacement>& saved, const RectL& current,
                           const ScreenLayout& screens, const std::function<void(RectL&)>& constrain);

// The record of the window's rectangle now, in the show state it is in.
Platform::WindowPlacement MakeMainWindowPlacement(const RectL& windowRect, uint32_t showCommand);

}  // namespace Orvo
