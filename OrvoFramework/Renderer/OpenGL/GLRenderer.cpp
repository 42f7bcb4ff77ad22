/*
 * Implements the renderer with fixed-function OpenGL calls. Make pairs a Freetype font renderer
 * with one LGLGlyphRenderer, the constructor builds the shared rendering context, and
 * InitRenderContextInfo wraps each target. RenderStart makes the target's context current, sizes
 * its surface, sets a top-down orthographic projection, pushes the model-view matrix and turns the
 * clip into a scissor box. RenderFinish pops and presents, restores an enclosing pass's target,
 * and at the outermost level purges the caches at most once per interval. Drawing calls do nothing
 * without a current OpenGL target.
 */
#include "Renderer/OpenGL/GLRenderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "ObjectBase/Exception.h"
#include "Platform/Kernel/Time.h"
#include "Platform/Window/MessageBoxService.h"
#include "Renderer/FontRenderer/FreetypeFontRenderer.h"
#include "Renderer/OpenGL/GLErrors.h"
#include "Renderer/OpenGL/GLGlyphRenderer.h"
#include "Renderer/OpenGL/GLRenderingContext.h"
#include "System/FrameworkStringTable.h"

namespace Orvo {

namespace {

constexpr const char* kRendererFile = "GLRenderer";
constexpr double kLargestCoordinate = 4503599627370496.0;  // 2^52

double Limited(double value) { return std::clamp(value, -kLargestCoordinate, kLargestCoordinate); }

// Rounds half away from zero, saturating at the int32 range.
int32_t RoundToInt(double value) {
    // For example, 2.5 becomes 3, -2.5 becomes -3 and 3e9 becomes 2147483647.
    return static_cast<int32_t>(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

void SetColor(const ColorF& color) { glColor4f(color.red, color.green, color.blue, color.alpha); }

// The rectangle as doubles with a negative width or height turned around.
RectD Normalised(const RectL& rect) {
    // For example, x 10 with width -4 becomes x 6 with width 4.
    RectD result{Limited(rect.x), Limited(rect.y), Limited(rect.width), Limited(rect.height)};
    if (result.width < 0) {
        result.x += result.width;
        result.width = -result.width;
    }
    if (result.height < 0) {
        result.y += result.height;
        result.height = -result.height;
    }
    return result;
}

// Gives empty text when there is no string table.
WString BuiltInText(const char16_t* key) {
    WString text;
    if (const ConstRCPtr<LStringTable> table = GetFrameworkStringTable()) {
        table->GetString(key, text);
    }
    return text;
}

// Shows the driver message box, then throws. InitRenderContextInfo calls it when the renderer's
// context cannot be made current.
[[noreturn]] void ReportSurfaceFailure() {
    const WString text = BuiltInText(u"GL_ERROR_MESSAGE_SET_PIXEL_FORMAT") + BuiltInText(u"GL_ERROR_UPDATE_DRIVER");
    const WString caption = BuiltInText(u"GL_ERROR_CAPTION");
    Platform::GetMessageBoxService().Show(nullptr, text.View(), caption.View(),
                                          Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
    ThrowRuntimeError(
        ComposeExceptionMessage("Runtime Error", "", "Orvo::LGLRenderer::InitRenderContextInfo", kRendererFile, 336));
}

}  // namespace

RCPtr<LRenderer> LGLRenderer::Make(WindowHandle window) {
    // One glyph processor both owns the atlases and draws from them.
    const ConstRCPtr<LGlyphProcessor> glyphs(new LGLGlyphRenderer());
    // The same processor goes in twice, once for each role the font renderer takes.
    const ConstRCPtr<LFontRenderer> fonts(new LFreetypeFontRenderer(glyphs, glyphs));
    return RCPtr<LRenderer>(new LGLRenderer(fonts, window));
}

LGLRenderer::LGLRenderer(const ConstRCPtr<LFontRenderer>& fontRenderer, WindowHandle window)
    : LGLRenderer(fontRenderer, window, &Platform::TimeGetTime) {}

LGLRenderer::LGLRenderer(const ConstRCPtr<LFontRenderer>& fontRenderer, WindowHandle window, Clock clock)
    : m_fontRenderer(fontRenderer), m_window(window), m_clock(clock), m_lastPurge(clock()) {
    GLRenderingContext made = GLRenderingContext::Create(window);
    m_renderingContext = std::move(made.context);
    // Whether the context is double-buffered and keeps its frame through a swap decides how
    // Present shows frames.
    m_doubleBuffered = made.doubleBuffered;
    m_swapCopy = made.swapCopy;
}

LGLRenderer::~LGLRenderer() {
    // The cached textures and display lists are deleted in the context that made them.
    if (m_renderingContext) {
        m_renderingContext->MakeCurrent();
    }
}

ORVORESULT LGLRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                                       int32_t& bottomOffset) {
    if (!m_fontRenderer) {
        return E_FAIL;
    }
    // The font renderer is stored through a const pointer, but its measuring calls are not const.
    return const_cast<LFontRenderer&>(*m_fontRenderer).GetFontMetrics(font, lineHeight, topOffset, bottomOffset);
}

RectF LGLRenderer::MeasureText(const WString& text, const ConstRCPtr<LFont>& font) {
    if (!m_fontRenderer) {
        return RectF{0, 0, 0, 0};
    }
    return const_cast<LFontRenderer&>(*m_fontRenderer).MeasureText(text, font);
}

LGLRenderContextInfo* LGLRenderer::CurrentGLContext() const {
    // Null when no pass is running or the current target is not an OpenGL one.
    return dynamic_cast<LGLRenderContextInfo*>(GetCurrentContext());
}

ORVORESULT LGLRenderer::InitRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                              ConstRCPtr<LRenderContextInfo>& context) {
    // The context reads the largest surface from the current OpenGL context.
    const bool current = m_renderingContext && m_renderingContext->MakeCurrent();
    std::shared_ptr<Platform::GL::GLContext> presenting = m_renderingContext;
    // A window other than the renderer's own gets its own presenting context. The renderer's own
    // window and off-screen targets present through the shared one.
    if (current && !offScreen && window != nullptr && window != m_window) {
        // Another window drawn by this renderer (a dialog its owner's renderer draws) presents through a
        // rendering context of its own, made while this one is current so that the two share the textures
        // and display lists.
        presenting = GLRenderingContext::Create(window).context;
    }
    // The target holds the shared context only weakly, as its renderer context.
    context = ConstRCPtr<LRenderContextInfo>(
        new LGLRenderContextInfo(viewport, window, offScreen, presenting, m_renderingContext));
    // The target has already been handed out through context when the failure is reported by
    // throwing.
    if (!current) {
        ReportSurfaceFailure();
    }
    // Applied to whichever context is current once any new presenting context has been made.
    SetDefaultState();
    return S_OK;
}

void LGLRenderer::SetDefaultState() const {
    glClearColor(0, 0, 0, 0);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The alpha test discards fragments with alpha at most 1/255, so blank atlas borders write
    // nothing.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 1.0f / 255.0f);
    // Modulate multiplies the texture by the current colour, which is how glColor tints the alpha
    // glyph atlases.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With the scissor test always on, every clip change only has to move the scissor box.
    glEnable(GL_SCISSOR_TEST);
    DrainGLErrors();
}

bool LGLRenderer::Activate(LGLRenderContextInfo& context) {
    if (!context.MakeCurrent()) {
        return false;
    }
    // The surface is made at one pixel; it takes the size of the target it draws (growing only for an
    // off-screen target, which shares it with the window's).
    Platform::GL::GLContext& surface = *context.presentContext;
    // A viewport of (0, 0, 800, 600) needs an 800x600 surface. A window surface must match it
    // exactly, while an off-screen one only has to be large enough.
    const int32_t width = std::max(1, context.viewport.x + context.viewport.width);
    const int32_t height = std::max(1, context.viewport.y + context.viewport.height);
    const bool fits = context.offScreen ? surface.GetWidth() >= width && surface.GetHeight() >= height
                                        : surface.GetWidth() == width && surface.GetHeight() == height;
    return fits || surface.Resize(width, height);
}

ORVORESULT LGLRenderer::RenderStart(const ConstRCPtr<LRenderContextInfo>& context) {
    LRenderer::RenderStart(context);
    LGLRenderContextInfo* current = CurrentGLContext();
    // A target that cannot be activated gets no viewport, matrix or clip, yet the call still
    // returns S_OK.
    if (current == nullptr || !Activate(*current)) {
        return S_OK;
    }
    SetViewport(current->viewport);
    glPushMatrix();
    // A nested pass starts from its own target's origin, not from the translation of the pass around it.
    glLoadIdentity();
    const PointD& origin = current->state.origin;
    // The origin is the target's translation in the state, applied on top of the fresh identity.
    if (origin.x != 0 || origin.y != 0) {
        glTranslatef(static_cast<float>(origin.x), static_cast<float>(origin.y), 0);
    }
    ApplyClip();
    return S_OK;
}

ORVORESULT LGLRenderer::SetViewport(const RectL& viewport) {
    const ORVORESULT result = LRenderer::SetViewport(viewport);
    if (result != S_OK) {
        return result;
    }
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    GLint applied[4] = {0, 0, 0, 0};
    // The projection is built from the viewport OpenGL actually applied. Top and bottom are
    // swapped, so y 0 is at the top: for an 800x600 viewport, (0, 0) maps to the top-left and
    // (800, 600) to the bottom-right.
    glGetIntegerv(GL_VIEWPORT, applied);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, applied[2], applied[3], 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    DrainGLErrors();
    return S_OK;
}

void LGLRenderer::Present(LGLRenderContextInfo& context) {
    // The rendering context keeps the frame through a swap, so presenting never has to copy it back.
    if (context.offScreen || !m_doubleBuffered || !m_swapCopy) {
        glFlush();
        return;
    }
    context.SwapBuffers();
    DrainGLErrors();
}

ORVORESULT LGLRenderer::RenderFinish(const ConstRCPtr<LRenderContextInfo>& context) {
    LGLRenderContextInfo* finishing = CurrentGLContext();
    // Only a target that is still current is popped and presented. The base class then removes it
    // from the pass stack.
    const bool matches = finishing != nullptr && finishing == context.Get();
    if (matches) {
        DrainGLErrors();
        glPopMatrix();
        Present(*finishing);
    }
    LRenderer::RenderFinish(context);
    if (GetContextDepth() == 0) {
        PurgeWhenDue();
    } else if (LGLRenderContextInfo* outer = CurrentGLContext(); outer != nullptr && Activate(*outer)) {
        SetViewport(outer->viewport);
        ApplyClip();
    }
    return S_OK;
}

void LGLRenderer::PurgeWhenDue() {
    const uint32_t now = m_clock();
    // Unsigned subtraction stays right across clock wraparound. With last 4294967000 and now 500,
    // the difference is 796.
    if (now - m_lastPurge <= kPurgeIntervalMs) {
        return;
    }
    m_lastPurge = now;
    m_fillPolygonLists.Purge();
    m_polygonLists.Purge();
    m_lineListLists.Purge();
    m_polylineLists.Purge();
    m_colorRectLists.Purge();
    m_textures.Purge();
}

void LGLRenderer::SetScissor(const RectD& rect) const {
    const LGLRenderContextInfo* context = CurrentGLContext();
    if (context == nullptr) {
        return;
    }
    // In doubles until the end: the clip of a fresh state reaches far beyond the int32 range.
    const PointD& origin = context->state.origin;
    const double left = std::round(rect.x + origin.x);
    // OpenGL's scissor origin is bottom-left, so the top-down rectangle is flipped against the
    // viewport height. With height 600, y 100, rect height 50 and origin 0, bottom = 600 - 150 =
    // 450.
    const double bottom = std::round(context->viewport.height - (rect.y + origin.y + rect.height));
    double width = std::round(rect.width);
    double height = std::round(rect.height);
    // The part left of or below the surface is cut off by shrinking the width or height by the
    // overshoot.
    if (left < 0) {
        width += left;
    }
    if (bottom < 0) {
        height += bottom;
    }
    if (width > 0 && height > 0) {
        glScissor(RoundToInt(std::max(left, 0.0)), RoundToInt(std::max(bottom, 0.0)), RoundToInt(width),
                  RoundToInt(height));
    } else {
        // A box just outside the surface: nothing is drawn until the clip changes.
        glScissor(context->viewport.width, 0, 1, 1);
    }
}

void LGLRenderer::ApplyClip() const {
    if (const LGLRenderContextInfo* context = CurrentGLContext()) {
        SetScissor(context->state.clipRect);
    }
}

void LGLRenderer::PushClipRect(const RectD& frame, const RectD& clip, const ConstRCPtr<LStencil>& stencil,
                               bool intersect) {
    LRenderer::PushClipRect(frame, clip, stencil, intersect);
    ApplyClip();
}

void LGLRenderer::SetClipRect(const RectD& clip) {
    LRenderer::SetClipRect(clip);
    ApplyClip();
}

void LGLRenderer::Translate(const PointD& delta) {
    LRenderer::Translate(delta);
    // The base class state moves even without a target, but the OpenGL matrix moves only with one.
    if (CurrentGLContext() != nullptr && (delta.x != 0 || delta.y != 0)) {
        glTranslatef(static_cast<float>(delta.x), static_cast<float>(delta.y), 0);
    }
}

void LGLRenderer::DrawText(const WString& text, const ConstRCPtr<LFont>& font, const PointL& position,
                           const ColorF& color) {
    if (!m_fontRenderer || text.GetLength() == 0 || CurrentGLContext() == nullptr) {
        return;
    }
    SetColor(color);
    const PointD at{static_cast<double>(position.x), static_cast<double>(position.y)};
    // Glyphs are placed relative to the origin, so the text is drawn after translating to the
    // position, and the translation is undone afterwards.
    Translate(at);
    LFontRenderer& fonts = const_cast<LFontRenderer&>(*m_fontRenderer);
    fonts.RenderText(text, font, fonts.GetGlyphProcessor(), 0, 0, LGlyphProcessor::MODE_RENDER);
    if (font && (font->GetStyle() & (LFont::STYLE_UNDERLINE | LFont::STYLE_STRIKEOUT)) != 0) {
        // The strokes span the bounds the glyph processor collected for this text.
        DrawLineStrokes(font, fonts.GetTextBounds());
    }
    Translate({-at.x, -at.y});
    DrainGLErrors();
}

void LGLRenderer::DrawLineStrokes(const ConstRCPtr<LFont>& font, const TextBounds& bounds) const {
    const auto* freetype = dynamic_cast<const LFreetypeFontRenderer*>(m_fontRenderer.Get());
    LFreetypeFontRenderer::LineStrokes strokes;
    // Nothing is drawn unless the font renderer is the Freetype one, it supplies stroke metrics,
    // and the text has a positive width.
    if (freetype == nullptr || freetype->GetLineStrokes(font, strokes) != S_OK || !(bounds.right > bounds.left)) {
        return;
    }
    // The text's top is at the origin; the strokes are placed from its baseline, in the current colour.
    const float baseline = static_cast<float>(-font->GetTopOffset());
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    const auto stroke = [&](float top, float height) {
        glVertex2f(bounds.left, baseline + top);
        glVertex2f(bounds.right, baseline + top);
        glVertex2f(bounds.right, baseline + top + height);
        glVertex2f(bounds.left, baseline + top + height);
    };
    if ((font->GetStyle() & LFont::STYLE_UNDERLINE) != 0) {
        stroke(strokes.underlineTop, strokes.underlineHeight);
    }
    if ((font->GetStyle() & LFont::STYLE_STRIKEOUT) != 0) {
        stroke(strokes.strikeoutTop, strokes.strikeoutHeight);
    }
    glEnd();
}

void LGLRenderer::DrawRect(const RectL& rect, const ColorF& color, float penWidth) {
    if (CurrentGLContext() == nullptr) {
        return;
    }
    // A glyph atlas may still be bound; a frame is never textured.
    glDisable(GL_TEXTURE_2D);
    glLineWidth(penWidth);
    SetColor(color);
    const RectD r = Normalised(rect);
    // The strip closes the frame by repeating the first corner.
    glBegin(GL_LINE_STRIP);
    glVertex2d(r.x, r.y);
    glVertex2d(r.x + r.width, r.y);
    glVertex2d(r.x + r.width, r.y + r.height);
    glVertex2d(r.x, r.y + r.height);
    glVertex2d(r.x, r.y);
    glEnd();
    DrainGLErrors();
}

void LGLRenderer::FillRect(const RectL& rect, const ColorF& color, bool blend) {
    if (CurrentGLContext() == nullptr) {
        return;
    }
    const RectD r = Normalised(rect);
    // Blending draws a quad mixed with what is already there. Otherwise the rectangle is cleared,
    // which writes the colour's alpha as well.
    if (blend) {
        SetColor(color);
        glDisable(GL_TEXTURE_2D);
        glBegin(GL_QUADS);
        glVertex2d(r.x, r.y);
        glVertex2d(r.x + r.width, r.y);
        glVertex2d(r.x + r.width, r.y + r.height);
        glVertex2d(r.x, r.y + r.height);
        glEnd();
        DrainGLErrors();
        return;
    }
    // Replacing is clearing the rectangle to the colour, alpha included.
    SetScissor(r);
    glClearColor(color.red, color.green, color.blue, color.alpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Puts the clear colour back to SetDefaultState's transparent black.
    glClearColor(0, 0, 0, 0);
    ApplyClip();
    DrainGLErrors();
}

void LGLRenderer::FillAndFrameRect(const RectL& rect, const ColorF& fillColor, const ColorF& frameColor,
                                   float penWidth) {
    // Skips a fully transparent colour. The fill is always blended.
    if (fillColor.alpha > 0) {
        FillRect(rect, fillColor, true);
    }
    if (frameColor.alpha > 0) {
        DrawRect(rect, frameColor, penWidth);
    }
}

void LGLRenderer::DrawLine(const PointF& from, const PointF& to, const ColorF& color, float width) {
    if (CurrentGLContext() == nullptr) {
        return;
    }
    // Texturing is switched off so that the line takes the plain colour.
    glDisable(GL_TEXTURE_2D);
    glLineWidth(width);
    SetColor(color);
    glBegin(GL_LINES);
    glVertex2d(from.x, from.y);
    glVertex2d(to.x, to.y);
    glEnd();
    DrainGLErrors();
}

}  // namespace Orvo
