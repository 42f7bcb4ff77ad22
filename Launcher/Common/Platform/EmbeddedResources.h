#pragma once
// The program's resources, embedded at build time by orvo_embed_resources into a table keyed by
// (type, name). String-table entries are resources of type "STRING" named by their decimal number,
// holding UTF-8 text. A program built without resources has no table and finds none.
#include "Launcher/Common/Platform/LauncherPlatform.h"

namespace BramwickPlatform {

ResourceLookup FindEmbeddedResource(std::u16string_view name, std::u16string_view type);

// The text of a string-table entry; nothing when it is missing or empty (as LoadString reports).
// One line break at the end of the file is not part of the text.
std::optional<std::u16string> LoadEmbeddedString(uint32_t id);

}  // namespace BramwickPlatform
