#include "Platform/Window/SystemCursors.h"

#include <array>
#include <utility>

namespace Platform {

namespace {

constexpr std::array<std::pair<std::u16string_view, SDL_SystemCursor>, 14> kCursorNames{{
    {u"UI_CURSOR_ARROW", SDL_SYSTEM_CURSOR_ARROW},
    {u"UI_CURSOR_IBEAM", SDL_SYSTEM_CURSOR_IBEAM},
    {u"UI_CURSOR_WAIT", SDL_SYSTEM_CURSOR_WAIT},
    {u"UI_CURSOR_CROSS", SDL_SYSTEM_CURSOR_CROSSHAIR},
    // SDL has no upward arrow.
    {u"UI_CURSOR_UP_ARROW", SDL_SYSTEM_CURSOR_ARROW},
    {u"UI_CURSOR_SIZE_ALL", SDL_SYSTEM_CURSOR_SIZEALL},
    {u"UI_CURSOR_SIZE_NWSE", SDL_SYSTEM_CURSOR_SIZENWSE},
    {u"UI_CURSOR_SIZE_NESW", SDL_SYSTEM_CURSOR_SIZENESW},
    {u"UI_CURSOR_SIZE_WE", SDL_SYSTEM_CURSOR_SIZEWE},
    {u"UI_CURSOR_SIZE_NS", SDL_SYSTEM_CURSOR_SIZENS},
    {u"UI_CURSOR_NO_DROP", SDL_SYSTEM_CURSOR_NO},
    {u"UI_CURSOR_HAND", SDL_SYSTEM_CURSOR_HAND},
    {u"UI_CURSOR_APP_STARTING", SDL_SYSTEM_CURSOR_WAITARROW},
    // SDL has no help cursor.
    {u"UI_CURSOR_HELP", SDL_SYSTEM_CURSOR_ARROW},
}};

}  // namespace

int32_t CursorHandleFromName(std::u16string_view name) {
    for (const auto& [cursorName, cursor] : kCursorNames) {
        if (cursorName == name) {
            return static_cast<int32_t>(cursor) + 1;
        }
    }
    return static_cast<int32_t>(SDL_SYSTEM_CURSOR_ARROW) + 1;
}

SDL_SystemCursor SystemCursorFromHandle(int32_t handle) {
    if (handle < 1 || handle > static_cast<int32_t>(SDL_NUM_SYSTEM_CURSORS)) {
        return SDL_SYSTEM_CURSOR_ARROW;
    }
    return static_cast<SDL_SystemCursor>(handle - 1);
}

void ShowSystemCursor(int32_t handle) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    // Made once per kind and kept: SDL keeps using a cursor after it was set.
    static std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors{};
    const SDL_SystemCursor kind = SystemCursorFromHandle(handle);
    SDL_Cursor*& cursor = cursors[static_cast<size_t>(kind)];
    if (cursor == nullptr) {
        cursor = SDL_CreateSystemCursor(kind);
    }
    if (cursor != nullptr) {
        SDL_SetCursor(cursor);
    }
}

}  // namespace Platform
