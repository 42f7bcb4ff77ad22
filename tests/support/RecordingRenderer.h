#pragma once
// RecordingRenderer: a renderer for tests that draws nothing and records every drawing call, every state
// change it sees (SetClipRect, Translate, SetStencil, SetViewport) and every RenderStart and RenderFinish,
// each with its arguments and the origin, clip and opacity of the current state at the moment of the call
// (before a state change takes effect). It keeps the base class's state machine, so code under test pushes,
// pops and starts targets exactly as on a real renderer, misuse errors included.
//
// Text is measured deterministically, whatever the font: every UTF-16 unit is 7 px wide and a line is 14 px
// high, so MeasureText gives (0, 0, 7 * length, 14), the empty text (0, 0, 0, 14); GetFontMetrics gives line
// height 14, top offset -11 and bottom offset 3. Its targets report a largest surface of 16384 x 16384. It
// answers the GDI+ type, the one the converter runs on, so code under test takes that path.
#include <cstdint>
#include <vector>

#include "Renderer/Renderer.h"

namespace Orvo {

class RecordingRenderer : public LRenderer {
public:
    static constexpr int32_t kCharWidth = 7;
    static constexpr int32_t kLineHeight = 14;
    static constexpr int32_t kTopOffset = -11;
    static constexpr int32_t kBottomOffset = 3;
    static constexpr int32_t kMaxSurfaceSize = 16384;

    enum class Op {
        RenderStart,
        RenderFinish,
        SetViewport,
        SetStencil,
        SetClipRect,
        Translate,
        DrawText,
        DrawRect,
        FillRect,
        FillAndFrameRect,
        DrawColorRectList,
        DrawLine,
        DrawLineList,
        DrawPolyline,
        DrawPolygon,
        FillPolygon,
        DrawBitmap,
        DrawRenderContextRect,
        DrawRenderContext,
    };

    // One call. Only the arguments of its operation are filled; the others keep their defaults.
    struct Record {
        Op op = Op::RenderStart;

        WString text;                 // DrawText
        const LFont* font = nullptr;  // DrawText
        // DrawRect, FillRect, FillAndFrameRect, DrawBitmap (destination), DrawRenderContextRect (source
        // rectangle), SetViewport.
        RectL rect;
        PointL point;        // DrawText, DrawRenderContextRect (destination), DrawRenderContext
        ColorF color;        // every drawing call with a colour; the fill colour of FillAndFrameRect
        ColorF frameColor;   // FillAndFrameRect
        float width = 0;     // pen or line width: DrawRect, FillAndFrameRect, DrawLine
        bool flag = false;   // FillRect's blend; the cache flag of the list and polygon calls
        PointF from;         // DrawLine
        PointF to;           // DrawLine
        std::vector<PointF> points;  // the polyline of DrawLineList, DrawPolyline, DrawPolygon, FillPolygon
        float lineWidth = 0;         // the polyline's own line width
        PointF offset;               // the polyline calls
        PointF scale;                // the polyline calls
        std::vector<ColorRectListT<float>::Entry> colorRects;  // DrawColorRectList
        PointD doublePoint;  // Translate (the delta), DrawColorRectList (the offset)
        RectD clipArgument;  // SetClipRect
        int32_t resizeType = 0;                      // DrawBitmap
        const LBitmap* bitmap = nullptr;             // DrawBitmap
        const LRenderContextInfo* context = nullptr;  // RenderStart, RenderFinish, the source of DrawRenderContext*
        const LStencil* stencil = nullptr;           // SetStencil

        // The current state when the call came; a fresh state's values when no target is current.
        PointD origin;
        RectD clip;
        float opacity = 1.0f;
    };

    RecordingRenderer() = default;

    // A new window target (or off-screen surface) of this renderer.
    ConstRCPtr<LRenderContextInfo> CreateContext(const RectL& viewport, bool offScreen = false);

    const std::vector<Record>& GetRecords() const { return m_records; }
    std::vector<Record> RecordsOf(Op op) const;
    int32_t CountOf(Op op) const;
    // The operations in the order they came.
    std::vector<Op> GetOps() const;
    void ClearRecords() { m_records.clear(); }

    ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                              int32_t& bottomOffset) override;
    RectF MeasureText(const WString& text, const ConstRCPtr<LFont>& font) override;

    int32_t GetRendererType() const override { return RENDERER_GDIPLUS; }
    ORVORESULT InitRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                     ConstRCPtr<LRenderContextInfo>& context) override;
    ORVORESULT SetViewport(const RectL& viewport) override;
    ORVORESULT SetStencil(const ConstRCPtr<LStencil>& stencil) override;
    ORVORESULT RenderStart(const ConstRCPtr<LRenderContextInfo>& context) override;
    ORVORESULT RenderFinish(const ConstRCPtr<LRenderContextInfo>& context) override;

    void DrawText(const WString& text, const ConstRCPtr<LFont>& font, const PointL& position,
                  const ColorF& color) override;
    void DrawRect(const RectL& rect, const ColorF& color, float penWidth) override;
    void FillRect(const RectL& rect, const ColorF& color, bool blend) override;
    void FillAndFrameRect(const RectL& rect, const ColorF& fillColor, const ColorF& frameColor,
                          float penWidth) override;
    void DrawColorRectList(const ColorRectListT<float>& list, const PointD& offset, bool cache) override;
    void DrawLine(const PointF& from, const PointF& to, const ColorF& color, float width) override;
    void DrawLineList(const PolylineT<float>& points, const ColorF& color, const PointF& offset, const PointF& scale,
                      bool cache) override;
    void DrawPolyline(const PolylineT<float>& points, const ColorF& color, const PointF& offset, const PointF& scale,
                      bool cache) override;
    void DrawPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset, const PointF& scale,
                     bool cache) override;
    void FillPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset, const PointF& scale,
                     bool cache) override;
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectL& destination, int32_t resizeType) override;
    ORVORESULT DrawRenderContextRect(const ConstRCPtr<LRenderContextInfo>& source, const PointL& destination,
                                     const RectL& sourceRect) override;
    ORVORESULT DrawRenderContext(const ConstRCPtr<LRenderContextInfo>& source, const PointL& position) override;

    void SetClipRect(const RectD& clip) override;
    void Translate(const PointD& delta) override;

private:
    // A record of the operation with the current state filled in, appended to the list.
    Record& Add(Op op);
    void AddPolyline(Op op, const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                     const PointF& scale, bool cache);

    std::vector<Record> m_records;
};

}  // namespace Orvo
