#pragma once
// LGLRenderContextInfo: the render target of the OpenGL renderer, a window or an off-screen surface. The
// renderer draws into its rendering context's surface and presents a window's frame through that context,
// which keeps the frame's pixels for the next paint pass.
#include <cstdint>
#include <memory>

#include "ObjectBase/Pair.h"
#include "Platform/GL/GLContext.h"
#include "Renderer/RenderContextInfo.h"

namespace Orvo {

class LGLRenderContextInfo : public LRenderContextInfo {
public:
    // presentContext is the rendering context that shows this target's frames (the renderer's, or one of the
    // target's own that shares the renderer's textures); the largest surface is read from the current OpenGL
    // context, 0 by 0 when none answers.
    LGLRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                         std::shared_ptr<Platform::GL::GLContext> presentContext,
                         std::shared_ptr<Platform::GL::GLContext> rendererContext = {});
    // A context of the target's own that goes with it may leave no context current; the renderer's context
    // is made current then, so that textures and display lists let go later are still deleted.
    ~LGLRenderContextInfo() override;

    Pair<int32_t, int32_t> GetMaxSurfaceSize() const override;
    // Makes the rendering context current on this target for a render pass; false without a context or when
    // the system refuses.
    bool MakeCurrent();
    // Presents the frame of a window target; nothing for an off-screen one. E_FAIL when a window target has
    // no context to present through or presenting fails.
    ORVORESULT SwapBuffers();

    int32_t maxSurfaceWidth = 0;
    int32_t maxSurfaceHeight = 0;
    std::shared_ptr<Platform::GL::GLContext> presentContext;

private:
    std::weak_ptr<Platform::GL::GLContext> m_rendererContext;
};

}  // namespace Orvo
