// Template members of VariantBase; included by VariantBase.h.
#pragma once

#include <vector>

#include "Utilities/Storage/VariantRecord.h"

namespace Orvo {

template <class ElementAt>
void VariantBase::SetPackedArray(uint32_t count, ElementAt elementAt) {
    // The records are gathered apart first: an element may be this very variant.
    std::vector<uint8_t> run;
    for (uint32_t i = 0; i < count; ++i) {
        const IVariant& element = elementAt(i);
        const size_t offset = run.size();
        run.resize(offset + element.GetPackedSize());
        const int32_t written = element.Pack(run.data() + offset, static_cast<uint32_t>(run.size() - offset));
        if (written < 0) {
            // Only a value without data of a reserved kind cannot be packed: it stays in the array as empty.
            run.resize(offset + VariantRecord::kHeaderSize);
            VariantRecord::WriteUInt32(run.data() + offset, VariantRecord::kHeaderSize);
            VariantRecord::WriteUInt32(run.data() + offset + 4, VariantRecord::kFormat);
            VariantRecord::WriteUInt32(run.data() + offset + 8, VariantType::Empty);
        } else {
            run.resize(offset + static_cast<uint32_t>(written));
        }
    }
    InstallData(run.empty() ? nullptr : run.data(), static_cast<uint32_t>(run.size()));
    m_type = VariantType::Array;
}

template <class Variant>
int32_t VariantBase::CompareArrays(const Variant& left, const Variant& right) {
    return CompareRecordRuns<Variant>(left.DataPointer(), left.GetLength(), right.DataPointer(), right.GetLength());
}

template <class Variant>
int32_t VariantBase::CompareRecordRuns(const uint8_t* left, uint32_t leftLength, const uint8_t* right,
                                       uint32_t rightLength) {
    for (uint32_t leftOffset = 0, rightOffset = 0;;) {
        const uint32_t leftSize = VariantRecord::RecordSizeAt(left, leftLength, leftOffset);
        const uint32_t rightSize = VariantRecord::RecordSizeAt(right, rightLength, rightOffset);
        if (leftSize == 0 || rightSize == 0) {
            return leftSize != 0 ? 1 : (rightSize != 0 ? -1 : 0);
        }
        const int32_t order = CompareRecords<Variant>(left + leftOffset, leftSize, right + rightOffset, rightSize);
        if (order != 0) {
            return order;
        }
        leftOffset += leftSize;
        rightOffset += rightSize;
    }
}

// Two element records in the order of the values they hold; a record that cannot be read is an empty value.
template <class Variant>
int32_t VariantBase::CompareRecords(const uint8_t* left, uint32_t leftSize, const uint8_t* right,
                                    uint32_t rightSize) {
    using VariantRecord::kHeaderSize;
    if (VariantRecord::TagAt(left) == VariantType::Array && VariantRecord::TagAt(right) == VariantType::Array) {
        return CompareRecordRuns<Variant>(left + kHeaderSize, leftSize - kHeaderSize, right + kHeaderSize,
                                          rightSize - kHeaderSize);
    }
    Variant mine;
    Variant theirs;
    mine.Unpack(left, leftSize);
    theirs.Unpack(right, rightSize);
    return mine.Compare(theirs);
}

}  // namespace Orvo
