#pragma once
// The variant the framework passes around: a VariantBase whose data block lives in a reference-counted
// byte buffer that copies share (a buffer is never written once filled, so sharing is safe across threads),
// whose string values convert to numbers and booleans by reading their text, and which has a text form
// for every value, with arrays written as indented lists.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Utilities/Storage/LBufferT.h"
#include "Utilities/Storage/StringT.h"
#include "Utilities/Storage/VariantBase.h"

namespace Orvo {

class VariantEx : public VariantBase, public virtual IVariantT<VariantEx>, public IStringable {
public:
    VariantEx() = default;
    VariantEx(const VariantEx& other);
    // Shares other's data buffer.
    VariantEx& operator=(const VariantEx& other);
    ~VariantEx() override;

    // A new shared buffer of size bytes, which replaces the one this value held.
    void* AllocData(uint32_t size) override;
    // Drops this value's reference to its buffer; copies that share it keep the bytes.
    void FreeData(void* data) override;
    // The text of the value at an indentation level: arrays list their elements, one per line, indented
    // by two blanks per level.
    virtual WString ToStringIndented(int32_t level) const;

    // String values are read as text: "True" in any case is true, numbers are read as the C run-time reads
    // them (leading blanks, a sign, digits up to the first other character; nothing readable gives 0).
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

    using VariantBase::SetArray;
    int32_t SetArray(const IVariant* const* items, uint32_t count) override;
    VariantEx& SetArray(IVariant* const* items, uint32_t count) override;
    VariantEx& SetArray(const VariantEx* values, uint32_t count) override;
    using VariantBase::GetArrayElement;
    int32_t GetArrayElement(uint32_t index, VariantEx& out) const override;
    using VariantBase::IsEqual;
    bool IsEqual(const VariantEx& other) const override;
    // Strings order by their text (UTF-16 code units, case matters); values of different kinds by their
    // numbers, with empty values first; arrays element by element.
    using VariantBase::IsLess;
    bool IsLess(const VariantEx& other) const override;
    using VariantBase::Compare;
    int32_t Compare(const VariantEx& other) const override;

    // The text form: ValueToString at no level.
    WString ToString() const override;
    WString ValueToString(int32_t level) const;

    // The shared buffer holding this value's data block; null for values without one.
    const ConstRCPtr<LIBuffer>& GetDataBuffer() const { return m_dataBuffer; }

private:
    bool IsString() const { return GetType() == VariantType::String; }
    // The text of a string value.
    WString Text() const;
    int32_t TextAsInt32() const;
    int64_t TextAsInt64() const;
    bool IsLessSameTag(const VariantEx& other) const;
    bool IsLessArray(const VariantEx& other) const;

    ConstRCPtr<LIBuffer> m_dataBuffer;
};

}  // namespace Orvo
