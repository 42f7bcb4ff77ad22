#pragma once
// Where the main window opens: at the placement the user left it in, when the profile holds a whole,
// well-formed placement whose rectangle is not empty and lies at least partly on a display; otherwise in
// the work area. Either way the window is cut to the area it is held in, fitted to its size limits and
// moved inside that area without changing its size.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "Utilities/Graphics/RectT.h"

namespace Orvo {

struct ScreenLayout {
    RectL virtualScreen;
    RectL workArea;
    // Each display's bounds.
    std::vector<RectL> displays;
};

// The placement record's size and its show commands.
constexpr size_t kPlacementRecordSize = 44;
constexpr int32_t kShowNormal = 1;
constexpr int32_t kShowMinimized = 2;
constexpr int32_t kShowMaximized = 3;

struct StoredPlacement {
    int32_t showCommand = kShowNormal;
    // The window's rectangle in its normal state (x, y, width, height).
    RectL normal;
};

// The record of a placement: length, flags, show command, minimized and maximized positions, normal rectangle
// (left, top, right, bottom), each a 32-bit little-endian integer.
std::vector<uint8_t> EncodePlacement(const StoredPlacement& placement);
// Nothing unless the record is whole and well formed and its rectangle is not empty.
std::optional<StoredPlacement> DecodePlacement(std::span<const uint8_t> record);

// Moves rect inside area without changing its size; a rect wider (taller) than the area goes to its left
// (top) edge.
RectL KeepInsideArea(RectL rect, const RectL& area);

// The window rectangle for the main window, whose rectangle is current now; constrain fits a rectangle to the
// window's size limits. maximize is set when the stored placement was maximized.
RectL ChooseMainWindowRect(const std::optional<std::vector<uint8_t>>& record, const RectL& current,
                           const ScreenLayout& screens, const std::function<void(RectL&)>& constrain,
                           bool* maximize);

}  // namespace Orvo
