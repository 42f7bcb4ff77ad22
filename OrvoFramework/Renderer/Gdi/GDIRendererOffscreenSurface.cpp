/*
 * Keeps one window-format bitmap together with the graphics object that draws into it. Resize
 * makes both anew, and Clear makes only the graphics anew. Both go through DeleteBitmap, which
 * releases the graphics before the bitmap because the graphics draws into it. On failure the
 * surface holds no bitmap, so GetSize reports (0, 0).
 */
#include "Renderer/Gdi/GDIRendererOffscreenSurface.h"

#include "Platform/Graphics/WindowSurfaces.h"

namespace Orvo {

namespace PG = Platform::Graphics;

LGDIRendererOffscreenSurface::LGDIRendererOffscreenSurface(int32_t width, int32_t height, WindowHandle window)
    : m_window(window) {
    Resize(width, height);
}

LGDIRendererOffscreenSurface::~LGDIRendererOffscreenSurface() { DeleteBitmap(); }

// The graphics draws into the bitmap, so it goes first.
void LGDIRendererOffscreenSurface::DeleteBitmap() {
    m_graphics.reset();
    m_bitmap.reset();
}

ORVORESULT LGDIRendererOffscreenSurface::Resize(int32_t width, int32_t height) {
    DeleteBitmap();
    // A side that is zero or negative becomes 1; for example, 0 by -4 gives a 1 by 1 bitmap.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    PG::Image* bitmap = nullptr;
    if (PG::CreateWindowCompatibleBitmap(width, height, &bitmap) != PG::Status::Ok) {
        return E_FAIL;
    }
    m_bitmap.reset(bitmap);
    PG::Graphics* graphics = nullptr;
    if (PG::CreateGraphicsFromImage(bitmap, &graphics) != PG::Status::Ok) {
        // Drops the bitmap too, so the surface reports (0, 0) and the next render pass resizes it
        // again.
        DeleteBitmap();
        return E_FAIL;
    }
    m_graphics.reset(graphics);
    return S_OK;
}

ORVORESULT LGDIRendererOffscreenSurface::Clear() {
    // The old graphics is released before a new one is made on the same bitmap.
    m_graphics.reset();
    if (!m_bitmap) {
        return E_FAIL;
    }
    PG::Graphics* graphics = nullptr;
    if (PG::CreateGraphicsFromImage(m_bitmap.get(), &graphics) != PG::Status::Ok) {
        DeleteBitmap();
        return E_FAIL;
    }
    m_graphics.reset(graphics);
    return PG::GraphicsClear(graphics, 0) == PG::Status::Ok ? S_OK : E_FAIL;
}

Pair<int32_t, int32_t> LGDIRendererOffscreenSurface::GetSize() const {
    PG::RectF bounds;
    PG::Unit unit = PG::Unit::Pixel;
    if (!m_bitmap || PG::GetImageBounds(m_bitmap.get(), &bounds, &unit) != PG::Status::Ok) {
        return {0, 0};
    }
    // The bounds are float and are truncated to whole pixels.
    return {static_cast<int32_t>(bounds.width), static_cast<int32_t>(bounds.height)};
}

}  // namespace Orvo
