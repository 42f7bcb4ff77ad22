/*
 * Builds visual part descriptors, hands them to the shared part registry, and orders and compares
 * them by content. Named factories register under a name; unnamed ones register by content.
 * HasSameContent and IsLessByContent look at the same keys: image, size, resize type, colorizer,
 * alpha modifier, mask and, for run-time bitmaps only, the bitmap object. GetVisualPart builds the
 * drawable on first use and caches it. The drawable's ReleaseInternalReferences clears that cache
 * again.
 */
#include "ControlBase/Looks/VisualPartDescriptor.h"

#include <cmath>

#include "ControlBase/Looks/VisualPart.h"
#include "ControlBase/Skin/SkinObjectRegistry.h"

namespace Orvo {

namespace {

using PartRegistry = SkinObjectRegistry<LVisualPartDescriptor>;

// Alpha modifiers closer than ten single-precision epsilons are the same content.
constexpr double kAlphaTolerance = 1.1920929e-06;

// Compares run-time bitmaps by the object itself, and prints them that way, because such a bitmap
// has no file name to go by.
uintptr_t BitmapIdentity(const ConstRCPtr<LBitmap>& bitmap) { return reinterpret_cast<uintptr_t>(bitmap.Get()); }

}  // namespace

// When an image file is named, the size comes from its rectangle and the width and height
// arguments are ignored.
LVisualPartDescriptor::LVisualPartDescriptor(const WString& name, const NamedRect& image, int32_t resizeType,
                                             const ConstRCPtr<LColorizer>& colorizer, int32_t width,
                                             int32_t height, float alphaModifier, const NamedRect& mask)
    : m_name(name),
      m_image(image),
      m_width(image.fileName.IsEmpty() ? width : image.width),
      m_height(image.fileName.IsEmpty() ? height : image.height),
      m_resizeType(resizeType),
      m_colorizer(colorizer),
      m_alphaModifier(alphaModifier),
      m_mask(mask) {}

LVisualPartDescriptor::~LVisualPartDescriptor() = default;

// Gives null for an empty name, for no image file, or for a name of the generated kind. Otherwise
// the registry decides which descriptor comes back.
ConstRCPtr<LVisualPartDescriptor> LVisualPartDescriptor::CreateNamedImagePart(
    const WString& name, const NamedRect& image, int32_t resizeType, const ConstRCPtr<LColorizer>& colorizer,
    float alphaModifier, const NamedRect& mask) {
    if (name.IsEmpty() || image.fileName.IsEmpty() || IsGeneratedName(name)) {
        return nullptr;
    }
    RCPtr<LVisualPartDescriptor> candidate(
        new LVisualPartDescriptor(name, image, resizeType, colorizer, image.width, image.height, alphaModifier, mask));
    return PartRegistry::CreateNamed(candidate);
}

ConstRCPtr<LVisualPartDescriptor> LVisualPartDescriptor::CreateNamedColorPart(
    const WString& name, const ConstRCPtr<LColorizer>& colorizer, int32_t width, int32_t height,
    int32_t resizeType, float alphaModifier, const NamedRect& mask) {
    if (name.IsEmpty() || !colorizer || IsGeneratedName(name)) {
        return nullptr;
    }
    RCPtr<LVisualPartDescriptor> candidate(
        new LVisualPartDescriptor(name, NamedRect(), resizeType, colorizer, width, height, alphaModifier, mask));
    return PartRegistry::CreateNamed(candidate);
}

// The empty name makes this a content-keyed part, so it is registered by content rather than by
// name.
ConstRCPtr<LVisualPartDescriptor> LVisualPartDescriptor::CreateImagePart(const NamedRect& image,
                                                                         int32_t resizeType,
                                                                         const ConstRCPtr<LColorizer>& colorizer,
                                                                         float alphaModifier,
                                                                         const NamedRect& mask) {
    if (image.fileName.IsEmpty()) {
        return nullptr;
    }
    RCPtr<LVisualPartDescriptor> candidate(new LVisualPartDescriptor(
        WString(), image, resizeType, colorizer, image.width, image.height, alphaModifier, mask));
    return PartRegistry::CreateByContent(candidate);
}

ConstRCPtr<LVisualPartDescriptor> LVisualPartDescriptor::CreateColorPart(const ConstRCPtr<LColorizer>& colorizer,
                                                                         int32_t width, int32_t height,
                                                                         int32_t resizeType, float alphaModifier,
                                                                         const NamedRect& mask) {
    if (!colorizer) {
        return nullptr;
    }
    RCPtr<LVisualPartDescriptor> candidate(
        new LVisualPartDescriptor(WString(), NamedRect(), resizeType, colorizer, width, height, alphaModifier, mask));
    return PartRegistry::CreateByContent(candidate);
}

// A bitmap whose root, its parent or else itself, has a name is described as that file and this
// rectangle. It then matches image parts of the same file, and the bitmap is put on whichever
// descriptor the registry hands back, so that descriptor needs no loading.
ConstRCPtr<LVisualPartDescriptor> LVisualPartDescriptor::CreateBitmapPart(const ConstRCPtr<LBitmap>& bitmap,
                                                                          int32_t resizeType, float alphaModifier,
                                                                          const NamedRect& mask) {
    if (!bitmap) {
        return nullptr;
    }
    const WString& rootName = bitmap->GetParent() ? bitmap->GetParent()->GetName() : bitmap->GetName();
    if (!rootName.IsEmpty()) {
        const NamedRect image{rootName, bitmap->GetX(), bitmap->GetY(), bitmap->GetWidth(), bitmap->GetHeight()};
        ConstRCPtr<LVisualPartDescriptor> part =
            CreateImagePart(image, resizeType, bitmap->GetColorizer(), alphaModifier, mask);
        if (part) {
            part->m_bitmap = bitmap;
        }
        return part;
    }
    // A bitmap with no name has no file to key on, so m_bitmapPart makes the bitmap object itself
    // part of the content.
    RCPtr<LVisualPartDescriptor> candidate(new LVisualPartDescriptor(WString(), NamedRect(), resizeType,
                                                                     bitmap->GetColorizer(), bitmap->GetWidth(),
                                                                     bitmap->GetHeight(), alphaModifier, mask));
    candidate->m_bitmap = bitmap;
    candidate->m_bitmapPart = true;
    return PartRegistry::CreateByContent(candidate);
}

ConstRCPtr<LVisualPartDescriptor> LVisualPartDescriptor::Find(const WString& name, bool loadIfMissing) {
    return PartRegistry::Find(name, loadIfMissing, SharedComponentKind::Part);
}

StringArray& LVisualPartDescriptor::GetPartNames(StringArray& names, bool includeGenerated) {
    PartRegistry::GetNames(names, includeGenerated, SharedComponentKind::Part);
    return names;
}

ORVORESULT LVisualPartDescriptor::Rename(const WString& oldName, const WString& newName) {
    return PartRegistry::Rename(oldName, newName, SharedComponentKind::Part);
}

ORVORESULT LVisualPartDescriptor::ReleaseInternalReferences() { return PartRegistry::Remove(this); }

// Creates the drawable once and keeps it. The internal reference is the one the drawable's
// ReleaseInternalReferences gives up when it clears m_drawable.
const ConstRCPtr<LVisualPart>& LVisualPartDescriptor::GetVisualPart() const {
    if (!m_drawable) {
        m_drawable = LVisualPart::Create(ConstRCPtr<LVisualPartDescriptor>(this));
        if (m_drawable) {
            m_drawable->AddInternalRef();
        }
    }
    return m_drawable;
}

// The alpha modifiers only need to lie within kAlphaTolerance: 0.5 and 0.5000005 differ by about
// 5e-7, so they count as the same content.
bool LVisualPartDescriptor::HasSameContent(const LVisualPartDescriptor* other) const {
    if (!other) {
        return false;
    }
    if (!m_image.IsEqual(other->m_image) || m_width != other->m_width || m_height != other->m_height ||
        m_resizeType != other->m_resizeType || !m_mask.IsEqual(other->m_mask)) {
        return false;
    }
    if (m_colorizer.IsNull() != other->m_colorizer.IsNull()) {
        return false;
    }
    if (m_colorizer && !m_colorizer->HasSameContent(other->m_colorizer.Get())) {
        return false;
    }
    // An image part's bitmap is left out here because it is loaded lazily and does not change what
    // the part shows.
    if (m_bitmapPart != other->m_bitmapPart || (m_bitmapPart && m_bitmap.Get() != other->m_bitmap.Get())) {
        return false;
    }
    return std::fabs(static_cast<double>(m_alphaModifier) - static_cast<double>(other->m_alphaModifier)) <
           kAlphaTolerance;
}

// On top of equal content, the names must match without regard to case.
bool LVisualPartDescriptor::IsEqual(const LVisualPartDescriptor* other) const {
    return other && HasSameContent(other) && m_name.Compare(other->m_name, false) == 0;
}

// Decides on the first content key that differs; decided stays false when the content keys are all equal.
bool LVisualPartDescriptor::IsLessByContent(const LVisualPartDescriptor& other, bool& decided) const {
    // This is set before the checks so that every early return reports a decision.
    decided = true;
    if (!m_image.IsEqual(other.m_image)) {
        return m_image.IsLess(other.m_image);
    }
    if (m_width != other.m_width || m_height != other.m_height) {
        return IsSizeLess(m_width, m_height, other.m_width, other.m_height);
    }
    if (m_resizeType != other.m_resizeType) {
        return m_resizeType < other.m_resizeType;
    }
    // A part without a colorizer orders before one that has one.
    if (m_colorizer.IsNull() != other.m_colorizer.IsNull()) {
        return m_colorizer.IsNull();
    }
    // If the colorizer is less, the result is true. If it is not identical, it must be greater, so
    // the result is false. Only identical colorizers go on to the next key.
    if (m_colorizer) {
        if (m_colorizer->IsLessThan(other.m_colorizer.Get())) {
            return true;
        }
        if (!m_colorizer->IsIdentical(other.m_colorizer.Get())) {
            return false;
        }
    }
    // The alpha modifiers compare exactly here, unlike the tolerance that HasSameContent allows.
    if (m_alphaModifier != other.m_alphaModifier) {
        return m_alphaModifier < other.m_alphaModifier;
    }
    if (!m_mask.IsEqual(other.m_mask)) {
        return m_mask.IsLess(other.m_mask);
    }
    // Image and colour parts order before run-time bitmap parts.
    if (m_bitmapPart != other.m_bitmapPart) {
        return !m_bitmapPart;
    }
    // Only a bitmap part's bitmap is content; an image part's is loaded later and must not move it.
    if (m_bitmapPart && m_bitmap.Get() != other.m_bitmap.Get()) {
        return BitmapIdentity(m_bitmap) < BitmapIdentity(other.m_bitmap);
    }
    decided = false;
    return false;
}

// A null other is never greater, so nothing is less than it.
bool LVisualPartDescriptor::IsLess(const LVisualPartDescriptor* other) const {
    if (!other) {
        return false;
    }
    bool decided = false;
    const bool less = IsLessByContent(*other, decided);
    if (decided) {
        return less;
    }
    // The name only breaks ties between equal content, and its compare flag differs from the one
    // IsEqual uses.
    return m_name.Compare(other->m_name, true) < 0;
}

// The key reads image:width:height:resize:colorizer:alpha:mask. The alpha uses %.20g so that
// neighbouring floats print differently.
WString LVisualPartDescriptor::ToString() const {
    const WString colorizerName = m_colorizer ? m_colorizer->GetName() : WString();
    // A run-time bitmap has no file: the bitmap object itself tells its part apart.
    const WString imageText =
        m_bitmapPart ? WString(u"%I64X", static_cast<uint64_t>(BitmapIdentity(m_bitmap))) : m_image.ToString();
    return WString(u"%s:%d:%d:%d:%s:%.20g:%s", imageText, m_width, m_height, m_resizeType, colorizerName,
                   static_cast<double>(m_alphaModifier), m_mask.ToString());
}

}  // namespace Orvo
