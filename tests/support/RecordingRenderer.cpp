/*
 * Records each overridden renderer call by appending to m_records through Add, which stamps the
 * current state's origin, clip and opacity; the per-call methods then fill only their own argument
 * fields. The state-changing overrides record first and then forward to LRenderer, so their stamp
 * is the state before the change. RenderStart forwards first instead. Drawing calls never reach
 * the base, so nothing is drawn. Text metrics and new contexts come from the class constants, and
 * RecordsOf, CountOf and GetOps read the list in call order.
 */
#include "support/RecordingRenderer.h"

namespace Orvo {

namespace {

// The only override is the largest surface size, kMaxSurfaceSize in both directions; everything
// else is the base context info.
class RecordingRenderContextInfo : public LRenderContextInfo {
public:
    RecordingRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen)
        : LRenderContextInfo(viewport, window, offScreen) {}

    Pair<int32_t, int32_t> GetMaxSurfaceSize() const override {
        return {RecordingRenderer::kMaxSurfaceSize, RecordingRenderer::kMaxSurfaceSize};
    }
};

}  // namespace

ConstRCPtr<LRenderContextInfo> RecordingRenderer::CreateContext(const RectL& viewport, bool offScreen) {
    ConstRCPtr<LRenderContextInfo> context;
    // Goes through the virtual InitRenderContextInfo with no window. Here it always returns S_OK,
    // so its result is not checked.
    InitRenderContextInfo(viewport, nullptr, offScreen, context);
    return context;
}

// Copies every matching record in call order; the result is empty when nothing matches.
std::vector<RecordingRenderer::Record> RecordingRenderer::RecordsOf(Op op) const {
    std::vector<Record> found;
    for (const Record& record : m_records) {
        if (record.op == op) {
            found.push_back(record);
        }
    }
    return found;
}

int32_t RecordingRenderer::CountOf(Op op) const {
    int32_t count = 0;
    for (const Record& record : m_records) {
        count += record.op == op ? 1 : 0;
    }
    return count;
}

std::vector<RecordingRenderer::Op> RecordingRenderer::GetOps() const {
    std::vector<Op> ops;
    ops.reserve(m_records.size());
    for (const Record& record : m_records) {
        ops.push_back(record.op);
    }
    return ops;
}

// The returned reference points into m_records, and the next emplace_back may reallocate it. Each
// caller therefore fills its record completely before anything else calls Add.
RecordingRenderer::Record& RecordingRenderer::Add(Op op) {
    Record& record = m_records.emplace_back();
    record.op = op;
    // With no current target, the stamp takes a default RenderState's values instead of reading
    // through a null context.
    const RenderState current = GetCurrentContext() ? GetCurrentContext()->state : RenderState();
    record.origin = current.origin;
    record.clip = current.clipRect;
    record.opacity = current.opacity;
    return record;
}

ORVORESULT RecordingRenderer::GetFontMetrics(const ConstRCPtr<LFont>&, int32_t& lineHeight, int32_t& topOffset,
                                             int32_t& bottomOffset) {
    lineHeight = kLineHeight;
    topOffset = kTopOffset;
    bottomOffset = kBottomOffset;
    return S_OK;
}

// The length is cast to int32_t before the multiply and then converted to float: "abc" gives 7 * 3
// = 21, so (0, 0, 21, 14).
RectF RecordingRenderer::MeasureText(const WString& text, const ConstRCPtr<LFont>&) {
    return {0, 0, static_cast<float>(kCharWidth * static_cast<int32_t>(text.GetLength())),
            static_cast<float>(kLineHeight)};
}

ORVORESULT RecordingRenderer::InitRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                                    ConstRCPtr<LRenderContextInfo>& context) {
    // Every context this renderer makes is a RecordingRenderContextInfo, so each one reports
    // kMaxSurfaceSize.
    context = ConstRCPtr<LRenderContextInfo>(new RecordingRenderContextInfo(viewport, window, offScreen));
    return S_OK;
}

ORVORESULT RecordingRenderer::SetViewport(const RectL& viewport) {
    // Recorded before the base applies the viewport, and the base's result is returned unchanged.
    Add(Op::SetViewport).rect = viewport;
    return LRenderer::SetViewport(viewport);
}

ORVORESULT RecordingRenderer::SetStencil(const ConstRCPtr<LStencil>& stencil) {
    // Only the raw pointer is kept, so the record does not keep the stencil alive; a test compares
    // it by identity.
    Add(Op::SetStencil).stencil = stencil.Get();
    return LRenderer::SetStencil(stencil);
}

ORVORESULT RecordingRenderer::RenderStart(const ConstRCPtr<LRenderContextInfo>& context) {
    // The base runs first, so the stamp shows the state after the start. The record is added even
    // when the base call fails.
    const ORVORESULT result = LRenderer::RenderStart(context);
    Add(Op::RenderStart).context = context.Get();
    return result;
}

ORVORESULT RecordingRenderer::RenderFinish(const ConstRCPtr<LRenderContextInfo>& context) {
    // Recorded while the finished target is still current, so the record shows its final state.
    if (GetCurrentContext() == context.Get() && context) {
        Add(Op::RenderFinish).context = context.Get();
    }
    return LRenderer::RenderFinish(context);
}

void RecordingRenderer::DrawText(const WString& text, const ConstRCPtr<LFont>& font, const PointL& position,
                                 const ColorF& color) {
    Record& record = Add(Op::DrawText);
    record.text = text;
    record.font = font.Get();
    record.point = position;
    record.color = color;
}

void RecordingRenderer::DrawRect(const RectL& rect, const ColorF& color, float penWidth) {
    Record& record = Add(Op::DrawRect);
    record.rect = rect;
    record.color = color;
    record.width = penWidth;
}

void RecordingRenderer::FillRect(const RectL& rect, const ColorF& color, bool blend) {
    Record& record = Add(Op::FillRect);
    record.rect = rect;
    record.color = color;
    record.flag = blend;
}

void RecordingRenderer::FillAndFrameRect(const RectL& rect, const ColorF& fillColor, const ColorF& frameColor,
                                         float penWidth) {
    Record& record = Add(Op::FillAndFrameRect);
    record.rect = rect;
    record.color = fillColor;
    record.frameColor = frameColor;
    record.width = penWidth;
}

// Each entry is copied, so the record stays valid after the caller's list changes or goes away.
void RecordingRenderer::DrawColorRectList(const ColorRectListT<float>& list, const PointD& offset, bool cache) {
    Record& record = Add(Op::DrawColorRectList);
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        record.colorRects.push_back(list.GetAt(i));
    }
    record.doublePoint = offset;
    record.flag = cache;
}

void RecordingRenderer::DrawLine(const PointF& from, const PointF& to, const ColorF& color, float width) {
    Record& record = Add(Op::DrawLine);
    record.from = from;
    record.to = to;
    record.color = color;
    record.width = width;
}

// Shared by the four polyline calls, whose records differ only in op. The polyline's own line
// width is kept apart from any pen width.
void RecordingRenderer::AddPolyline(Op op, const PolylineT<float>& points, const ColorF& color,
                                    const PointF& offset, const PointF& scale, bool cache) {
    Record& record = Add(op);
    for (int32_t i = 0; i < points.GetCount(); ++i) {
        record.points.push_back(points.GetPoint(i));
    }
    record.lineWidth = points.GetLineWidth();
    record.color = color;
    record.offset = offset;
    record.scale = scale;
    record.flag = cache;
}

void RecordingRenderer::DrawLineList(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                                     const PointF& scale, bool cache) {
    AddPolyline(Op::DrawLineList, points, color, offset, scale, cache);
}

void RecordingRenderer::DrawPolyline(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                                     const PointF& scale, bool cache) {
    AddPolyline(Op::DrawPolyline, points, color, offset, scale, cache);
}

void RecordingRenderer::DrawPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                                    const PointF& scale, bool cache) {
    AddPolyline(Op::DrawPolygon, points, color, offset, scale, cache);
}

void RecordingRenderer::FillPolygon(const PolylineT<float>& points, const ColorF& color, const PointF& offset,
                                    const PointF& scale, bool cache) {
    AddPolyline(Op::FillPolygon, points, color, offset, scale, cache);
}

void RecordingRenderer::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectL& destination,
                                   int32_t resizeType) {
    Record& record = Add(Op::DrawBitmap);
    record.bitmap = bitmap.Get();
    record.rect = destination;
    record.resizeType = resizeType;
}

// Only recorded: there is no base call and nothing is copied, and the result is always S_OK.
ORVORESULT RecordingRenderer::DrawRenderContextRect(const ConstRCPtr<LRenderContextInfo>& source,
                                                    const PointL& destination, const RectL& sourceRect) {
    Record& record = Add(Op::DrawRenderContextRect);
    record.context = source.Get();
    record.point = destination;
    record.rect = sourceRect;
    return S_OK;
}

// As DrawRenderContextRect: recorded, not forwarded, always S_OK.
ORVORESULT RecordingRenderer::DrawRenderContext(const ConstRCPtr<LRenderContextInfo>& source,
                                                const PointL& position) {
    Record& record = Add(Op::DrawRenderContext);
    record.context = source.Get();
    record.point = position;
    return S_OK;
}

// Recorded before the base call, so record.clip holds the old clip and clipArgument the new one.
void RecordingRenderer::SetClipRect(const RectD& clip) {
    Add(Op::SetClipRect).clipArgument = clip;
    LRenderer::SetClipRect(clip);
}

// Recorded before the base moves the origin, so record.origin is the origin before the delta.
void RecordingRenderer::Translate(const PointD& delta) {
    Add(Op::Translate).doublePoint = delta;
    LRenderer::Translate(delta);
}

}  // namespace Orvo
