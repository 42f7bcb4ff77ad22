#pragma once
// LGLRenderer: the OpenGL renderer. It draws with the fixed pipeline in window pixels (origin top left, y
// down), keeps the render state's origin in the model-view matrix and its clip in the scissor box, draws text
// through a FreeType font renderer over the glyph atlas, and keeps the OpenGL objects it makes for bitmaps,
// paths and rectangle lists in purgable caches, so that what is drawn every frame is built once. One
// rendering context, made for the renderer's window, serves all its render targets. UI thread only.
#include <cstdint>
#include <memory>

#include "Platform/GL/GLContext.h"
#include "Renderer/FontRenderer/FontRenderer.h"
#include "Renderer/OpenGL/GLDisplayList.h"
#include "Renderer/OpenGL/GLRenderContextInfo.h"
#include "Renderer/OpenGL/GLTexture.h"
#include "Renderer/PurgableObjectCache.h"
#include "Renderer/Renderer.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {

class LGLRenderer : public LRenderer {
public:
    // The application clock in milliseconds, wrapping at 32 bits; the caches are purged by it.
    using Clock = uint32_t (*)();

    static constexpr uint32_t kPurgeIntervalMs = 300000;
    static constexpr int32_t kDisplayListCacheSize = 256;
    static constexpr int32_t kTextureCacheSize = 64;

    template <class TGeometry>
    static uintptr_t HandleOf(const TGeometry& geometry) {
        return geometry.GetHandle();
    }
    using PathListCache = PurgableObjectCache<LGLDisplayList, PolylineT<float>, uintptr_t,
                                              &HandleOf<PolylineT<float>>, 8, &GetBits<8, 4, uintptr_t>>;
    using ColorRectListCache = PurgableObjectCache<LGLDisplayList, ColorRectListT<float>, uintptr_t,
                                                   &HandleOf<ColorRectListT<float>>, 8, &GetBits<8, 4, uintptr_t>>;
    // One texture per root image, so that all parts of a sprite sheet share it.
    using TextureCache = PurgableObjectCache<LGLTexture, ConstRCPtr<LBitmap>, uintptr_t, &LBitmap::GetHandle, 8,
                                             &GetBits<8, 4, uintptr_t>>;

    // The renderer with the FreeType font renderer over the glyph atlas, for the window; what
    // LRenderer::Create makes for the OpenGL type once a program has installed it (SetGLRendererMaker).
    static RCPtr<LRenderer> Make(WindowHandle window);

    // Makes the rendering context for the window (null: off screen) through the installed context factory;
    // a context that cannot be made is shown in a message box and raised as a Runtime Error.
    LGLRenderer(const ConstRCPtr<LFontRenderer>& fontRenderer, WindowHandle window);
    LGLRenderer(const ConstRCPtr<LFontRenderer>& fontRenderer, WindowHandle window, Clock clock);
    ~LGLRenderer() override;

    ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                              int32_t& bottomOffset) override;
    RectF MeasureText(const WString& text, const ConstRCPtr<LFont>& font) override;

    int32_t GetRendererType() const override { return RENDERER_OPENGL; }
    ORVORESULT InitRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                     ConstRCPtr<LRenderContextInfo>& context) override;
    ORVORESULT SetViewport(const RectL& viewport) override;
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
    // Throws a Failed Result for a null bitmap and a Logic Error for a resize type other than 0 to 3 (unless
    // the bitmap is drawn at its own size).
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectL& destination, int32_t resizeType) override;
    // E_INVALIDARG unless the source is an off-screen OpenGL context; E_FAIL while off-screen contexts have
    // no texture to copy from.
    ORVORESULT DrawRenderContextRect(const ConstRCPtr<LRenderContextInfo>& source, const PointL& destination,
                                     const RectL& sourceRect) override;
    ORVORESULT DrawRenderContext(const ConstRCPtr<LRenderContextInfo>& source, const PointL& position) override;

    // The scissor box follows the clip where the new local coordinates put it.
    void PushClipRect(const RectD& frame, const RectD& clip, const ConstRCPtr<LStencil>& stencil,
                      bool intersect) override;
    void SetClipRect(const RectD& clip) override;
    void Translate(const PointD& delta) override;

    const std::shared_ptr<Platform::GL::GLContext>& GetRenderingContext() const { return m_renderingContext; }
    const ConstRCPtr<LFontRenderer>& GetFontRenderer() const { return m_fontRenderer; }
    const PathListCache& GetFillPolygonLists() const { return m_fillPolygonLists; }
    const PathListCache& GetPolygonLists() const { return m_polygonLists; }
    const PathListCache& GetLineListLists() const { return m_lineListLists; }
    const PathListCache& GetPolylineLists() const { return m_polylineLists; }
    const ColorRectListCache& GetColorRectLists() const { return m_colorRectLists; }
    const TextureCache& GetTextures() const { return m_textures; }

private:
    enum class PathShape { LineList, Polyline, Outline, Fill };

    LGLRenderContextInfo* CurrentGLContext() const;
    // Makes the rendering context current and its surface the size of the context's viewport.
    bool Activate(LGLRenderContextInfo& context);
    void SetDefaultState() const;
    // The scissor box of a rectangle in local coordinates.
    void SetScissor(const RectD& rect) const;
    void ApplyClip() const;
    void Present(LGLRenderContextInfo& context);
    void PurgeWhenDue();

    PathListCache& CacheOf(PathShape shape);
    void DrawPath(const PolylineT<float>& points, PathShape shape, const ColorF& color, const PointF& offset,
                  const PointF& scale, bool cache);
    // The display list to compile the path into, or null to draw it directly; true in called when the
    // cached list was drawn and nothing more is to be done.
    RCPtr<LGLDisplayList> FindPathList(const PolylineT<float>& points, PathShape shape, bool cache, bool& called);
    void DrawPathVertices(const PolylineT<float>& points, PathShape shape) const;
    void DrawColorRects(const ColorRectListT<float>& list);
    // The underline and strikeout the font asks for, under the text just drawn at the origin.
    void DrawLineStrokes(const ConstRCPtr<LFont>& font, const TextBounds& bounds) const;

    LGLTexture* FindTexture(const ConstRCPtr<LBitmap>& bitmap);

    // The context first: the caches and the font renderer delete their OpenGL objects in it.
    std::shared_ptr<Platform::GL::GLContext> m_renderingContext;
    ConstRCPtr<LFontRenderer> m_fontRenderer;
    WindowHandle m_window;
    bool m_doubleBuffered = true;
    bool m_swapCopy = true;
    Clock m_clock;
    uint32_t m_lastPurge;
    PathListCache m_fillPolygonLists{kDisplayListCacheSize};
    PathListCache m_polygonLists{kDisplayListCacheSize};
    PathListCache m_lineListLists{kDisplayListCacheSize};
    PathListCache m_polylineLists{kDisplayListCacheSize};
    ColorRectListCache m_colorRectLists{kDisplayListCacheSize};
    TextureCache m_textures{kTextureCacheSize};
};

}  // namespace Orvo
