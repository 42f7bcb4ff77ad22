#pragma once
// The text form and the file writing of the skin's JSON documents: the tab-indented UTF-8 text that the
// skin files hold, written so that a failed save leaves the earlier file as it was.
#include <cstddef>
#include <filesystem>
#include <string>

#include "ControlBase/Skin/SkinJsonValues.h"

namespace Orvo {

// The document as file text: one tab per nesting level, one member or element per line, no byte-order mark
// and no line feed after the last brace; characters outside ASCII stay UTF-8. Text that is not valid UTF-8
// raises the JSON library's type_error.
std::string SkinJsonToText(const SkinJson& document);

// Replaces the file at path by the bytes: they go to a new file beside it that takes its place only when
// written whole, so on failure the earlier file is untouched. Raises a runtime error "failed to write file"
// when the file cannot be opened, written, flushed or put in place.
void WriteJsonTextFile(const std::filesystem::path& path, const char* bytes, size_t length);

// The name with each of < > : " / \ | ? * replaced by "#": the stem of a control skin's file.
WString MakeSkinFileStem(const WString& name);

}  // namespace Orvo
