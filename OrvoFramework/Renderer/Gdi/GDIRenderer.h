#pragma once
// LGDIRenderer: the 2D renderer, the one the converter draws every window with. It draws with the 2D
// graphics library into the front surface of the current render context (LGDIRenderContextInfo) and
// presents a window's frame when its render pass ends. Costly device objects are kept between frames:
// images pre-rendered at the size and resize type they are drawn with, and the paths built from polylines.
// Its fonts and text measuring are those of LGDIFontCache, so text is drawn by the rule it is measured by.
// The render state's opacity and stencil are not applied. UI thread only; no locks.
#include <cstdint>

#include "Platform/Graphics/CachedBitmap.h"
#include "Platform/Graphics/GraphicsPath.h"
#include "Renderer/Gdi/GDIFontCache.h"
#include "Renderer/Gdi/GDIRenderContextInfo.h"
#include "Renderer/PurgableObjectCache.h"
#include "Renderer/Renderer.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {

class LGDIRenderer : public LRenderer {
public:
    // The application clock in milliseconds, wrapping at 32 bits; the bitmap cache is purged by it.
    using Clock = uint32_t (*)();

    // How often unused pre-rendered images are let go.
    static constexpr int32_t kPurgeIntervalMs = 300000;
    static constexpr int32_t kCacheCapacity = 256;

    // The operations that build a path from a polyline; each keeps its own path.
    enum class PathOperation : int32_t { LineList = 0, Polyline = 1, Polygon = 2, FilledPolygon = 3 };

    // One image pre-rendered at one size, ready to be drawn unscaled.
    class LCachedBitmap : public virtual LRefCountedObject {
    public:
        explicit LCachedBitmap(Platform::Graphics::CachedBitmap* cached) : m_cached(cached) {}
        Platform::Graphics::CachedBitmap* Get() const { return m_cached.get(); }

    private:
        Platform::Graphics::CachedBitmapPtr m_cached;
    };

    // The path one operation built from one polyline; even-odd filled.
    class LGraphicsPath : public virtual LRefCountedObject {
    public:
        explicit LGraphicsPath(Platform::Graphics::GraphicsPath* path) : m_path(path) {}
        Platform::Graphics::GraphicsPath* Get() const { return m_path.get(); }

    private:
        Platform::Graphics::GraphicsPathPtr m_path;
    };

    // What a pre-rendered image was made from: the bitmap (by identity, held so that its address is not
    // reused while the entry lives), the size and the resize type, so that no call is served a picture
    // made for another. All parts of one sprite sheet fall in one bucket and are told apart by the rest.
    template <uint32_t HashBits>
    struct CashableBitmapDescriptor {
        ConstRCPtr<LBitmap> bitmap;
        int32_t width = 0;
        int32_t height = 0;
        int32_t resizeType = 0;

        bool operator==(const CashableBitmapDescriptor& other) const {
            return bitmap == other.bitmap && width == other.width && height == other.height &&
                   resizeType == other.resizeType;
        }
        static CashableBitmapDescriptor GetSelf(const CashableBitmapDescriptor& descriptor) { return descriptor; }
        static uint32_t GetHashBits(const CashableBitmapDescriptor& descriptor) {
            return GetBits<HashBits, 4, uintptr_t>(reinterpret_cast<uintptr_t>(
                descriptor.bitmap ? descriptor.bitmap->GetGdiplusBitmap() : nullptr));
        }
    };
    using BitmapKey = CashableBitmapDescriptor<8>;

    // A polyline's path as one operation builds it.
    struct PathKey {
        uintptr_t polyline = 0;
        PathOperation operation = PathOperation::LineList;

        bool operator==(const PathKey& other) const = default;
        static PathKey GetSelf(const PathKey& key) { return key; }
        static uint32_t GetHashBits(const PathKey& key) { return GetBits<8, 4, uintptr_t>(key.polyline); }
    };

    using BitmapCache = PurgableObjectCache<LCachedBitmap, BitmapKey, BitmapKey, &BitmapKey::GetSelf, 8,
                                            &BitmapKey::GetHashBits>;
    using PathCache =
        PurgableObjectCache<LGraphicsPath, PathKey, PathKey, &PathKey::GetSelf, 8, &PathKey::GetHashBits>;

    LGDIRenderer();
    explicit LGDIRenderer(Clock clock);
    // A renderer for a screen of screenDpi dots per inch rather than the one the display reports.
    LGDIRenderer(Clock clock, int32_t screenDpi);
    ~LGDIRenderer() override;

    ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                              int32_t& bottomOffset) override;
    RectF MeasureText(const WString& text, const ConstRCPtr<LFont>& font) override;

    int32_t GetRendererType() const override { return RENDERER_GDIPLUS; }
    ORVORESULT InitRenderContextInfo(const RectL& viewport, WindowHandle window, bool offScreen,
                                     ConstRCPtr<LRenderContextInfo>& context) override;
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
    // Throws a Runtime Error outside a render pass and an Invalid Argument for a resize type other than
    // 0 to 3 (unless the bitmap is drawn at its own size, which every type draws alike).
    void DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectL& destination, int32_t resizeType) override;
    // Copies the rectangle of an off-screen context's surface; E_INVALIDARG for any other context.
    ORVORESULT DrawRenderContextRect(const ConstRCPtr<LRenderContextInfo>& source, const PointL& destination,
                                     const RectL& sourceRect) override;
    // Shifts an off-screen context's own content by the offset; E_INVALIDARG for any other context.
    ORVORESULT DrawRenderContext(const ConstRCPtr<LRenderContextInfo>& source, const PointL& position) override;

    // Also applies the new clip where the new local coordinates put it: without intersect the clip is given in
    // them, but the base sets it before it moves the origin there.
    void PushClipRect(const RectD& frame, const RectD& clip, const ConstRCPtr<LStencil>& stencil,
                      bool intersect) override;
    void SetClipRect(const RectD& clip) override;
    void Translate(const PointD& delta) override;

    // 96 divided by the resolution of the current context's graphics, read at each RenderStart.
    float GetTextScale() const { return m_textScale; }
    const BitmapCache& GetBitmapCache() const { return m_bitmapCache; }
    const PathCache& GetPathCache() const { return m_pathCache; }

private:
    // The graphics of the current context's front surface; null outside a render pass.
    Platform::Graphics::Graphics* CurrentGraphics() const;
    // Sets the graphics' translation and clip to what the context's state says.
    void ApplyState(LGDIRenderContextInfo& context) const;
    // Sets the graphics' clip to the current state's clip rectangle at the current origin.
    void ApplyClip() const;
    void PurgeWhenDue();

    // The four polyline operations share this.
    void DrawPolylinePath(const PolylineT<float>& points, PathOperation operation, const ColorF& color,
                          const PointF& offset, const PointF& scale, bool keep);
    // The path of the polyline for the operation, built when the cache has none.
    Platform::Graphics::GraphicsPath* FindPath(const PolylineT<float>& points, PathOperation operation);
    // Draws a path, scaled about the local origin when scale is not 1.
    void StrokeOrFill(Platform::Graphics::GraphicsPath* path, PathOperation operation, uint32_t argb, float width,
                      const PointF& scale);

    // The image pre-rendered for the key, made when the cache has none; null when it cannot be made.
    Platform::Graphics::CachedBitmap* FindCachedBitmap(const BitmapKey& key);

    Clock m_clock;
    float m_textScale = 1.0f;
    RCPtr<LGDIRenderContextInfo> m_currentContext;
    LGDIFontCache m_fontCache;
    BitmapCache m_bitmapCache{kCacheCapacity};
    PathCache m_pathCache{kCacheCapacity};
    uint32_t m_lastPurge;
};

}  // namespace Orvo
