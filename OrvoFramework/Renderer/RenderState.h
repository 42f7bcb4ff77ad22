#pragma once
// RenderState: one drawing state of a render target: where the local coordinate system lies, what it clips
// to, how opaque drawing is and which stencil applies. The renderer saves and restores states whole.
#include "ObjectBase/RefCountedObject.h"
#include "Renderer/Stencil.h"
#include "Utilities/Graphics/PointT.h"
#include "Utilities/Graphics/RectT.h"

namespace Orvo {

class RenderState {
public:
    // The clip of a fresh state, far larger than any surface: it clips nothing. The values are -5e15 and 1e16
    // as single-precision numbers.
    static constexpr double kUnclippedOrigin = static_cast<double>(-5e15f);
    static constexpr double kUnclippedExtent = static_cast<double>(1e16f);

    RenderState() = default;
    RenderState(const RenderState&) = default;
    RenderState& operator=(const RenderState&) = default;
    RenderState(RenderState&&) = default;
    RenderState& operator=(RenderState&&) = default;
    virtual ~RenderState() = default;

    // The sum of all translations: the local coordinate system's position in the target.
    PointD origin;
    // In local coordinates.
    RectD clipRect{kUnclippedOrigin, kUnclippedOrigin, kUnclippedExtent, kUnclippedExtent};
    // Controls multiply their own opacity into it.
    float opacity = 1.0f;
    // Set once a clip push installed a stencil in this state or a state it was copied from.
    bool stencilInUse = false;
    ConstRCPtr<LStencil> stencil;
};

}  // namespace Orvo
