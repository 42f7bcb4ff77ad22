#pragma once
// Reading the attributes of the skin model's XML form. Each reader looks an attribute up by its exact
// name; an absent attribute returns false and leaves the output alone. The number readers keep the
// conversions the XML form was always read with, so a document reads the same everywhere: text without a
// leading number gives 0, "0x" prefixes are honoured only where noted.
#include <cstdint>
#include <map>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

// Attribute name -> value, in code-unit order; a name met twice keeps its first value.
using XmlAttributes = std::map<WString, WString>;

namespace XmlAttributeReaders {

// The value unchanged.
bool ReadText(const XmlAttributes& attributes, const char16_t* name, WString& value);
// True when the value is exactly "True" (letter case significant).
bool ReadFlag(const XmlAttributes& attributes, const char16_t* name, bool& value);
// The longest decimal floating-point prefix after leading white space.
bool ReadReal(const XmlAttributes& attributes, const char16_t* name, float& value);
// Optional sign and decimal digits after leading white space; saturates at the 32-bit limits.
bool ReadWhole(const XmlAttributes& attributes, const char16_t* name, int32_t& value);
// "0x" (lower-case x) and at most four hexadecimal digits, else as ReadWhole.
bool ReadInteger(const XmlAttributes& attributes, const char16_t* name, int32_t& value);
// A language identifier: longer than two characters with a "0x" or "0X" prefix is hexadecimal, anything
// else decimal.
bool ReadLanguage(const XmlAttributes& attributes, const char16_t* name, int32_t& value);

// The conversions themselves, for values already in hand.
int32_t WholeFromText(const WString& text);
int32_t IntegerFromText(const WString& text);
int32_t LanguageFromText(const WString& text);

}  // namespace XmlAttributeReaders
}  // namespace Orvo
