/*
 * Holds one value of a VariantType in a slot, with a length and a type tag, and converts it on
 * demand to every scalar kind. Scalars live in the slot bytes. Kinds from ExternalData upward keep
 * a pointer in the slot, and kinds from Bytes upward own that pointer as a block from AllocData.
 * Every setter clears first, which frees an owned block, then writes the slot, the length and the
 * tag; copies deep-copy owned blocks and copy the slot bits of all other kinds. Getters round
 * floating values half away from zero with saturation, read the leading bytes of data, and report
 * a string's length without its terminator.
 */
#include "Utilities/Storage/VariantBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace Orvo {

namespace {

// Relies on the VariantType order: Bytes and every kind after it own their block.
bool IsOwnedDataType(int32_t type) {
    return type >= VariantType::Bytes;
}

// ExternalData and every kind after it keep a pointer and a length, not a scalar.
bool IsDataType(int32_t type) {
    return type >= VariantType::ExternalData;
}

// The number of slot bytes a scalar kind uses; 0 makes GetData return null.
uint32_t NaturalSize(int32_t type) {
    switch (type) {
        case VariantType::Bool:
        case VariantType::Int8:
        case VariantType::UInt8:
            return 1;
        case VariantType::Int16:
        case VariantType::UInt16:
            return 2;
        case VariantType::Int32:
        case VariantType::UInt32:
        case VariantType::Float:
            return 4;
        case VariantType::Double:
        case VariantType::Int64:
        case VariantType::UInt64:
            return 8;
        default:
            return 0;
    }
}

// Rounding of a float or double to an integer: half away from zero. Values beyond the target's range
// saturate, except that a negative value asked for as unsigned wraps as a negative integer would, and NaN
// gives 0.
double RoundHalfAwayFromZero(double value) {
    // 2.5 gives trunc(3.0) = 3, -2.5 gives -3, and 2.4 gives trunc(2.9) = 2.
    return std::trunc(value < 0 ? value - 0.5 : value + 0.5);
}

template <class S>
S RoundToSigned(double value) {
    const double rounded = RoundHalfAwayFromZero(value);
    if (std::isnan(rounded)) {
        return 0;
    }
    // 2^31 and 2^63 are exact doubles; the maximum of the type is not always.
    constexpr double kLimit = -static_cast<double>(std::numeric_limits<S>::min());
    // For int32_t the limit is 2^31, so 3e9 gives INT32_MAX and -3e9 gives INT32_MIN.
    if (rounded >= kLimit) {
        return std::numeric_limits<S>::max();
    }
    if (rounded < -kLimit) {
        return std::numeric_limits<S>::min();
    }
    return static_cast<S>(rounded);
}

template <class U>
U RoundToUnsigned(double value) {
    using S = std::make_signed_t<U>;
    const double rounded = RoundHalfAwayFromZero(value);
    if (std::isnan(rounded)) {
        return 0;
    }
    // -1.0 asked for as uint32_t becomes the int32_t -1 and then 0xFFFFFFFF.
    if (rounded < 0) {
        return static_cast<U>(RoundToSigned<S>(value));
    }
    // 2^32 for uint32_t and 2^64 for uint64_t, both exact doubles.
    constexpr double kLimit = -2.0 * static_cast<double>(std::numeric_limits<S>::min());
    if (rounded >= kLimit) {
        return std::numeric_limits<U>::max();
    }
    return static_cast<U>(rounded);
}

// Narrow targets keep the low bits of the rounded 32-bit integer.
template <class T>
T RoundTo(double value) {
    // 300.0 asked for as uint8_t rounds to 300 and keeps the low byte, 44; -1.0 asked for as
    // uint16_t gives 65535.
    if constexpr (sizeof(T) < 4) {
        return static_cast<T>(RoundToSigned<int32_t>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return RoundToSigned<T>(value);
    } else {
        return RoundToUnsigned<T>(value);
    }
}

}  // namespace

// Set deep-copies an owned block, so the copies never share one.
VariantBase::VariantBase(const VariantBase& other) {
    Set(other);
}

VariantBase& VariantBase::operator=(const VariantBase& other) {
    Set(other);
    return *this;
}

VariantBase::~VariantBase() {
    Clear();
}

void* VariantBase::AllocData(uint32_t size) {
    // A zero size still gets a 1-byte block; the bytes start at zero.
    return new uint8_t[size == 0 ? 1 : size]();
}

void VariantBase::FreeData(void* data) {
    delete[] static_cast<uint8_t*>(data);
}

// Only owned blocks are freed; external pointers are dropped without freeing.
void VariantBase::Clear() {
    if (IsOwnedDataType(m_type)) {
        void* data = const_cast<uint8_t*>(DataPointer());
        if (data != nullptr) {
            FreeData(data);
        }
    }
    std::memset(m_value, 0, sizeof(m_value));
    m_length = 0;
    m_type = VariantType::Empty;
}

// Clear zeroes the whole slot first, so the bytes past sizeof(T) read as zero: a UInt8 of 200
// reads back as 200 through the full 64-bit slot.
template <class T>
int32_t VariantBase::StoreScalar(int32_t type, T value) {
    Clear();
    std::memcpy(m_value, &value, sizeof(T));
    m_type = type;
    return type;
}

// Leaves the tag Empty; each caller sets the tag after this.
void VariantBase::InstallData(const void* data, uint32_t count) {
    Clear();
    // A data value without bytes holds no storage, so that no copy of it can share a pointer.
    if (count == 0) {
        return;
    }
    void* block = AllocData(count);
    if (data != nullptr) {
        std::memcpy(block, data, count);
    } else {
        std::memset(block, 0, count);
    }
    // The block's pointer is stored in the slot, which DataPointer reads back.
    std::memcpy(m_value, &block, sizeof(block));
    m_length = count;
}

int32_t VariantBase::Set(const void* data, uint32_t count) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const uint8_t* own = IsOwnedDataType(m_type) ? DataPointer() : nullptr;
    // Without this copy, a value set from its own bytes (such as the data pointer plus one) would
    // read a block that Clear had already freed.
    if (bytes != nullptr && own != nullptr && bytes >= own && bytes < own + m_length) {
        // Bytes of this very value: copied aside before the value lets its block go.
        const std::vector<uint8_t> copy(bytes, bytes + count);
        return Set(copy.data(), count);
    }
    InstallData(data, count);
    m_type = VariantType::Bytes;
    return m_type;
}

int32_t VariantBase::Set(const char* text) {
    // A null text is taken as the empty text.
    const char* source = text != nullptr ? text : "";
    // The length includes the terminator: "abc" is stored as 4 bytes.
    Set(source, static_cast<uint32_t>(std::strlen(source)) + 1);
    m_type = VariantType::String;
    return m_type;
}

int32_t VariantBase::Set(double value) { return StoreScalar(VariantType::Double, value); }
int32_t VariantBase::Set(float value) { return StoreScalar(VariantType::Float, value); }
int32_t VariantBase::Set(uint64_t value) { return StoreScalar(VariantType::UInt64, value); }
int32_t VariantBase::Set(uint32_t value) { return StoreScalar(VariantType::UInt32, value); }
int32_t VariantBase::Set(uint16_t value) { return StoreScalar(VariantType::UInt16, value); }
int32_t VariantBase::Set(uint8_t value) { return StoreScalar(VariantType::UInt8, value); }
int32_t VariantBase::Set(int64_t value) { return StoreScalar(VariantType::Int64, value); }
int32_t VariantBase::Set(int32_t value) { return StoreScalar(VariantType::Int32, value); }
int32_t VariantBase::Set(int16_t value) { return StoreScalar(VariantType::Int16, value); }
int32_t VariantBase::Set(int8_t value) { return StoreScalar(VariantType::Int8, value); }
// A bool is stored as one byte, 0 or 1.
int32_t VariantBase::Set(bool value) { return StoreScalar(VariantType::Bool, static_cast<uint8_t>(value ? 1 : 0)); }

int32_t VariantBase::Set(const VariantBase& value) {
    // Self-assignment returns at once; going on would clear the value it copies from.
    if (&value == this) {
        return m_type;
    }
    // Owned data is deep-copied; other kinds, external pointers included, copy the slot bits, so
    // both values hold the same pointer.
    if (IsOwnedDataType(value.m_type)) {
        InstallData(value.DataPointer(), value.m_length);
    } else {
        Clear();
        // Scalars and the reserved kinds, whose pointer is not owned, copy the slot.
        std::memcpy(m_value, value.m_value, sizeof(m_value));
        m_length = value.m_length;
    }
    m_type = value.m_type;
    return m_type;
}

// Copies slot, length and tag bitwise, neither freeing this value's block nor duplicating the
// source's.
void VariantBase::TakeSlotOf(const VariantBase& source) {
    std::memcpy(m_value, source.m_value, sizeof(m_value));
    m_length = source.m_length;
    m_type = source.m_type;
}

int32_t VariantBase::Set(const IVariant& value) {
    // Another VariantBase goes through the deep copy; any other IVariant writes itself into this
    // value through its own CopyTo.
    if (const auto* variant = dynamic_cast<const VariantBase*>(&value)) {
        return Set(*variant);
    }
    value.CopyTo(*this);
    return m_type;
}

IVariant& VariantBase::CopyTo(IVariant& target) const {
    target.Set(*this);
    return target;
}

bool VariantBase::IsNumeric() const {
    // Every kind before ExternalData counts as numeric, Empty included.
    return m_type < VariantType::ExternalData;
}

bool VariantBase::IsNegative() const {
    // Unsigned, bool and non-numeric kinds are never negative.
    switch (m_type) {
        case VariantType::Int8:
            return SlotAs<int8_t>() < 0;
        case VariantType::Int16:
            return SlotAs<int16_t>() < 0;
        case VariantType::Int32:
            return SlotAs<int32_t>() < 0;
        case VariantType::Int64:
            return SlotAs<int64_t>() < 0;
        case VariantType::Float:
            return SlotAs<float>() < 0;
        case VariantType::Double:
            return SlotAs<double>() < 0;
        default:
            return false;
    }
}

// Data kinds return their pointer and length; scalars return the slot's address and their natural
// size; anything else gives null and 0.
const void* VariantBase::GetData(uint32_t& size) const {
    if (IsDataType(m_type)) {
        size = m_length;
        return DataPointer();
    }
    size = NaturalSize(m_type);
    return size != 0 ? m_value : nullptr;
}

const void* VariantBase::GetRawData(uint32_t& size) const {
    // Reports no bytes for ExternalPointer and Array, which GetData would return.
    if (m_type == VariantType::ExternalPointer || m_type == VariantType::Array) {
        size = 0;
        return nullptr;
    }
    return GetData(size);
}

const char* VariantBase::GetString() const {
    return m_type == VariantType::String ? reinterpret_cast<const char*>(DataPointer()) : nullptr;
}

// Integer sources: the slot, sign-extended from a signed source narrower than 64 bits when asked.
uint64_t VariantBase::IntegerSlotBits(bool signExtend) const {
    // With sign extension, an Int8 of -1 gives all 64 bits set; without it, it gives 0xFF, because
    // the upper slot bytes are zero.
    if (signExtend) {
        switch (m_type) {
            case VariantType::Int8:
                return static_cast<uint64_t>(static_cast<int64_t>(SlotAs<int8_t>()));
            case VariantType::Int16:
                return static_cast<uint64_t>(static_cast<int64_t>(SlotAs<int16_t>()));
            case VariantType::Int32:
                return static_cast<uint64_t>(static_cast<int64_t>(SlotAs<int32_t>()));
            default:
                break;
        }
    }
    return SlotAs<uint64_t>();
}

// The first width bytes of the data, little-endian; bytes past the end of the data count as zero.
uint64_t VariantBase::LeadingDataBits(uint32_t width) const {
    const uint8_t* data = DataPointer();
    uint64_t bits = 0;
    // Bytes 01 02 read as an int32_t give 0x0201, 513.
    const uint32_t count = data == nullptr ? 0 : std::min(width, m_length);
    for (uint32_t i = 0; i < count; ++i) {
        bits |= static_cast<uint64_t>(data[i]) << (8 * i);
    }
    return bits;
}

template <class T>
T VariantBase::ToInteger(bool signExtendSlot) const {
    switch (m_type) {
        case VariantType::Empty:
        case VariantType::Array:
            return 0;
        case VariantType::Float:
            return RoundTo<T>(SlotAs<float>());
        case VariantType::Double:
            return RoundTo<T>(SlotAs<double>());
        case VariantType::ExternalData:
        case VariantType::ExternalPointer:
        case VariantType::Bytes:
            return static_cast<T>(LeadingDataBits(sizeof(T)));
        case VariantType::String:
            // A string converts to its length without the terminator: "abc" gives 3.
            return static_cast<T>(m_length != 0 ? m_length - 1 : 0);
        default:
            // Bool and integer kinds take the slot bits and truncate them to T.
            return static_cast<T>(IntegerSlotBits(signExtendSlot));
    }
}

int8_t VariantBase::GetInt8() const { return ToInteger<int8_t>(true); }
int16_t VariantBase::GetInt16() const { return ToInteger<int16_t>(true); }
int32_t VariantBase::GetInt32() const { return ToInteger<int32_t>(true); }
int64_t VariantBase::GetInt64() const { return ToInteger<int64_t>(true); }
// 200.0 rounds to int32_t 200, becomes the int8_t -56, and gives 200 again as uint8_t.
uint8_t VariantBase::GetUInt8() const { return static_cast<uint8_t>(GetInt8()); }
// The low 16 bits of the slot for every integer source: an int8 of -1 gives 255.
uint16_t VariantBase::GetUInt16() const { return ToInteger<uint16_t>(false); }
// Sign-extends: an Int8 of -1 gives 0xFFFFFFFF.
uint32_t VariantBase::GetUInt32() const { return ToInteger<uint32_t>(true); }
uint64_t VariantBase::GetUInt64() const { return ToInteger<uint64_t>(true); }

double VariantBase::GetDouble() const {
    switch (m_type) {
        case VariantType::Float:
            return SlotAs<float>();
        case VariantType::Double:
            return SlotAs<double>();
        case VariantType::UInt64:
            // Converted directly, so values above INT64_MAX keep their magnitude.
            return static_cast<double>(SlotAs<uint64_t>());
        default:
            return static_cast<double>(GetInt64());
    }
}

float VariantBase::GetFloat() const {
    switch (m_type) {
        case VariantType::Float:
            return SlotAs<float>();
        case VariantType::Double:
            return static_cast<float>(SlotAs<double>());
        case VariantType::UInt64:
            return static_cast<float>(SlotAs<uint64_t>());
        case VariantType::ExternalData:
        case VariantType::ExternalPointer:
        case VariantType::Bytes:
            // Data kinds convert from their first 4 bytes.
            return static_cast<float>(GetInt32());
        default:
            return static_cast<float>(GetInt64());
    }
}

bool VariantBase::GetBool() const {
    switch (m_type) {
        case VariantType::Empty:
            return false;
        case VariantType::Float:
            return SlotAs<float>() != 0;
        case VariantType::Double:
            return SlotAs<double>() != 0;
        case VariantType::ExternalData:
        case VariantType::ExternalPointer:
            return DataPointer() != nullptr;
        case VariantType::Bytes:
        case VariantType::Array:
            // Bytes and Array are true when they have any length.
            return m_length != 0;
        case VariantType::String:
            // A string is true only when it holds more than its terminator, so "" is false.
            return m_length > 1;
        default:
            // Tests all 64 slot bits; StoreScalar zeroed the bytes that a narrow scalar does not
            // use.
            return SlotAs<uint64_t>() != 0;
    }
}

}  // namespace Orvo
