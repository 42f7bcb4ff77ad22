#pragma once
// LVisualPartDescriptor: the description of the smallest drawable element of a skin: a rectangle cut from
// an image, or a colour or gradient fill, optionally colorized and masked, and how it fills a rectangle of
// another size. Descriptors are interned in one process-wide registry: a named part is found by its name,
// and an unnamed part of the same content as an existing one is never made twice (it carries the
// generated name "*" followed by its text form).
#include <cstdint>

#include "ControlBase/Looks/NamedRect.h"
#include "ControlBase/Skin/Colorizer.h"
#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Graphics/Bitmap.h"
#include "Utilities/Storage/StringArrayT.h"

namespace Orvo {

class LVisualPart;

// How a part fills a rectangle larger or smaller than itself.
enum ResizeType : int32_t {
    RESIZE_STRETCH = 0,
    RESIZE_TILE = 1,
    RESIZE_CENTER = 2,
    RESIZE_FIT = 3,  // set by controls that show run-time bitmaps; skins never name it
};

class LVisualPartDescriptor : public virtual LRefCountedObject {
public:
    // The named image part; null for an empty name, a name beginning with "*", an image without file name,
    // or a name already held by a part of other content. An unnamed part of that content takes the name.
    static ConstRCPtr<LVisualPartDescriptor> CreateNamedImagePart(const WString& name, const NamedRect& image,
                                                                  int32_t resizeType,
                                                                  const ConstRCPtr<LColorizer>& colorizer,
                                                                  float alphaModifier, const NamedRect& mask);
    // The named colour part; null for an empty name, a name beginning with "*", a null colorizer or a
    // name already held by a part of other content.
    static ConstRCPtr<LVisualPartDescriptor> CreateNamedColorPart(const WString& name,
                                                                  const ConstRCPtr<LColorizer>& colorizer,
                                                                  int32_t width, int32_t height,
                                                                  int32_t resizeType, float alphaModifier,
                                                                  const NamedRect& mask);
    // The part of that content, whatever its name; made unnamed when none exists. Null without image file.
    static ConstRCPtr<LVisualPartDescriptor> CreateImagePart(const NamedRect& image, int32_t resizeType,
                                                             const ConstRCPtr<LColorizer>& colorizer,
                                                             float alphaModifier, const NamedRect& mask);
    // The same for a colour part; null without colorizer.
    static ConstRCPtr<LVisualPartDescriptor> CreateColorPart(const ConstRCPtr<LColorizer>& colorizer,
                                                             int32_t width, int32_t height, int32_t resizeType,
                                                             float alphaModifier, const NamedRect& mask);
    // The part that shows a bitmap made or loaded at run time; null for a null bitmap. A bitmap cut from a
    // named image gives that image's part, which then draws this very bitmap; any other gives a part of
    // its own for this bitmap object.
    static ConstRCPtr<LVisualPartDescriptor> CreateBitmapPart(const ConstRCPtr<LBitmap>& bitmap, int32_t resizeType,
                                                              float alphaModifier, const NamedRect& mask);
    // The registered part of exactly that name (case-sensitive); when none and loadIfMissing, what the
    // control factory loads from the shared parts; else null.
    static ConstRCPtr<LVisualPartDescriptor> Find(const WString& name, bool loadIfMissing);
    // Fills names with the registered and the shared-file part names, without duplicates, in code-unit
    // order; generated names only when includeGenerated.
    static StringArray& GetPartNames(StringArray& names, bool includeGenerated);
    // S_OK; E_INVALIDARG for an empty, generated or taken new name; E_FAIL when no part has oldName.
    static ORVORESULT Rename(const WString& oldName, const WString& newName);

    // Same content, and a name equal without regard to case; false for null.
    using LRefCountedObject::IsEqual;
    bool IsEqual(const LVisualPartDescriptor* other) const;
    // The registry order: content first, the exact name last; false for null.
    bool IsLess(const LVisualPartDescriptor* other) const;
    // Everything but the name (alpha modifiers within ten single-precision epsilons).
    bool HasSameContent(const LVisualPartDescriptor* other) const;
    // "image:width:height:resize:colorizer:alpha:mask"; the key behind generated names.
    WString ToString() const override;

    const WString& GetName() const { return m_name; }
    const NamedRect& GetImage() const { return m_image; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetResizeType() const { return m_resizeType; }
    const ConstRCPtr<LColorizer>& GetColorizer() const { return m_colorizer; }
    float GetAlphaModifier() const { return m_alphaModifier; }
    const NamedRect& GetMask() const { return m_mask; }
    bool IsBitmapPart() const { return m_bitmapPart; }
    // The image of an image part once a drawable has loaded it, or the run-time bitmap of a bitmap part.
    const ConstRCPtr<LBitmap>& GetBitmap() const { return m_bitmap; }

    // The drawable of this part, made on first use and kept while anybody outside holds it. Throws what
    // making it throws (colorizing), keeping nothing. Hold the result while it is used: the cache lets
    // go of a drawable when its last outside holder does, and a drawable never held outside stays cached
    // (with its descriptor) for the life of the process.
    const ConstRCPtr<LVisualPart>& GetVisualPart() const;

    // Leaves the registry.
    ORVORESULT ReleaseInternalReferences() override;
    ~LVisualPartDescriptor() override;

    // The registry's view of the order and identity (its template asks for these names).
    bool IsLessThan(const LVisualPartDescriptor* other) const { return IsLess(other); }
    bool IsIdentical(const LVisualPartDescriptor* other) const { return IsEqual(other); }
    void SetName(const WString& name) { m_name = name; }

private:
    // The drawable loads the image into the descriptor and leaves its cache.
    friend class LVisualPart;

    LVisualPartDescriptor(const WString& name, const NamedRect& image, int32_t resizeType,
                          const ConstRCPtr<LColorizer>& colorizer, int32_t width, int32_t height,
                          float alphaModifier, const NamedRect& mask);
    bool IsLessByContent(const LVisualPartDescriptor& other, bool& decided) const;

    WString m_name;
    NamedRect m_image;
    int32_t m_width;
    int32_t m_height;
    int32_t m_resizeType;
    ConstRCPtr<LColorizer> m_colorizer;
    float m_alphaModifier;
    NamedRect m_mask;
    bool m_bitmapPart = false;
    // Caches: the drawable's reference counts as an internal one of the drawable.
    mutable ConstRCPtr<LVisualPart> m_drawable;
    mutable ConstRCPtr<LBitmap> m_bitmap;
};

}  // namespace Orvo
