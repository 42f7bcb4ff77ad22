/*
 * Implements the font descriptor's copy, merge, text form and comparisons. ApplyOverridesTo starts
 * from a copy of the base and replaces only the fields that hold something other than their
 * not-set value. IsEqual and IsLess look at the same fields in the same order, and both ignore the
 * relative flag while the size is 0. IsDefault compares against a newly constructed descriptor.
 */
#include "ControlBase/Skin/FontDescriptor.h"

namespace Orvo {

namespace {

// -1, 0 or 1 for a before, equal to or after b; NaN sizes count as equal to everything here, which keeps
// the order strict (the equality test still rejects them).
int CompareSizes(float a, float b) {
    // With a NaN both tests are false, so the result is 0.
    if (a < b) {
        return -1;
    }
    return b < a ? 1 : 0;
}

template <class T>
int CompareValues(const T& a, const T& b) {
    if (a < b) {
        return -1;
    }
    return b < a ? 1 : 0;
}

}  // namespace

RCPtr<LFontDescriptor> LFontDescriptor::Create() { return RCPtr<LFontDescriptor>(new LFontDescriptor()); }

RCPtr<LFontDescriptor> LFontDescriptor::CopyTo() const {
    RCPtr<LFontDescriptor> copy = Create();
    copy->family = family;
    copy->size = size;
    copy->style = style;
    copy->sizeIsRelative = sizeIsRelative;
    copy->textDecoration = textDecoration;
    copy->xOverflow = xOverflow;
    copy->yOverflow = yOverflow;
    return copy;
}

void LFontDescriptor::ApplyOverridesTo(RCPtr<LFontDescriptor>& result, const LFontDescriptor* base) const {
    // With a null base the merge starts from a descriptor with nothing set.
    RCPtr<LFontDescriptor> merged = base ? base->CopyTo() : Create();
    if (!family.IsEmpty()) {
        merged->family = family;
    }
    if (style != STYLE_NOT_SET) {
        merged->style = style;
    }
    // A size of 0 means not set. A base of 10 with a relative 1.5 gives 15; an absolute 12 gives
    // 12 whatever the base is.
    if (size != 0.0f) {
        merged->size = sizeIsRelative ? merged->size * size : size;
    }
    if (xOverflow != OVERFLOW_NOT_SET) {
        merged->xOverflow = xOverflow;
    }
    if (yOverflow != OVERFLOW_NOT_SET) {
        merged->yOverflow = yOverflow;
    }
    result = merged;
}

WString LFontDescriptor::ToString() const {
    // The relative flag is written as the integer 1 or 0.
    return WString(u"%s:%d:%.20g:%d:%s:%d:%d", family, style, static_cast<double>(size),
                   static_cast<int32_t>(sizeIsRelative ? 1 : 0), textDecoration, xOverflow, yOverflow);
}

bool LFontDescriptor::IsEqual(const LFontDescriptor* other) const {
    if (!other) {
        return false;
    }
    return family.Compare(other->family, true) == 0 && style == other->style && size == other->size &&
           (sizeIsRelative == other->sizeIsRelative || size == 0.0f) &&
           textDecoration.Compare(other->textDecoration, true) == 0 && xOverflow == other->xOverflow &&
           yOverflow == other->yOverflow;
}

bool LFontDescriptor::IsLess(const LFontDescriptor* other) const {
    if (!other) {
        return false;
    }
    int order = family.Compare(other->family, true);
    if (order == 0) {
        order = CompareValues(style, other->style);
    }
    if (order == 0) {
        order = CompareSizes(size, other->size);
    }
    // This step is skipped for a size of 0, so descriptors that IsEqual accepts are never ordered
    // one before the other.
    if (order == 0 && size != 0.0f) {
        order = CompareValues(sizeIsRelative, other->sizeIsRelative);
    }
    if (order == 0) {
        order = textDecoration.Compare(other->textDecoration, true);
    }
    if (order == 0) {
        order = CompareValues(xOverflow, other->xOverflow);
    }
    if (order == 0) {
        order = CompareValues(yOverflow, other->yOverflow);
    }
    return order < 0;
}

bool LFontDescriptor::IsDefault() const {
    // A default-constructed local holds every not-set value.
    const LFontDescriptor fresh;
    return IsEqual(&fresh);
}

}  // namespace Orvo
