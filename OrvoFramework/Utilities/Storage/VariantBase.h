#pragma once
// The concrete variant: a fixed 8-byte value slot, the length of its data, and the type tag. Scalars live in
// the slot (little-endian, the rest of the slot zero); byte blocks, strings and arrays live in a data block
// that the variant owns alone, allocated and freed through AllocData and FreeData so that derived variants
// can keep it elsewhere. An array's data is the packed records of its elements, one after another.
// Variants are plain values, copied by value.
#include <cstdint>
#include <cstring>

#include "Utilities/Storage/IVariantT.h"

namespace Orvo {

class VariantBase : public virtual IVariantT<VariantBase> {
public:
    VariantBase() = default;
    VariantBase(const VariantBase& other);
    VariantBase& operator=(const VariantBase& other);
    ~VariantBase() override;

    // As GetData, except that external pointers and arrays give null and 0.
    virtual const void* GetRawData(uint32_t& size) const;
    // New storage for a data block of size bytes.
    virtual void* AllocData(uint32_t size);
    virtual void FreeData(void* data);

    void Clear() override;
    int32_t GetType() const override { return m_type; }
    bool IsEmpty() const override { return m_type == VariantType::Empty; }
    bool IsArray() const override { return m_type == VariantType::Array; }

    bool GetBool() const override;
    int8_t GetInt8() const override;
    int16_t GetInt16() const override;
    int32_t GetInt32() const override;
    int64_t GetInt64() const override;
    uint8_t GetUInt8() const override;
    uint16_t GetUInt16() const override;
    uint32_t GetUInt32() const override;
    uint64_t GetUInt64() const override;
    float GetFloat() const override;
    double GetDouble() const override;
    const void* GetData(uint32_t& size) const override;
    const char* GetString() const override;

    int32_t Set(const char* text) override;
    int32_t Set(double value) override;
    int32_t Set(float value) override;
    int32_t Set(uint64_t value) override;
    int32_t Set(uint32_t value) override;
    int32_t Set(uint16_t value) override;
    int32_t Set(uint8_t value) override;
    int32_t Set(int64_t value) override;
    int32_t Set(int32_t value) override;
    int32_t Set(int16_t value) override;
    int32_t Set(int8_t value) override;
    int32_t Set(bool value) override;
    int32_t Set(const VariantBase& value) override;
    int32_t Set(const IVariant& value) override;
    int32_t Set(const void* data, uint32_t count) override;
    int32_t SetArray(const IVariant* const* items, uint32_t count) override;
    uint32_t GetArrayCount() const override;

    bool IsNumeric() const override;
    bool IsNegative() const override;

    uint32_t GetPackedSize() const override;
    int32_t Pack(void* out, uint32_t capacity) const override;
    ORVORESULT Unpack(const void* record, uint32_t available) override;
    IVariant& CopyTo(IVariant& target) const override;

    VariantBase& SetArray(IVariant* const* items, uint32_t count) override;
    VariantBase& SetArray(const VariantBase* values, uint32_t count) override;
    int32_t GetArrayElement(uint32_t index, VariantBase& out) const override;
    bool IsEqual(const VariantBase& other) const override;
    bool IsLess(const VariantBase& other) const override;
    int32_t Compare(const VariantBase& other) const override;

protected:
    template <class T>
    T SlotAs() const {
        T value;
        std::memcpy(&value, m_value, sizeof(T));
        return value;
    }
    const uint8_t* DataPointer() const { return SlotAs<const uint8_t*>(); }
    uint32_t GetLength() const { return m_length; }
    bool IsFloating() const { return m_type == VariantType::Float || m_type == VariantType::Double; }
    // Takes over source's slot, length and tag as they are, for a derived variant that shares the data
    // block instead of copying it. This value must be empty.
    void TakeSlotOf(const VariantBase& source);

    // Replaces the value with an array whose data is the packed records of count elements; elementAt(i)
    // gives element i as a const IVariant&. Self-references among the elements are safe.
    template <class ElementAt>
    void SetPackedArray(uint32_t count, ElementAt elementAt);
    // The offset of element index's record, or false when the run of records ends before it.
    bool FindElementRecord(uint32_t index, uint32_t& offset) const;
    // Raw-byte order of two values of different kinds, for the mixed-tag ordering.
    bool IsLessByRawBytes(const VariantBase& other) const;
    // Ordering of two numeric values with different tags.
    bool IsLessAcrossNumericTypes(const VariantBase& other) const;
    // The order of two arrays of one kind, as -1, 0 or 1, their elements taken as Variant values: element
    // by element, the first pair that is not equivalent decides; when none does, the shorter array is less.
    // Elements that are merely equivalent do not end the comparison, so this is a strict weak order
    // whenever the elements' order is one (arrays can be sorted). Each pair is compared once, and arrays
    // inside are compared where their records lie, so nested arrays cost one walk down their bytes.
    template <class Variant>
    static int32_t CompareArrays(const Variant& left, const Variant& right);

private:
    template <class T>
    int32_t StoreScalar(int32_t type, T value);
    void InstallData(const void* data, uint32_t count);
    template <class T>
    T ToInteger(bool signExtendSlot) const;
    uint64_t IntegerSlotBits(bool signExtend) const;
    uint64_t LeadingDataBits(uint32_t width) const;
    bool IsLessSameTag(const VariantBase& other) const;
    bool IsLessArray(const VariantBase& other) const;
    template <class Variant>
    static int32_t CompareRecordRuns(const uint8_t* left, uint32_t leftLength, const uint8_t* right,
                                     uint32_t rightLength);
    template <class Variant>
    static int32_t CompareRecords(const uint8_t* left, uint32_t leftSize, const uint8_t* right, uint32_t rightSize);
    ORVORESULT UnpackPayload(int32_t tag, const uint8_t* payload, uint32_t size);

    alignas(8) uint8_t m_value[8] = {};
    uint32_t m_length = 0;
    int32_t m_type = VariantType::Empty;
};

}  // namespace Orvo

#include "Utilities/Storage/VariantBase.inl"
