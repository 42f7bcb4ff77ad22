#include "Renderer/FontRenderer/FreetypeFontRenderer.h"

#include FT_GLYPH_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "Platform/GL/CharacterFontFiles.h"
#include "Platform/Kernel/Utf.h"
#include "Renderer/FontRenderer/FontFileInfo.h"

namespace Orvo {

namespace {

constexpr FT_UInt kDotsPerInch = 96;
constexpr float kPointsPerInch = 72.0f;

struct GlyphDone {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using GlyphHolder = std::unique_ptr<FT_GlyphRec, GlyphDone>;

// FreeType's values saturated to 16 bits: a glyph or an advance too large for its field keeps the largest
// value it can hold instead of wrapping to the other sign.
int16_t Saturate16(FT_Pos value) {
    return static_cast<int16_t>(std::clamp<FT_Pos>(value, std::numeric_limits<int16_t>::min(),
                                                   std::numeric_limits<int16_t>::max()));
}

// Horizontal advance (26.6) in the low half, vertical in the high half.
int32_t PackAdvance(const FT_Vector& advance) {
    const uint32_t low = static_cast<uint16_t>(Saturate16(advance.x));
    const uint32_t high = static_cast<uint16_t>(Saturate16(advance.y));
    return static_cast<int32_t>(high << 16 | low);
}

float LowHalfInPixels(int32_t advance) { return static_cast<float>(static_cast<int16_t>(advance & 0xFFFF)) / 64.0f; }
float HighHalfInPixels(int32_t advance) {
    return static_cast<float>(static_cast<int16_t>(static_cast<uint32_t>(advance) >> 16)) / 64.0f;
}

// A monochrome bitmap as coverage: 255 where a bit is set (the high bit is the leftmost pixel), else 0.
RCPtr<LPixelBuffer<uint8_t>> ExpandMonochrome(const FT_Bitmap& bitmap) {
    const int32_t width = static_cast<int32_t>(bitmap.width);
    const int32_t rows = static_cast<int32_t>(bitmap.rows);
    RCPtr<LPixelBuffer<uint8_t>> coverage(new LPixelBuffer<uint8_t>(width, rows, width, nullptr));
    for (int32_t y = 0; y < rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int32_t x = 0; x < width; ++x) {
            if ((row[x >> 3] & (0x80 >> (x & 7))) != 0) {
                *coverage->GetPixel(x, y) = 255;
            }
        }
    }
    return coverage;
}

// Any other bitmap, copied byte for byte; rows stored bottom-up (negative pitch) are turned top-down.
RCPtr<LPixelBuffer<uint8_t>> CopyCoverage(const FT_Bitmap& bitmap) {
    const int32_t width = static_cast<int32_t>(bitmap.width);
    const int32_t rows = static_cast<int32_t>(bitmap.rows);
    if (bitmap.buffer == nullptr || rows == 0 || width == 0) {
        return RCPtr<LPixelBuffer<uint8_t>>(new LPixelBuffer<uint8_t>(width, rows, 0, nullptr));
    }
    if (bitmap.pitch > 0) {
        return RCPtr<LPixelBuffer<uint8_t>>(new LPixelBuffer<uint8_t>(width, rows, bitmap.pitch, bitmap.buffer));
    }
    const int32_t stride = -bitmap.pitch;
    RCPtr<LPixelBuffer<uint8_t>> coverage(new LPixelBuffer<uint8_t>(width, rows, stride, nullptr));
    for (int32_t y = 0; y < rows; ++y) {
        std::memcpy(coverage->GetPixel(0, y), bitmap.buffer + static_cast<ptrdiff_t>(rows - 1 - y) * stride,
                    static_cast<size_t>(stride));
    }
    return coverage;
}

// Renders the slot, anti-aliased or monochrome as the size asks, else the other way; null when neither works.
RCPtr<LPixelBuffer<uint8_t>> RenderCoverage(FT_GlyphSlot slot, float size) {
    const bool antiAliased = size >= LFreetypeFontRenderer::kSmallestAntiAliasedSize;
    const FT_Render_Mode first = antiAliased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    const FT_Render_Mode second = antiAliased ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    if (FT_Render_Glyph(slot, first) != 0 && FT_Render_Glyph(slot, second) != 0) {
        return nullptr;
    }
    if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        return ExpandMonochrome(slot->bitmap);
    }
    return CopyCoverage(slot->bitmap);
}

}  // namespace

LFreetypeFontRenderer::LFreetypeFontRenderer(const ConstRCPtr<LGlyphProcessor>& owner,
                                             const ConstRCPtr<LGlyphProcessor>& glyphProcessor)
    : LFontRenderer(owner, glyphProcessor) {
    LFontFileInfo::AttachRenderer();
    if (FT_Init_FreeType(&m_library) != 0) {
        m_library = nullptr;
        return;
    }
    if (FTC_Manager_New(m_library, kMaxFaces, kMaxSizes, kMaxCacheBytes, &RequestFace, this, &m_manager) != 0) {
        m_manager = nullptr;
    }
}

LFreetypeFontRenderer::~LFreetypeFontRenderer() {
    if (m_manager) {
        FTC_Manager_Done(m_manager);
    }
    if (m_library) {
        FT_Done_FreeType(m_library);
    }
    LFontFileInfo::DetachRenderer();
}

FT_Error LFreetypeFontRenderer::RequestFace(FTC_FaceID faceId, FT_Library library, FT_Pointer, FT_Face* face) {
    // Called from FreeType's own code: nothing may be thrown through it.
    try {
        const int32_t id = static_cast<int32_t>(reinterpret_cast<intptr_t>(faceId));
        const NString path = LFontFileInfo::GetFilePath(id).ToUTF8();
        return FT_New_Face(library, path.GetString(), LFontFileInfo::GetFaceIndex(id), face);
    } catch (...) {
        return FT_Err_Out_Of_Memory;
    }
}

FT_Size LFreetypeFontRenderer::LookupSize(const ConstRCPtr<LFont>& font) const {
    if (!m_manager) {
        return nullptr;
    }
    return LookupSize(LFontFileInfo::GetFileID(font), font->GetSize());
}

FT_Size LFreetypeFontRenderer::LookupSize(int32_t faceId, float size) const {
    // A size FreeType's 26.6 points cannot hold (negative, not a number, too large) has no FreeType size.
    if (!m_manager || !(size >= 0.0f) || size * 64.0f >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        return nullptr;
    }
    FTC_ScalerRec scaler{};
    scaler.face_id = reinterpret_cast<FTC_FaceID>(static_cast<intptr_t>(faceId));
    scaler.width = 0;
    scaler.height = static_cast<FT_UInt>(size * 64.0f);
    scaler.pixel = 0;
    scaler.x_res = kDotsPerInch;
    scaler.y_res = kDotsPerInch;
    FT_Size ftSize = nullptr;
    if (FTC_Manager_LookupSize(m_manager, &scaler, &ftSize) != 0) {
        return nullptr;
    }
    return ftSize;
}

void LFreetypeFontRenderer::ForgetStaleFallbacks() {
    // Face ids name places in the table: a table scanned again makes the remembered ones meaningless.
    if (m_fallbackGeneration != LFontFileInfo::GetTableGeneration()) {
        m_fallbackFaces.clear();
        m_fallbackGeneration = LFontFileInfo::GetTableGeneration();
    }
}

bool LFreetypeFontRenderer::IsFallbackCharacter(int32_t faceId, char16_t character) const {
    const auto known = m_fallbackFaces.find({faceId, character});
    return known != m_fallbackFaces.end() && known->second >= 0;
}

int32_t LFreetypeFontRenderer::FindFallbackFace(int32_t faceId, char16_t character) {
    ForgetStaleFallbacks();
    const auto known = m_fallbackFaces.find({faceId, character});
    if (known != m_fallbackFaces.end()) {
        return known->second;
    }
    int32_t fallback = -1;
    const LFontFileInfo::FamilyTable& table = LFontFileInfo::GetFamilyTable();
    // A lone surrogate is no character of its own.
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (!surrogate && faceId >= 0 && faceId / LFontFileInfo::kStyleCount < table.GetCount()) {
        const int32_t style = faceId % LFontFileInfo::kStyleCount;
        const WString& family = table.GetAt(faceId / LFontFileInfo::kStyleCount)->GetFamily();
        if (const auto file =
                Platform::GL::FindFaceFileForCharacter(Platform::Utf16ToUtf8(family.View()), style, character)) {
            fallback = LFontFileInfo::FindFaceID(file->path, file->index, style);
        }
    }
    m_fallbackFaces[{faceId, character}] = fallback;
    return fallback;
}

ORVORESULT LFreetypeFontRenderer::GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight,
                                                 int32_t& topOffset, int32_t& bottomOffset) {
    const FT_Size size = LookupSize(font);
    if (!size) {
        return E_FAIL;
    }
    const FT_Size_Metrics& metrics = size->metrics;
    topOffset = static_cast<int32_t>(-(metrics.ascender >> 6));
    bottomOffset = static_cast<int32_t>(-(metrics.descender >> 6));
    const auto pointsAsPixels = static_cast<int32_t>(kDotsPerInch * font->GetSize() / kPointsPerInch);
    lineHeight = std::max({static_cast<int32_t>(metrics.height >> 6), pointsAsPixels, bottomOffset - topOffset});
    return S_OK;
}

ORVORESULT LFreetypeFontRenderer::GetLineStrokes(const ConstRCPtr<LFont>& font, LineStrokes& strokes) const {
    const FT_Size size = LookupSize(font);
    if (!size) {
        return E_FAIL;
    }
    const FT_Face face = size->face;
    // Font units to pixels, y up.
    const auto pixels = [&](FT_Long units) {
        return static_cast<float>(FT_MulFix(units, size->metrics.y_scale)) / 64.0f;
    };
    const float ascender = static_cast<float>(size->metrics.ascender) / 64.0f;
    // The face's underline position is the middle of the stroke.
    const float underline = std::max(1.0f, std::round(pixels(face->underline_thickness)));
    const float underlineMiddle = face->underline_thickness > 0 ? pixels(face->underline_position) : -ascender / 8.0f;
    strokes.underlineTop = std::round(-underlineMiddle - underline / 2.0f);
    strokes.underlineHeight = underline;
    // The strikeout's position is its top; a face without the table gets one through the middle of small letters.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const bool ownStrikeout = os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0;
    strokes.strikeoutHeight =
        ownStrikeout ? std::max(1.0f, std::round(pixels(os2->yStrikeoutSize))) : underline;
    strokes.strikeoutTop = std::round(ownStrikeout ? -pixels(os2->yStrikeoutPosition) : -ascender * 0.3f);
    return S_OK;
}

bool LFreetypeFontRenderer::LoadGlyph(FT_Face face, FT_UInt index, int32_t flags, float size, GlyphInfo& glyph) const {
    FT_Glyph loaded = nullptr;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 || FT_Get_Glyph(face->glyph, &loaded) != 0) {
        return false;
    }
    const GlyphHolder holder(loaded);
    glyph.glyphIndex = static_cast<int32_t>(index);
    glyph.advance = PackAdvance(face->glyph->advance);
    if ((flags & (LGlyphProcessor::NEED_BOX | LGlyphProcessor::NEED_BITMAP)) != 0) {
        FT_BBox box{};
        FT_Glyph_Get_CBox(loaded, FT_GLYPH_BBOX_PIXELS, &box);
        glyph.box = {Saturate16(box.xMin), Saturate16(-box.yMax), Saturate16(box.xMax), Saturate16(-box.yMin)};
    }
    if ((flags & LGlyphProcessor::NEED_BITMAP) != 0) {
        glyph.bitmap = RenderCoverage(face->glyph, size);
        if (!glyph.bitmap) {
            return false;
        }
    }
    return true;
}

int32_t LFreetypeFontRenderer::RenderText(const WString& text, const ConstRCPtr<LFont>& font,
                                          const ConstRCPtr<LGlyphProcessor>& constProcessor, int32_t startValue,
                                          float limit, int32_t mode) {
    const FT_Size size = LookupSize(font);
    if (!size || !constProcessor) {
        return 0;
    }
    const int32_t faceId = LFontFileInfo::GetFileID(font);
    ForgetStaleFallbacks();
    const RCPtr<LGlyphProcessor> processor(constProcessor);
    FT_Face face = size->face;
    const bool kerning = FT_HAS_KERNING(face);
    GlyphInfo glyph;
    glyph.state = startValue;
    FT_UInt previous = 0;
    bool hasPrevious = false;
    processor->BeginText(font, mode);
    const char16_t* units = text.GetString();
    const int32_t length = static_cast<int32_t>(text.GetLength());
    for (int32_t i = 0; i < length; ++i) {
        glyph.character = units[i];
        glyph.glyphIndex = 0;
        glyph.box = {};
        glyph.advance = 0;
        glyph.bitmap = nullptr;
        const int32_t flags = processor->FindGlyph(glyph) & 0xFFFF;
        // A glyph the processor knows costs no look-up: every character the face lacked was given a
        // fallback face when it was first met, so the table of fallbacks tells whose glyph it is.
        const FT_UInt own = flags != 0 ? FT_Get_Char_Index(face, static_cast<FT_ULong>(units[i])) : 0;
        const bool ownGlyph = flags != 0 ? own != 0 : !IsFallbackCharacter(faceId, units[i]);
        FT_UInt index = flags != 0 ? own : static_cast<FT_UInt>(glyph.glyphIndex);
        if (flags != 0 && own == 0) {
            // Looking up another face may push the font's own out of the cache manager: it is looked up again.
            const int32_t fallback = FindFallbackFace(faceId, units[i]);
            const FT_Size other = fallback >= 0 ? LookupSize(fallback, font->GetSize()) : nullptr;
            index = other ? FT_Get_Char_Index(other->face, static_cast<FT_ULong>(units[i])) : 0;
            const bool loaded = index != 0 && LoadGlyph(other->face, index, flags, font->GetSize(), glyph);
            const FT_Size again = other ? LookupSize(faceId, font->GetSize()) : size;
            if (!again) {
                break;
            }
            face = again->face;
            if (!loaded) {
                continue;
            }
        } else if (index == 0 || (flags != 0 && !LoadGlyph(face, index, flags, font->GetSize(), glyph))) {
            // A character no face has a glyph for takes no room and leaves its neighbours' kerning alone.
            continue;
        }
        // Only glyphs of the font's own face kern with each other.
        if (kerning) {
            if (hasPrevious) {
                FT_Vector kern{};
                if (ownGlyph && previous != 0) {
                    FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
                }
                glyph.penX += static_cast<float>(kern.x) / 64.0f;
            } else if (glyph.box.left < 0) {
                glyph.penX -= glyph.box.left;  // the first glyph does not reach left of the start
            }
        }
        processor->PlaceGlyph(glyph);
        glyph.penX += LowHalfInPixels(glyph.advance);
        glyph.penY += HighHalfInPixels(glyph.advance);
        glyph.bitmap = nullptr;
        previous = ownGlyph ? index : 0;
        hasPrevious = true;
    }
    processor->EndText();
    return length;
}

}  // namespace Orvo
