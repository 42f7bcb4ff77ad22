#pragma once
// The interface of a variant: a value object holding one value of a run-time type (nothing, a boolean, an
// integer of 8 to 64 bits, a float, a double, a block of bytes, a narrow string or an array of variants),
// with typed getters that convert, typed setters, and packing into a self-describing byte record.
#include <cstdint>

#include "Platform/Kernel/Types.h"

namespace Orvo {

class VariantBase;

// The type tags of a variant; also the tags of its packed records.
namespace VariantType {
constexpr int32_t Empty = 0;
constexpr int32_t Bool = 1;
constexpr int32_t Int8 = 2;
constexpr int32_t UInt8 = 3;
constexpr int32_t Int16 = 4;
constexpr int32_t UInt16 = 5;
constexpr int32_t Int32 = 6;
constexpr int32_t UInt32 = 7;
constexpr int32_t Float = 8;
constexpr int32_t Double = 9;
constexpr int32_t Int64 = 10;
constexpr int32_t UInt64 = 11;
// Reserved for data the variant does not own; no operation creates them and Unpack refuses them.
constexpr int32_t ExternalData = 12;
constexpr int32_t ExternalPointer = 13;
constexpr int32_t Bytes = 14;
constexpr int32_t String = 15;
constexpr int32_t Array = 16;
}  // namespace VariantType

class IVariant {
public:
    virtual ~IVariant() = default;

    // Frees owned data and makes the value empty.
    virtual void Clear() = 0;
    virtual int32_t GetType() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsArray() const = 0;

    // Getters never fail: a value that does not convert gives 0 (or false).
    virtual bool GetBool() const = 0;
    virtual int8_t GetInt8() const = 0;
    virtual int16_t GetInt16() const = 0;
    virtual int32_t GetInt32() const = 0;
    virtual int64_t GetInt64() const = 0;
    virtual uint8_t GetUInt8() const = 0;
    virtual uint16_t GetUInt16() const = 0;
    virtual uint32_t GetUInt32() const = 0;
    virtual uint64_t GetUInt64() const = 0;
    virtual float GetFloat() const = 0;
    virtual double GetDouble() const = 0;
    // The value's bytes: a scalar's in its natural width, a data value's block; null and 0 when empty.
    virtual const void* GetData(uint32_t& size) const = 0;
    // The text of a string value, else null.
    virtual const char* GetString() const = 0;

    // Every setter replaces the whole value and returns the new tag.
    virtual int32_t Set(const char* text) = 0;
    virtual int32_t Set(double value) = 0;
    virtual int32_t Set(float value) = 0;
    virtual int32_t Set(uint64_t value) = 0;
    virtual int32_t Set(uint32_t value) = 0;
    virtual int32_t Set(uint16_t value) = 0;
    virtual int32_t Set(uint8_t value) = 0;
    virtual int32_t Set(int64_t value) = 0;
    virtual int32_t Set(int32_t value) = 0;
    virtual int32_t Set(int16_t value) = 0;
    virtual int32_t Set(int8_t value) = 0;
    virtual int32_t Set(bool value) = 0;
    virtual int32_t Set(const VariantBase& value) = 0;
    virtual int32_t Set(const IVariant& value) = 0;
    // A byte block of count bytes, copied from data (zero-filled when data is null).
    virtual int32_t Set(const void* data, uint32_t count) = 0;
    // An array of copies of the count values items points at.
    virtual int32_t SetArray(const IVariant* const* items, uint32_t count) = 0;
    virtual uint32_t GetArrayCount() const = 0;

    // Tags below the reserved ones.
    virtual bool IsNumeric() const = 0;
    // A signed integer with its sign bit set, or a float or double below 0.
    virtual bool IsNegative() const = 0;

    // The record size Pack writes: the data size plus the 12-byte header.
    virtual uint32_t GetPackedSize() const = 0;
    // Writes the packed record; the bytes written, or E_FAIL (nothing written) when out is null or too small.
    virtual int32_t Pack(void* out, uint32_t capacity) const = 0;
    // Reads a packed record of at most available bytes; S_OK or E_FAIL for a malformed or unknown record.
    virtual ORVORESULT Unpack(const void* record, uint32_t available) = 0;
    virtual IVariant& CopyTo(IVariant& target) const = 0;
};

}  // namespace Orvo
