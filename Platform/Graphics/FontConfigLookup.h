#pragma once
// Finds installed fonts through fontconfig. A fontconfig match always succeeds with some font, so a family
// asked for by name counts as found only when the matched font carries that name or one of the names that
// the configuration binds to it as a metric-compatible stand-in (Liberation Sans for Arial); the generic
// fallbacks it appends do not count. Names are UTF-8.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/FontTypes.h"

namespace Platform::Graphics {

// Where a face is stored: the font file and the face's index inside it.
struct FontFaceFile {
    std::string path;
    int index = 0;
};

// The installed family that answers to the name (compared without regard to case), as fontconfig names
// it; nothing when only a substitute would be drawn.
std::optional<std::string> FindInstalledFamily(const std::string& name);

// The installed family that fontconfig chooses for the generic family; nothing when no font is installed.
std::optional<std::string> FindGenericFamily(GenericFontFamily generic);

// The names of all installed scalable families, each once (without regard to case), in code-unit order.
std::vector<std::string> ListInstalledFamilies();

// The file of the family's face for the bold and italic bits of style.
std::optional<FontFaceFile> FindFaceFile(const std::string& family, int32_t style);

}  // namespace Platform::Graphics
