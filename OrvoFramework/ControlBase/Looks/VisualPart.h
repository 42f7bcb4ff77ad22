#pragma once
// LVisualPart: the drawable made from one visual part descriptor. It holds the image to draw (the loaded
// image, its colorized copy, or a generated fill) or, for a plain colour, just the colour; it draws itself
// into a rectangle through the renderer and tells the colour it shows at a point, which looks use to hit
// test through transparent areas. Descriptors cache their drawable, so every look that shows one part
// shares one colorized bitmap.
#include <cstdint>

#include "ControlBase/Looks/VisualPartDescriptor.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {

class LRenderer;

class LVisualPart : public virtual LRefCountedObject {
public:
    // What a colour query answers where the part shows nothing: white, fully transparent.
    static constexpr uint32_t kNoColor = 0x00FFFFFF;

    // The drawable of the descriptor, loading its image on first use; null for a null descriptor. An image
    // that cannot be loaded leaves a part that draws nothing. Throws what colorizing throws.
    static ConstRCPtr<LVisualPart> Create(const ConstRCPtr<LVisualPartDescriptor>& descriptor);

    // Fills the area (0, 0, width, height), its size rounded to whole pixels, by the resize type. Returns 0.
    virtual ORVORESULT Draw(const ConstRCPtr<LRenderer>& renderer, float width, float height) const;

    // 0xAARRGGBB of the part's own pixel; kNoColor outside the part or where it has nothing to show.
    uint32_t GetColorAtPoint(int32_t x, int32_t y) const;
    // What Draw shows at the point of an area of that size. A resize type outside 0 to 3 is a Runtime Error.
    uint32_t GetColorAtPoint(float x, float y, float areaWidth, float areaHeight) const;

    const WString& GetName() const { return m_name; }
    const ConstRCPtr<LBitmap>& GetBitmap() const { return m_bitmap; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetResizeType() const { return m_resizeType; }
    const ConstRCPtr<LColorizer>& GetColorizer() const { return m_colorizer; }
    float GetAlphaModifier() const { return m_alphaModifier; }
    const ConstRCPtr<LBitmap>& GetMask() const { return m_mask; }
    const ConstRCPtr<LVisualPartDescriptor>& GetDescriptor() const { return m_descriptor; }

    // Leaves the descriptor's cache.
    ORVORESULT ReleaseInternalReferences() override;

private:
    LVisualPart(const WString& name, const ConstRCPtr<LBitmap>& bitmap, int32_t resizeType,
                const ConstRCPtr<LColorizer>& colorizer, int32_t width, int32_t height, float alphaModifier,
                const ConstRCPtr<LBitmap>& mask);

    // The query of the first pixel in the box (column by column) that is not fully transparent.
    uint32_t GetFirstColorInBox(float x, float y, float width, float height) const;
    uint32_t GetStretchedColor(float x, float y, float scaleX, float scaleY, bool enlarged) const;
    uint32_t GetTiledColor(float x, float y, float width, float height) const;
    uint32_t GetFittedColor(float x, float y, float areaWidth, float areaHeight, float width, float height) const;

    WString m_name;
    ConstRCPtr<LBitmap> m_bitmap;
    int32_t m_width;
    int32_t m_height;
    int32_t m_resizeType;
    ConstRCPtr<LColorizer> m_colorizer;
    float m_alphaModifier;
    ConstRCPtr<LBitmap> m_mask;
    ConstRCPtr<LVisualPartDescriptor> m_descriptor;
};

}  // namespace Orvo
