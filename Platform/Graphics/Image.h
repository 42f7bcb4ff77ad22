#pragma once
// One bitmap of the graphics library: 32-bit pixels with straight (not premultiplied) alpha, in memory of
// its own or in memory of the caller that it only points at. Bitmaps made for drawing into keep their own
// memory premultiplied (PixelFormat32bppPARGB); their single pixels still read and write as straight colours. It keeps at most one lock at a time and the
// status of the last call made on it. Code outside the library goes through the functions of
// ImageFunctions.h; the drawing half of the library reads and writes the pixels directly.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/ImageTypes.h"

namespace Platform::Graphics {

class Image {
public:
    // A new image of zeroed pixels of its own; null when memory runs out. The size must be valid
    // (ValidateSize).
    static std::unique_ptr<Image> CreateOwned(int32_t width, int32_t height,
                                              PixelFormat format = PixelFormat32bppARGB);
    // A new image over the caller's pixels, which must stay valid for the image's life.
    static std::unique_ptr<Image> CreateOver(int32_t width, int32_t height, int32_t stride, uint8_t* scan0);

    // Ok for a size this library can hold: both sides positive and a row's bytes within 32 bits.
    static Status ValidateSize(int32_t width, int32_t height);
    // Ok when rows of stride bytes hold width pixels of 4 bytes each and start on 4-byte boundaries.
    static Status ValidateStride(int32_t width, int32_t stride);

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetStride() const { return m_stride; }
    PixelFormat GetPixelFormat() const { return m_format; }
    bool IsPremultiplied() const { return m_format == PixelFormat32bppPARGB; }
    uint8_t* GetRow(int32_t y) const { return m_scan0 + static_cast<ptrdiff_t>(y) * m_stride; }

    bool Contains(int32_t x, int32_t y) const;
    bool Contains(const Rect& rect) const;

    // The pixel as straight 0xAARRGGBB; the point must lie inside (Contains).
    uint32_t ReadPixel(int32_t x, int32_t y) const;
    void WritePixel(int32_t x, int32_t y, uint32_t argb);

    bool IsLocked() const { return m_lockId != 0; }
    // Locks a rectangle that lies inside: data points straight at its first pixel.
    Status Lock(const Rect& rect, BitmapData& data);
    // Ends the lock that data came from; WrongState when no lock is held or data is not its record.
    Status Unlock(const BitmapData& data);

    Status GetLastStatus() const { return m_lastStatus; }
    // Keeps status as the last one and returns it.
    Status Record(Status status) {
        m_lastStatus = status;
        return status;
    }

private:
    Image(int32_t width, int32_t height, int32_t stride, uint8_t* scan0, PixelFormat format);

    int32_t m_width;
    int32_t m_height;
    int32_t m_stride;
    uint8_t* m_scan0;
    PixelFormat m_format;
    std::unique_ptr<uint8_t[]> m_ownPixels;
    // Pointer-sized and never 0 for a held lock: the lock record carries it back to the unlock.
    uintptr_t m_lockId = 0;
    uintptr_t m_lastLockId = 0;
    Status m_lastStatus = Status::Ok;
};

}  // namespace Platform::Graphics
