#pragma once
// LGDIRendererOffscreenSurface: one bitmap in the format the window shows, with the graphics object that
// draws into it. A GDI+ render context keeps two of them; frames are drawn into one and shown from it.
#include <cstdint>

#include "ObjectBase/Pair.h"
#include "ObjectBase/RefCountedObject.h"
#include "Platform/Graphics/GraphicsFunctions.h"
#include "Platform/Graphics/ImageFunctions.h"
#include "Renderer/RenderContextInfo.h"

namespace Orvo {

class LGDIRendererOffscreenSurface : public virtual LRefCountedObject {
public:
    LGDIRendererOffscreenSurface(int32_t width, int32_t height, WindowHandle window);
    ~LGDIRendererOffscreenSurface() override;

    // Replaces the bitmap and its graphics with new ones of the size, transparent black; a side that is not
    // positive becomes 1. S_OK, or E_FAIL when the bitmap cannot be made: the surface then has none and
    // reports size (0, 0), so that the next render pass tries again.
    ORVORESULT Resize(int32_t width, int32_t height);
    // Starts the surface over as Resize to its own size does, but on the bitmap it has: transparent black, with
    // a new graphics. S_OK, or E_FAIL when there is no bitmap or no graphics can be made for it.
    ORVORESULT Clear();
    // The bitmap's width and height; (0, 0) without one.
    Pair<int32_t, int32_t> GetSize() const;
    // Null when the surface has no bitmap.
    Platform::Graphics::Graphics* GetGraphics() const { return m_graphics.get(); }
    Platform::Graphics::Image* GetBitmap() const { return m_bitmap.get(); }

private:
    void DeleteBitmap();

    // The window whose display format the bitmap copies; every window here shows premultiplied ARGB32.
    WindowHandle m_window;
    Platform::Graphics::GraphicsPtr m_graphics;
    Platform::Graphics::ImagePtr m_bitmap;
};

}  // namespace Orvo
