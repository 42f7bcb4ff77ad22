#include "Renderer/Gdi/GDIFontCache.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <string_view>

#include "Platform/Graphics/ScreenDpi.h"
#include "Platform/Graphics/TextFunctions.h"
#include "Utilities/Graphics/PointT.h"

namespace Orvo {

namespace Gfx = Platform::Graphics;

namespace {

constexpr int32_t kLayoutDpi = 96;
constexpr float kPointsPerInch = 72.0f;
// Room on the right of a measured line for glyphs that overhang their advance.
constexpr float kOverhangRoom = 3.0f;

struct Key {
    std::u16string_view face;
    float size;
    int32_t style;
    Gfx::Unit unit;
};

// A total order: a size that is not a number still finds its own entry instead of adding one per request.
std::strong_ordering CompareKey(const LGDIFontCache::Entry& entry, const Key& key) {
    if (const auto order = std::strong_order(entry.size, key.size); order != 0) {
        return order;
    }
    if (const auto order = entry.style <=> key.style; order != 0) {
        return order;
    }
    if (const auto order = entry.unit <=> key.unit; order != 0) {
        return order;
    }
    return entry.face.View() <=> key.face;
}

int32_t RoundHalfAwayFromZero(float value) { return RoundPoint(value, 0).x; }

// The named family, or the default UI family when the face names none that is installed.
Gfx::FontFamilyPtr MakeFamily(const WString& face) {
    Gfx::FontFamily* family = nullptr;
    if (Gfx::CreateFontFamilyFromName(face.GetString(), &family) != Gfx::Status::Ok) {
        family = nullptr;
        if (Gfx::CreateGenericFontFamily(Gfx::GenericFontFamily::SansSerif, &family) != Gfx::Status::Ok) {
            family = nullptr;
        }
    }
    return Gfx::FontFamilyPtr(family);
}

Gfx::FontPtr MakeFont(Gfx::FontFamily* family, float size, int32_t style, Gfx::Unit unit) {
    Gfx::Font* font = nullptr;
    if (family == nullptr || Gfx::CreateFont(family, size, style, unit, &font) != Gfx::Status::Ok) {
        font = nullptr;
    }
    return Gfx::FontPtr(font);
}

// What the graphics library answers; a question it cannot answer (no family, no font) leaves 0.
GDIFontLineMetrics ReadLineMetrics(Gfx::FontFamily* family, const Gfx::Font* font, int32_t style) {
    uint16_t emHeight = 0;
    uint16_t cellAscent = 0;
    uint16_t cellDescent = 0;
    float size = 0;
    float heightAt72Dpi = 0;
    Gfx::GetEmHeight(family, style, &emHeight);
    Gfx::GetCellAscent(family, style, &cellAscent);
    Gfx::GetCellDescent(family, style, &cellDescent);
    Gfx::GetFontSize(font, &size);
    Gfx::GetFontHeightGivenDpi(font, kPointsPerInch, &heightAt72Dpi);
    return ComputeGDIFontLineMetrics(heightAt72Dpi, size, emHeight, cellAscent, cellDescent);
}

}  // namespace

GDIFontLineMetrics ComputeGDIFontLineMetrics(float heightAt72Dpi, float size, uint16_t emHeight,
                                             uint16_t cellAscent, uint16_t cellDescent) {
    const float toLayout = static_cast<float>(kLayoutDpi) / kPointsPerInch;
    GDIFontLineMetrics metrics;
    metrics.lineHeight = RoundHalfAwayFromZero(heightAt72Dpi * toLayout + 0.499f);
    if (emHeight == 0) {
        return metrics;
    }
    // A fraction of a pixel above or below the baseline counts as a whole one, so the cell holds the glyphs.
    const float emTimes72 = static_cast<float>(emHeight) * kPointsPerInch;
    metrics.topOffset =
        RoundHalfAwayFromZero(static_cast<float>(cellAscent) * static_cast<float>(kLayoutDpi) * -size / emTimes72 -
                              0.499f);
    metrics.bottomOffset =
        RoundHalfAwayFromZero(static_cast<float>(cellDescent) * static_cast<float>(kLayoutDpi) * size / emTimes72 +
                              0.499f);
    return metrics;
}

float ComputeGDIMeasuredWidth(float right, int32_t screenDpi) {
    if (screenDpi > 0 && screenDpi != kLayoutDpi) {
        right = 9600.0f / static_cast<float>(screenDpi) * right / 100.0f;
    }
    const float width = std::trunc(right + 0.9999f);
    return width > 0 ? width + kOverhangRoom : width;
}

LGDIFontCache::LGDIFontCache() : LGDIFontCache(Gfx::GetScreenDpiX()) {}

LGDIFontCache::LGDIFontCache(int32_t screenDpi) : m_screenDpi(screenDpi > 0 ? screenDpi : kLayoutDpi) {}

std::unique_ptr<LGDIFontCache::Entry> LGDIFontCache::MakeEntry(const LFont& font, Gfx::Unit unit,
                                                               float scale) const {
    auto entry = std::make_unique<Entry>();
    entry->face = WString(font.GetFace().GetString());
    entry->size = font.GetSize() * scale;
    entry->style = font.GetStyle();
    entry->unit = unit;
    entry->family = MakeFamily(entry->face);
    entry->font = MakeFont(entry->family.get(), entry->size, entry->style, unit);
    const GDIFontLineMetrics metrics = ReadLineMetrics(entry->family.get(), entry->font.get(), entry->style);
    entry->lineHeight = metrics.lineHeight;
    entry->topOffset = metrics.topOffset;
    entry->bottomOffset = metrics.bottomOffset;
    return entry;
}

const LGDIFontCache::Entry& LGDIFontCache::FindFont(const LFont& font, Gfx::Unit unit, float scale) {
    const Key key{font.GetFace().View(), font.GetSize() * scale, font.GetStyle(), unit};
    const auto position = std::lower_bound(
        m_entries.begin(), m_entries.end(), key,
        [](const std::unique_ptr<Entry>& entry, const Key& wanted) { return CompareKey(*entry, wanted) < 0; });
    if (position != m_entries.end() && CompareKey(**position, key) == 0) {
        return **position;
    }
    return **m_entries.insert(position, MakeEntry(font, unit, scale));
}

ORVORESULT LGDIFontCache::GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                                         int32_t& bottomOffset) {
    if (!font) {
        lineHeight = topOffset = bottomOffset = 0;
        return E_INVALIDARG;
    }
    const Entry& entry = FindFont(*font, Gfx::Unit::Pixel, 1.0f);
    lineHeight = entry.lineHeight;
    topOffset = entry.topOffset;
    bottomOffset = entry.bottomOffset;
    return S_OK;
}

RectF LGDIFontCache::MeasureText(const WString& text, const ConstRCPtr<LFont>& font) {
    if (text.GetLength() == 0 || !font) {
        return RectF{};
    }
    const Entry& entry = FindFont(*font, Gfx::Unit::Point, 1.0f);
    int32_t lineHeight = 0;
    int32_t topOffset = 0;
    int32_t bottomOffset = 0;
    GetFontMetrics(font, lineHeight, topOffset, bottomOffset);
    // A font that could not be made, or a line too large to shape, measures as nothing drawn. The line is
    // shaped at the resolution the renderer draws it at: glyphs hinted to the pixels of another grid advance
    // by other amounts, and the drawn line would run past the width measured for it.
    Gfx::RectF bounds;
    Gfx::MeasureTextLine(entry.font.get(), text.GetString(), static_cast<int32_t>(text.GetLength()),
                         static_cast<float>(kLayoutDpi), &bounds);
    const float width = ComputeGDIMeasuredWidth(bounds.x + bounds.width, kLayoutDpi);
    return RectF{0, static_cast<float>(topOffset), width, static_cast<float>(lineHeight)};
}

}  // namespace Orvo
