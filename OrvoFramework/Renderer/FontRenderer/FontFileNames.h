#pragma once
// Reads the English family and style names from the naming table of each font in a TrueType or OpenType
// file or a TrueType collection, for the system font file table. Every count and offset read is checked
// against the file's length before it is used, so a damaged file is refused as a whole instead of being
// read past its end.
#include <cstdint>
#include <vector>

#include "Utilities/Storage/File.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

// One family/style pair a font names, in the order its name records give them.
struct FontFaceName {
    WString family;
    WString style;      // lower-cased
    int32_t faceIndex;  // the font's position in its file: 0 for a single font, its index in a collection
};

// All pairs of the open file's fonts. Throws a Runtime Error when the file is malformed: a count or offset
// reaching past the file's end, or a read that returns fewer bytes than asked for.
std::vector<FontFaceName> ReadFontFaceNames(File& file);

}  // namespace Orvo
