#pragma once
// The screen's horizontal resolution in dots per inch, which text sizes in points are drawn at and the windows
// are scaled by. The desktop's own setting comes first: SDL often cannot tell the resolution of an X screen
// (RandR gives 0 mm), while the desktop states its scale in the Xft.dpi X resource.
#include <optional>
#include <string_view>

namespace Platform::Graphics {

// Xft.dpi of the display's resources, else SDL's answer for the first display where a real screen can have it
// (ChooseScreenDpi), read once the video subsystem is running and kept for the rest of the run; 96 while it is
// not running or when neither can tell (as under SDL's dummy driver).
int GetScreenDpiX();

// The resolution desktop toolkits (GTK) draw their text at on this display: its Xft.dpi, else 96. Read as
// GetScreenDpiX is.
int GetDesktopTextDpi();

// The Xft.dpi value in the text of X resources (as xrdb -query prints them), rounded; none when the text has
// no usable one.
std::optional<int> FindXftDpi(std::string_view resources);

// The resolution to use: the desktop's when it has one, else SDL's when a real screen can have it (72 to 600;
// SDL's comes from the size the monitor reports, which may be wrong), else 96.
int ChooseScreenDpi(std::optional<int> desktopDpi, std::optional<float> sdlDpi);

}  // namespace Platform::Graphics
