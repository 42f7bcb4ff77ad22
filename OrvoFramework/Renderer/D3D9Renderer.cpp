/*
 * Out-of-line bodies of the inert Direct3D 9 renderer: the queries succeed without producing
 * values, a context request builds a real context object, and copies between contexts report that
 * they are not implemented.
 */
#include "Renderer/D3D9Renderer.h"

namespace Orvo {

// The outputs are left as the caller set them.
ORVORESULT LD3D9Renderer::GetFontMetrics(const ConstRCPtr<LFont>&, int32_t&, int32_t&, int32_t&) {
    return S_OK;
}

RectF LD3D9Renderer::MeasureText(const WString&, const ConstRCPtr<LFont>&) {
    // A value-initialized RectF, whatever the text and font.
    return {};
}

ORVORESULT LD3D9Renderer::InitRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                                ConstRCPtr<LRenderContextInfo>& context) {
    // The pointer takes the new context's first reference; any context the caller held is released
    // by the assignment.
    context = ConstRCPtr<LRenderContextInfo>(new LD3D9RenderContextInfo(viewport, window, offScreen));
    return S_OK;
}

ORVORESULT LD3D9Renderer::RenderStart(const ConstRCPtr<LRenderContextInfo>&) {
    return S_OK;
}

ORVORESULT LD3D9Renderer::RenderFinish(const ConstRCPtr<LRenderContextInfo>&) {
    return S_OK;
}

ORVORESULT LD3D9Renderer::DrawRenderContextRect(const ConstRCPtr<LRenderContextInfo>&, const PointL&,
                                                const RectL&) {
    return E_NOTIMPL;
}

ORVORESULT LD3D9Renderer::DrawRenderContext(const ConstRCPtr<LRenderContextInfo>&, const PointL&) {
    return E_NOTIMPL;
}

}  // namespace Orvo
