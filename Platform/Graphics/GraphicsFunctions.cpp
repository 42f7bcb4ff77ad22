/*
 * Exposes the graphics object through Status-returning functions. Each one validates pointers,
 * enum values and finiteness, changes or reads the object's state, and records the outcome as its
 * last status. A null graphics is answered with InvalidParameter and nothing is recorded, since
 * there is no object to record on.
 */
#include "Platform/Graphics/GraphicsFunctions.h"

namespace Platform::Graphics {

namespace {

// Every target reports this resolution, whatever its surface.
constexpr float kDotsPerInch = 96.0f;

// Compares underlying values, so both ends are inclusive and any value cast into the enum outside
// them is caught.
template <class Mode>
bool IsInRange(Mode mode, Mode first, Mode last) {
    return static_cast<int32_t>(mode) >= static_cast<int32_t>(first) &&
           static_cast<int32_t>(mode) <= static_cast<int32_t>(last);
}

// Each setter passes the highest accepted value and the range starts at zero, so a mode below zero
// or past it is refused and recorded without changing the field.
template <class Mode>
Status SetMode(Graphics* graphics, Mode GraphicsModes::*field, Mode mode, Mode last) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    if (!IsInRange(mode, Mode{}, last)) {
        return graphics->Record(Status::InvalidParameter);
    }
    graphics->Modes().*field = mode;
    return graphics->Record(Status::Ok);
}

// Reads record Ok too, so a successful get clears an earlier failure from the last status.
template <class Mode>
Status GetMode(Graphics* graphics, Mode GraphicsModes::*field, Mode* mode) {
    if (graphics == nullptr || mode == nullptr) {
        return Status::InvalidParameter;
    }
    *mode = graphics->Modes().*field;
    return graphics->Record(Status::Ok);
}

// A null out pointer returns InvalidParameter without recording it.
template <class Value>
Status ReturnValue(Graphics* graphics, Value* out, Value value) {
    if (graphics == nullptr || out == nullptr) {
        return Status::InvalidParameter;
    }
    *out = value;
    return graphics->Record(Status::Ok);
}

}  // namespace

Status CreateGraphicsFromImage(Image* image, Graphics** graphics) {
    if (image == nullptr || graphics == nullptr) {
        return Status::InvalidParameter;
    }
    *graphics = Graphics::CreateOverImage(*image).release();
    return image->Record(*graphics ? Status::Ok : Status::OutOfMemory);
}

Status CreateGraphicsFromSurface(cairo_surface_t* surface, Graphics** graphics) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    *graphics = Graphics::CreateOverSurface(surface).release();
    return *graphics ? Status::Ok : Status::InvalidParameter;
}

Status DeleteGraphics(Graphics* graphics) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    delete graphics;
    return Status::Ok;
}

Status SetSmoothingMode(Graphics* graphics, SmoothingMode mode) {
    return SetMode(graphics, &GraphicsModes::smoothing, mode, SmoothingMode::AntiAlias);
}
Status GetSmoothingMode(Graphics* graphics, SmoothingMode* mode) {
    return GetMode(graphics, &GraphicsModes::smoothing, mode);
}
Status SetInterpolationMode(Graphics* graphics, InterpolationMode mode) {
    return SetMode(graphics, &GraphicsModes::interpolation, mode, InterpolationMode::HighQualityBicubic);
}
Status GetInterpolationMode(Graphics* graphics, InterpolationMode* mode) {
    return GetMode(graphics, &GraphicsModes::interpolation, mode);
}
Status SetPixelOffsetMode(Graphics* graphics, PixelOffsetMode mode) {
    return SetMode(graphics, &GraphicsModes::pixelOffset, mode, PixelOffsetMode::Half);
}
Status GetPixelOffsetMode(Graphics* graphics, PixelOffsetMode* mode) {
    return GetMode(graphics, &GraphicsModes::pixelOffset, mode);
}
Status SetCompositingMode(Graphics* graphics, CompositingMode mode) {
    return SetMode(graphics, &GraphicsModes::compositing, mode, CompositingMode::SourceCopy);
}
Status GetCompositingMode(Graphics* graphics, CompositingMode* mode) {
    return GetMode(graphics, &GraphicsModes::compositing, mode);
}
Status SetTextRenderingHint(Graphics* graphics, TextRenderingHint hint) {
    return SetMode(graphics, &GraphicsModes::textRendering, hint, TextRenderingHint::ClearTypeGridFit);
}
Status GetTextRenderingHint(Graphics* graphics, TextRenderingHint* hint) {
    return GetMode(graphics, &GraphicsModes::textRendering, hint);
}

Status TranslateWorldTransform(Graphics* graphics, float dx, float dy, MatrixOrder order) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    // The order is checked but not used: adding two offsets gives the same origin whichever comes
    // first, so prepend and append agree for a translation-only transform.
    if (!AreFinite({dx, dy}) || !IsInRange(order, MatrixOrder::Prepend, MatrixOrder::Append)) {
        return graphics->Record(Status::InvalidParameter);
    }
    graphics->Translate(dx, dy);
    return graphics->Record(Status::Ok);
}

Status ResetWorldTransform(Graphics* graphics) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    graphics->ResetTransform();
    return graphics->Record(Status::Ok);
}

Status GetWorldTransform(Graphics* graphics, Matrix* matrix) {
    if (graphics == nullptr || matrix == nullptr) {
        return Status::InvalidParameter;
    }
    const PointF origin = graphics->GetOrigin();
    // The identity's four entries are followed by the offset, so origin (3,4) gives {1,0,0,1,3,4}.
    matrix->SetElements(Matrix::Elements{1, 0, 0, 1, origin.x, origin.y});
    return graphics->Record(Status::Ok);
}

Status SetClipRect(Graphics* graphics, float x, float y, float width, float height, CombineMode mode) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    // A non-finite edge or an unknown combine mode leaves the existing clip in place.
    if (!AreFinite({x, y, width, height}) || !IsInRange(mode, CombineMode::Replace, CombineMode::Intersect)) {
        return graphics->Record(Status::InvalidParameter);
    }
    graphics->SetClip(RectF{x, y, width, height}, mode);
    return graphics->Record(Status::Ok);
}

Status ResetClip(Graphics* graphics) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    graphics->ResetClip();
    return graphics->Record(Status::Ok);
}

Status GetClipBounds(Graphics* graphics, RectF* bounds) {
    // The null check comes first because the bounds are computed before ReturnValue can test
    // graphics.
    return graphics ? ReturnValue(graphics, bounds, graphics->GetClipBounds()) : Status::InvalidParameter;
}

Status GraphicsClear(Graphics* graphics, uint32_t argb) {
    // Clear records its own status.
    return graphics ? graphics->Clear(argb) : Status::InvalidParameter;
}

Status Flush(Graphics* graphics, FlushIntention intention) {
    if (graphics == nullptr) {
        return Status::InvalidParameter;
    }
    // Each drawing call has reached the pixels when it returns.
    const bool known = IsInRange(intention, FlushIntention::Flush, FlushIntention::Sync);
    return graphics->Record(known ? Status::Ok : Status::InvalidParameter);
}

Status GetDpiX(Graphics* graphics, float* dpi) { return ReturnValue(graphics, dpi, kDotsPerInch); }

Status GetDpiY(Graphics* graphics, float* dpi) { return ReturnValue(graphics, dpi, kDotsPerInch); }

Status GetLastGraphicsStatus(const Graphics* graphics) {
    // Reading the last status records nothing, so it stays as it was.
    return graphics ? graphics->GetLastStatus() : Status::InvalidParameter;
}

Status CreateBitmapFromGraphics(int32_t width, int32_t height, Graphics* graphics, Image** bitmap) {
    if (graphics == nullptr || bitmap == nullptr) {
        return Status::InvalidParameter;
    }
    // The graphics only receives the recorded status; the new bitmap is always 32bpp premultiplied
    // at the given size.
    Status status = Image::ValidateSize(width, height);
    if (status == Status::Ok) {
        std::unique_ptr<Image> made = Image::CreateOwned(width, height, PixelFormat32bppPARGB);
        status = made ? Status::Ok : Status::OutOfMemory;
        *bitmap = made.release();
    }
    return graphics->Record(status);
}

}  // namespace Platform::Graphics
