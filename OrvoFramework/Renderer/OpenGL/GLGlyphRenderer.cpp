/*
 * Caches glyph bitmaps per font in an atlas and draws text from it. BeginText finds or creates the
 * font's LCachedFont in the purgeable cache and makes it current. For each character, FindGlyph
 * answers from the glyph table or returns NEED_GLYPH. PlaceGlyph then stores a missed glyph:
 * KeepGlyph reserves a bordered cell, copies the bitmap and records the glyph. PlaceGlyph also
 * draws the glyph as a textured quad and widens the text bounds, each as the mode bits ask. The
 * atlas pixels live in memory, and Upload sends them whole to the texture whenever a dirty
 * rectangle is set.
 */
#include "Renderer/OpenGL/GLGlyphRenderer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Orvo {

namespace {

// The font size in whole pixels for the first row's height; sizes no row could hold stay too big to fit.
int32_t FirstRowHeight(float size) {
    // The negated test also catches NaN, which then counts as size 0.
    if (!(size > 0)) {
        return 0;
    }
    // A size above the cap gives a height one past it. The constructor's Reserve then fails, and
    // the atlas starts with no pixel block.
    if (size > static_cast<float>(LGLGlyphRenderer::kMaxAtlasHeight)) {
        return LGLGlyphRenderer::kMaxAtlasHeight + 1;
    }
    // Truncates: a size of 12.7 gives a first row 12 pixels high.
    return static_cast<int32_t>(size);
}

// The horizontal advance in whole pixels, rounded towards minus infinity.
int32_t AdvanceInPixels(int32_t advance) { return static_cast<int16_t>(advance & 0xFFFF) >> 6; }

}  // namespace

// ---- LCachedFont

LGLGlyphRenderer::LCachedFont::LCachedFont(const ConstRCPtr<LFont>& cachedFont) : font(cachedFont) {
    // The first Reserve sets the first row's height and creates the pixel block before any glyph
    // arrives. A null font counts as size 0.
    Reserve(0, FirstRowHeight(font ? font->GetSize() : 0.0f));
}

LGLGlyphRenderer::LCachedFont::~LCachedFont() {
    glyphs.RemoveAll();
    pixels = nullptr;
    font = nullptr;
}

// Works on copies of the cursor and commits them only after the fit check, so a failed call
// changes nothing. Example: cursorX 500, rowY 0, rowHeight 14 and a 14x16 cell. Since 500 + 14 >=
// 512, the row closes, the cell goes to x 0, y 14, and the new row is 16 high.
bool LGLGlyphRenderer::LCachedFont::Reserve(int32_t w, int32_t h) {
    int32_t x = cursorX;
    int32_t y = rowY;
    int32_t height = rowHeight;
    // Column 511 stays unused: a cell ends at column 510 at the latest.
    if (x + w >= kAtlasWidth) {
        y += height;
        x = 0;
        height = 0;
    }
    // Checked again after the wrap, because a cell 511 or more wide fits no row. int64 keeps y + h
    // from overflowing.
    if (w < 0 || h < 0 || x + w >= kAtlasWidth || int64_t{y} + h > kMaxAtlasHeight) {
        return false;
    }
    cursorX = x;
    rowY = y;
    // A row is as tall as its tallest cell, so the next row starts below all of them.
    rowHeight = std::max(height, h);
    if (!pixels) {
        pixels = new LPixelBuffer<uint8_t>(kAtlasWidth, rowHeight, kAtlasWidth, nullptr);
    }
    const int32_t needed = rowY + h;
    // The >= also grows the block when the cell's bottom just reaches its height. The whole new
    // block is marked dirty, so the next Upload sends all of it.
    if (needed >= pixels->GetHeight()) {
        int32_t newHeight = NextPowerOfTwo(needed);
        while (newHeight < needed) {
            newHeight *= 2;
        }
        GrowTo(newHeight);
        dirty = {0, 0, static_cast<float>(kAtlasWidth), static_cast<float>(newHeight)};
    }
    return true;
}

void LGLGlyphRenderer::LCachedFont::GrowTo(int32_t height) {
    // Rows are kAtlasWidth bytes apart in both blocks, so one memcpy moves every kept row. Packed
    // cells keep their coordinates, because the atlas only grows downward.
    const RCPtr<LPixelBuffer<uint8_t>> grown(new LPixelBuffer<uint8_t>(kAtlasWidth, height, kAtlasWidth, nullptr));
    const int32_t kept = std::min(height, pixels->GetHeight());
    if (kept > 0) {
        std::memcpy(grown->GetPixel(0, 0), pixels->GetPixel(0, 0), static_cast<size_t>(kAtlasWidth) * kept);
    }
    pixels = grown;
}

void LGLGlyphRenderer::LCachedFont::CopyGlyph(const LPixelBuffer<uint8_t>& bitmap, int32_t atlasX, int32_t atlasY) {
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    // width > 0 skips empty bitmaps. The copy stops at the first row where GetPixel gives null for
    // either end in either buffer, and later rows are left uncopied.
    for (int32_t row = 0; row < height && width > 0; ++row) {
        const uint8_t* from = bitmap.GetPixel(0, row);
        uint8_t* to = pixels->GetPixel(atlasX, atlasY + row);
        // Both ends of the row must lie inside their buffers.
        if (from == nullptr || bitmap.GetPixel(width - 1, row) == nullptr || to == nullptr ||
            pixels->GetPixel(atlasX + width - 1, atlasY + row) == nullptr) {
            break;
        }
        std::memcpy(to, from, static_cast<size_t>(width));
    }
    // Widens the dirty rectangle by one pixel around the cell to take in its border. Starting from
    // the all-zero clean state, the union also reaches back to (0, 0).
    const float left = std::min(dirty.x, static_cast<float>(atlasX - 1));
    const float top = std::min(dirty.y, static_cast<float>(atlasY - 1));
    const float right = std::max(dirty.x + dirty.width, static_cast<float>(atlasX + width + 1));
    const float bottom = std::max(dirty.y + dirty.height, static_cast<float>(atlasY + height + 1));
    dirty = {left, top, right - left, bottom - top};
}

void LGLGlyphRenderer::LCachedFont::Upload() {
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    // The epsilon test treats a zero-sized dirty rectangle as clean.
    if (dirty.width <= kEpsilon || dirty.height <= kEpsilon || !pixels) {
        return;
    }
    // The texture only reads the atlas; it is wrapped, not copied.
    GLImageData image;
    image.SetExternal(pixels->GetPixel(0, 0), kAtlasWidth, pixels->GetHeight(), kAtlasWidth, 1, GL_ALPHA,
                      GL_UNSIGNED_BYTE);
    // A failed upload stays dirty, so that the next one tries again.
    if (Create(image, GL_ALPHA, OPTION_NEAREST, 1.0f) == S_OK) {
        dirty = {};
    }
}

// ---- LGLGlyphRenderer

LGLGlyphRenderer::LGLGlyphRenderer() : m_fonts(kFontCacheSize) {}

LGLGlyphRenderer::~LGLGlyphRenderer() { m_current = nullptr; }

void LGLGlyphRenderer::BeginText(const ConstRCPtr<LFont>& font, int32_t mode) {
    // Mode, bounds and current atlas are reset first. With a null font, FindGlyph and PlaceGlyph
    // then do nothing for the whole text.
    m_mode = mode;
    m_bounds = {};
    m_current = nullptr;
    if (!font) {
        return;
    }
    // GetEntry returns the cache slot by reference, so filling it stores the new atlas in the
    // cache.
    ConstRCPtr<LCachedFont>& slot = m_fonts.GetEntry(font);
    if (!slot) {
        slot = RCPtr<LCachedFont>(new LCachedFont(font));
    }
    m_current = RCPtr<LCachedFont>(slot);
    // Sends glyphs packed during earlier passes without MODE_UPLOAD, before any of them is drawn.
    if ((mode & MODE_UPLOAD) != 0) {
        m_current->Upload();
    }
}

void LGLGlyphRenderer::EndText() { m_current = nullptr; }

int32_t LGLGlyphRenderer::FindGlyph(GlyphInfo& glyph) {
    if (!m_current) {
        return 0;
    }
    // The default entry has character 0, and that value marks a miss. m_currentGlyph keeps it so
    // that PlaceGlyph knows to store the glyph the caller supplies after NEED_GLYPH.
    static const SCachedGlyph kNone;
    m_currentGlyph = m_current->glyphs.Lookup(glyph.character, kNone);
    if (m_currentGlyph.character == 0) {
        m_currentGlyphInAtlas = false;
        return NEED_GLYPH;
    }
    m_currentGlyphInAtlas = true;
    glyph.box = m_currentGlyph.box;
    glyph.advance = m_currentGlyph.advance;
    glyph.glyphIndex = m_currentGlyph.glyphIndex;
    return 0;
}

void LGLGlyphRenderer::PlaceGlyph(const GlyphInfo& glyph) {
    if (!m_current) {
        return;
    }
    // Only a glyph that FindGlyph missed is stored. A found one already has its cell.
    if (m_currentGlyph.character == 0) {
        m_currentGlyphInAtlas = KeepGlyph(glyph);
    }
    // A glyph the atlas could not take is not drawn, but it still counts for the bounds.
    if ((m_mode & MODE_DRAW) != 0 && m_currentGlyphInAtlas) {
        DrawGlyph(glyph);
    }
    if ((m_mode & MODE_BOUNDS) != 0) {
        AddToBounds(glyph);
    }
}

bool LGLGlyphRenderer::KeepGlyph(const GlyphInfo& glyph) {
    // The record is built before the fit check. A glyph that does not fit never reaches the table,
    // so each later FindGlyph misses it and tries again.
    m_currentGlyph = SCachedGlyph{glyph.character, glyph.glyphIndex, glyph.box, glyph.advance, 0, 0};
    const int32_t width = glyph.bitmap ? glyph.bitmap->GetWidth() : 0;
    const int32_t height = glyph.bitmap ? glyph.bitmap->GetHeight() : 0;
    LCachedFont& atlas = *m_current;
    // The cell is two pixels larger than the bitmap, with one blank pixel on every side. A 7x10
    // bitmap takes a 9x12 cell, and its pixels start at (cursorX + 1, rowY + 1).
    if (!atlas.Reserve(width + 2, height + 2)) {
        return false;
    }
    m_currentGlyph.atlasX = static_cast<uint16_t>(atlas.cursorX + 1);
    m_currentGlyph.atlasY = static_cast<uint16_t>(atlas.rowY + 1);
    if (glyph.bitmap) {
        atlas.CopyGlyph(*glyph.bitmap, m_currentGlyph.atlasX, m_currentGlyph.atlasY);
    }
    // Moves the cursor past the whole cell, border included.
    atlas.cursorX += width + 2;
    if ((m_mode & MODE_UPLOAD) != 0) {
        atlas.Upload();
    }
    atlas.glyphs.SetAt(m_currentGlyph);
    return true;
}

void LGLGlyphRenderer::DrawGlyph(const GlyphInfo& glyph) const {
    if (m_current->name == LGLTexture::kNoName) {
        return;  // never uploaded: there is nothing to draw from
    }
    const GlyphBox& box = m_currentGlyph.box;
    const float atlasX = m_currentGlyph.atlasX;
    const float atlasY = m_currentGlyph.atlasY;
    // The source is the box's size, placed at the cell's inner corner in atlas pixels.
    const GLQuadRect source{atlasX, atlasY, atlasX + (box.right - box.left), atlasY + (box.bottom - box.top)};
    // The text's top, not its baseline, is at the origin.
    const float top = static_cast<float>(m_current->font->GetTopOffset()) + glyph.penY;
    // Box edges are relative to the pen, and subtracting top puts the text's top at y 0. Example:
    // topOffset -12, penY 0 and box.top -10 give top -12, so the quad starts at y 2.
    const GLQuadRect destination{glyph.penX + box.left, box.top - top, glyph.penX + box.right, box.bottom - top};
    m_current->DrawQuad(source, destination);
}

void LGLGlyphRenderer::AddToBounds(const GlyphInfo& glyph) {
    // AdvanceInPixels reads the advance's low 16 bits as signed and shifts out six bits. 640 gives
    // 10, and -1 gives -1.
    const float advance = static_cast<float>(AdvanceInPixels(glyph.advance));
    // Horizontally the bounds run from the pen to the pen plus the advance, while vertically they
    // follow the glyph box.
    m_bounds.left = std::min(m_bounds.left, glyph.penX);
    m_bounds.top = std::min(m_bounds.top, glyph.penY + glyph.box.top);
    m_bounds.right = std::max(m_bounds.right, glyph.penX + advance);
    m_bounds.bottom = std::max(m_bounds.bottom, glyph.penY + glyph.box.bottom);
}

}  // namespace Orvo
