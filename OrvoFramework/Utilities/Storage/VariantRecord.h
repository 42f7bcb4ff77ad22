#pragma once
// The layout of a packed variant record: three little-endian 32-bit fields (record size with the header,
// format, tag) and the payload. Arrays hold their elements as a run of such records.
#include <cstdint>
#include <iterator>

#include "Utilities/Storage/IVariant.h"

namespace Orvo::VariantRecord {

constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kLegacyFormat = 0;
constexpr uint32_t kFormat = 1;

inline uint32_t ReadUInt32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

inline void WriteUInt32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// The tag a record of the given format stands for, or -1 when the record is not one a variant reads.
inline int32_t TagOfRecord(uint32_t format, uint32_t code) {
    if (format == kFormat) {
        return code <= static_cast<uint32_t>(VariantType::Array) ? static_cast<int32_t>(code) : -1;
    }
    if (format != kLegacyFormat) {
        return -1;
    }
    static constexpr int32_t kLegacyTags[] = {
        VariantType::Empty,        VariantType::Bool,  VariantType::Int32,           VariantType::Int64,
        VariantType::Float,        VariantType::Double, VariantType::ExternalData,   VariantType::ExternalPointer,
        VariantType::Bytes,        VariantType::String, VariantType::Array};
    return code < std::size(kLegacyTags) ? kLegacyTags[code] : -1;
}

// The tag of the whole record at record, or -1.
inline int32_t TagAt(const uint8_t* record) { return TagOfRecord(ReadUInt32(record + 4), ReadUInt32(record + 8)); }

// The size of the record at offset in a run of length bytes; 0 when no whole record starts there (fewer
// than a header's bytes left, a size below the header's, or a record running past the run). A walk stops
// at 0, so malformed array data can neither loop nor lead it past the block.
inline uint32_t RecordSizeAt(const uint8_t* run, uint32_t length, uint32_t offset) {
    if (run == nullptr || offset >= length || length - offset < kHeaderSize) {
        return 0;
    }
    const uint32_t size = ReadUInt32(run + offset);
    return (size < kHeaderSize || size > length - offset) ? 0 : size;
}

// How many whole records the run starts with.
inline uint32_t CountRecords(const uint8_t* run, uint32_t length) {
    uint32_t count = 0;
    for (uint32_t offset = 0, size; (size = RecordSizeAt(run, length, offset)) != 0; offset += size) {
        ++count;
    }
    return count;
}

}  // namespace Orvo::VariantRecord
