#pragma once
// The vertical metrics of one face in its design units, as text is laid out with them: the em, the cell
// above and below the baseline, and the distance from one line to the next.
#include <cstdint>
#include <optional>

#include "Platform/Graphics/FontConfigLookup.h"

namespace Platform::Graphics {

struct FontDesignMetrics {
    uint16_t emHeight = 0;
    uint16_t cellAscent = 0;
    uint16_t cellDescent = 0;
    uint16_t lineSpacing = 0;
};

// The face's metrics read with FreeType: the cell from the Windows ascent and descent of the OS/2 table,
// or from the horizontal header when the face has no usable OS/2 values. Nothing when the file cannot be
// read or its numbers would leave an empty em or cell.
std::optional<FontDesignMetrics> ReadFontDesignMetrics(const FontFaceFile& file);

// Metrics of a plain sans-serif face, for a family none of whose faces can be read, so that layout still
// has a cell and nothing divides by zero.
FontDesignMetrics FallbackFontDesignMetrics();

}  // namespace Platform::Graphics
