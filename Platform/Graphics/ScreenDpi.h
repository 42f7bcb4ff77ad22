#pragma once
// The screen's horizontal resolution in dots per inch, which text sizes in points are drawn at.

namespace Platform::Graphics {

// The resolution SDL reports for the first display, read once the video subsystem is running and kept for
// the rest of the run; 96 while it is not running or when SDL cannot tell (as under its dummy driver).
int GetScreenDpiX();

}  // namespace Platform::Graphics
