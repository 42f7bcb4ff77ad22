/*
 * Keeps the cursor handles and turns them into SDL cursors. A system cursor's handle is its
 * SDL_SystemCursor value plus one, and an image cursor's handle is kFirstImageCursorHandle plus
 * its index in ImageCursors. Registering a cursor only copies its pixels. ShowSystemCursor makes
 * each SDL cursor the first time its handle is shown, keeps it in the ImageCursor or in a static
 * array, and sets it.
 */
#include "Platform/Window/SystemCursors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Graphics/Image.h"

namespace Platform {

namespace {

// Searched in order by CursorHandleFromName; several names map to the arrow, so they give the same
// handle.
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

// Image cursors take the handles from here on, clear of the system cursors' handles.
constexpr int32_t kFirstImageCursorHandle = 0x1000;

// One cursor drawn from an image: its pixels are kept so the cursor can be made once the video subsystem runs.
struct ImageCursor {
    // Stored row after row with width pixels per row and no padding, as MakeImageCursor reads them
    // with a pitch of width * 4.
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
    SDL_Cursor* cursor = nullptr;
};

// Entries are only appended, never removed, so an index, and the handle made from it, stays valid
// for the run.
std::vector<std::unique_ptr<ImageCursor>>& ImageCursors() {
    static std::vector<std::unique_ptr<ImageCursor>> cursors;
    return cursors;
}

// The surface is wrapped around pixels only while the cursor is made; a failure leaves
// image.cursor null, so the next show tries again.
SDL_Cursor* MakeImageCursor(ImageCursor& image) {
    if (image.cursor == nullptr) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                                  image.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface != nullptr) {
            image.cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
            SDL_FreeSurface(surface);
        }
    }
    return image.cursor;
}

}  // namespace

int32_t RegisterImageCursor(const Graphics::Image& image, int32_t hotX, int32_t hotY) {
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0) {
        return 0;
    }
    auto cursor = std::make_unique<ImageCursor>();
    cursor->width = image.GetWidth();
    cursor->height = image.GetHeight();
    // A hot spot outside the image is pulled onto its edge: hotX 40 on a 32-wide image gives 31,
    // and -3 gives 0.
    cursor->hotX = std::clamp(hotX, 0, cursor->width - 1);
    cursor->hotY = std::clamp(hotY, 0, cursor->height - 1);
    cursor->pixels.resize(static_cast<size_t>(cursor->width) * static_cast<size_t>(cursor->height));
    // Each row is read through GetRow, and only its first width * 4 bytes are taken.
    for (int32_t y = 0; y < cursor->height; ++y) {
        std::memcpy(cursor->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(cursor->width),
                    image.GetRow(y), static_cast<size_t>(cursor->width) * 4);
    }
    ImageCursors().push_back(std::move(cursor));
    // The first registered cursor gets 0x1000, the second 0x1001, and so on.
    return kFirstImageCursorHandle + static_cast<int32_t>(ImageCursors().size()) - 1;
}

bool IsImageCursorHandle(int32_t handle) {
    // With two cursors registered, 0x1000 and 0x1001 pass and 0x1002 fails.
    return handle >= kFirstImageCursorHandle &&
           handle - kFirstImageCursorHandle < static_cast<int32_t>(ImageCursors().size());
}

int32_t CursorHandleFromName(std::u16string_view name) {
    for (const auto& [cursorName, cursor] : kCursorNames) {
        if (cursorName == name) {
            // Adding one keeps 0 free for no cursor.
            return static_cast<int32_t>(cursor) + 1;
        }
    }
    return static_cast<int32_t>(SDL_SYSTEM_CURSOR_ARROW) + 1;
}

SDL_SystemCursor SystemCursorFromHandle(int32_t handle) {
    // 0, which means no cursor, and any value outside 1 to SDL_NUM_SYSTEM_CURSORS fall back to the
    // arrow.
    if (handle < 1 || handle > static_cast<int32_t>(SDL_NUM_SYSTEM_CURSORS)) {
        return SDL_SYSTEM_CURSOR_ARROW;
    }
    return static_cast<SDL_SystemCursor>(handle - 1);
}

void ShowSystemCursor(int32_t handle) {
    // Without the video subsystem no cursor can be made, so the call does nothing.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (IsImageCursorHandle(handle)) {
        if (SDL_Cursor* cursor = MakeImageCursor(*ImageCursors()[static_cast<size_t>(handle - kFirstImageCursorHandle)])) {
            SDL_SetCursor(cursor);
            return;
        }
        // An image cursor that cannot be made falls through to the arrow below.
        handle = CursorHandleFromName(u"UI_CURSOR_ARROW");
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
