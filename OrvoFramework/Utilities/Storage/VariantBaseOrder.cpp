// Equality and ordering of VariantBase values.
#include <algorithm>
#include <functional>

#include "Utilities/Storage/VariantBase.h"

namespace Orvo {

namespace {

// -1, 0 or 1 by length first, then by bytes taken as unsigned (or as signed characters).
template <class Byte>
int CompareBlocks(const uint8_t* a, uint32_t lengthA, const uint8_t* b, uint32_t lengthB) {
    // Blocks of different lengths order by length alone, whatever their bytes: a 2-byte block "zz"
    // is less than a 3-byte block "aaa".
    if (lengthA != lengthB) {
        return lengthA < lengthB ? -1 : 1;
    }
    for (uint32_t i = 0; i < lengthA; ++i) {
        // Byte decides how each byte is read: as int8_t, the byte 0x80 is -128 and sorts before
        // 0x41; as uint8_t, it is 128 and sorts after.
        const auto x = static_cast<Byte>(a[i]);
        const auto y = static_cast<Byte>(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

// Bounds that let IsLessAcrossNumericTypes settle a floating value that lies outside every 64-bit
// integer range, without converting it to an integer.
constexpr double kLowestInt64 = -9223372036854775808.0;  // -2^63
constexpr double kUInt64Span = 18446744073709551616.0;   // 2^64

}  // namespace

// Values of different tags are never equal, even when their numbers agree: Int32 5 and Int64 5
// differ. Floats use ==, so a NaN is unequal to itself and 0.0 equals -0.0.
bool VariantBase::IsEqual(const VariantBase& other) const {
    if (m_type != other.m_type) {
        return false;
    }
    switch (m_type) {
        case VariantType::Empty:
            return true;
        case VariantType::Float:
            return SlotAs<float>() == other.SlotAs<float>();
        case VariantType::Double:
            return SlotAs<double>() == other.SlotAs<double>();
        case VariantType::ExternalData:
        case VariantType::ExternalPointer:
            // External kinds are equal only when they hold the same address and the same length;
            // the bytes at that address are not read.
            return m_length == other.m_length && DataPointer() == other.DataPointer();
        case VariantType::Bytes:
        case VariantType::String:
        case VariantType::Array:
            // Byte blocks, strings and arrays are equal when their lengths match and their data
            // matches byte for byte.
            return CompareBlocks<uint8_t>(DataPointer(), m_length, other.DataPointer(), other.m_length) == 0;
        default:
            // The unused bytes of the slot are zero, so the whole slot compares the value in its own width.
            return SlotAs<uint64_t>() == other.SlotAs<uint64_t>();
    }
}

// The tests run in this order: same tag; then Empty against any other kind, decided by tag number;
// then two tags both numbered at or below Double, compared as doubles; then any non-numeric side,
// by raw bytes; and last, the remaining numeric pairs.
bool VariantBase::IsLess(const VariantBase& other) const {
    if (m_type == other.m_type) {
        return IsLessSameTag(other);
    }
    if (m_type == VariantType::Empty || other.m_type == VariantType::Empty) {
        return m_type < other.m_type;
    }
    if (m_type <= VariantType::Double && other.m_type <= VariantType::Double) {
        return GetDouble() < other.GetDouble();
    }
    if (!IsNumeric() || !other.IsNumeric()) {
        return IsLessByRawBytes(other);
    }
    return IsLessAcrossNumericTypes(other);
}

// Two arrays go straight to CompareArrays, which walks them once. Every other pair takes two
// IsLess calls, so 0 means only that neither side is less, not that IsEqual holds.
int32_t VariantBase::Compare(const VariantBase& other) const {
    if (m_type == VariantType::Array && other.m_type == VariantType::Array) {
        return CompareArrays(*this, other);
    }
    if (IsLess(other)) {
        return -1;
    }
    return other.IsLess(*this) ? 1 : 0;
}

bool VariantBase::IsLessSameTag(const VariantBase& other) const {
    switch (m_type) {
        case VariantType::Empty:
            return false;
        case VariantType::Int8:
            return SlotAs<int8_t>() < other.SlotAs<int8_t>();
        case VariantType::Int16:
            return SlotAs<int16_t>() < other.SlotAs<int16_t>();
        case VariantType::Int32:
            return SlotAs<int32_t>() < other.SlotAs<int32_t>();
        case VariantType::Int64:
            return SlotAs<int64_t>() < other.SlotAs<int64_t>();
        case VariantType::Float:
            return SlotAs<float>() < other.SlotAs<float>();
        case VariantType::Double:
            return SlotAs<double>() < other.SlotAs<double>();
        case VariantType::ExternalData:
        case VariantType::ExternalPointer:
            // By length, then by address: an order, unlike "either smaller".
            if (m_length != other.m_length) {
                return m_length < other.m_length;
            }
            // std::less gives a total order even over pointers into unrelated blocks, which the
            // built-in < does not promise.
            return std::less<const uint8_t*>()(DataPointer(), other.DataPointer());
        case VariantType::Bytes:
            return CompareBlocks<uint8_t>(DataPointer(), m_length, other.DataPointer(), other.m_length) < 0;
        case VariantType::String:
            // Strings order by length first and only then as signed chars, so "b" is less than
            // "aa".
            return CompareBlocks<int8_t>(DataPointer(), m_length, other.DataPointer(), other.m_length) < 0;
        case VariantType::Array:
            return IsLessArray(other);
        default:
            // bool and the unsigned integers: the zero-extended slot compares them unsigned.
            return SlotAs<uint64_t>() < other.SlotAs<uint64_t>();
    }
}

bool VariantBase::IsLessArray(const VariantBase& other) const { return CompareArrays(*this, other) < 0; }

bool VariantBase::IsLessByRawBytes(const VariantBase& other) const {
    const auto bytesOf = [](const VariantBase& v, uint32_t& length) -> const uint8_t* {
        // Kinds tagged above UInt64 take part with their data block; scalars take part with the
        // whole 8-byte slot. Since length is compared first, a 3-byte block is less than any
        // scalar.
        if (v.m_type > VariantType::UInt64) {
            length = v.m_length;
            return v.DataPointer();
        }
        length = sizeof(v.m_value);
        return v.m_value;
    };
    uint32_t length = 0;
    uint32_t otherLength = 0;
    const uint8_t* mine = bytesOf(*this, length);
    const uint8_t* theirs = bytesOf(other, otherLength);
    return CompareBlocks<uint8_t>(mine, length, theirs, otherLength) < 0;
}

bool VariantBase::IsLessAcrossNumericTypes(const VariantBase& other) const {
    // When the signs differ, the sign alone decides: a negative value is less than any
    // non-negative one.
    const bool negative = IsNegative();
    if (negative != other.IsNegative()) {
        return negative;
    }
    // A floating left side below -2^63 or above 2^64 is settled at once; otherwise both sides are
    // read as 64-bit integers of their shared sign.
    if (IsFloating()) {
        const double d = GetDouble();
        if (d < kLowestInt64) {
            return true;
        }
        if (d > kUInt64Span) {
            return false;
        }
        return d < 0 ? GetInt64() < other.GetInt64() : GetUInt64() < other.GetUInt64();
    }
    // The mirror case, for a floating right side: the answers are reversed, because here the bound
    // is on the other value.
    if (other.IsFloating()) {
        const double e = other.GetDouble();
        if (e < kLowestInt64) {
            return false;
        }
        if (e > kUInt64Span) {
            return true;
        }
        return e < 0 ? GetInt64() < other.GetInt64() : GetUInt64() < other.GetUInt64();
    }
    // Two integers of the same sign compare exactly in 64 bits (doubles would merge neighbours above 2^53).
    return negative ? GetInt64() < other.GetInt64() : GetUInt64() < other.GetUInt64();
}

}  // namespace Orvo
