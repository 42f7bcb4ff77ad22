/*
 * Wraps a render target with the OpenGL context that presents it. That context is held shared,
 * while the renderer's context is held only weakly. The constructor reads the largest viewport
 * from whatever context is current. The destructor releases the target's own context and, when
 * that leaves no context current, switches back to the renderer's.
 */
#include "Renderer/OpenGL/GLRenderContextInfo.h"

#include <GL/gl.h>

#include <utility>

#include "Renderer/OpenGL/GLErrors.h"

namespace Orvo {

LGLRenderContextInfo::LGLRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                           std::shared_ptr<Platform::GL::GLContext> presentContext,
                                           std::shared_ptr<Platform::GL::GLContext> rendererContext)
    : LRenderContextInfo(viewport, window, offScreen),
      presentContext(std::move(presentContext)),
      m_rendererContext(rendererContext) {
    // Without a current context the call changes nothing and the size stays 0 by 0.
    GLint dimensions[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
    DrainGLErrors();
    maxSurfaceWidth = dimensions[0];
    maxSurfaceHeight = dimensions[1];
}

LGLRenderContextInfo::~LGLRenderContextInfo() {
    const std::shared_ptr<Platform::GL::GLContext> renderer = m_rendererContext.lock();
    // Only a context distinct from the renderer's goes away with this object. A use_count of 1
    // shows that no one else holds it.
    const bool ownContextGoes = presentContext && renderer && presentContext != renderer &&
                                presentContext.use_count() == 1;
    presentContext.reset();
    // Without a current context OpenGL answers nothing; a pass of another target that is current goes on.
    if (ownContextGoes && glGetString(GL_VERSION) == nullptr) {
        // The renderer's context may already be gone. The weak pointer then locks to null,
        // ownContextGoes is false, and nothing is made current.
        renderer->MakeCurrent();
    }
}

Pair<int32_t, int32_t> LGLRenderContextInfo::GetMaxSurfaceSize() const { return {maxSurfaceWidth, maxSurfaceHeight}; }

bool LGLRenderContextInfo::MakeCurrent() { return presentContext && presentContext->MakeCurrent(); }

ORVORESULT LGLRenderContextInfo::SwapBuffers() {
    // An off-screen target has nothing to present, so it succeeds at once.
    if (offScreen) {
        return S_OK;
    }
    if (!presentContext || !presentContext->Present()) {
        return E_FAIL;
    }
    return S_OK;
}

}  // namespace Orvo
