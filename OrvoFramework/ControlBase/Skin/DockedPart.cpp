/*
 * Implements docking records and the shared docked parts built from them. Create builds a
 * candidate and lets the registry return a registered part with the same visual part object and an
 * equal record, or register the new one. IsLessThan orders parts by visual part content and then
 * by record, for the registry's ordering. The text forms combine the record's numbers with the
 * visual part's name.
 */
#include "ControlBase/Skin/DockedPart.h"

namespace Orvo {

DockingRecord DockingRecord::ClientPart(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DockingRecord record;
    // DOCK_ALL is 15, the four edge bits together.
    record.flags = DOCK_ALL;
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    return record;
}

bool DockingRecord::operator==(const DockingRecord& other) const {
    // A width or height is compared only while its flag is set, so a leftover value in an unused
    // field does not make two records differ.
    return flags == other.flags && left == other.left && top == other.top && right == other.right &&
           bottom == other.bottom && hasWidth == other.hasWidth && (!hasWidth || width == other.width) &&
           hasHeight == other.hasHeight && (!hasHeight || height == other.height);
}

bool DockingRecord::IsLessThan(const DockingRecord& other) const {
    // The five integers are compared in this order, and the first difference decides: flags 1
    // against flags 2 is less whatever the offsets are.
    const int32_t mine[] = {flags, left, top, right, bottom};
    const int32_t theirs[] = {other.flags, other.left, other.top, other.right, other.bottom};
    for (size_t i = 0; i < std::size(mine); ++i) {
        if (mine[i] != theirs[i]) {
            return mine[i] < theirs[i];
        }
    }
    if (hasWidth != other.hasWidth) {
        // A record without width sorts before one with width.
        return !hasWidth;
    }
    if (hasWidth && width != other.width) {
        return width < other.width;
    }
    if (hasHeight != other.hasHeight) {
        return !hasHeight;
    }
    // When neither record has a height, or the heights are equal, the result is false, so equal
    // records are never ordered.
    return hasHeight && height < other.height;
}

WString DockingRecord::ToString() const {
    const WString widthText = hasWidth ? WString(u":W%d", width) : WString();
    const WString heightText = hasHeight ? WString(u":H%d", height) : WString();
    // ClientPart(2, 3, 4, 5) with a width of 10 reads "15:2:3:4:5:W10".
    return WString(u"%d:%d:%d:%d:%d%s%s", flags, left, top, right, bottom, widthText, heightText);
}

LDockedPart::LDockedPart(const ConstRCPtr<LVisualPartDescriptor>& visualPart, const DockingRecord& record)
    : m_visualPart(visualPart), m_record(record) {}

RCPtr<LDockedPart> LDockedPart::Create(const ConstRCPtr<LVisualPartDescriptor>& visualPart,
                                       const DockingRecord& record) {
    return Registry::CreateByScan(new LDockedPart(visualPart, record));
}

bool LDockedPart::IsIdentical(const LDockedPart* other) const {
    return other != nullptr && other->m_visualPart.Get() == m_visualPart.Get() && other->m_record == m_record;
}

bool LDockedPart::IsLessThan(const LDockedPart* other) const {
    if (other == nullptr) {
        return false;
    }
    const LVisualPartDescriptor* mine = m_visualPart.Get();
    const LVisualPartDescriptor* theirs = other->m_visualPart.Get();
    // A part without a visual part sorts before any part with one.
    if ((mine == nullptr) != (theirs == nullptr)) {
        return mine == nullptr;
    }
    if (mine != nullptr) {
        if (mine->IsLess(theirs)) {
            return true;
        }
        // A visual part that is neither less nor equal is greater; only equal content, which can
        // hold for two distinct objects, falls through to the record.
        if (!mine->IsEqual(theirs)) {
            return false;
        }
    }
    return m_record.IsLessThan(other->m_record);
}

WString LDockedPart::ToString() const {
    const WString partName = m_visualPart ? m_visualPart->GetName() : WString();
    return WString(u"%s:%s", m_record.ToString(), partName);
}

}  // namespace Orvo
