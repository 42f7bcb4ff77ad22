#include "ControlBase/AutoClip.h"

#include "ObjectBase/Exception.h"

namespace Orvo {

CAutoClip::CAutoClip(const ConstRCPtr<LRenderer>& renderer, const ClipSpec& spec) {
    LRenderer* target = renderer.GetRaw();
    switch (spec.flavor) {
        case ClipSpec::FLAVOR_SAVE:
            target->PushRenderState();
            break;
        case ClipSpec::FLAVOR_CLIP:
            target->PushClipRect(spec.frame, spec.clip, spec.stencil, spec.intersect);
            break;
        case ClipSpec::FLAVOR_TRANSLATE:
            target->PushTranslation(spec.translation);
            break;
        default:
            ThrowRuntimeError(ComposeExceptionMessage("Runtime Error", "Unknown PushClip flavor",
                                                      "Orvo::CAutoClip::CAutoClip",
                                                      "OrvoFramework\\Renderer\\Renderer", 405));
    }
    m_renderer = renderer;
}

CAutoClip::~CAutoClip() {
    if (m_renderer) {
        m_renderer.GetRaw()->PopRenderState();
    }
}

}  // namespace Orvo
