#pragma once
// The window styles the application gives its native windows, with the numbers the design uses, and how
// they become SDL window flags: a sizing frame makes the window resizable, a window without a caption is
// borderless. Every window starts hidden and is shown when the application asks.
#include <cstdint>

namespace Platform {

constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_THICKFRAME = 0x00040000u;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000u;
constexpr uint32_t WS_EX_DLGMODALFRAME = 0x00000001u;

// The main window: caption, system menu and minimize box; a sizing frame when resizable; a maximize box
// too when resizable without a maximum size.
uint32_t MainWindowStyle(bool resizable, bool unlimitedSize);
// A secondary window: a captioned popup; the system menu when asked for or when either box is wanted.
uint32_t SecondaryWindowStyle(bool systemMenu, bool minimizeBox, bool maximizeBox, bool sizable);
// The SDL_WindowFlags for a style.
uint32_t SdlWindowFlagsFromStyle(uint32_t style);

}  // namespace Platform
