/*
 * Pushes one renderer state in the constructor and pops it in the destructor, so a drawing scope
 * can leave early without leaving the renderer unbalanced.
 */
#include "ControlBase/AutoClip.h"

#include "ObjectBase/Exception.h"

namespace Orvo {

CAutoClip::CAutoClip(const ConstRCPtr<LRenderer>& renderer, const ClipRequest& request) {
    LRenderer* target = renderer.GetRaw();
    switch (request.flavor) {
        case ClipRequest::FLAVOR_SAVE:
            target->PushRenderState();
            break;
        case ClipRequest::FLAVOR_CLIP:
            target->PushClipRect(request.frame, request.clip, request.stencil, request.intersect);
            break;
        case ClipRequest::FLAVOR_TRANSLATE:
            target->PushTranslation(request.translation);
            break;
        // The throw happens before m_renderer is set. A flavor outside the three constants
        // therefore pushes nothing.
        default:
            ThrowRuntimeError(ComposeExceptionMessage("Runtime Error", "Unknown PushClip flavor",
                                                      "Orvo::CAutoClip::CAutoClip",
                                                      "OrvoFramework\\Renderer\\Renderer", 405));
    }
    // Set only after a push succeeded. The destructor pops only when this pointer is non-null.
    m_renderer = renderer;
}

CAutoClip::~CAutoClip() {
    if (m_renderer) {
        // Every flavor is undone with the same pop.
        m_renderer.GetRaw()->PopRenderState();
    }
}

}  // namespace Orvo
