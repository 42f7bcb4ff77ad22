#pragma once
// The value rules of the skin's JSON documents (descriptor, skin files and shared component files): how
// texts, numbers, flags and colour texts are read, the enumerated texts, and the errors the readers raise.
// Every failure is one of the JSON library's own exceptions, so a loader catches one family at its edge.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Utilities/Graphics/ColorF.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

using Json = nlohmann::json;

namespace JsonFormat {

// The id of every error the skin readers raise themselves, and of the one colour-length error.
constexpr int kReaderErrorId = 1000;
constexpr int kColorLengthErrorId = 399;
constexpr int kWrongKindErrorId = 302;

// Throws the library's type_error with that id and message.
[[noreturn]] void ThrowError(const std::string& message, int id = kReaderErrorId);

// The member key of object; null when object is not an object or has no such key (JSON null counts).
const Json* FindMember(const Json& object, const char* key);

// A JSON string as UTF-16; anything else fails with the library's type_error 303.
WString ReadText(const Json& value);
// The UTF-8 text itself, with the same check.
const std::string& ReadNarrowText(const Json& value);
// Any number or true/false (1/0); reals are cut toward zero and held to the type's range. Anything else
// fails with type_error 302 "type must be number, but is <kind>".
int32_t ReadInt(const Json& value);
uint32_t ReadUnsigned(const Json& value);
float ReadReal(const Json& value);
// true or false only; anything else fails with type_error 302 "type must be boolean, but is <kind>".
bool ReadBool(const Json& value);
// The value itself when it is an array, else "array expected".
const Json& RequireArray(const Json& value);
// The value itself when it is an array, else type_error 302 "type must be array, but is <kind>".
const Json& RequireArrayOfKind(const Json& value);

// "#" and 2, 6 or 8 hexadecimal digits: alpha; red, green, blue (alpha 0); or red, green, blue, alpha.
// "color must start with '#'" for an empty text or one without "#"; "unexpected color length" (399)
// for any other length.
ColorF ParseColorText(std::string_view text);
ColorF ReadColor(const Json& value);

// The enumerated texts, matched exactly; another text fails with the format's message.
int32_t ParseColorizerType(const std::string& text);     // "solid" 0, "linearGradient" 1, "radialGradient" 2
int32_t ParseResizeType(const std::string& text);        // "stretch" 0, "tile" 1, "center" 2
int32_t ParseComponentStorage(const std::string& text);  // "internal" 1, "external" 0
int32_t ParseTextOverflow(const std::string& text);      // "clip" 0, "expand" 1, "wrap" 2
int32_t ParseCreateParamTypeText(const std::string& text);  // "bool" 0, "integer" 1, "real" 2, "string" 3

// The same texts by value, as the writer puts them; null for a value that has no text.
const char* ColorizerTypeText(int32_t value);
const char* ResizeTypeText(int32_t value);
const char* ComponentStorageText(int32_t value);
const char* TextOverflowText(int32_t value);
const char* CreateParamTypeText(int32_t value);

// Sub-control storage values.
constexpr int32_t kStorageExternal = 0;
constexpr int32_t kStorageInternal = 1;

}  // namespace JsonFormat
}  // namespace Orvo
