#pragma once
// The screen geometry windows are placed against: the virtual screen (the rectangle that covers every
// display) and the work area (the usable part of a display, without panels and docks), both as x, y,
// width, height. Without a running video subsystem, or where SDL cannot tell, both are 0, 0, 1024, 768.
#include <cstdint>

namespace Platform {

struct ScreenRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

ScreenRect GetVirtualScreenRect();
// The work area of the display that holds the point, else of the first display.
ScreenRect GetWorkAreaAt(int32_t x, int32_t y);
ScreenRect GetPrimaryWorkArea();

}  // namespace Platform
