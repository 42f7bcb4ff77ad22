/*
 * Gives VariantEx its storage, text reading and ordering. Copying takes over the other value's
 * slot and shares its reference-counted data buffer; AllocData and FreeData keep each data block
 * in such a buffer, so the pointer in the slot lies inside the shared buffer. The getters read
 * string values through ReadDecimal, which parses the way the C run-time does and holds the result
 * at the target's bounds. Values of one tag compare by value, empty values come first, and other
 * mixed tags compare by GetDouble. Arrays are packed through the base's SetPackedArray.
 */
#include "Utilities/Storage/VariantEx.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace Orvo {

namespace {

bool IsAsciiBlank(uint32_t c) {
    // Blank means the space or any character from '\t' through '\r': tab, newline, vertical tab,
    // form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A decimal integer as the C run-time's text-to-integer functions read one: leading blanks, an optional
// sign, then digits up to the first other character. Values beyond [lowest, highest] are held there, as the
// run-time does.
template <class Unit>
int64_t ReadDecimal(const Unit* text, size_t length, int64_t lowest, int64_t highest) {
    size_t i = 0;
    while (i < length && IsAsciiBlank(static_cast<uint32_t>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a negative number, whose range reaches one further than the positive one.
    int64_t value = 0;
    // limit is the most negative total the result may take: lowest for negative text, -highest
    // otherwise.
    const int64_t limit = negative ? lowest : -highest;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = static_cast<int>(text[i] - '0');
        // Checked before multiplying, so nothing overflows. For int32, "2147483648": limit is
        // -2147483647 and value is -214748364 before the last digit 8; (limit + 8) / 10 is
        // -214748363 and value is below it, so highest is returned.
        if (value < (limit + digit) / 10) {
            return negative ? lowest : highest;
        }
        value = value * 10 - digit;
    }
    // Text with no digits gives 0; "  -12x" gives -12.
    return negative ? value : -value;
}

}  // namespace

VariantEx::VariantEx(const VariantEx& other) : VariantBase() {
    *this = other;
}

VariantEx& VariantEx::operator=(const VariantEx& other) {
    if (&other == this) {
        return *this;
    }
    // Clear first releases this value's own buffer through FreeData; only then are the other's
    // buffer and slot taken, so the slot's pointer stays inside a buffer that this value holds.
    Clear();
    m_dataBuffer = other.m_dataBuffer;
    TakeSlotOf(other);
    return *this;
}

VariantEx::~VariantEx() {
    // Cleared here: the base's destructor could no longer reach this class's FreeData.
    Clear();
}

void* VariantEx::AllocData(uint32_t size) {
    // Each allocation makes a new buffer and replaces this value's reference to the old one;
    // copies that share the old buffer keep it.
    const RCPtr<LIBuffer> buffer = ByteBuffer::Create(size, 0, true);
    m_dataBuffer = buffer;
    return buffer->GetData();
}

void VariantEx::FreeData(void*) {
    // The pointer is ignored because this value's only data block is the one m_dataBuffer holds.
    m_dataBuffer = nullptr;
}

WString VariantEx::Text() const {
    const char* text = GetString();
    return text != nullptr ? WString(text) : WString();
}

int32_t VariantEx::TextAsInt32() const {
    const WString text = Text();
    // Reads the UTF-16 form of the text, held to the int32 range; the narrower getters then cast
    // that result.
    return static_cast<int32_t>(ReadDecimal(text.GetString(), text.GetLength(),
                                            std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max()));
}

int64_t VariantEx::TextAsInt64() const {
    const char* text = GetString();
    // Reads the stored char text directly, held to the int64 range.
    return ReadDecimal(text, std::strlen(text), std::numeric_limits<int64_t>::min(),
                       std::numeric_limits<int64_t>::max());
}

bool VariantEx::GetBool() const {
    // Only text that WString::Compare matches with "True" gives true; "1" or "yes" give false.
    return IsString() ? Text().Compare(WString(u"True"), false) == 0 : VariantBase::GetBool();
}

int8_t VariantEx::GetInt8() const {
    return IsString() ? static_cast<int8_t>(TextAsInt32()) : VariantBase::GetInt8();
}

int16_t VariantEx::GetInt16() const {
    return IsString() ? static_cast<int16_t>(TextAsInt32()) : VariantBase::GetInt16();
}

int32_t VariantEx::GetInt32() const {
    return IsString() ? TextAsInt32() : VariantBase::GetInt32();
}

int64_t VariantEx::GetInt64() const {
    return IsString() ? TextAsInt64() : VariantBase::GetInt64();
}

uint8_t VariantEx::GetUInt8() const {
    return IsString() ? static_cast<uint8_t>(TextAsInt32()) : VariantBase::GetInt8();
}

uint16_t VariantEx::GetUInt16() const {
    return IsString() ? static_cast<uint16_t>(TextAsInt32()) : VariantBase::GetUInt16();
}

uint32_t VariantEx::GetUInt32() const {
    // Read in 64 bits, so "3000000000" gives 3000000000 instead of stopping at the int32 maximum.
    return IsString() ? static_cast<uint32_t>(TextAsInt64()) : VariantBase::GetUInt32();
}

uint64_t VariantEx::GetUInt64() const {
    // Negative text converts modulo 2^64: "-1" gives 18446744073709551615.
    return IsString() ? static_cast<uint64_t>(TextAsInt64()) : VariantBase::GetUInt64();
}

float VariantEx::GetFloat() const {
    return IsString() ? static_cast<float>(Text().ToDouble()) : VariantBase::GetFloat();
}

double VariantEx::GetDouble() const {
    return IsString() ? Text().ToDouble() : VariantBase::GetDouble();
}

int32_t VariantEx::SetArray(const IVariant* const* items, uint32_t count) {
    std::vector<VariantEx> elements(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Each element is copied in through Set into a VariantEx, so the array is built from this
        // class's values.
        elements[i].Set(*items[i]);
    }
    SetArray(elements.data(), count);
    return GetType();
}

VariantEx& VariantEx::SetArray(IVariant* const* items, uint32_t count) {
    SetPackedArray(count, [items](uint32_t i) -> const IVariant& { return *items[i]; });
    return *this;
}

VariantEx& VariantEx::SetArray(const VariantEx* values, uint32_t count) {
    SetPackedArray(count, [values](uint32_t i) -> const IVariant& { return values[i]; });
    return *this;
}

int32_t VariantEx::GetArrayElement(uint32_t index, VariantEx& out) const {
    return VariantBase::GetArrayElement(index, static_cast<VariantBase&>(out));
}

bool VariantEx::IsEqual(const VariantEx& other) const {
    return VariantBase::IsEqual(static_cast<const VariantBase&>(other));
}

bool VariantEx::IsLess(const VariantEx& other) const {
    if (GetType() == other.GetType()) {
        return IsLessSameTag(other);
    }
    if (IsEmpty() || other.IsEmpty()) {
        return GetType() < other.GetType();
    }
    // Mixed tags go through GetDouble, which reads string values as numbers: Int32 9 orders before
    // the string "10".
    return GetDouble() < other.GetDouble();
}

int32_t VariantEx::Compare(const VariantEx& other) const {
    if (IsArray() && other.IsArray()) {
        return CompareArrays(*this, other);
    }
    if (IsLess(other)) {
        return -1;
    }
    return other.IsLess(*this) ? 1 : 0;
}

bool VariantEx::IsLessSameTag(const VariantEx& other) const {
    switch (GetType()) {
        case VariantType::Empty:
            return false;
        case VariantType::Int8:
        case VariantType::Int16:
        case VariantType::Int32:
        case VariantType::Int64:
            // All signed integer kinds widen to int64, so values of one tag compare exactly.
            return GetInt64() < other.GetInt64();
        case VariantType::Float:
        case VariantType::Double:
            return GetDouble() < other.GetDouble();
        case VariantType::ExternalData:
        case VariantType::ExternalPointer:
            if (GetLength() != other.GetLength()) {
                return GetLength() < other.GetLength();
            }
            // External kinds order by length, then by the low 32 bits of the slot.
            return SlotAs<uint32_t>() < other.SlotAs<uint32_t>();
        case VariantType::Bytes:
            // The byte-block order of the base.
            return VariantBase::IsLess(static_cast<const VariantBase&>(other));
        case VariantType::String:
            return Text() < other.Text();
        case VariantType::Array:
            return IsLessArray(other);
        default:
            // bool and the unsigned integers: the zero-extended slot compares them unsigned.
            return SlotAs<uint64_t>() < other.SlotAs<uint64_t>();
    }
}

bool VariantEx::IsLessArray(const VariantEx& other) const { return CompareArrays(*this, other) < 0; }

}  // namespace Orvo
