#pragma once
// LFreetypeFontRenderer: the font renderer of the OpenGL renderer, over FreeType 2. It finds a font's file
// through the system font file table, keeps faces and sizes in FreeType's cache manager, and turns each
// character into a glyph (index, box, advance and, when the processor asks, a coverage bitmap). A character
// the font's face lacks is drawn from the face the font configuration falls back to for it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <map>
#include <utility>

#include "Renderer/FontRenderer/FontRenderer.h"

namespace Orvo {

class LFreetypeFontRenderer : public LFontRenderer {
public:
    // Where a font's underline and strikeout strokes lie, in pixels: each stroke's top below the baseline
    // (negative above it) and its height, at least one pixel.
    struct LineStrokes {
        float underlineTop = 0;
        float underlineHeight = 1;
        float strikeoutTop = 0;
        float strikeoutHeight = 1;
    };

    // Limits of the cache manager.
    static constexpr FT_UInt kMaxFaces = 8;
    static constexpr FT_UInt kMaxSizes = 16;
    static constexpr FT_ULong kMaxCacheBytes = 4194304;
    // Fonts below this size in points are rasterized without anti-aliasing.
    static constexpr float kSmallestAntiAliasedSize = 8.0f;

    // Joins the system font file table (indexed by the first renderer) and starts FreeType. A FreeType that does not start leaves a renderer whose
    // every size lookup fails.
    LFreetypeFontRenderer(const ConstRCPtr<LGlyphProcessor>& owner, const ConstRCPtr<LGlyphProcessor>& glyphProcessor);
    ~LFreetypeFontRenderer() override;

    ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                              int32_t& bottomOffset) override;
    int32_t RenderText(const WString& text, const ConstRCPtr<LFont>& font, const ConstRCPtr<LGlyphProcessor>& processor,
                       int32_t startValue, float limit, int32_t mode) override;

    // The strokes of the font's face at its size, from the face's own underline and strikeout metrics.
    // E_FAIL, strokes untouched, when the font's size cannot be had.
    ORVORESULT GetLineStrokes(const ConstRCPtr<LFont>& font, LineStrokes& strokes) const;

    // The cache manager's face requester: opens the face a face id names, at its index inside its file.
    static FT_Error RequestFace(FTC_FaceID faceId, FT_Library library, FT_Pointer requestData, FT_Face* face);

private:
    // The FreeType size of the font at 96 dots per inch; null when it cannot be had. Throws the font file
    // table's Runtime Error when neither the font's face nor the default face is installed.
    FT_Size LookupSize(const ConstRCPtr<LFont>& font) const;
    FT_Size LookupSize(int32_t faceId, float size) const;
    // The face id to draw the character from when the font's face (faceId) lacks it; -1 when none has it.
    int32_t FindFallbackFace(int32_t faceId, char16_t character);
    // Whether the character's glyph was drawn from a fallback face because the font's face lacks it.
    bool IsFallbackCharacter(int32_t faceId, char16_t character) const;
    // Empties the remembered fallbacks when the font file table has been scanned again since.
    void ForgetStaleFallbacks();
    // Loads and measures the character's glyph as far as the processor's flags ask; false when the
    // character is to be skipped.
    bool LoadGlyph(FT_Face face, FT_UInt index, int32_t flags, float size, GlyphInfo& glyph) const;

    FT_Library m_library = nullptr;
    FTC_Manager m_manager = nullptr;
    // The fallback face of each (face id, character) asked for, valid for one generation of the table.
    std::map<std::pair<int32_t, char16_t>, int32_t> m_fallbackFaces;
    uint32_t m_fallbackGeneration = 0;
};

}  // namespace Orvo
