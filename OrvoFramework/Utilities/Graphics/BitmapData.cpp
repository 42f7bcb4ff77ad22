/*
 * Implements both kinds of LBitmapData: a view that locks a bitmap's rectangle of its platform
 * image as 32-bit ARGB and unlocks it when destroyed, or a holder of its own LPixelBuffer. Each
 * size getter and GetPixel asks the pixel buffer first when there is one, else reads the lock
 * record.
 */
#include "Utilities/Graphics/BitmapData.h"

#include "Platform/Graphics/ImageFunctions.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {

namespace Gfx = Platform::Graphics;

LBitmapData::LBitmapData(const ConstRCPtr<LBitmap>& bitmap, uint32_t lockMode,
                         const ConstRCPtr<LPixelBuffer<int32_t>>& pixelBuffer)
    : m_bitmap(bitmap) {
    if (pixelBuffer) {
        ThrowBitmapDomainError("Orvo::LBitmapData::LBitmapData", 673);
    }
    if (!bitmap) {
        return;
    }
    const Gfx::Rect rect{bitmap->GetX(), bitmap->GetY(), bitmap->GetWidth(), bitmap->GetHeight()};
    // The rectangle is the bitmap's own x, y, width and height, and the pixels come back as 32-bit
    // ARGB whatever the image's stored format.
    m_locked = Gfx::BitmapLockBits(bitmap->GetGdiplusBitmap(), &rect, lockMode, Gfx::PixelFormat32bppARGB,
                                   &m_lockRecord) == Gfx::Status::Ok;
    if (!m_locked) {
        // A cleared record has width and height 0, so after a failed lock GetWidth and GetHeight
        // report an empty view and GetPixel gives null.
        m_lockRecord = Gfx::BitmapData();
    }
}

ConstRCPtr<LBitmapData> LBitmapData::CreateWithBuffer(int32_t width, int32_t height, int32_t stride) {
    // Stride 0 lets LPixelBuffer pad rows to 16 bytes; the private default constructor leaves
    // m_locked false, so the destructor of this view unlocks nothing.
    ConstRCPtr<LPixelBuffer<int32_t>> buffer(new LPixelBuffer<int32_t>(width, height, stride, nullptr));
    auto* data = new LBitmapData();
    data->m_pixelBuffer = buffer;
    return ConstRCPtr<LBitmapData>(data);
}

int32_t LBitmapData::GetWidth() const {
    return m_pixelBuffer ? m_pixelBuffer->GetWidth() : static_cast<int32_t>(m_lockRecord.width);
}

int32_t LBitmapData::GetHeight() const {
    return m_pixelBuffer ? m_pixelBuffer->GetHeight() : static_cast<int32_t>(m_lockRecord.height);
}

int32_t LBitmapData::GetStride() const { return m_pixelBuffer ? m_pixelBuffer->GetStride() : m_lockRecord.stride; }

int32_t* LBitmapData::GetPixel(int32_t x, int32_t y) {
    if (m_pixelBuffer) {
        return m_pixelBuffer.GetRaw()->GetPixel(x, y);
    }
    // Only pixels of the locked rectangle: an address beside it could lie outside the image.
    if (!m_locked || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) {
        return nullptr;
    }
    // Byte arithmetic in ptrdiff_t, so y times stride is not done in 32 bits: stride 40, x 2, y 3
    // gives 3 * 40 + 2 * 4 = 128 bytes past scan0.
    auto* first = static_cast<uint8_t*>(m_lockRecord.scan0);
    return reinterpret_cast<int32_t*>(first + static_cast<ptrdiff_t>(y) * m_lockRecord.stride +
                                      static_cast<ptrdiff_t>(x) * 4);
}

LBitmapData::~LBitmapData() {
    // Only a lock of its own: ending another view's lock would leave that view writing into an unlocked image.
    if (m_locked) {
        Gfx::BitmapUnlockBits(m_bitmap->GetGdiplusBitmap(), &m_lockRecord);
    }
}

}  // namespace Orvo
