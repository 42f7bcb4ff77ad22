// Packing a VariantBase into its self-describing record, reading it back, and the arrays built of records.
#include <limits>
#include <vector>

#include "Utilities/Storage/VariantBase.h"

namespace Orvo {

namespace {

using VariantRecord::kHeaderSize;
using VariantRecord::TagOfRecord;

// Copies through memcpy because the payload sits at any offset in a record and may not be aligned
// for T.
template <class T>
T ReadScalar(const uint8_t* payload) {
    T value;
    std::memcpy(&value, payload, sizeof(T));
    return value;
}

}  // namespace

// The record is the header plus whatever GetData reports, so a value whose data size is 0 packs as
// the header alone.
uint32_t VariantBase::GetPackedSize() const {
    uint32_t size = 0;
    GetData(size);
    return size + kHeaderSize;
}

int32_t VariantBase::Pack(void* out, uint32_t capacity) const {
    uint32_t size = 0;
    const void* data = GetData(size);
    // An external kind with no data, or a null destination, cannot be packed.
    if ((size == 0 && (m_type == VariantType::ExternalData || m_type == VariantType::ExternalPointer)) ||
        out == nullptr) {
        return E_FAIL;
    }
    // The record size must also be a valid non-negative result.
    if (size > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) - kHeaderSize ||
        capacity < size + kHeaderSize) {
        return E_FAIL;
    }
    auto* record = static_cast<uint8_t*>(out);
    // Header: the record's total size, the format word and the tag, 4 bytes each. The payload
    // follows at kHeaderSize.
    VariantRecord::WriteUInt32(record, size + kHeaderSize);
    VariantRecord::WriteUInt32(record + 4, VariantRecord::kFormat);
    VariantRecord::WriteUInt32(record + 8, static_cast<uint32_t>(m_type));
    if (size != 0) {
        std::memcpy(record + kHeaderSize, data, size);
    }
    // For example, an Int32 gives a 4-byte payload, so the result is kHeaderSize + 4.
    return static_cast<int32_t>(size + kHeaderSize);
}

ORVORESULT VariantBase::Unpack(const void* record, uint32_t available) {
    const auto* bytes = static_cast<const uint8_t*>(record);
    if (bytes == nullptr || available < kHeaderSize) {
        return E_FAIL;
    }
    // Only the first size bytes are read, so available may run past the record. This lets records
    // be read out of a longer run.
    const uint32_t size = VariantRecord::ReadUInt32(bytes);
    // A record shorter than its own header cannot be read.
    if (size < kHeaderSize || available < size) {
        return E_FAIL;
    }
    const int32_t tag = TagOfRecord(VariantRecord::ReadUInt32(bytes + 4), VariantRecord::ReadUInt32(bytes + 8));
    if (tag < 0) {
        return E_FAIL;
    }
    // A header-only record is accepted only as Empty or as an array with no elements; every other
    // tag needs a payload.
    if (size == kHeaderSize) {
        if (tag != VariantType::Empty && tag != VariantType::Array) {
            return E_FAIL;
        }
        Clear();
        m_type = tag;
        return S_OK;
    }
    // An Empty record that carries a payload is refused.
    if (tag == VariantType::Empty) {
        return E_FAIL;
    }
    return UnpackPayload(tag, bytes + kHeaderSize, size - kHeaderSize);
}

ORVORESULT VariantBase::UnpackPayload(int32_t tag, const uint8_t* payload, uint32_t size) {
    // The payload may lie in this value's own data (an element of itself): read it before clearing.
    VariantBase read;
    // Each scalar tag accepts only its exact width. A payload of the wrong size leaves read unset,
    // and the tag test at the end then fails.
    switch (tag) {
        case VariantType::Bool:
            if (size == 1) read.Set(payload[0] != 0);
            break;
        case VariantType::Int8:
            if (size == 1) read.Set(ReadScalar<int8_t>(payload));
            break;
        case VariantType::UInt8:
            if (size == 1) read.Set(ReadScalar<uint8_t>(payload));
            break;
        case VariantType::Int16:
            if (size == 2) read.Set(ReadScalar<int16_t>(payload));
            break;
        case VariantType::UInt16:
            if (size == 2) read.Set(ReadScalar<uint16_t>(payload));
            break;
        case VariantType::Int32:
            if (size == 4) read.Set(ReadScalar<int32_t>(payload));
            break;
        case VariantType::UInt32:
            if (size == 4) read.Set(ReadScalar<uint32_t>(payload));
            break;
        case VariantType::Float:
            if (size == 4) read.Set(ReadScalar<float>(payload));
            break;
        case VariantType::Double:
            if (size == 8) read.Set(ReadScalar<double>(payload));
            break;
        case VariantType::Int64:
            if (size == 8) read.Set(ReadScalar<int64_t>(payload));
            break;
        case VariantType::UInt64:
            if (size == 8) read.Set(ReadScalar<uint64_t>(payload));
            break;
        case VariantType::String:
            // The text ends at its first NUL, which must lie inside the record.
            if (std::memchr(payload, 0, size) != nullptr) read.Set(reinterpret_cast<const char*>(payload));
            break;
        default:
            // Byte blocks, arrays and the reserved kinds, which are read as a byte block and so refused.
            read.Set(payload, size);
            // Set(payload, size) makes a byte block; retagging it turns the block into an array
            // whose data is the run of element records.
            if (tag == VariantType::Array) read.m_type = VariantType::Array;
            break;
    }
    Set(read);
    // Success is judged by the tag that results, so every case that left read unset returns
    // E_FAIL.
    return m_type == tag ? S_OK : E_FAIL;
}

bool VariantBase::FindElementRecord(uint32_t index, uint32_t& offset) const {
    if (m_type != VariantType::Array) {
        return false;
    }
    const uint8_t* run = DataPointer();
    offset = 0;
    for (uint32_t i = 0;; ++i) {
        // RecordSizeAt gives 0 when no whole record starts at offset, which ends the walk. Finding
        // element n therefore steps over the n records before it.
        const uint32_t size = VariantRecord::RecordSizeAt(run, m_length, offset);
        if (size == 0) {
            return false;
        }
        if (i == index) {
            return true;
        }
        offset += size;
    }
}

uint32_t VariantBase::GetArrayCount() const {
    if (m_type != VariantType::Array) {
        return 0;
    }
    return VariantRecord::CountRecords(DataPointer(), m_length);
}

int32_t VariantBase::GetArrayElement(uint32_t index, VariantBase& out) const {
    uint32_t offset = 0;
    if (!FindElementRecord(index, offset)) {
        out.Clear();
        return -1;
    }
    // Read apart first: out may be this array itself, and a refused record leaves out empty.
    VariantBase element;
    // The record is given the rest of the run as its available bytes, so its own size field bounds
    // what is read.
    element.Unpack(DataPointer() + offset, m_length - offset);
    out.Set(element);
    return 0;
}

VariantBase& VariantBase::SetArray(IVariant* const* items, uint32_t count) {
    SetPackedArray(count, [items](uint32_t i) -> const IVariant& { return *items[i]; });
    return *this;
}

VariantBase& VariantBase::SetArray(const VariantBase* values, uint32_t count) {
    SetPackedArray(count, [values](uint32_t i) -> const IVariant& { return values[i]; });
    return *this;
}

int32_t VariantBase::SetArray(const IVariant* const* items, uint32_t count) {
    // Each item is first copied into a VariantBase, and the packed array is built from those
    // copies; the resulting tag is returned.
    std::vector<VariantBase> copies(count);
    for (uint32_t i = 0; i < count; ++i) {
        items[i]->CopyTo(copies[i]);
    }
    SetArray(copies.data(), count);
    return m_type;
}

}  // namespace Orvo
