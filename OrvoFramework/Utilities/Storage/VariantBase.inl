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

}  // namespace Orvo
