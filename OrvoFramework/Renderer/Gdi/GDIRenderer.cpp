/*
 * Draws the framework's 2D primitives, text and off-screen contexts with the platform graphics
 * library. RenderStart binds the base renderer's current context when it is a GDI+ one, prepares
 * its surfaces, sets the fastest drawing modes and copies the context's translation and clip onto
 * its graphics. Every drawing call goes through CurrentGraphics and does nothing while there is no
 * GDI+ context or no graphics. Translate and the clip calls first update the base's state, then
 * rebuild the graphics from it. RenderFinish presents the finished context, rebinds whatever
 * context is current afterwards and purges the bitmap cache at intervals.
 */
#include "Renderer/Gdi/GDIRenderer.h"

#include <algorithm>

#include "Platform/Graphics/Brush.h"
#include "Platform/Graphics/GraphicsFunctions.h"
#include "Platform/Graphics/ImageDrawing.h"
#include "Platform/Graphics/Pen.h"
#include "Platform/Graphics/ShapeDrawing.h"
#include "Platform/Graphics/TextFunctions.h"
#include "Platform/Kernel/Time.h"

namespace Orvo {

namespace PG = Platform::Graphics;

namespace {

// Text is sized for this resolution; RenderStart turns the graphics' own resolution into
// m_textScale against it.
constexpr float kLayoutDpi = 96.0f;

// Holds null when the library cannot make the brush.
PG::BrushPtr MakeSolidBrush(uint32_t argb) {
    PG::Brush* brush = nullptr;
    return PG::BrushPtr(PG::CreateSolidFill(argb, &brush) == PG::Status::Ok ? brush : nullptr);
}

// The width is in world units, so the graphics' transform applies to it as it does to coordinates;
// holds null when the pen cannot be made.
PG::PenPtr MakePen(uint32_t argb, float width) {
    PG::Pen* pen = nullptr;
    return PG::PenPtr(PG::CreatePen1(argb, width, PG::Unit::World, &pen) == PG::Status::Ok ? pen : nullptr);
}

// Only an exact match on all four values counts; any other clip, however large, goes through the
// clamped path.
bool IsUnclipped(const RectD& clip) {
    return clip.x == RenderState::kUnclippedOrigin && clip.y == RenderState::kUnclippedOrigin &&
           clip.width == RenderState::kUnclippedExtent && clip.height == RenderState::kUnclippedExtent;
}

// Gives the graphics the state's clip. The state's "clips nothing" and a clip moved from it by a translation
// reach far past what cairo's fixed-point coordinates hold, and cairo would then clip everything a pen
// strokes: the first resets the clip, the other is cut to a reach no surface exceeds.
void ClipGraphicsTo(PG::Graphics* graphics, const RectD& clip) {
    if (IsUnclipped(clip)) {
        PG::ResetClip(graphics);
        return;
    }
    // Edges are clamped separately: a clip at x -1e7 with width 2e7 becomes left -4194304 and
    // right 4194304.
    constexpr double kReach = 4194304.0;  // 2^22
    const double left = std::max(clip.x, -kReach);
    const double top = std::max(clip.y, -kReach);
    const double right = std::min(clip.x + clip.width, kReach);
    const double bottom = std::min(clip.y + clip.height, kReach);
    // A clip that lies wholly beyond the reach has its right edge below its left edge; the width
    // is then 0, and everything is clipped.
    PG::SetClipRect(graphics, static_cast<float>(left), static_cast<float>(top),
                    static_cast<float>(std::max(right - left, 0.0)), static_cast<float>(std::max(bottom - top, 0.0)),
                    PG::CombineMode::Replace);
}

// The off-screen 2D context among the renderer's targets; null for a window's or another renderer's.
LGDIRenderContextInfo* AsOffScreenContext(const ConstRCPtr<LRenderContextInfo>& context) {
    // The const_cast is needed because the source arrives through a const pointer; dynamic_cast
    // gives null for another renderer's context.
    auto* gdi = dynamic_cast<LGDIRenderContextInfo*>(const_cast<LRenderContextInfo*>(context.Get()));
    return gdi != nullptr && gdi->offScreen ? gdi : nullptr;
}

}  // namespace

LGDIRenderer::LGDIRenderer() : LGDIRenderer(&Platform::TimeGetTime) {}

// m_lastPurge starts at construction, so the first purge comes one interval later rather than at
// the first finished pass.
LGDIRenderer::LGDIRenderer(Clock clock) : m_clock(clock), m_lastPurge(clock()) {}

LGDIRenderer::LGDIRenderer(Clock clock, int32_t screenDpi)
    : m_clock(clock), m_fontCache(screenDpi), m_lastPurge(clock()) {}

LGDIRenderer::~LGDIRenderer() = default;

ORVORESULT LGDIRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                                        int32_t& bottomOffset) {
    return m_fontCache.GetFontMetrics(font, lineHeight, topOffset, bottomOffset);
}

RectF LGDIRenderer::MeasureText(const WString& text, const ConstRCPtr<LFont>& font) {
    return m_fontCache.MeasureText(text, font);
}

ORVORESULT LGDIRenderer::InitRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                               ConstRCPtr<LRenderContextInfo>& context) {
    return LGDIRenderContextInfo::Create(viewport, window, offScreen, context);
}

// Null when no GDI+ context is current or its front surface has no bitmap.
PG::Graphics* LGDIRenderer::CurrentGraphics() const {
    return m_currentContext ? m_currentContext->GetGraphics() : nullptr;
}

void LGDIRenderer::ApplyState(LGDIRenderContextInfo& context) const {
    PG::Graphics* graphics = context.GetGraphics();
    if (graphics == nullptr) {
        return;
    }
    const RenderState& state = context.state;
    PG::ResetWorldTransform(graphics);
    PG::ResetClip(graphics);
    if (state.origin.x != 0 || state.origin.y != 0) {
        PG::TranslateWorldTransform(graphics, static_cast<float>(state.origin.x), static_cast<float>(state.origin.y),
                                    PG::MatrixOrder::Append);
    }
    ClipGraphicsTo(graphics, state.clipRect);
}

ORVORESULT LGDIRenderer::RenderStart(const ConstRCPtr<LRenderContextInfo>& context) {
    LRenderer::RenderStart(context);
    // Null when the base's current context is not a GDI+ one; the pass then runs, but every
    // drawing call returns without drawing.
    m_currentContext = RCPtr<LGDIRenderContextInfo>(dynamic_cast<LGDIRenderContextInfo*>(GetCurrentContext()));
    if (!m_currentContext) {
        return S_OK;
    }
    LGDIRenderContextInfo& current = *m_currentContext;
    // Surfaces are prepared before the graphics is read, because a resize can replace the surface
    // and its graphics.
    current.PrepareSurfaces();
    PG::Graphics* graphics = current.GetGraphics();
    if (graphics == nullptr) {
        return S_OK;
    }
    // When GetDpiX fails or reports 0, m_textScale keeps its last value. At 144 dpi it becomes
    // 96/144 ≈ 0.667, so a 12-point font is made at 8 points and covers the same pixels it would
    // at 96 dpi.
    float dpi = kLayoutDpi;
    if (PG::GetDpiX(graphics, &dpi) == PG::Status::Ok && dpi > 0) {
        m_textScale = kLayoutDpi / dpi;
    }
    // The fastest modes: hard-edged lines and polygons, images sampled from the nearest pixel.
    PG::SetSmoothingMode(graphics, PG::SmoothingMode::HighSpeed);
    PG::SetInterpolationMode(graphics, PG::InterpolationMode::NearestNeighbor);
    PG::SetPixelOffsetMode(graphics, PG::PixelOffsetMode::HighSpeed);
    PG::SetCompositingMode(graphics, PG::CompositingMode::SourceOver);
    // A pass may start with the context's state away from its origin (a nested off-screen pass inside a
    // translated control); the surface follows the state, whatever depth the context is drawn at.
    ApplyState(current);
    return S_OK;
}

ORVORESULT LGDIRenderer::RenderFinish(const ConstRCPtr<LRenderContextInfo>& context) {
    // The base checks the context first, so that a mismatch leaves the pass running as it was.
    const RCPtr<LGDIRenderContextInfo> finished = m_currentContext;
    LRenderer::RenderFinish(context);
    if (finished) {
        finished->Present();
    }
    // Whatever context the base reports as current now, or null when it is not a GDI+ context.
    m_currentContext = RCPtr<LGDIRenderContextInfo>(dynamic_cast<LGDIRenderContextInfo*>(GetCurrentContext()));
    PurgeWhenDue();
    return S_OK;
}

void LGDIRenderer::PurgeWhenDue() {
    const uint32_t now = m_clock();
    // Unsigned subtraction survives the clock wrapping: last 0xFFFFFF00 and now 0x100 give 512 ms.
    // When the clock reads behind m_lastPurge, the signed difference is negative, and nothing is
    // purged.
    if (static_cast<int32_t>(now - m_lastPurge) > kPurgeIntervalMs) {
        m_bitmapCache.Purge();
        m_lastPurge = now;
    }
}

void LGDIRenderer::DrawText(const WString& text, const ConstRCPtr<LFont>& font, const PointL& position,
                            const ColorF& color) {
    PG::Graphics* graphics = CurrentGraphics();
    if (graphics == nullptr || !font || text.GetLength() == 0) {
        return;
    }
    // Sizes are in points times m_textScale; entry.font is null for a size that makes no font, and
    // nothing is drawn then.
    const LGDIFontCache::Entry& entry = m_fontCache.FindFont(*font, PG::Unit::Point, m_textScale);
    if (!entry.font) {
        return;
    }
    PG::SetTextRenderingHint(graphics, PG::TextRenderingHint::AntiAliasGridFit);
    PG::DrawString(graphics, text.GetString(), static_cast<int32_t>(text.GetLength()), entry.font.get(),
                   static_cast<float>(position.x), static_cast<float>(position.y) - 1.0f, color.ToARGB());
}

void LGDIRenderer::DrawRect(const RectL& rect, const ColorF& color, float penWidth) {
    PG::Graphics* graphics = CurrentGraphics();
    if (graphics == nullptr) {
        return;
    }
    // A new pen is made for each call, with the colour and width given.
    const PG::PenPtr pen = MakePen(color.ToARGB(), penWidth);
    PG::DrawRectangleI(graphics, pen.get(), rect.x, rect.y, rect.width, rect.height);
}

void LGDIRenderer::DrawLine(const PointF& from, const PointF& to, const ColorF& color, float width) {
    PG::Graphics* graphics = CurrentGraphics();
    if (graphics == nullptr) {
        return;
    }
    const PG::PenPtr pen = MakePen(color.ToARGB(), width);
    PG::DrawLine(graphics, pen.get(), from.x, from.y, to.x, to.y);
}

void LGDIRenderer::FillRect(const RectL& rect, const ColorF& color, bool blend) {
    PG::Graphics* graphics = CurrentGraphics();
    if (graphics == nullptr) {
        return;
    }
    const PG::BrushPtr brush = MakeSolidBrush(color.ToARGB());
    // Blending draws through the current graphics, so the state's translation and clip apply.
    if (blend) {
        PG::FillRectangleI(graphics, brush.get(), rect.x, rect.y, rect.width, rect.height);
        return;
    }
    // Replacing pixels works in the surface's own pixels: no translation, no clip. A graphics of its own
    // over the surface's bitmap, copying instead of blending, writes the colour as it is, alpha included.
    PG::Graphics* copier = nullptr;
    // The new graphics has no transform and no clip, so rect is taken in the surface's own pixels,
    // not offset by the state's origin; owned releases it on return.
    if (PG::CreateGraphicsFromImage(m_currentContext->GetFrontSurface()->GetBitmap(), &copier) != PG::Status::Ok) {
        return;
    }
    const PG::GraphicsPtr owned(copier);
    PG::SetCompositingMode(copier, PG::CompositingMode::SourceCopy);
    PG::FillRectangleI(copier, brush.get(), rect.x, rect.y, rect.width, rect.height);
}

void LGDIRenderer::FillAndFrameRect(const RectL& rect, const ColorF& fillColor, const ColorF& frameColor,
                                    float penWidth) {
    // A fully transparent colour skips its part. The frame is drawn after the fill so that it lies
    // on top.
    if (fillColor.alpha > 0) {
        FillRect(rect, fillColor, true);
    }
    if (frameColor.alpha > 0) {
        DrawRect(rect, frameColor, penWidth);
    }
}

void LGDIRenderer::DrawColorRectList(const ColorRectListT<float>& list, const PointD& offset, bool) {
    if (CurrentGraphics() == nullptr) {
        return;
    }
    // The offset is applied through Translate so that both the state and the graphics follow it,
    // and undone after the loop; the unnamed flag is not read.
    Translate(offset);
    const double scaleX = list.GetScaleX();
    const double scaleY = list.GetScaleY();
    // Last to first: earlier rectangles of the list lie on top.
    for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
        const ColorRectListT<float>::Entry& entry = list.GetAt(i);
        // Positions and sizes are scaled, then rounded to whole pixels: x 1.25 at scale 2 gives
        // 2.5, drawn at 3.
        const PointL position = RoundPoint(entry.rect.x * scaleX, entry.rect.y * scaleY);
        const PointL size = RoundPoint(entry.rect.width * scaleX, entry.rect.height * scaleY);
        FillRect(RectL{position.x, position.y, size.x, size.y}, ColorF(entry.color), true);
    }
    Translate({-offset.x, -offset.y});
}

ORVORESULT LGDIRenderer::DrawRenderContextRect(const ConstRCPtr<LRenderContextInfo>& source,
                                               const PointL& destination, const RectL& sourceRect) {
    // Only an off-screen GDI+ context can be a source; a window's context or another renderer's
    // gives E_INVALIDARG.
    LGDIRenderContextInfo* offScreen = AsOffScreenContext(source);
    if (offScreen == nullptr) {
        return E_INVALIDARG;
    }
    PG::Graphics* graphics = CurrentGraphics();
    if (graphics == nullptr) {
        return E_FAIL;
    }
    // Copies sourceRect of the source's front surface to destination on the current graphics,
    // under its translation and clip.
    const PG::Status drawn =
        PG::DrawImagePointRectI(graphics, offScreen->GetFrontSurface()->GetBitmap(), destination.x, destination.y,
                                sourceRect.x, sourceRect.y, sourceRect.width, sourceRect.height, PG::Unit::Pixel);
    return drawn == PG::Status::Ok ? S_OK : E_FAIL;
}

ORVORESULT LGDIRenderer::DrawRenderContext(const ConstRCPtr<LRenderContextInfo>& source, const PointL& position) {
    LGDIRenderContextInfo* offScreen = AsOffScreenContext(source);
    if (offScreen == nullptr) {
        return E_INVALIDARG;
    }
    // This does not draw onto the current surface: it moves the source's own content by position.
    const ORVORESULT result = offScreen->ShiftContent(position);
    // The new front surface must draw as the context's state says, should a pass on it still be running.
    ApplyState(*offScreen);
    return result;
}

// Reads the clip from the state, so the base must have updated the state before this is called, as
// the callers below do.
void LGDIRenderer::ApplyClip() const {
    PG::Graphics* graphics = CurrentGraphics();
    if (graphics == nullptr) {
        return;
    }
    ClipGraphicsTo(graphics, m_currentContext->state.clipRect);
}

void LGDIRenderer::PushClipRect(const RectD& frame, const RectD& clip, const ConstRCPtr<LStencil>& stencil,
                                bool intersect) {
    LRenderer::PushClipRect(frame, clip, stencil, intersect);
    ApplyClip();
}

void LGDIRenderer::SetClipRect(const RectD& clip) {
    LRenderer::SetClipRect(clip);
    ApplyClip();
}

void LGDIRenderer::Translate(const PointD& delta) {
    LRenderer::Translate(delta);
    PG::Graphics* graphics = CurrentGraphics();
    if (graphics == nullptr) {
        return;
    }
    // The origin already includes delta, because the base has just added it. Resetting before
    // translating keeps the graphics at that origin instead of stacking the new translation on the
    // old one; the clip is left as it was.
    const PointD& origin = m_currentContext->state.origin;
    PG::ResetWorldTransform(graphics);
    PG::TranslateWorldTransform(graphics, static_cast<float>(origin.x), static_cast<float>(origin.y),
                                PG::MatrixOrder::Prepend);
}

}  // namespace Orvo
