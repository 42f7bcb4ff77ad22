#pragma once
// Raw pixel access. IPixelBuffer is what pixel consumers (texture uploads, glyph rendering, colorizing)
// read and write through; LPixelBuffer is a block of pixel memory of its own: 32-bit pixels in the byte
// order blue, green, red, alpha, or 8-bit glyph coverage.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/LBufferT.h"

namespace Orvo {

template <class T>
class IPixelBuffer {
public:
    virtual ~IPixelBuffer() = default;

    // Pixels per row.
    virtual int32_t GetWidth() const = 0;
    // Rows.
    virtual int32_t GetHeight() const = 0;
    // Bytes from one row to the next.
    virtual int32_t GetStride() const = 0;
    // The address of the pixel at column x, row y; null where there is no such pixel.
    virtual T* GetPixel(int32_t x, int32_t y) = 0;
    const T* GetPixel(int32_t x, int32_t y) const { return const_cast<IPixelBuffer*>(this)->GetPixel(x, y); }
};

template <class T>
class LPixelBuffer : public IPixelBuffer<T>, public virtual LRefCountedObject {
public:
    // Without source pixels: a stride of 0 becomes the row's bytes rounded up to 16, and the pixels start
    // zeroed. With source pixels: stride times height bytes are copied from them, the stride as given.
    // Throws an Invalid Argument error for a negative size or stride, Bad Alloc for one beyond 4 GiB.
    LPixelBuffer(int32_t width, int32_t height, int32_t stride, const void* source);

    int32_t GetWidth() const override { return m_width; }
    int32_t GetHeight() const override { return m_height; }
    int32_t GetStride() const override { return m_stride; }
    using IPixelBuffer<T>::GetPixel;
    // Null unless the whole pixel lies inside the buffer's memory.
    T* GetPixel(int32_t x, int32_t y) override;

private:
    int32_t m_width;
    int32_t m_height;
    int32_t m_stride;
    ConstRCPtr<ByteBuffer> m_memory;
};

// The two kinds of pixel: 32-bit colour and 8-bit coverage.
extern template class LPixelBuffer<int32_t>;
extern template class LPixelBuffer<uint8_t>;

}  // namespace Orvo
