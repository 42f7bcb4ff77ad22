// The text forms of VariantEx values.
#include "Utilities/Storage/VariantEx.h"

namespace Orvo {

namespace {

const char16_t kIndentStep[] = u"  ";

}  // namespace

WString VariantEx::ToString() const {
    return ValueToString(-1);
}

WString VariantEx::ValueToString(int32_t level) const {
    switch (GetType()) {
        case VariantType::Empty:
            return WString(u"<empty>");
        case VariantType::Bool:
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
            return WString(u"%I64X", SlotAs<uint64_t>());
        case VariantType::String:
            return Text();
        case VariantType::Array:
            return ToStringIndented(level < 0 ? 0 : level);
        default:
            return WString();
    }
}

WString VariantEx::ToStringIndented(int32_t level) const {
    if (!IsArray()) {
        return ValueToString(level);
    }
    const uint32_t count = GetArrayCount();
    if (count == 0) {
        return WString(u"<empty array>");
    }
    WString indent;
    for (int32_t i = 0; i < level; ++i) {
        indent += WString(kIndentStep);
    }
    indent += WString(kIndentStep);
    WString text(u"array(%u):", count);
    VariantEx element;
    for (uint32_t i = 0; i < count; ++i) {
        GetArrayElement(i, element);
        text += WString(u"\n%s[%u] ", indent, i);
        text += element.ToStringIndented(level + 1);
    }
    return text;
}

}  // namespace Orvo
