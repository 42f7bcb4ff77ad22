/*
 * Keeps the modes, the translation and the device-space clip as plain fields. Each drawing call
 * goes through Begin, which makes a cairo context on the surface, or on a copy of a straight
 * image, and applies that state. End then checks cairo's status, flushes and writes any copy back.
 * Draw and Clear record the outcome as the last status.
 */
#include "Platform/Graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Platform/Graphics/ImageSurface.h"

namespace Platform::Graphics {

namespace {

// An empty overlap keeps the clamped corner with zero size: (0,0,10,10) and (20,0,5,5) give
// (20,0,0,5).
RectF Intersect(const RectF& a, const RectF& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::min(a.y + a.height, b.y + b.height);
    return RectF{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// A null pointer, an error status, a non-image surface or a format other than ARGB32 and RGB24 all
// give false.
bool IsDrawableSurface(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return false;
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    return format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24;
}

bool Smooths(SmoothingMode mode) {
    return mode == SmoothingMode::HighQuality || mode == SmoothingMode::AntiAlias;
}

}  // namespace

// For 0x80FF0000, shift 24 gives 128/255, about 0.5, and shift 16 gives 1.
double ArgbChannel(uint32_t argb, int shift) { return ((argb >> shift) & 0xFF) / 255.0; }

void SetSourceArgb(cairo_t* cr, uint32_t argb) {
    cairo_set_source_rgba(cr, ArgbChannel(argb, 16), ArgbChannel(argb, 8), ArgbChannel(argb, 0),
                          ArgbChannel(argb, 24));
}

bool AreFinite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}

Graphics::Graphics(cairo_surface_t* surface, Image* image, int32_t width, int32_t height)
    : m_surface(surface), m_image(image), m_width(width), m_height(height) {}

Graphics::~Graphics() {
    if (m_surface != nullptr) {
        cairo_surface_destroy(m_surface);
    }
}

// The reference is taken only once the object exists, so the destructor's destroy balances it and
// a failed allocation leaves the caller's count alone.
std::unique_ptr<Graphics> Graphics::CreateOverSurface(cairo_surface_t* surface) {
    if (!IsDrawableSurface(surface)) {
        return nullptr;
    }
    std::unique_ptr<Graphics> graphics(new (std::nothrow) Graphics(
        surface, nullptr, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)));
    if (graphics) {
        cairo_surface_reference(surface);
    }
    return graphics;
}

std::unique_ptr<Graphics> Graphics::CreateOverImage(Image& image) {
    cairo_surface_t* surface = nullptr;
    // A straight image leaves the surface null, so Begin makes a copy for each call.
    if (image.IsPremultiplied()) {
        // Its memory is laid out as cairo's ARGB32, so cairo draws straight into it.
        surface = cairo_image_surface_create_for_data(image.GetRow(0), CAIRO_FORMAT_ARGB32, image.GetWidth(),
                                                      image.GetHeight(), image.GetStride());
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return nullptr;
        }
    }
    std::unique_ptr<Graphics> graphics(
        new (std::nothrow) Graphics(surface, &image, image.GetWidth(), image.GetHeight()));
    // When allocation fails the surface created above is released here, since no destructor will
    // run.
    if (!graphics && surface != nullptr) {
        cairo_surface_destroy(surface);
    }
    return graphics;
}

void Graphics::Translate(float dx, float dy) {
    m_origin.x += dx;
    m_origin.y += dy;
}

void Graphics::SetClip(const RectF& world, CombineMode mode) {
    // The clip is moved into device pixels by the current origin: origin (10,5) and world
    // (0,0,100,50) give (10,5,100,50); Intersect with no clip yet acts as Replace.
    const RectF device{world.x + m_origin.x, world.y + m_origin.y, world.width, world.height};
    if (mode == CombineMode::Intersect && m_deviceClip) {
        m_deviceClip = Intersect(*m_deviceClip, device);
    } else {
        m_deviceClip = device;
    }
}

RectF Graphics::GetClipBounds() const {
    // The target's bounds are cut by any clip, then moved back by the origin: a 200x100 target,
    // clip (10,5,100,50) and origin (10,5) give (0,0,100,50).
    RectF device{0, 0, static_cast<float>(m_width), static_cast<float>(m_height)};
    if (m_deviceClip) {
        device = Intersect(device, *m_deviceClip);
    }
    return RectF{device.x - m_origin.x, device.y - m_origin.y, device.width, device.height};
}

double Graphics::GetPixelCentre() const {
    const PixelOffsetMode mode = m_modes.pixelOffset;
    return mode == PixelOffsetMode::HighQuality || mode == PixelOffsetMode::Half ? 0.0 : 0.5;
}

cairo_filter_t Graphics::GetImageFilter() const {
    switch (m_modes.interpolation) {
        case InterpolationMode::NearestNeighbor:
            return CAIRO_FILTER_NEAREST;
        case InterpolationMode::HighQuality:
        case InterpolationMode::Bicubic:
        case InterpolationMode::HighQualityBicubic:
            return CAIRO_FILTER_GOOD;
        default:
            return CAIRO_FILTER_BILINEAR;
    }
}

void Graphics::ApplyState(cairo_t* cr) const {
    cairo_set_antialias(cr, Smooths(m_modes.smoothing) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // The clip is applied before the translation, so its rectangle is read in device pixels;
    // swapping the two would shift it by the origin.
    if (m_deviceClip) {
        cairo_rectangle(cr, m_deviceClip->x, m_deviceClip->y, m_deviceClip->width, m_deviceClip->height);
        cairo_clip(cr);
    }
    cairo_translate(cr, m_origin.x, m_origin.y);
    cairo_set_operator(cr, m_modes.compositing == CompositingMode::SourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                               : CAIRO_OPERATOR_OVER);
}

Status Graphics::Begin(DrawingContext& context, bool applyState) {
    if (m_image != nullptr && m_image->IsLocked()) {
        return Status::WrongState;
    }
    context.surface = m_surface;
    if (context.surface == nullptr) {
        // The copy made here is owned by the context, so End writes it back and destroys it.
        const Status status = CreateSurfaceFromImage(*m_image, &context.surface);
        if (status != Status::Ok) {
            return status;
        }
        context.ownsSurface = true;
    }
    context.cr = cairo_create(context.surface);
    if (applyState) {
        ApplyState(context.cr);
    }
    return Status::Ok;
}

Status Graphics::End(DrawingContext& context) {
    // Cairo's status is read before the context is destroyed, and the flush makes the drawing
    // reach surface memory before the copy is read.
    Status status = StatusOfCairo(cairo_status(context.cr));
    cairo_destroy(context.cr);
    cairo_surface_flush(context.surface);
    if (context.ownsSurface) {
        // A failed call does not write its copy back, so the image keeps its earlier pixels.
        if (status == Status::Ok) {
            status = CopySurfaceToImage(context.surface, *m_image);
        }
        cairo_surface_destroy(context.surface);
    }
    return status;
}

Status Graphics::Clear(uint32_t argb) {
    ResetClip();
    DrawingContext context;
    // No state is applied, so the paint covers the whole target whatever the origin and modes, and
    // the source operator replaces alpha too.
    Status status = Begin(context, false);
    if (status == Status::Ok) {
        cairo_set_operator(context.cr, CAIRO_OPERATOR_SOURCE);
        SetSourceArgb(context.cr, argb);
        cairo_paint(context.cr);
        status = End(context);
    }
    return Record(status);
}

}  // namespace Platform::Graphics
