#pragma once
// Graphics objects as the framework calls them: made over an image or a surface, their modes, their
// translation-only world transform, their clip rectangle, clearing and flushing, and bitmaps made to be
// drawn into. Every function answers with a Status and never throws; a null object, an unknown mode or a
// coordinate that is not a finite number is InvalidParameter. Calls on a graphics keep their status as its
// last one.
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "Platform/Graphics/Graphics.h"
#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/GraphicsTypes.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Matrix.h"

namespace Platform::Graphics {

// A graphics that draws into the image (which must outlive it), with default modes.
Status CreateGraphicsFromImage(Image* image, Graphics** graphics);
// A graphics that draws into an ARGB32 or RGB24 cairo image surface, such as a window's back buffer.
Status CreateGraphicsFromSurface(cairo_surface_t* surface, Graphics** graphics);
Status DeleteGraphics(Graphics* graphics);

Status SetSmoothingMode(Graphics* graphics, SmoothingMode mode);
Status GetSmoothingMode(Graphics* graphics, SmoothingMode* mode);
Status SetInterpolationMode(Graphics* graphics, InterpolationMode mode);
Status GetInterpolationMode(Graphics* graphics, InterpolationMode* mode);
Status SetPixelOffsetMode(Graphics* graphics, PixelOffsetMode mode);
Status GetPixelOffsetMode(Graphics* graphics, PixelOffsetMode* mode);
Status SetCompositingMode(Graphics* graphics, CompositingMode mode);
Status GetCompositingMode(Graphics* graphics, CompositingMode* mode);
Status SetTextRenderingHint(Graphics* graphics, TextRenderingHint hint);
Status GetTextRenderingHint(Graphics* graphics, TextRenderingHint* hint);

// Moves the world by (dx, dy); with translations only, both orders give the same transform.
Status TranslateWorldTransform(Graphics* graphics, float dx, float dy, MatrixOrder order);
Status ResetWorldTransform(Graphics* graphics);
// Copies the world transform into the matrix.
Status GetWorldTransform(Graphics* graphics, Matrix* matrix);

// Replaces the clip with the rectangle or intersects it; the rectangle is in world coordinates and stays
// where they put it in device pixels, whatever the transform does later.
Status SetClipRect(Graphics* graphics, float x, float y, float width, float height, CombineMode mode);
Status ResetClip(Graphics* graphics);
// The clip in world coordinates, within the target's bounds.
Status GetClipBounds(Graphics* graphics, RectF* bounds);

// Fills the whole target with the colour, alpha included; resets the clip first.
Status GraphicsClear(Graphics* graphics, uint32_t argb);
Status Flush(Graphics* graphics, FlushIntention intention);
// Dots per inch of the graphics: bitmaps and surfaces are drawn at 96.
Status GetDpiX(Graphics* graphics, float* dpi);
Status GetDpiY(Graphics* graphics, float* dpi);

// The status of the last call made on the graphics (InvalidParameter for none).
Status GetLastGraphicsStatus(const Graphics* graphics);

// A new bitmap to draw into, of the size given, premultiplied as the surfaces drawn into are; it starts
// transparent black. The graphics only vouches for the format.
Status CreateBitmapFromGraphics(int32_t width, int32_t height, Graphics* graphics, Image** bitmap);

struct GraphicsDeleter {
    void operator()(Graphics* graphics) const { DeleteGraphics(graphics); }
};
using GraphicsPtr = std::unique_ptr<Graphics, GraphicsDeleter>;

}  // namespace Platform::Graphics
