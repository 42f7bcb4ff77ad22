#pragma once
// The main window's saved placement: the 44-byte record kept as the binary profile entry "WP" in the section
// named after the window-class name, in the Windows layout (little-endian: length, flags, showCmd, minimized
// position, maximized position, normal rectangle as left, top, right, bottom), and the geometry that holds a
// window on screen without changing its size.
//
// How the application wires it:
//   saving, when the main window is destroyed: fill a WindowPlacement (showCmd SW_SHOWNORMAL, normalPosition =
//     the window's current screen rectangle, or its restored rectangle when maximized or minimized) and call
//     WriteSavedWindowPlacement(store, windowClassName, placement);
//   restoring, after the main window is created at its layout's position and size:
//     area = the virtual screen; placement = ReadSavedWindowPlacement(store, windowClassName, monitorRects);
//     when there is one, apply it (normal rectangle, then maximize for SW_SHOWMAXIMIZED), else area = the work
//     area; rect = ShrinkToArea(window rectangle, area); let the root window limit the size;
//     rect = HoldInsideArea(rect, area); move the window there.
//   secondary windows: rect = HoldInsideArea(rect, virtual screen) before they are shown.
// The geometry works on any rectangle of integer x, y, width and height (the framework passes RectL).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "Platform/Kernel/Types.h"

namespace Platform {

class IProfileStore;

// Show states that the record carries.
constexpr uint32_t SW_SHOWNORMAL = 1;
constexpr uint32_t SW_SHOWMINIMIZED = 2;
constexpr uint32_t SW_SHOWMAXIMIZED = 3;

// The profile entry under which the main window keeps its placement.
constexpr std::u16string_view kWindowPlacementEntry = u"WP";

struct WindowPlacement {
    static constexpr uint32_t kSize = 44;

    struct Point {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Edges {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
        bool operator==(const Edges&) const = default;
    };

    uint32_t length = kSize;
    uint32_t flags = 0;
    uint32_t showCmd = SW_SHOWNORMAL;
    Point minPosition;
    Point maxPosition;
    Edges normalPosition;  // screen coordinates of the restored window, frame included

    bool operator==(const WindowPlacement&) const = default;
};

// The 44 bytes of the record as it is stored.
std::array<uint8_t, WindowPlacement::kSize> EncodeWindowPlacement(const WindowPlacement& placement);

// The record in bytes, when they are a whole, well-formed one worth applying: exactly 44 bytes whose length field
// says 44, with a normal rectangle that is not empty and whose width and height fit in 32 bits; nullopt otherwise.
std::optional<WindowPlacement> DecodeWindowPlacement(std::span<const uint8_t> bytes);

// Stores the record as the entry "WP" of the section; the store's result.
ORVORESULT WriteSavedWindowPlacement(IProfileStore& store, std::u16string_view section,
                                     const WindowPlacement& placement);

// The decoded entry "WP" of the section, or nullopt when it is missing or not a well-formed record.
std::optional<WindowPlacement> ReadWindowPlacementEntry(const IProfileStore& store, std::u16string_view section);

template <class Rect>
concept IntegerRect = requires(Rect r) {
    requires std::is_integral_v<decltype(r.x)>;
    requires std::is_integral_v<decltype(r.width)>;
};

namespace PlacementDetail {
// Rectangles as 64-bit edges, so that no sum of stored coordinates can overflow.
struct Span64 {
    int64_t start;
    int64_t size;
};
bool Overlaps(Span64 ax, Span64 ay, Span64 bx, Span64 by);
Span64 ShrinkSpan(Span64 window, Span64 area);
Span64 HoldSpan(Span64 window, Span64 area);
}  // namespace PlacementDetail

// Whether any part of the placement's normal rectangle lies on one of the screens (the monitors' rectangles).
template <IntegerRect Rect>
bool IsOnAnyScreen(const WindowPlacement& placement, std::span<const Rect> screens) {
    const WindowPlacement::Edges& n = placement.normalPosition;
    const PlacementDetail::Span64 x{n.left, int64_t{n.right} - n.left};
    const PlacementDetail::Span64 y{n.top, int64_t{n.bottom} - n.top};
    return std::any_of(screens.begin(), screens.end(), [&](const Rect& s) {
        return PlacementDetail::Overlaps(x, y, {s.x, s.width}, {s.y, s.height});
    });
}

// The saved placement of the main window, when it can be applied: a well-formed record whose normal rectangle
// lies at least partly on one of the screens. Otherwise nullopt, and the window opens in the work area.
template <IntegerRect Rect>
std::optional<WindowPlacement> ReadSavedWindowPlacement(const IProfileStore& store, std::u16string_view section,
                                                        std::span<const Rect> screens) {
    std::optional<WindowPlacement> placement = ReadWindowPlacementEntry(store, section);
    if (placement && !IsOnAnyScreen(*placement, screens)) {
        placement.reset();
    }
    return placement;
}

// A window wider (taller) than the area is cut to it: its right (bottom) edge moves to the area's, and when that
// would still leave it wider than the area or with no width at all, it takes the area's width.
template <IntegerRect Rect>
Rect ShrinkToArea(Rect window, const Rect& area) {
    const auto x = PlacementDetail::ShrinkSpan({window.x, window.width}, {area.x, area.width});
    const auto y = PlacementDetail::ShrinkSpan({window.y, window.height}, {area.y, area.height});
    window.width = static_cast<decltype(window.width)>(x.size);
    window.height = static_cast<decltype(window.height)>(y.size);
    return window;
}

// Moves the window inside the area without changing its size. A window larger than the area on an axis keeps
// its left (top) edge on the area's, so its title bar stays reachable.
template <IntegerRect Rect>
Rect HoldInsideArea(Rect window, const Rect& area) {
    const auto x = PlacementDetail::HoldSpan({window.x, window.width}, {area.x, area.width});
    const auto y = PlacementDetail::HoldSpan({window.y, window.height}, {area.y, area.height});
    window.x = static_cast<decltype(window.x)>(x.start);
    window.y = static_cast<decltype(window.y)>(y.start);
    return window;
}

}  // namespace Platform
