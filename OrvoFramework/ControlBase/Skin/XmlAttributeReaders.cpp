#include "ControlBase/Skin/XmlAttributeReaders.h"

#include <cstdint>
#include <limits>

namespace Orvo::XmlAttributeReaders {

namespace {

// The returned pointer refers into the map, so it stays valid only while that entry is not erased.
const WString* Find(const XmlAttributes& attributes, const char16_t* name) {
    const auto found = attributes.find(WString(name));
    return found == attributes.end() ? nullptr : &found->second;
}

// Accepts a space plus the control characters from tab through carriage return: tab, line feed,
// vertical tab, form feed and carriage return.
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// Decimal digits from index, saturating at the range of int32_t.
int32_t ReadDecimal(std::u16string_view text, size_t index) {
    // White space is skipped only before the sign, not after it. Reading stops at the first
    // non-digit, so text with no digits, such as "abc" or "- 5", gives 0.
    while (index < text.size() && IsSpace(text[index])) {
        ++index;
    }
    bool negative = false;
    if (index < text.size() && (text[index] == u'-' || text[index] == u'+')) {
        negative = text[index] == u'-';
        ++index;
    }
    int64_t value = 0;
    // kLimit is 2147483648, the magnitude of the int32_t minimum, and clamping the accumulator
    // there keeps it far from int64_t overflow. For example, "-2147483648" reaches exactly kLimit
    // and negates to the minimum, while "3000000000" clamps to kLimit and returns 2147483647.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; index < text.size() && text[index] >= u'0' && text[index] <= u'9'; ++index) {
        value = value * 10 + (text[index] - u'0');
        if (value > kLimit) {
            value = kLimit;
        }
    }
    if (negative) {
        // value never exceeds kLimit, so the negation always fits in int32_t: "-99999999999" gives
        // -2147483648.
        return static_cast<int32_t>(-value);
    }
    return value >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(value);
}

// Hexadecimal digits from index, at most maxDigits of them; beyond 32 bits the value saturates.
uint32_t ReadHex(std::u16string_view text, size_t index, size_t maxDigits) {
    uint64_t value = 0;
    // Stops at the first non-hexadecimal character or after maxDigits digits, whichever comes
    // first. Text with no digits gives 0.
    for (size_t digits = 0; index < text.size() && digits < maxDigits; ++index, ++digits) {
        const int digit = HexDigit(text[index]);
        if (digit < 0) {
            break;
        }
        value = value * 16 + static_cast<uint64_t>(digit);
        // With at most four digits the value stays at or below 0xFFFF, so saturation only matters
        // for the unbounded reads of LanguageFromText.
        if (value > std::numeric_limits<uint32_t>::max()) {
            value = std::numeric_limits<uint32_t>::max();
        }
    }
    return static_cast<uint32_t>(value);
}

// Values beyond the float range become its largest finite value rather than an undefined conversion.
float ToFloat(double value) {
    // A NaN fails both comparisons and passes through to the cast unchanged.
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest) {
        return std::numeric_limits<float>::max();
    }
    if (value < -kLargest) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

}  // namespace

int32_t WholeFromText(const WString& text) { return ReadDecimal(text.View(), 0); }

int32_t IntegerFromText(const WString& text) {
    const std::u16string_view view = text.View();
    // Only a lower-case x counts as the prefix. "0x1A2B3C" reads just "1A2B" (6699), while "0X10"
    // goes to ReadDecimal, which stops at the X and gives 0.
    if (view.size() >= 2 && view[0] == u'0' && view[1] == u'x') {
        return static_cast<int32_t>(ReadHex(view, 2, 4));
    }
    return ReadDecimal(view, 0);
}

int32_t LanguageFromText(const WString& text) {
    const std::u16string_view view = text.View();
    // The text must be longer than the prefix, so "0x" alone is read as decimal and gives 0, while
    // "0x0409" reads as 1033.
    if (view.size() > 2 && view[0] == u'0' && (view[1] == u'x' || view[1] == u'X')) {
        return static_cast<int32_t>(ReadHex(view, 2, std::u16string_view::npos));
    }
    return ReadDecimal(view, 0);
}

bool ReadText(const XmlAttributes& attributes, const char16_t* name, WString& value) {
    const WString* found = Find(attributes, name);
    if (found == nullptr) {
        return false;
    }
    value = *found;
    return true;
}

bool ReadFlag(const XmlAttributes& attributes, const char16_t* name, bool& value) {
    const WString* found = Find(attributes, name);
    if (found == nullptr) {
        return false;
    }
    // Any present value other than exactly "True", including "true" or empty text, sets false
    // rather than leaving the output as it was.
    value = *found == u"True";
    return true;
}

bool ReadReal(const XmlAttributes& attributes, const char16_t* name, float& value) {
    const WString* found = Find(attributes, name);
    if (found == nullptr) {
        return false;
    }
    value = ToFloat(found->ToDouble());
    return true;
}

bool ReadWhole(const XmlAttributes& attributes, const char16_t* name, int32_t& value) {
    const WString* found = Find(attributes, name);
    if (found == nullptr) {
        return false;
    }
    value = WholeFromText(*found);
    return true;
}

bool ReadInteger(const XmlAttributes& attributes, const char16_t* name, int32_t& value) {
    const WString* found = Find(attributes, name);
    if (found == nullptr) {
        return false;
    }
    value = IntegerFromText(*found);
    return true;
}

bool ReadLanguage(const XmlAttributes& attributes, const char16_t* name, int32_t& value) {
    const WString* found = Find(attributes, name);
    if (found == nullptr) {
        return false;
    }
    value = LanguageFromText(*found);
    return true;
}

}  // namespace Orvo::XmlAttributeReaders
