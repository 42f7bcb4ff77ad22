/*
 * Gives code outside the library its access to images: made from PNG bytes or from the caller's
 * pixels, measured, locked and unlocked, and read or written one pixel at a time. Each call that
 * has an image records its result there, so GetLastImageStatus reports the last one. A null image
 * is InvalidParameter and has nothing recorded. Single-pixel reads and writes are refused with
 * WrongState while a lock is held.
 */
#include "Platform/Graphics/ImageFunctions.h"

#include "Platform/Graphics/PngDecoder.h"

namespace Platform::Graphics {

namespace {

constexpr uint32_t kKnownLockModes = ImageLockModeRead | ImageLockModeWrite | ImageLockModeUserInputBuf;

// A null scan0 means the library allocates, so only the size is checked and the stride is ignored.
// Caller pixels also need a valid stride and must start on a 4-byte boundary.
Status ValidateScan0(int32_t width, int32_t height, int32_t stride, uint8_t* scan0) {
    Status status = Image::ValidateSize(width, height);
    if (status == Status::Ok && scan0 != nullptr) {
        status = Image::ValidateStride(width, stride);
        if (reinterpret_cast<uintptr_t>(scan0) % alignof(uint32_t) != 0) {
            status = Status::InvalidParameter;
        }
    }
    return status;
}

Status ValidateLockMode(uint32_t flags) {
    // Unknown bits are rejected, and at least one of read or write must be asked for. For example,
    // flags of 0, or of ImageLockModeUserInputBuf alone, are InvalidParameter.
    if ((flags & ~kKnownLockModes) != 0 || (flags & (ImageLockModeRead | ImageLockModeWrite)) == 0) {
        return Status::InvalidParameter;
    }
    // The caller's own buffer would be filled by conversion, which no format here needs.
    return (flags & ImageLockModeUserInputBuf) != 0 ? Status::NotImplemented : Status::Ok;
}

Status LockImage(Image& image, const Rect* rect, uint32_t flags, PixelFormat format, BitmapData& data) {
    // No conversion is done, so the requested format must be the image's own. This is checked
    // before the lock mode, so a wrong format is InvalidParameter even when
    // ImageLockModeUserInputBuf is set.
    if (format != image.GetPixelFormat()) {
        return Status::InvalidParameter;
    }
    const Status status = ValidateLockMode(flags);
    if (status != Status::Ok) {
        return status;
    }
    // A null rectangle locks the whole image.
    return image.Lock(rect ? *rect : Rect{0, 0, image.GetWidth(), image.GetHeight()}, data);
}

Status CheckPixelAccess(const Image& image, int32_t x, int32_t y) {
    if (!image.Contains(x, y)) {
        return Status::InvalidParameter;
    }
    // Range is checked first, so a point outside the image is InvalidParameter even while the
    // image is locked.
    return image.IsLocked() ? Status::WrongState : Status::Ok;
}

// side picks which dimension is read, so width and height share the same null checks and
// recording.
Status ReadSide(Image* image, int32_t (Image::*side)() const, uint32_t* value) {
    if (image == nullptr) {
        return Status::InvalidParameter;
    }
    if (value == nullptr) {
        return image->Record(Status::InvalidParameter);
    }
    *value = static_cast<uint32_t>((image->*side)());
    return image->Record(Status::Ok);
}

}  // namespace

Status CreateBitmapFromStream(std::span<const std::byte> bytes, Image** image) {
    // An empty span may carry a null data pointer, but any other span with null data is refused.
    // On failure *image is left untouched.
    if (image == nullptr || (bytes.data() == nullptr && !bytes.empty())) {
        return Status::InvalidParameter;
    }
    std::unique_ptr<Image> decoded;
    const Status status = DecodePng(bytes, decoded);
    if (status == Status::Ok) {
        *image = decoded.release();
    }
    return status;
}

Status CreateBitmapFromScan0(int32_t width, int32_t height, int32_t stride, PixelFormat format, uint8_t* scan0,
                             Image** image) {
    if (image == nullptr || format != PixelFormat32bppARGB) {
        return Status::InvalidParameter;
    }
    const Status status = ValidateScan0(width, height, stride, scan0);
    if (status != Status::Ok) {
        return status;
    }
    std::unique_ptr<Image> made =
        scan0 ? Image::CreateOver(width, height, stride, scan0) : Image::CreateOwned(width, height);
    if (!made) {
        return Status::OutOfMemory;
    }
    *image = made.release();
    return Status::Ok;
}

Status DisposeImage(Image* image) {
    if (image == nullptr) {
        return Status::InvalidParameter;
    }
    delete image;
    return Status::Ok;
}

Status GetImageWidth(Image* image, uint32_t* width) { return ReadSide(image, &Image::GetWidth, width); }

Status GetImageHeight(Image* image, uint32_t* height) { return ReadSide(image, &Image::GetHeight, height); }

Status GetImageBounds(Image* image, RectF* bounds, Unit* unit) {
    if (image == nullptr) {
        return Status::InvalidParameter;
    }
    if (bounds == nullptr || unit == nullptr) {
        return image->Record(Status::InvalidParameter);
    }
    *bounds = RectF{0, 0, static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight())};
    *unit = Unit::Pixel;
    return image->Record(Status::Ok);
}

Status BitmapLockBits(Image* image, const Rect* rect, uint32_t flags, PixelFormat format, BitmapData* data) {
    if (image == nullptr) {
        return Status::InvalidParameter;
    }
    if (data == nullptr) {
        return image->Record(Status::InvalidParameter);
    }
    return image->Record(LockImage(*image, rect, flags, format, *data));
}

Status BitmapUnlockBits(Image* image, BitmapData* data) {
    if (image == nullptr) {
        return Status::InvalidParameter;
    }
    if (data == nullptr) {
        return image->Record(Status::InvalidParameter);
    }
    return image->Record(image->Unlock(*data));
}

Status BitmapGetPixel(Image* image, int32_t x, int32_t y, uint32_t* argb) {
    if (image == nullptr) {
        return Status::InvalidParameter;
    }
    // A null output is checked before the point, and each of the three failures is recorded on the
    // image.
    const Status status = argb ? CheckPixelAccess(*image, x, y) : Status::InvalidParameter;
    if (status == Status::Ok) {
        *argb = image->ReadPixel(x, y);
    }
    return image->Record(status);
}

Status BitmapSetPixel(Image* image, int32_t x, int32_t y, uint32_t argb) {
    if (image == nullptr) {
        return Status::InvalidParameter;
    }
    const Status status = CheckPixelAccess(*image, x, y);
    if (status == Status::Ok) {
        image->WritePixel(x, y, argb);
    }
    return image->Record(status);
}

Status GetLastImageStatus(const Image* image) {
    return image ? image->GetLastStatus() : Status::InvalidParameter;
}

}  // namespace Platform::Graphics
