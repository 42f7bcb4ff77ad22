#pragma once
// LGDIRenderContextInfo: the render target of the GDI+ renderer, a window or an off-screen surface. It
// never draws into a window directly: each frame is drawn into the front of two off-screen surfaces, and a
// window's frame is presented, the update region only, when the render pass ends. An off-screen context is
// never presented; other drawing copies from it, and its content can be shifted, which uses the back
// surface.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Renderer/Gdi/GDIRendererOffscreenSurface.h"
#include "Renderer/RenderContextInfo.h"
#include "Utilities/Graphics/PointT.h"

namespace Orvo {

class LGDIRenderContextInfo : public LRenderContextInfo {
public:
    // The front surface is made at the viewport's size, the back one when it is first swapped in. On this platform the device context that a paint pass
    // hands out (deviceContext) is a Platform::Graphics::IPresentTarget, converted with ToDeviceContext.
    LGDIRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen);
    ~LGDIRenderContextInfo() override;

    // Makes a context and stores it in context, releasing what it held: what the GDI+ renderer's
    // InitRenderContextInfo does. S_OK, or E_FAIL when context is null afterwards.
    static ORVORESULT Create(const RectL& viewport, WindowHandle window, bool offScreen,
                             ConstRCPtr<LRenderContextInfo>& context);

    // 4096 by 4096.
    Pair<int32_t, int32_t> GetMaxSurfaceSize() const override;

    // The front surface's graphics, which a render pass draws with; null when it has no bitmap.
    Platform::Graphics::Graphics* GetGraphics() const;
    const RCPtr<LGDIRendererOffscreenSurface>& GetFrontSurface() const { return m_frontSurface; }

    // At the start of a render pass: new surfaces when the viewport's size changed, the front surface cleared
    // to transparent black with a new graphics when the whole viewport is repainted; otherwise the pass draws
    // over the last frame. Either way the pass starts in the surface's
    // own pixels, with no translation and no clip left from an earlier pass.
    void PrepareSurfaces();
    // At the end of a render pass: a window context shows the update region's rectangles of the front
    // surface, laid over white, through its device context (nothing without one).
    void Present();
    // Makes the back surface at the viewport's size if there is none yet.
    void SwapSurfaces();
    // Moves the content of an off-screen context by the offset: the front surface becomes the back one, and
    // the new front holds the old content moved, with what it no longer covers transparent black. S_OK,
    // E_INVALIDARG for a window context, E_FAIL when drawing fails.
    ORVORESULT ShiftContent(const PointL& offset);

private:
    // Whether the update region is exactly one rectangle equal to the viewport.
    bool IsWholeViewportUpdated() const;
    void ResizeSurfaces();

    RCPtr<LGDIRendererOffscreenSurface> m_frontSurface;
    RCPtr<LGDIRendererOffscreenSurface> m_backSurface;
};

}  // namespace Orvo
