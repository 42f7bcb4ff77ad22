#pragma once
// CAutoClip: a renderer state for one scope. Controls draw each group of children inside one: it saves the
// state, pushes a clip rectangle or pushes a translation, and pops when the scope ends. It must not outlive
// the paint pass it was made in.
#include <cstdint>

#include "Renderer/Renderer.h"

namespace Orvo {

// What a CAutoClip pushes.
struct ClipRequest {
    static constexpr int32_t FLAVOR_SAVE = 0;
    static constexpr int32_t FLAVOR_CLIP = 1;
    static constexpr int32_t FLAVOR_TRANSLATE = 2;

    int32_t flavor = FLAVOR_SAVE;
    // FLAVOR_CLIP: the arguments of LRenderer::PushClipRect.
    RectD frame;
    RectD clip;
    ConstRCPtr<LStencil> stencil;
    bool intersect = true;
    // FLAVOR_TRANSLATE: the argument of LRenderer::PushTranslation.
    PointD translation;
};

class CAutoClip {
public:
    // Throws a Runtime Error for an unknown flavor (nothing is pushed then).
    CAutoClip(const ConstRCPtr<LRenderer>& renderer, const ClipRequest& request);
    ~CAutoClip();
    CAutoClip(const CAutoClip&) = delete;
    CAutoClip& operator=(const CAutoClip&) = delete;

private:
    ConstRCPtr<LRenderer> m_renderer;
};

}  // namespace Orvo
