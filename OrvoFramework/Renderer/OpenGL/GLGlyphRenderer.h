#pragma once
// LGLGlyphRenderer: the glyph processor of the OpenGL renderer. Each font gets an atlas, one alpha texture
// 512 pixels wide into which every glyph bitmap is copied once, packed in rows; a text then costs one
// textured quad per character, and measuring reuses the glyph metrics kept beside the atlas.
#include <cstdint>

#include "Renderer/FontRenderer/GlyphProcessor.h"
#include "Renderer/OpenGL/GLTexture.h"
#include "Renderer/PurgableObjectCache.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/HashedList.h"

namespace Orvo {

class LGLGlyphRenderer : public LGlyphProcessor {
public:
    static constexpr int32_t kAtlasWidth = 512;
    // An atlas grows downwards up to this height; a glyph that would need more is not kept.
    static constexpr int32_t kMaxAtlasHeight = 16384;
    static constexpr int32_t kFontCacheSize = 16;

    // The glyphs of one font and the texture they are packed into.
    class LCachedFont : public LGLTexture {
    public:
        using GlyphTable = HashedList<SCachedGlyph, int32_t, &SCachedGlyph::GetUniqueID, 8>;

        // An empty atlas whose first row is at least the font size high.
        explicit LCachedFont(const ConstRCPtr<LFont>& font);
        ~LCachedFont() override;

        // Makes room for a cell of w x h pixels (border included) at (cursorX, rowY), closing the row or
        // growing the atlas as needed. false, with nothing changed, when the cell cannot fit: wider than a
        // row or below the largest atlas height.
        bool Reserve(int32_t w, int32_t h);
        // Copies the bitmap's rows into the atlas at (atlasX, atlasY) and marks the cell dirty.
        void CopyGlyph(const LPixelBuffer<uint8_t>& bitmap, int32_t atlasX, int32_t atlasY);
        // Sends the whole atlas to the texture when part of it changed since the last upload.
        void Upload();

        ConstRCPtr<LFont> font;
        int32_t cursorX = 0;    // next free column in the current row
        int32_t rowY = 0;       // top of the current row
        int32_t rowHeight = 0;  // height of the current row
        RCPtr<LPixelBuffer<uint8_t>> pixels;
        RectF dirty;  // the part changed since the last upload; all zero when clean
        GlyphTable glyphs;

    private:
        // Replaces the pixels by a taller zeroed block holding the same rows.
        void GrowTo(int32_t height);
    };

    using FontCache = PurgableObjectCache<LCachedFont, ConstRCPtr<LFont>, int32_t, &LFont::GetUniqueID, 8,
                                          &GetBits<8, 0, int32_t>>;

    LGLGlyphRenderer();
    ~LGLGlyphRenderer() override;

    void BeginText(const ConstRCPtr<LFont>& font, int32_t mode) override;
    void EndText() override;
    int32_t FindGlyph(GlyphInfo& glyph) override;
    void PlaceGlyph(const GlyphInfo& glyph) override;
    TextBounds GetTextBounds() const override { return m_bounds; }

    // The atlas of the text being processed; null outside BeginText and EndText.
    const RCPtr<LCachedFont>& GetCurrentAtlas() const { return m_current; }

private:
    // Adds the glyph the last FindGlyph missed to the atlas; false when it does not fit.
    bool KeepGlyph(const GlyphInfo& glyph);
    void DrawGlyph(const GlyphInfo& glyph) const;
    void AddToBounds(const GlyphInfo& glyph);

    FontCache m_fonts;
    RCPtr<LCachedFont> m_current;
    SCachedGlyph m_currentGlyph;
    // Whether m_currentGlyph has a place in the atlas to draw from.
    bool m_currentGlyphInAtlas = false;
    TextBounds m_bounds;
    int32_t m_mode = 0;
};

}  // namespace Orvo
