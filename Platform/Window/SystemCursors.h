#pragma once
// The cursors the application hands out, as small handles: 0 is no cursor, a handle from
// CursorHandleFromName stands for one SDL system cursor, one from RegisterImageCursor for a cursor drawn
// from the program's own image. Each is made once, when first shown, and kept for the run.
#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace Platform {

namespace Graphics {
class Image;
}

// The handle of the system cursor for a cursor name ("UI_CURSOR_IBEAM"); the arrow for every name SDL
// has no cursor for.
int32_t CursorHandleFromName(std::u16string_view name);
// The system cursor a handle stands for; the arrow for an unknown handle.
SDL_SystemCursor SystemCursorFromHandle(int32_t handle);
// A handle for a cursor showing a copy of image (32-bit ARGB, straight alpha) with its hot spot at (hotX,
// hotY); 0 when the image is empty.
int32_t RegisterImageCursor(const Graphics::Image& image, int32_t hotX, int32_t hotY);
// Whether the handle stands for a cursor of RegisterImageCursor.
bool IsImageCursorHandle(int32_t handle);
// Shows the cursor of the handle (nothing without a running video subsystem); an image cursor the video
// driver cannot make shows as the arrow.
void ShowSystemCursor(int32_t handle);

}  // namespace Platform
