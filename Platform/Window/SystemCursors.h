#pragma once
// The cursors the application hands out by name, as small handles: 0 is no cursor, every other handle
// stands for one SDL system cursor, made once and kept for the run.
#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace Platform {

// The handle of the system cursor for a cursor name ("UI_CURSOR_IBEAM"); the arrow for every name SDL
// has no cursor for.
int32_t CursorHandleFromName(std::u16string_view name);
// The system cursor a handle stands for; the arrow for an unknown handle.
SDL_SystemCursor SystemCursorFromHandle(int32_t handle);
// Shows the cursor of the handle (nothing without a running video subsystem).
void ShowSystemCursor(int32_t handle);

}  // namespace Platform
