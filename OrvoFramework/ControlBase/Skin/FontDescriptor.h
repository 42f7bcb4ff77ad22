#pragma once
// LFontDescriptor: the font part of a control descriptor, an application skin or a look's text: family,
// style, size (absolute or relative to the inherited one), text decoration and text overflow per axis.
// Every field has a "not set" value, so a descriptor only overrides what it names.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LFontDescriptor : public virtual LRefCountedObject {
public:
    // Text overflow per axis.
    static constexpr int32_t OVERFLOW_NOT_SET = -1;
    static constexpr int32_t OVERFLOW_CLIP = 0;
    static constexpr int32_t OVERFLOW_EXPAND = 1;
    static constexpr int32_t OVERFLOW_WRAP = 2;
    static constexpr int32_t STYLE_NOT_SET = -1;

    // A descriptor with nothing set: family empty, style -1, size 0, both overflows -1.
    static RCPtr<LFontDescriptor> Create();
    // A new descriptor with a copy of every field.
    RCPtr<LFontDescriptor> CopyTo() const;

    // result := a copy of base (a new empty descriptor for null) with what this descriptor sets laid over
    // it: a relative size multiplies the base's size. The relative flag and the decoration stay the base's.
    void ApplyOverridesTo(RCPtr<LFontDescriptor>& result, const LFontDescriptor* base) const;

    // "family:style:size:relative:decoration:xOverflow:yOverflow", size with up to 20 significant digits.
    WString ToString() const override;

    using LRefCountedObject::IsEqual;
    // Equal fields; the relative flag only counts for a size other than 0. False for null.
    bool IsEqual(const LFontDescriptor* other) const;
    // Lexicographic order over the fields of IsEqual; false for null and for equal descriptors.
    bool IsLess(const LFontDescriptor* other) const;
    // True when nothing differs from a new descriptor (the short text form of look texts relies on it).
    bool IsDefault() const;

    WString family;
    int32_t style = STYLE_NOT_SET;
    float size = 0.0f;
    bool sizeIsRelative = false;
    WString textDecoration;
    int32_t xOverflow = OVERFLOW_NOT_SET;
    int32_t yOverflow = OVERFLOW_NOT_SET;
};

}  // namespace Orvo
