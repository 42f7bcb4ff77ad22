// The text forms of VariantEx values.
#include "Utilities/Storage/VariantEx.h"

#include <algorithm>
#include <string>

#include "Utilities/Storage/VariantRecord.h"

namespace Orvo {

namespace {

// One indent step. An array at level n indents its elements by n + 1 steps; levels below 0 count
// as 0.
const char16_t kIndentStep[] = u"  ";

void Append(std::u16string& text, const WString& piece) { text.append(piece.View()); }

// The text of one element that is not an array, read out of its record.
void AppendElementText(std::u16string& text, const uint8_t* record, uint32_t available, int32_t level) {
    // The record is unpacked into a fresh VariantEx and formatted at the level it is given.
    VariantEx element;
    element.Unpack(record, available);
    Append(text, element.ValueToString(level));
}

// Appends the text of the array whose element records fill run[0, length). Arrays inside it are written
// from where their records lie, never copied out, and everything goes into one growing text, so the
// text costs time in proportion to its length however deep the arrays nest.
void AppendArrayText(std::u16string& text, const uint8_t* run, uint32_t length, int32_t level) {
    // Level 0 with Int32 elements 1 and 2 gives "array(2):", then "  [0] 1 (0x00000001)" and "
    // [1] 2 (0x00000002)" on their own lines.
    const uint32_t count = VariantRecord::CountRecords(run, length);
    if (count == 0) {
        text += u"<empty array>";
        return;
    }
    std::u16string indent;
    for (int32_t i = 0; i <= std::max(level, 0); ++i) {
        indent += kIndentStep;
    }
    Append(text, WString(u"array(%u):", count));
    uint32_t offset = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* record = run + offset;
        const uint32_t size = VariantRecord::RecordSizeAt(run, length, offset);
        text += u'\n';
        text += indent;
        Append(text, WString(u"[%u] ", i));
        // A nested array recurses on its payload alone, one level deeper, without unpacking it.
        if (VariantRecord::TagAt(record) == VariantType::Array) {
            AppendArrayText(text, record + VariantRecord::kHeaderSize, size - VariantRecord::kHeaderSize, level + 1);
        } else {
            // The element is given the rest of the run from its own offset; its record's size
            // field bounds the read.
            AppendElementText(text, record, length - offset, level + 1);
        }
        offset += size;
    }
}

}  // namespace

WString VariantEx::ToString() const {
    // Level -1 means the outermost value; ValueToString treats it as level 0 for arrays.
    return ValueToString(-1);
}

WString VariantEx::ValueToString(int32_t level) const {
    switch (GetType()) {
        case VariantType::Empty:
            return WString(u"<empty>");
        case VariantType::Bool:
            // Reads the slot through the base, so a bool prints as true or false without going
            // through string parsing.
            return WString(VariantBase::GetBool() ? u"true" : u"false");
        case VariantType::Int8:
            return WString(u"%I32d (0x%02X)", int32_t{SlotAs<int8_t>()}, int32_t{SlotAs<int8_t>()});
        case VariantType::UInt8:
            return WString(u"%I32u (0x%02X)", uint32_t{SlotAs<uint8_t>()}, uint32_t{SlotAs<uint8_t>()});
        case VariantType::Int16:
            return WString(u"%I32d (0x%04X)", int32_t{SlotAs<int16_t>()}, int32_t{SlotAs<int16_t>()});
        case VariantType::UInt16:
            return WString(u"%I32u (0x%04X)", uint32_t{SlotAs<uint16_t>()}, uint32_t{SlotAs<uint16_t>()});
        case VariantType::Int32:
            return WString(u"%I32d (0x%08X)", SlotAs<int32_t>(), SlotAs<int32_t>());
        case VariantType::UInt32:
            return WString(u"%I32u (0x%08X)", SlotAs<uint32_t>(), SlotAs<uint32_t>());
        case VariantType::Float:
            return WString(u"%f", static_cast<double>(SlotAs<float>()));
        case VariantType::Double:
            return WString(u"%lf", SlotAs<double>());
        case VariantType::Int64:
            return WString(u"%I64d (0x%I64X)", SlotAs<int64_t>(), SlotAs<int64_t>());
        case VariantType::UInt64:
        case VariantType::ExternalData:
        case VariantType::ExternalPointer:
        case VariantType::Bytes:
            // For the block kinds the slot holds the data pointer, so the address is printed in
            // hex, not the bytes it points to.
            return WString(u"%I64X", SlotAs<uint64_t>());
        case VariantType::String:
            return Text();
        case VariantType::Array:
            // A negative level is raised to 0 before the array is listed.
            return ToStringIndented(level < 0 ? 0 : level);
        default:
            return WString();
    }
}

WString VariantEx::ToStringIndented(int32_t level) const {
    if (!IsArray()) {
        // A value that is not an array formats as a single value. An array is built up in one
        // u16string and converted to a WString once at the end.
        return ValueToString(level);
    }
    std::u16string text;
    AppendArrayText(text, DataPointer(), GetLength(), level);
    return WString(std::u16string_view(text));
}

}  // namespace Orvo
