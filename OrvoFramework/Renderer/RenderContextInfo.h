#pragma once
// LRenderContextInfo: one render target, a window or an off-screen surface, with the area being repainted,
// its surface rectangle, the current drawing state and the states saved by the renderer's push operations.
// Each renderer makes its own kind through LRenderer::InitRenderContextInfo.
#include <cstdint>
#include <vector>

#include "ObjectBase/Pair.h"
#include "ObjectBase/RefCountedObject.h"
#include "Renderer/RectRegion.h"
#include "Renderer/RenderState.h"
#include "Utilities/Graphics/RectT.h"

namespace Orvo {

// The native window a renderer draws into and the drawing surface the window hands out for one paint pass.
// Both are opaque to the drawing layer; only the native window and the renderers that draw know what they
// are.
using WindowHandle = void*;
using DeviceContextHandle = void*;

class LRenderContextInfo : public virtual LRefCountedObject {
public:
    // The largest surface, width and height, the renderer can draw into.
    virtual Pair<int32_t, int32_t> GetMaxSurfaceSize() const = 0;
    ~LRenderContextInfo() override = default;

    WindowHandle window = nullptr;
    // True for a surface that is drawn into and then copied to another target; renderers present only window
    // contexts.
    bool offScreen = false;
    // The area of the current paint pass; filled by the native window.
    RectRegion updateRegion;
    RectL viewport;
    RenderState state;
    // Saved states, the last one on top. Kept as a vector so that its storage stays between paint passes.
    std::vector<RenderState> savedStates;
    // Null until the native window hands out the surface of a paint pass.
    DeviceContextHandle deviceContext = nullptr;

protected:
    LRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen)
        : window(window), offScreen(offScreen), viewport(viewport) {}
};

}  // namespace Orvo
