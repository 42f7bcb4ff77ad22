/*
 * Implements the owned pixel block: the constructor sizes a ByteBuffer and fills it from the
 * source or leaves it zeroed, and GetPixel turns coordinates into byte offsets checked against
 * that buffer's size. Only the int32_t and uint8_t kinds are built here.
 */
#include "Utilities/Graphics/PixelBuffer.h"

#include <cstring>
#include <limits>

namespace Orvo {

namespace {

constexpr int64_t kRowAlignment = 16;

int64_t AlignedStride(int32_t width, int64_t pixelSize) {
    // Computed in 64 bits; width 5 of 4-byte pixels is 20 bytes, rounded up to 32.
    return (width * pixelSize + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

}  // namespace

template <class T>
LPixelBuffer<T>::LPixelBuffer(int32_t width, int32_t height, int32_t stride, const void* source)
    : m_width(width), m_height(height), m_stride(stride) {
    if (width < 0 || height < 0 || stride < 0) {
        ORVO_THROW_INVALID_ARGUMENT("negative pixel buffer size");
    }
    const int64_t rowBytes = (source == nullptr && stride == 0) ? AlignedStride(width, sizeof(T)) : stride;
    const int64_t size = rowBytes * height;
    // Row bytes times height is in 64 bits, so the limits are tested before any 32-bit narrowing.
    if (rowBytes > std::numeric_limits<int32_t>::max() || size > std::numeric_limits<uint32_t>::max()) {
        ORVO_THROW_BAD_ALLOC();
    }
    m_stride = static_cast<int32_t>(rowBytes);
    auto* memory = new ByteBuffer(static_cast<uint32_t>(size), 0, source == nullptr);
    m_memory = memory;
    if (source != nullptr && size != 0) {
        std::memcpy(memory->GetData(), source, static_cast<size_t>(size));
    }
}

template <class T>
T* LPixelBuffer<T>::GetPixel(int32_t x, int32_t y) {
    if (x < 0 || y < 0) {
        return nullptr;
    }
    // Stride 32, x 2, y 1 with 4-byte pixels gives offset 40.
    const int64_t offset = int64_t{y} * m_stride + int64_t{x} * int64_t{sizeof(T)};
    if (offset + int64_t{sizeof(T)} > int64_t{m_memory->GetSize()}) {
        return nullptr;
    }
    return reinterpret_cast<T*>(static_cast<char*>(m_memory->GetData()) + offset);
}

template class LPixelBuffer<int32_t>;
template class LPixelBuffer<uint8_t>;

}  // namespace Orvo
