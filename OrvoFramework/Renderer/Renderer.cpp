/*
 * Keeps the stack of render targets and applies the state operations to the current one's
 * RenderState, which every method reaches through GetCurrentContext. RenderStart pushes a target
 * and RenderFinish pops it, in strict nesting. A translation or clip push saves the state first,
 * and PopRenderState restores it. Changes go through the virtual Translate, SetClipRect and
 * SetStencil so that a derived renderer sees them. The state methods do nothing while no target is
 * current.
 */
#include "Renderer/Renderer.h"

#include <algorithm>

#include "Renderer/D3D9Renderer.h"
#include "Renderer/Gdi/GDIRenderer.h"
#include "Renderer/OpenGL/GLRendererFactory.h"
#include "Renderer/SnapRect.h"

namespace Orvo {

namespace {

// The renderer's errors are reported from fixed places, whichever caller met them.
constexpr const char* kRendererFile = "OrvoFramework\\Renderer\\Renderer";

[[noreturn]] void ThrowRenderError(const char* detail, const char* function, int line) {
    ThrowRuntimeError(ComposeExceptionMessage("Runtime Error", detail, function, kRendererFile, line));
}

// Rounds through RoundPoint and widens back to double, so translations move by whole pixels.
PointD RoundedToPixels(double x, double y) {
    const PointL rounded = RoundPoint(x, y);
    return {static_cast<double>(rounded.x), static_cast<double>(rounded.y)};
}

// Left and top the largest, right and bottom the smallest edges. Rectangles that do not meet give an empty
// clip rather than the strip between their edges that a negative size would snap to.
RectD IntersectionOf(const RectD& a, const RectD& b, const RectD& c) {
    // Example: a (0, 0, 10, 10) and b (5, 5, 10, 10) with an unclipped c give (5, 5, 5, 5); a (0,
    // 0, 10, 10) and b (20, 0, 5, 5) give (20, 0, 0, 0).
    const double left = std::max({a.x, b.x, c.x});
    const double top = std::max({a.y, b.y, c.y});
    const double right = std::min({a.x + a.width, b.x + b.width, c.x + c.width});
    const double bottom = std::min({a.y + a.height, b.y + b.height, c.y + c.height});
    // Written as negated comparisons so that NaN edges also give an empty size.
    if (!(right > left) || !(bottom > top)) {
        return {left, top, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

RCPtr<LRenderer> LRenderer::Create(int32_t rendererType, WindowHandle window) {
    switch (rendererType) {
    case RENDERER_OPENGL:
        // Only a program that carries OpenGL has installed the maker.
        if (const GLRendererMaker maker = GetGLRendererMaker()) {
            return maker(window);
        }
        return nullptr;
    case RENDERER_GDIPLUS:
        return RCPtr<LRenderer>(new LGDIRenderer());
    case RENDERER_D3D9:
        return RCPtr<LRenderer>(new LD3D9Renderer());
    default:
        ThrowDomainError(
            ComposeExceptionMessage("Domain Error", "", "Orvo::LRenderer::Create", kRendererFile, 129).c_str());
    }
}

LRenderContextInfo* LRenderer::GetCurrentContext() const {
    const int32_t count = m_contextStack.GetCount();
    return count > 0 ? m_contextStack[static_cast<uint32_t>(count - 1)].Get() : nullptr;
}

ORVORESULT LRenderer::SetViewport(const RectL& viewport) {
    LRenderContextInfo* context = GetCurrentContext();
    if (!context) {
        return E_FAIL;
    }
    context->viewport = viewport;
    return S_OK;
}

ORVORESULT LRenderer::SetStencil(const ConstRCPtr<LStencil>& stencil) {
    LRenderContextInfo* context = GetCurrentContext();
    if (!context) {
        return E_FAIL;
    }
    context->state.stencil = stencil;
    return S_OK;
}

ORVORESULT LRenderer::RenderStart(const ConstRCPtr<LRenderContextInfo>& context) {
    if (!context) {
        ThrowRenderError("Render context is NULL", "Orvo::LRenderer::RenderStart", 232);
    }
    // Any started context counts as reentered, not only the current one; contexts compare by
    // pointer.
    for (int32_t i = 0; i < m_contextStack.GetCount(); ++i) {
        if (m_contextStack[static_cast<uint32_t>(i)] == context) {
            ThrowRenderError("Render context reentered.", "Orvo::LRenderer::RenderStart", 238);
        }
    }
    // The stack holds its own reference, so the target stays alive until RenderFinish even when
    // the caller lets go of it.
    m_contextStack.Add(RCPtr<LRenderContextInfo>(context));
    return S_OK;
}

ORVORESULT LRenderer::RenderFinish(const ConstRCPtr<LRenderContextInfo>& context) {
    // Finishing with no target started is a mismatch too.
    if (!context || GetCurrentContext() != context.Get()) {
        ThrowRenderError("RenderFinish context does not match RenderStart context", "Orvo::LRenderer::RenderFinish",
                         251);
    }
    RCPtr<LRenderContextInfo> finished;
    // Only the last, current target is ever removed; the removed reference lands in finished.
    m_contextStack.RemoveLast(finished);
    return S_OK;
}

void LRenderer::PushRenderState() {
    if (LRenderContextInfo* context = GetCurrentContext()) {
        context->savedStates.push_back(context->state);
    }
}

void LRenderer::PushTranslation(const PointD& translation) {
    LRenderContextInfo* context = GetCurrentContext();
    if (!context) {
        return;
    }
    // Saved before Translate, so the pop brings back the old origin and clip.
    PushRenderState();
    const PointD t = RoundedToPixels(translation.x, translation.y);
    Translate(t);
    // The clip moves against the translation to stay put on the surface: a clip at local x 10
    // after a move of 3 becomes x 7.
    context->state.clipRect.x -= t.x;
    context->state.clipRect.y -= t.y;
}

void LRenderer::PushClipRect(const RectD& frame, const RectD& clip, const ConstRCPtr<LStencil>& stencil,
                             bool intersect) {
    LRenderContextInfo* context = GetCurrentContext();
    if (!context) {
        return;
    }
    RenderState& state = context->state;
    // Read before the state is saved or changed. Without intersect, subtracting the origin turns
    // the target position into a local move: origin (40, 0) and frame x 50 give a move of 10.
    const PointD t = intersect ? RoundedToPixels(frame.x, frame.y)
                               : RoundedToPixels(frame.x - state.origin.x, frame.y - state.origin.y);
    PushRenderState();
    // With intersect all three rectangles are in the old local coordinates; without it the clip is
    // taken as given, already in the new ones.
    RectD newClip = intersect ? IntersectionOf(frame, clip, state.clipRect) : clip;
    SnapRectToPixels(newClip);
    SetClipRect(newClip);
    Translate(t);
    // Only the intersected clip was computed in the old coordinates, so only it shifts by the
    // move, as in PushTranslation.
    if (intersect) {
        state.clipRect.x -= t.x;
        state.clipRect.y -= t.y;
    }
    if (stencil) {
        // When this state already has a stencil in use, a fresh stencil of the given one's size is
        // installed instead of the given one, and stencilInUse stays set.
        if (state.stencilInUse) {
            SetStencil(LStencil::Create(stencil->width, stencil->height));
        } else {
            SetStencil(stencil);
            state.stencilInUse = true;
        }
    }
}

void LRenderer::PopRenderState() {
    LRenderContextInfo* context = GetCurrentContext();
    if (!context || context->savedStates.empty()) {
        return;
    }
    // Moved out before pop_back, since back() names storage that pop_back destroys.
    const RenderState saved = std::move(context->savedStates.back());
    context->savedStates.pop_back();
    RenderState& state = context->state;
    // Example: current origin (15, 20) and saved origin (5, 5) give Translate(-10, -15).
    Translate({saved.origin.x - state.origin.x, saved.origin.y - state.origin.y});
    // The difference above may lose the last bit of an origin that is no whole number.
    state.origin = saved.origin;
    // Opacity has no virtual setter and is restored directly.
    state.opacity = saved.opacity;
    SetClipRect(saved.clipRect);
    SetStencil(saved.stencil);
    state.stencilInUse = saved.stencilInUse;
}

void LRenderer::SetClipRect(const RectD& clip) {
    if (LRenderContextInfo* context = GetCurrentContext()) {
        context->state.clipRect = clip;
    }
}

void LRenderer::Translate(const PointD& delta) {
    if (LRenderContextInfo* context = GetCurrentContext()) {
        context->state.origin.x += delta.x;
        context->state.origin.y += delta.y;
    }
}

}  // namespace Orvo
