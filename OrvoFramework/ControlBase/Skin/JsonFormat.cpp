/*
 * Turns single JSON values of the skin documents into texts, numbers, flags and colours, and maps
 * each enumerated text to its value and back through one table per enumeration. Numbers outside a
 * type's range are held to it rather than refused, while a wrong kind of value or an unknown text
 * throws. The readers keep no state and can be called in any order.
 */
#include "ControlBase/Skin/JsonFormat.h"

#include <cmath>
#include <limits>

#include "Platform/Kernel/Utf.h"

namespace Orvo::JsonFormat {

namespace {

// Turns one colour byte into a channel: 255 gives about 1.0, 128 about 0.502, 0 gives 0.
constexpr float kChannelScale = 0.003921569f;

struct EnumText {
    const char* text;
    int32_t value;
};

// One table per enumeration serves the readers (text to value) and the writer (value to text).
constexpr EnumText kColorizerTypes[] = {{"solid", 0}, {"linearGradient", 1}, {"radialGradient", 2}};
constexpr EnumText kResizeTypes[] = {{"stretch", 0}, {"tile", 1}, {"center", 2}};
constexpr EnumText kComponentStorages[] = {{"internal", kStorageInternal}, {"external", kStorageExternal}};
constexpr EnumText kTextOverflows[] = {{"clip", 0}, {"expand", 1}, {"wrap", 2}};
constexpr EnumText kCreateParamTypes[] = {{"bool", 0}, {"integer", 1}, {"real", 2}, {"string", 3}};

// The value of the first entry whose text matches exactly, case included; with no match ThrowError
// raises failure under the reader id, and since it never returns, nothing is needed after the
// loop.
template <size_t N>
int32_t Lookup(const EnumText (&table)[N], const std::string& text, const std::string& failure) {
    for (const EnumText& entry : table) {
        if (text == entry.text) {
            return entry.value;
        }
    }
    ThrowError(failure);
}

// Null when no entry holds value, e.g. 5 in the resize table.
template <size_t N>
const char* TextOf(const EnumText (&table)[N], int32_t value) {
    for (const EnumText& entry : table) {
        if (value == entry.value) {
            return entry.text;
        }
    }
    return nullptr;
}

// Holds a real to [low, high] (cut toward zero first); the range check keeps the conversion defined.
template <class T>
T RealToInteger(double value) {
    // NaN has no integer to hold to, so it reads as 0.
    if (std::isnan(value)) {
        return 0;
    }
    // With int32_t, -3.7 gives -3 and 1e12 gives 2147483647; with uint32_t any negative real gives
    // 0.
    value = std::trunc(value);
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(value);
}

template <class T>
T ReadInteger(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    // The library keeps a non-negative whole number as unsigned, so values above the signed range
    // land here: 4000000000 gives 2147483647 for int32_t and stays whole for uint32_t.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        return number > static_cast<uint64_t>(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max()
                                                                              : static_cast<T>(number);
    }
    // Only negative whole numbers reach this branch; for uint32_t, -1 is below the minimum 0 and
    // gives 0.
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number < static_cast<int64_t>(std::numeric_limits<T>::min())) {
            return std::numeric_limits<T>::min();
        }
        if (number > static_cast<int64_t>(std::numeric_limits<T>::max())) {
            return std::numeric_limits<T>::max();
        }
        return static_cast<T>(number);
    }
    // Reals, and the library's own "type must be number" for every other kind.
    return RealToInteger<T>(value.get<double>());
}

}  // namespace

// Callers tell the errors apart by id: 1000 for the readers' own, 302 and 399 where a reader adds
// to the library's kinds.
void ThrowError(const std::string& message, int id) {
    throw Json::type_error::create(id, message, static_cast<const Json*>(nullptr));
}

// The pointer refers into object and is valid only while object lives; find is used so a missing
// key answers null instead of throwing as at would.
const Json* FindMember(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The reference points into value, so the text must not outlive the parsed document.
const std::string& ReadNarrowText(const Json& value) { return value.get_ref<const std::string&>(); }

WString ReadText(const Json& value) {
    const std::u16string wide = Platform::Utf8ToUtf16(ReadNarrowText(value));
    return WString(std::u16string_view(wide));
}

int32_t ReadInt(const Json& value) { return ReadInteger<int32_t>(value); }

uint32_t ReadUnsigned(const Json& value) { return ReadInteger<uint32_t>(value); }

// Unlike the integers, a real is not cut: 2.9 stays 2.9. Beyond the float range it is held to the
// largest magnitude, so 1e300 gives the largest float and -1e300 the lowest.
float ReadReal(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>() ? 1.0f : 0.0f;
    }
    const double number = value.get<double>();
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (number > kLargest) {
        return std::numeric_limits<float>::max();
    }
    if (number < -kLargest) {
        return std::numeric_limits<float>::lowest();
    }
    return static_cast<float>(number);
}

bool ReadBool(const Json& value) { return value.get<bool>(); }

const Json& RequireArray(const Json& value) {
    if (!value.is_array()) {
        ThrowError("array expected");
    }
    return value;
}

// The message takes the library's name for the kind, e.g. "type must be array, but is object".
const Json& RequireArrayOfKind(const Json& value) {
    if (!value.is_array()) {
        ThrowError(std::string("type must be array, but is ") + value.type_name(), kWrongKindErrorId);
    }
    return value;
}

// Reads at most eight hexadecimal digits after '#' into number, stopping at the first other
// character; the length of the whole text, not the count of digits read, then picks the layout.
ColorF ParseColorText(std::string_view text) {
    if (text.empty() || text[0] != '#') {
        ThrowError("color must start with '#'");
    }
    uint32_t number = 0;
    for (size_t i = 1; i < text.size() && i <= 8; ++i) {
        const char c = text[i];
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            break;
        }
        number = number * 16 + digit;
    }
    // Keeps the lowest byte of the shifted number, so each shift below selects one channel.
    auto channel = [](uint32_t byte) { return static_cast<float>(byte & 0xFF) * kChannelScale; };
    // For "#FF8000" (length 7) number is 0xFF8000: red about 1.0, green about 0.502, blue 0, alpha
    // 0; for "#FF000080" (length 9) alpha is about 0.502.
    switch (text.size()) {
        case 9:
            return ColorF(channel(number >> 24), channel(number >> 16), channel(number >> 8), channel(number));
        case 7:
            return ColorF(channel(number >> 16), channel(number >> 8), channel(number), 0.0f);
        case 3:
            return ColorF(0.0f, 0.0f, 0.0f, channel(number));
        default:
            ThrowError("unexpected color length", kColorLengthErrorId);
    }
}

ColorF ReadColor(const Json& value) { return ParseColorText(ReadNarrowText(value)); }

int32_t ParseColorizerType(const std::string& text) {
    return Lookup(kColorizerTypes, text, "unexpected color type: " + text);
}

int32_t ParseResizeType(const std::string& text) { return Lookup(kResizeTypes, text, "unexpected resize type: " + text); }

int32_t ParseComponentStorage(const std::string& text) {
    return Lookup(kComponentStorages, text, "unexpected component storage type: " + text);
}

int32_t ParseTextOverflow(const std::string& text) {
    return Lookup(kTextOverflows, text, "unexpected text overflow type value");
}

int32_t ParseCreateParamTypeText(const std::string& text) {
    return Lookup(kCreateParamTypes, text, "unexpected create param type value");
}

const char* ColorizerTypeText(int32_t value) { return TextOf(kColorizerTypes, value); }
const char* ResizeTypeText(int32_t value) { return TextOf(kResizeTypes, value); }
const char* ComponentStorageText(int32_t value) { return TextOf(kComponentStorages, value); }
const char* TextOverflowText(int32_t value) { return TextOf(kTextOverflows, value); }
const char* CreateParamTypeText(int32_t value) { return TextOf(kCreateParamTypes, value); }

}  // namespace Orvo::JsonFormat
