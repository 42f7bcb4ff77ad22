#pragma once
// The frame a window manager gives a dialog window: it can be moved and closed (and resized when sizable), but
// neither minimised nor maximised, as the owned dialogs of the design. On X11 the window says so in its Motif
// hints, which window managers read for the buttons and functions of the frame; elsewhere this does nothing.
struct SDL_Window;

namespace Platform {

// Call after the window is made and before it is shown.
void GiveDialogFrame(SDL_Window* window, bool sizable);

}  // namespace Platform
