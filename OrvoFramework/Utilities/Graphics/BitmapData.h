#pragma once
// LBitmapData: 32-bit pixels of a bitmap to read and write directly. Either a locked view of a loaded
// bitmap's image (the lock lasts as long as this object), or a holder of pixel memory of its own, over
// which made bitmaps lay their image.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Platform/Graphics/ImageTypes.h"
#include "Utilities/Graphics/PixelBuffer.h"

namespace Orvo {

class LBitmap;

class LBitmapData : public IPixelBuffer<int32_t>, public virtual LRefCountedObject {
public:
    // Locks the bitmap's rectangle in its root's image with the lock mode (ImageLockModeRead, ...). A lock
    // that fails (another lock is held, the rectangle lies outside the image) is not raised: the image keeps
    // the status, and this view is empty. Passing a pixel buffer is a Domain Error.
    LBitmapData(const ConstRCPtr<LBitmap>& bitmap, uint32_t lockMode,
                const ConstRCPtr<LPixelBuffer<int32_t>>& pixelBuffer);
    // A view of a new zeroed buffer (stride 0: rows padded to 16 bytes).
    static ConstRCPtr<LBitmapData> CreateWithBuffer(int32_t width, int32_t height, int32_t stride);

    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    int32_t GetStride() const override;
    using IPixelBuffer<int32_t>::GetPixel;
    // Null outside the view (and for an empty view).
    int32_t* GetPixel(int32_t x, int32_t y) override;

    // Whether this is a view of a bitmap whose lock succeeded.
    bool IsLocked() const { return m_locked; }

    ~LBitmapData() override;

private:
    LBitmapData() = default;

    ConstRCPtr<LBitmap> m_bitmap;
    Platform::Graphics::BitmapData m_lockRecord;
    ConstRCPtr<LPixelBuffer<int32_t>> m_pixelBuffer;
    bool m_locked = false;
};

}  // namespace Orvo
