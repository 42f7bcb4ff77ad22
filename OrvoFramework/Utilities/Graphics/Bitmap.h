#pragma once
// LBitmap: every image a skin shows. A root bitmap owns a decoded or made image; a sub-bitmap is a
// rectangle inside a root's image (a sprite sheet cut into parts) and holds its root alive. Bitmaps are
// loaded by name through the process-wide bitmap cache, so everything that names one image shares one
// decoded copy; the cache lets a bitmap go when its last holder outside the cache does.
#include <cstdint>

#include "ControlBase/Skin/Colorizer.h"
#include "ObjectBase/Pair.h"
#include "ObjectBase/RefCountedObject.h"
#include "Platform/Graphics/ImageFunctions.h"
#include "Utilities/Graphics/BitmapData.h"
#include "Utilities/Graphics/ColorF.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LBitmap : public virtual LRefCountedObject {
public:
    // The shared bitmap of that name: "::" followed by a resource name ("::clearButtonNormal.png" reads the
    // resource CLEARBUTTONNORMAL_PNG of type GDIPLUS; names of resources ignore case), or a file path
    // (files are told apart by their canonical path, letter case included). Null when the image cannot be
    // read or decoded; nothing is cached then.
    static ConstRCPtr<LBitmap> Load(const WString& name);

    // A bitmap over the rectangle (relative to this bitmap; a width or height that is not positive means
    // this whole bitmap) of this bitmap's root. The rectangle is not clipped: pixels outside the image read
    // as nothing and cannot be written.
    ConstRCPtr<LBitmap> CreateSubBitmap(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // A new root bitmap with a private copy of this bitmap's pixels, never cached. Throws a Runtime Error
    // when the pixels cannot be locked (another lock is held, the rectangle lies outside the image).
    ConstRCPtr<LBitmap> GetWriteable() const;

    // A skin's colorizer applied to a private copy of bitmap or of mask (one of them, not both; with
    // neither, CreateColorizedBitmap of the size). A solid colour tints the colour channels and keeps the
    // alpha, so the image keeps its shape; a gradient is drawn over the copy. The sources never change.
    static ConstRCPtr<LBitmap> ApplyColorizer(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier,
                                              const Pair<int32_t, int32_t>& size, const ConstRCPtr<LBitmap>& bitmap,
                                              const ConstRCPtr<LBitmap>& mask);
    // A new bitmap of the size filled by the colorizer, its alpha multiplied by alphaModifier.
    static ConstRCPtr<LBitmap> CreateColorizedBitmap(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier,
                                                     const Pair<int32_t, int32_t>& size);
    // A new bitmap of the size whose every pixel is the colour (straight, not premultiplied).
    static ConstRCPtr<LBitmap> CreateFilledBitmap(const Pair<int32_t, int32_t>& size, const ColorF& color);
    // A new bitmap of the first colour with a linear gradient from firstPoint to secondPoint drawn over it,
    // repeated beyond them. Radial gradients are a Domain Error.
    static ConstRCPtr<LBitmap> CreateGradientFilledBitmap(const Pair<int32_t, int32_t>& size, const ColorF& firstColor,
                                                          const ColorF& secondColor,
                                                          const Pair<int32_t, int32_t>& firstPoint,
                                                          const Pair<int32_t, int32_t>& secondPoint, bool radial);

    Pair<int32_t, int32_t> GetSize() const { return {m_width, m_height}; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    const ConstRCPtr<LBitmap>& GetParent() const { return m_parent; }
    const WString& GetName() const { return m_name; }
    const WString& GetKey() const { return m_key; }
    // The colorizer that made this bitmap; null for a loaded one.
    const ConstRCPtr<LColorizer>& GetColorizer() const { return m_colorizer; }

    // The image of the root bitmap, which holds the pixels.
    Platform::Graphics::Image* GetGdiplusBitmap() const;
    // The address of the root's image, one value for all bitmaps cut from one image (0 for null).
    static uintptr_t GetHandle(const ConstRCPtr<LBitmap>& bitmap);
    // A read lock over the root's whole image, held as long as the result lives.
    ConstRCPtr<LBitmapData> GetBitmapData() const;
    // The colour at (x, y) of this bitmap's rectangle; all four channels 0 when there is no such pixel.
    ColorF GetPixelColor(int32_t x, int32_t y) const;

    // The name the root was loaded under; for a made bitmap without one, its colorizer's name.
    WString ToString() const override;
    // Leaves the bitmap cache.
    ORVORESULT ReleaseInternalReferences() override;
    ~LBitmap() override;

private:
    LBitmap() = default;
    LBitmap(const WString& name, const WString& key);
    static WString GetCacheKey(const WString& name);
    // A root bitmap of zeroed pixels in memory of its own.
    static ConstRCPtr<LBitmap> CreateWithOwnPixels(int32_t width, int32_t height);
    bool IsUsable() const;
    const LBitmap& GetRoot() const { return m_parent ? *m_parent : *this; }

    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    ConstRCPtr<LBitmap> m_parent;
    WString m_name;
    WString m_key;
    ConstRCPtr<LBitmapData> m_data;
    ConstRCPtr<LColorizer> m_colorizer;
    Platform::Graphics::ImagePtr m_image;
};

// The bitmap's errors name the place the skin tools have always reported for them, not a source file of
// the machine that built the program.
[[noreturn]] void ThrowBitmapRuntimeError(const char* function, int line);
[[noreturn]] void ThrowBitmapDomainError(const char* function, int line);

}  // namespace Orvo
