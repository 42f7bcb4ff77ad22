/*
 * Holds an image's pixels, either owned or borrowed, and hands them out in two ways: one pixel at
 * a time, converting between straight and premultiplied alpha, or through a lock that points
 * straight into memory. Lock and Unlock pair up through a counter: each lock gets a fresh id, and
 * its record must bring that id back to be unlocked.
 */
#include "Platform/Graphics/Image.h"

#include <cstring>
#include <limits>
#include <new>

#include "Platform/Graphics/PixelConversion.h"

namespace Platform::Graphics {

namespace {

constexpr int64_t kBytesPerPixel = 4;

}  // namespace

Image::Image(int32_t width, int32_t height, int32_t stride, uint8_t* scan0, PixelFormat format)
    : m_width(width), m_height(height), m_stride(stride), m_scan0(scan0), m_format(format) {}

Status Image::ValidateSize(int32_t width, int32_t height) {
    // kBytesPerPixel is 64-bit, so width * 4 is computed without wrapping. For example, a width of
    // 600000000 gives 2400000000, which is past the int32 limit and is refused.
    if (width <= 0 || height <= 0 || width * kBytesPerPixel > std::numeric_limits<int32_t>::max()) {
        return Status::InvalidParameter;
    }
    return Status::Ok;
}

Status Image::ValidateStride(int32_t width, int32_t stride) {
    if (stride % kBytesPerPixel != 0 || stride < width * kBytesPerPixel) {
        return Status::InvalidParameter;
    }
    return Status::Ok;
}

std::unique_ptr<Image> Image::CreateOwned(int32_t width, int32_t height, PixelFormat format) {
    // The cast holds because ValidateSize is a precondition. The byte count is multiplied in
    // size_t, so stride times height may exceed 32 bits.
    const int32_t stride = static_cast<int32_t>(width * kBytesPerPixel);
    const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height);
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[size]);
    if (!pixels) {
        return nullptr;
    }
    std::memset(pixels.get(), 0, size);
    // The image points at the buffer before it takes ownership; if this allocation fails, the
    // buffer is freed on return.
    std::unique_ptr<Image> image(new (std::nothrow) Image(width, height, stride, pixels.get(), format));
    if (image) {
        image->m_ownPixels = std::move(pixels);
    }
    return image;
}

std::unique_ptr<Image> Image::CreateOver(int32_t width, int32_t height, int32_t stride, uint8_t* scan0) {
    return std::unique_ptr<Image>(new (std::nothrow) Image(width, height, stride, scan0, PixelFormat32bppARGB));
}

bool Image::Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

bool Image::Contains(const Rect& rect) const {
    // In 64 bits, so that a far offset plus a large size cannot wrap back inside.
    return rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
           int64_t{rect.x} + rect.width <= m_width && int64_t{rect.y} + rect.height <= m_height;
}

uint32_t Image::ReadPixel(int32_t x, int32_t y) const {
    uint32_t argb = 0;
    // memcpy reads the four bytes whatever the row's alignment, and the value comes out in native
    // byte order.
    std::memcpy(&argb, GetRow(y) + x * kBytesPerPixel, sizeof(argb));
    return IsPremultiplied() ? UnpremultiplyPixel(argb) : argb;
}

void Image::WritePixel(int32_t x, int32_t y, uint32_t argb) {
    if (IsPremultiplied()) {
        argb = PremultiplyPixel(argb);
    }
    std::memcpy(GetRow(y) + x * kBytesPerPixel, &argb, sizeof(argb));
}

Status Image::Lock(const Rect& rect, BitmapData& data) {
    if (!Contains(rect)) {
        return Status::InvalidParameter;
    }
    if (IsLocked()) {
        return Status::WrongState;
    }
    // The rectangle is checked before the lock state, so a bad rectangle is InvalidParameter even
    // on a locked image. Ids start at 1 and grow with each lock, so a record from an earlier lock
    // no longer matches after a later one.
    m_lockId = ++m_lastLockId;
    data.width = static_cast<uint32_t>(rect.width);
    data.height = static_cast<uint32_t>(rect.height);
    // The stride stays the whole image's, so row n of the rectangle starts at scan0 + n * stride.
    data.stride = m_stride;
    data.pixelFormat = m_format;
    data.scan0 = GetRow(rect.y) + rect.x * kBytesPerPixel;
    data.reserved = m_lockId;
    return Status::Ok;
}

Status Image::Unlock(const BitmapData& data) {
    if (!IsLocked() || data.reserved != m_lockId) {
        return Status::WrongState;
    }
    m_lockId = 0;
    return Status::Ok;
}

}  // namespace Platform::Graphics
