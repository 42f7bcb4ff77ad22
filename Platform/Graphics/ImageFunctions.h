#pragma once
// The image half of the 2D graphics library, as the framework calls it: bitmaps decoded from PNG bytes or
// laid over memory of the caller, locks on rectangles of their pixels, single pixels, sizes, disposal.
// Every function answers with a Status and never throws; a null or out-of-range argument is a status,
// never a read or write outside an image. Calls on an image keep their status as its last one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageTypes.h"

namespace Platform::Graphics {

// A new bitmap decoded from the bytes of an image file (PNG); see DecodePng for the failures.
Status CreateBitmapFromStream(std::span<const std::byte> bytes, Image** image);

// A new bitmap of 32-bit ARGB pixels. With scan0 it uses the caller's memory, without copying it: rows of
// stride bytes (a multiple of 4, at least 4 * width), which must outlive the bitmap. Without scan0 the
// bitmap has zeroed memory of its own and the stride is ignored.
Status CreateBitmapFromScan0(int32_t width, int32_t height, int32_t stride, PixelFormat format, uint8_t* scan0,
                             Image** image);

// Deletes the bitmap (a lock still held ends with it).
Status DisposeImage(Image* image);

Status GetImageWidth(Image* image, uint32_t* width);
Status GetImageHeight(Image* image, uint32_t* height);
// (0, 0, width, height) in pixels.
Status GetImageBounds(Image* image, RectF* bounds, Unit* unit);

// Locks a rectangle (null: the whole bitmap) for reading and/or writing; data then points straight at the
// rectangle's pixels, so writes are the bitmap's own. InvalidParameter for a rectangle that does not lie
// wholly inside; WrongState while another lock is held.
Status BitmapLockBits(Image* image, const Rect* rect, uint32_t flags, PixelFormat format, BitmapData* data);
// Ends the lock that data came from.
Status BitmapUnlockBits(Image* image, BitmapData* data);

// The pixel as 0xAARRGGBB. InvalidParameter outside the bitmap, WrongState while it is locked.
Status BitmapGetPixel(Image* image, int32_t x, int32_t y, uint32_t* argb);
Status BitmapSetPixel(Image* image, int32_t x, int32_t y, uint32_t argb);

// The status of the last call made on the bitmap (InvalidParameter for none).
Status GetLastImageStatus(const Image* image);

// Owns a bitmap of this library and disposes of it.
struct ImageDisposer {
    void operator()(Image* image) const { DisposeImage(image); }
};
using ImagePtr = std::unique_ptr<Image, ImageDisposer>;

}  // namespace Platform::Graphics
