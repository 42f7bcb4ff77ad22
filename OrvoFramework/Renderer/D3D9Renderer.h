/*
 * Declares the inert Direct3D 9 renderer and its context type. Every drawing call is an inline
 * override with an empty body, so the renderer can be used wherever an LRenderer is expected while
 * its drawing has no effect. The queries and context operations that return result codes are
 * defined out of line.
 */
#pragma once
// LD3D9Renderer: the Direct3D 9 renderer type, inert by design. It measures nothing, draws nothing and never
// makes a target current (its RenderStart and RenderFinish only answer success); copying between targets
// answers E_NOTIMPL. It keeps the base class's state operations. LD3D9RenderContextInfo is its target, able
// to hold no surface at all.
#include "Renderer/Renderer.h"

namespace Orvo {

// Passes viewport, window and the off-screen flag unchanged to the base context; beyond them it
// adds only its surface-size answer.
class LD3D9RenderContextInfo : public LRenderContextInfo {
public:
    LD3D9RenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen)
        : LRenderContextInfo(viewport, window, offScreen) {}

    // (0, 0).
    Pair<int32_t, int32_t> GetMaxSurfaceSize() const override { return {0, 0}; }
};

// Holds no state of its own beyond what LRenderer keeps.
class LD3D9Renderer : public LRenderer {
public:
    LD3D9Renderer() = default;

    ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                              int32_t& bottomOffset) override;
    RectF MeasureText(const WString& text, const ConstRCPtr<LFont>& font) override;

    // The RENDERER_D3D9 constant identifies this renderer kind to callers that branch on the type.
    int32_t GetRendererType() const override { return RENDERER_D3D9; }
    // Builds an LD3D9RenderContextInfo from the three inputs and stores it in context, replacing
    // whatever the caller passed in; answers S_OK.
    ORVORESULT InitRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                     ConstRCPtr<LRenderContextInfo>& context) override;
    ORVORESULT RenderStart(const ConstRCPtr<LRenderContextInfo>& context) override;
    ORVORESULT RenderFinish(const ConstRCPtr<LRenderContextInfo>& context) override;

    // From here the drawing overrides ignore all their arguments, including the cache flags, so
    // nothing is drawn, recorded or cached.
    void DrawText(const WString& text, const ConstRCPtr<LFont>& font, const PointL& position,
                  const ColorF& color) override {}
    void DrawRect(const RectL& rect, const ColorF& color, float penWidth) override {}
    void FillRect(const RectL& rect, const ColorF& color, bool blend) override {}
    void FillAndFrameRect(const RectL& rect, const ColorF& fillColor, const ColorF& frameColor,
                          float penWidth) override {}
    void DrawColorRectList(const ColorRectListT<float>& list, const PointD& offset, bool cache) override {}
    void DrawLine(const PointF& from, const PointF& to, const ColorF& color, float width) override {}
    void DrawLineList(const PolylineT<float>& points, const ColorF& color, const PointF& offset, const PointF& scale,
                      bool cache) override {}
    void DrawPolyline(const PolylineT<float>& points, const ColorF& color, const PointF& offset, const PointF& scale,
                      bool cache) override {}
    void DrawPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset, const PointF& scale,
                     bool cache) override {}
    void FillPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset, const PointF& scale,
                     bool cache) override {}
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectL& destination, int32_t resizeType) override {}
    ORVORESULT DrawRenderContextRect(const ConstRCPtr<LRenderContextInfo>& source, const PointL& destination,
                                     const RectL& sourceRect) override;
    ORVORESULT DrawRenderContext(const ConstRCPtr<LRenderContextInfo>& source, const PointL& position) override;
};

}  // namespace Orvo
