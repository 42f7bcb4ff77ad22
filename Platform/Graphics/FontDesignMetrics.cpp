/*
 * Reads a face's vertical metrics with FreeType into 16-bit design units. ReadCell takes ascent,
 * descent and line height from the horizontal header or from FreeType's bounds, and lets nonzero
 * OS/2 Windows values replace the ascent and descent. ReadFontDesignMetrics clamps these values
 * and rejects an empty em or cell.
 */
#include "Platform/Graphics/FontDesignMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <memory>

namespace Platform::Graphics {

namespace {

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Negative values become 0 and values above 65535 become 65535 rather than wrapping.
uint16_t ClampToUnits(long value) { return static_cast<uint16_t>(std::clamp<long>(value, 0, UINT16_MAX)); }

// The cell above and below the baseline and the gap the face's designer put between lines.
struct Cell {
    long ascent = 0;
    long descent = 0;
    long hheaLine = 0;
};

Cell ReadCell(FT_Face face) {
    Cell cell;
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (hhea != nullptr) {
        // The header's descender is negative, so it is negated: ascender 800, descender -200 and
        // gap 90 give a cell of 800 over 200 and a line of 1090.
        cell = {hhea->Ascender, -static_cast<long>(hhea->Descender), hhea->Ascender - hhea->Descender + hhea->Line_Gap};
    } else {
        // Faces without the tables (Type 1, CFF) get FreeType's own reading of their bounds.
        cell = {face->ascender, -static_cast<long>(face->descender), face->height};
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Usable Windows values replace only ascent and descent while the header's line stays, so 900
    // and 300 here make the spacing below max(1200, 1090) = 1200.
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        cell.ascent = os2->usWinAscent;
        cell.descent = os2->usWinDescent;
    }
    return cell;
}

}  // namespace

std::optional<FontDesignMetrics> ReadFontDesignMetrics(const FontFaceFile& file) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        return std::nullopt;
    }
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), file.path.c_str(), file.index, &rawFace) != 0) {
        return std::nullopt;
    }
    // Declared after the library, so the face is closed before the library that made it.
    std::unique_ptr<FT_FaceRec_, FaceCloser> face(rawFace);
    const Cell cell = ReadCell(face.get());
    FontDesignMetrics metrics;
    metrics.emHeight = face->units_per_EM;
    metrics.cellAscent = ClampToUnits(cell.ascent);
    metrics.cellDescent = ClampToUnits(cell.descent);
    // Lines are never closer than the cell is high, whatever gap the header gives.
    metrics.lineSpacing = ClampToUnits(std::max(cell.ascent + cell.descent, cell.hheaLine));
    if (metrics.emHeight == 0 || metrics.cellAscent + metrics.cellDescent == 0) {
        return std::nullopt;
    }
    return metrics;
}

FontDesignMetrics FallbackFontDesignMetrics() { return FontDesignMetrics{2048, 1854, 434, 2355}; }

}  // namespace Platform::Graphics
