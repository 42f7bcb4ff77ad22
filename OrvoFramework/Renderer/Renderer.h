#pragma once
// LRenderer: the one drawing interface of the framework. Controls, looks and visual parts draw through it; the
// native window owns one and paints through it. Drawing goes to the current render target, the last one
// started with RenderStart and not yet finished. The base class keeps that stack of targets and implements
// the state operations (translation, clip, stencil, saved states) on the current target's state; derived
// renderers draw, and may override the state operations to apply them to their device, calling the base.
#include <cstdint>

#include "Renderer/MeasurementRenderer.h"
#include "Renderer/RenderContextInfo.h"
#include "Renderer/RenderState.h"
#include "Renderer/Stencil.h"
#include "Utilities/Graphics/ColorF.h"
#include "Utilities/Graphics/ColorRectListT.h"
#include "Utilities/Graphics/PointT.h"
#include "Utilities/Graphics/PolylineT.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/RCPtrArray.h"

namespace Orvo {

class LBitmap;

class LRenderer : public LMeasurementRenderer {
public:
    // Renderer types, as GetRendererType answers and Create takes them.
    static constexpr int32_t RENDERER_OPENGL = 0;
    static constexpr int32_t RENDERER_GDIPLUS = 1;
    static constexpr int32_t RENDERER_D3D9 = 2;

    // A new renderer of the type for the window; null for a type whose renderer this build does not have.
    // A type other than the three throws a Domain Error.
    static RCPtr<LRenderer> Create(int32_t rendererType, WindowHandle window);

    virtual int32_t GetRendererType() const = 0;
    // Makes a render target of this renderer's own kind and stores it in context (releasing what it held).
    virtual ORVORESULT InitRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                             ConstRCPtr<LRenderContextInfo>& context) = 0;
    // Sets the current target's surface rectangle.
    virtual ORVORESULT SetViewport(const RectL& viewport);
    virtual ORVORESULT SetStencil(const ConstRCPtr<LStencil>& stencil);
    // Makes the context the current target. Targets nest: a second one started while another is current
    // must be finished first. Throws a Runtime Error for a null context or one already started.
    virtual ORVORESULT RenderStart(const ConstRCPtr<LRenderContextInfo>& context);
    // Ends the current target; throws a Runtime Error when the context is not the current one.
    virtual ORVORESULT RenderFinish(const ConstRCPtr<LRenderContextInfo>& context);

    // Drawing, in local coordinates of the current state.
    virtual void DrawText(const WString& text, const ConstRCPtr<LFont>& font, const PointL& position,
                          const ColorF& color) = 0;
    // Frames the rectangle.
    virtual void DrawRect(const RectL& rect, const ColorF& color, float penWidth) = 0;
    // blend false replaces the pixels instead of blending over them.
    virtual void FillRect(const RectL& rect, const ColorF& color, bool blend) = 0;
    virtual void FillAndFrameRect(const RectL& rect, const ColorF& fillColor, const ColorF& frameColor,
                                  float penWidth) = 0;
    // cache lets the renderer keep the geometry it builds for the list between frames.
    virtual void DrawColorRectList(const ColorRectListT<float>& list, const PointD& offset, bool cache) = 0;
    virtual void DrawLine(const PointF& from, const PointF& to, const ColorF& color, float width) = 0;
    // Separate segments from the point pairs.
    virtual void DrawLineList(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                              const PointF& scale, bool cache) = 0;
    // One connected line through the points.
    virtual void DrawPolyline(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                              const PointF& scale, bool cache) = 0;
    // The closed outline.
    virtual void DrawPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                             const PointF& scale, bool cache) = 0;
    virtual void FillPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                             const PointF& scale, bool cache) = 0;
    // resizeType: 0 stretch, 1 tile, 2 center, 3 fit.
    virtual void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectL& destination, int32_t resizeType) = 0;
    // Copies a rectangle of another target's surface to the destination point.
    virtual ORVORESULT DrawRenderContextRect(const ConstRCPtr<LRenderContextInfo>& source,
                                             const PointL& destination, const RectL& sourceRect) = 0;
    virtual ORVORESULT DrawRenderContext(const ConstRCPtr<LRenderContextInfo>& source, const PointL& position) = 0;

    // Saves the state, then moves the local coordinate system by the translation rounded to whole pixels; the
    // clip stays where it was on the surface.
    virtual void PushTranslation(const PointD& translation);
    // Saves the state, clips and moves the local coordinate system to the frame's position (rounded to whole
    // pixels). With intersect the frame and the clip are in local coordinates and the new clip is what the
    // frame, the clip and the current clip have in common; without it the frame's position is in target
    // coordinates and the clip, as given, is in the new local coordinates. Clip edges snap to the pixel at or
    // before them. A stencil, when given, is installed too.
    virtual void PushClipRect(const RectD& frame, const RectD& clip, const ConstRCPtr<LStencil>& stencil,
                              bool intersect);
    virtual void PushRenderState();
    // Restores the last saved state through Translate, SetClipRect and SetStencil, so that an overriding
    // renderer sees the change; nothing when no state is saved.
    virtual void PopRenderState();
    // In local coordinates.
    virtual void SetClipRect(const RectD& clip);
    virtual void Translate(const PointD& delta);

    // The current target, null between paint passes.
    LRenderContextInfo* GetCurrentContext() const;
    int32_t GetContextDepth() const { return m_contextStack.GetCount(); }

protected:
    LRenderer() = default;

private:
    // Targets started and not yet finished, the current one last; each holds a reference.
    RCPtrArray<LRenderContextInfo> m_contextStack;
};

}  // namespace Orvo
