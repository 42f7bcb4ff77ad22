/*
 * Reads display geometry from SDL and answers 0, 0, 1024, 768 whenever video is not running, or
 * SDL fails or reports an empty rectangle. The virtual screen joins every display's full bounds,
 * while work areas use usable bounds with full bounds as the second choice.
 */
#include "Platform/Window/ScreenAreas.h"

#include <SDL.h>

#include <algorithm>

namespace Platform {

namespace {

constexpr ScreenRect kFallback{0, 0, 1024, 768};

bool VideoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumVideoDisplays() > 0; }

ScreenRect FromSdl(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

ScreenRect UsableBoundsOf(int display) {
    SDL_Rect rect{};
    // Usable bounds come first and full bounds next; a failed call or a zero width or height moves
    // on to the next choice.
    if (SDL_GetDisplayUsableBounds(display, &rect) == 0 && rect.w > 0 && rect.h > 0) {
        return FromSdl(rect);
    }
    if (SDL_GetDisplayBounds(display, &rect) == 0 && rect.w > 0 && rect.h > 0) {
        return FromSdl(rect);
    }
    return kFallback;
}

}  // namespace

ScreenRect GetVirtualScreenRect() {
    if (!VideoRunning()) {
        return kFallback;
    }
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool any = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect rect{};
        if (SDL_GetDisplayBounds(i, &rect) != 0 || rect.w <= 0 || rect.h <= 0) {
            continue;
        }
        // The first valid display seeds the edges instead of 0. Displays 0,0,1920,1080 and
        // -1280,0,1280,1024 give -1280, 0, 3200, 1080.
        left = any ? std::min(left, rect.x) : rect.x;
        top = any ? std::min(top, rect.y) : rect.y;
        right = any ? std::max(right, rect.x + rect.w) : rect.x + rect.w;
        bottom = any ? std::max(bottom, rect.y + rect.h) : rect.y + rect.h;
        any = true;
    }
    return any ? ScreenRect{left, top, right - left, bottom - top} : kFallback;
}

ScreenRect GetWorkAreaAt(int32_t x, int32_t y) {
    if (!VideoRunning()) {
        return kFallback;
    }
    const SDL_Point point{x, y};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect rect{};
        // Matching uses the full bounds, so a point on a panel still picks its display.
        if (SDL_GetDisplayBounds(i, &rect) == 0 && SDL_PointInRect(&point, &rect)) {
            return UsableBoundsOf(i);
        }
    }
    return UsableBoundsOf(0);
}

ScreenRect GetPrimaryWorkArea() { return VideoRunning() ? UsableBoundsOf(0) : kFallback; }

}  // namespace Platform
