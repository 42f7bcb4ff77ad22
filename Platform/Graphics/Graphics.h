#pragma once
// A graphics object of the library: what draws into one target, an image or a cairo image surface (also
// with no window behind it). It holds the drawing state the framework sets between calls: the modes, a
// translation of the world, and a clip rectangle kept in device pixels as it was when set, so that a later
// translation does not move it. Each drawing call runs on a fresh cairo context made from that state.
#include <cairo.h>

#include <initializer_list>
#include <memory>
#include <optional>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/GraphicsTypes.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageTypes.h"

namespace Platform::Graphics {

struct GraphicsModes {
    SmoothingMode smoothing = SmoothingMode::Default;
    InterpolationMode interpolation = InterpolationMode::Default;
    PixelOffsetMode pixelOffset = PixelOffsetMode::Default;
    CompositingMode compositing = CompositingMode::SourceOver;
    TextRenderingHint textRendering = TextRenderingHint::SystemDefault;
};

class Graphics {
public:
    // Over an ARGB32 or RGB24 image surface, which it keeps a reference to; null for any other surface.
    static std::unique_ptr<Graphics> CreateOverSurface(cairo_surface_t* surface);
    // Over an image, which must outlive the graphics. A premultiplied image is drawn into in place; a
    // straight one through a premultiplied copy written back after each call.
    static std::unique_ptr<Graphics> CreateOverImage(Image& image);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    const Image* GetTargetImage() const { return m_image; }

    GraphicsModes& Modes() { return m_modes; }
    const GraphicsModes& Modes() const { return m_modes; }

    // The world transform is a translation only: world point plus origin gives the device point.
    PointF GetOrigin() const { return m_origin; }
    void Translate(float dx, float dy);
    void ResetTransform() { m_origin = PointF{}; }

    // A clip rectangle in world coordinates, fixed in device pixels by the translation held now.
    void SetClip(const RectF& world, CombineMode mode);
    void ResetClip() { m_deviceClip.reset(); }
    // The clip in world coordinates, within the target's bounds.
    RectF GetClipBounds() const;

    // Where a one-pixel line must lie so that it covers whole pixels: pixel centres sit at whole
    // coordinates unless the pixel offset mode moves them by half a pixel.
    double GetPixelCentre() const;
    cairo_filter_t GetImageFilter() const;

    // Runs draw(cr) on a cairo context of the target with the clip, the translation and the modes applied,
    // and keeps the outcome as the last status.
    template <class DrawFn>
    Status Draw(DrawFn&& draw) {
        DrawingContext context;
        Status status = Begin(context, true);
        if (status == Status::Ok) {
            draw(context.cr);
            status = End(context);
        }
        return Record(status);
    }

    // Fills the whole target with the colour, replacing what is there; the clip is reset first, so that a
    // clip left from earlier drawing cannot keep stale pixels.
    Status Clear(uint32_t argb);

    Status GetLastStatus() const { return m_lastStatus; }
    Status Record(Status status) {
        m_lastStatus = status;
        return status;
    }

private:
    struct DrawingContext {
        cairo_surface_t* surface = nullptr;
        bool ownsSurface = false;
        cairo_t* cr = nullptr;
    };

    Graphics(cairo_surface_t* surface, Image* image, int32_t width, int32_t height);
    Status Begin(DrawingContext& context, bool applyState);
    Status End(DrawingContext& context);
    void ApplyState(cairo_t* cr) const;

    // The surface drawn into; null for a straight image, whose copy is made for each call.
    cairo_surface_t* m_surface;
    Image* m_image;
    int32_t m_width;
    int32_t m_height;
    GraphicsModes m_modes;
    PointF m_origin;
    std::optional<RectF> m_deviceClip;
    Status m_lastStatus = Status::Ok;
};

// One channel of a 0xAARRGGBB colour (shift 24 alpha, 16 red, 8 green, 0 blue) as 0 to 1.
double ArgbChannel(uint32_t argb, int shift);

// Sets cairo's source to the straight 0xAARRGGBB colour.
void SetSourceArgb(cairo_t* cr, uint32_t argb);

// True when none of the values is infinite or not a number: cairo is never handed such coordinates.
bool AreFinite(std::initializer_list<float> values);

}  // namespace Platform::Graphics
