#pragma once
// Where the OpenGL text path finds a character its font lacks: the face fontconfig would draw it from for
// that family and style, as the 2D text path falls back, so that Japanese, Chinese and Korean text shows in
// any skin font. Names and paths are UTF-8.
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Graphics/FontConfigLookup.h"

namespace Platform::GL {

// The file of the first face in fontconfig's order for the family and the bold and italic bits of style
// that has a glyph for the character (a Unicode code point); nothing when no installed face has one.
std::optional<Graphics::FontFaceFile> FindFaceFileForCharacter(const std::string& family, int32_t style,
                                                               uint32_t character);

}  // namespace Platform::GL
