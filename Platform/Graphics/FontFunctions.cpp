/*
 * Wraps the family, metric and font calls in Status-returning functions. Each one checks its
 * pointers and converts names between UTF-16 and UTF-8 around the fontconfig lookups. Allocation
 * uses nothrow new, so that a failure becomes OutOfMemory. Families and fonts made here are freed
 * by the matching Delete calls.
 */
#include "Platform/Graphics/FontFunctions.h"

#include <cmath>
#include <new>

#include "Platform/Graphics/FontConfigLookup.h"
#include "Platform/Kernel/Utf.h"

namespace Platform::Graphics {

namespace {

// A lookup that found nothing leaves *family untouched and gives FontFamilyNotFound; a failed
// allocation stores null.
Status NewFamily(const std::optional<std::string>& installed, FontFamily** family) {
    if (!installed) {
        return Status::FontFamilyNotFound;
    }
    *family = new (std::nothrow) FontFamily(*installed);
    return *family ? Status::Ok : Status::OutOfMemory;
}

// Shared by the four design-unit getters, which differ only in the member pointer read; the
// family's metrics cache may fill on this call, hence the non-const family.
Status ReadDesignUnits(FontFamily* family, int32_t style, uint16_t FontDesignMetrics::*field, uint16_t* value) {
    if (family == nullptr || value == nullptr) {
        return Status::InvalidParameter;
    }
    *value = family->GetDesignMetrics(style).*field;
    return Status::Ok;
}

}  // namespace

Status CreateFontFamilyFromName(const char16_t* name, FontFamily** family) {
    if (name == nullptr || family == nullptr) {
        return Status::InvalidParameter;
    }
    return NewFamily(FindInstalledFamily(Utf16ToUtf8(name)), family);
}

Status CreateGenericFontFamily(GenericFontFamily generic, FontFamily** family) {
    if (family == nullptr) {
        return Status::InvalidParameter;
    }
    return NewFamily(FindGenericFamily(generic), family);
}

Status DeleteFontFamily(FontFamily* family) {
    if (family == nullptr) {
        return Status::InvalidParameter;
    }
    delete family;
    return Status::Ok;
}

Status GetFamilyName(const FontFamily* family, std::u16string* name) {
    if (family == nullptr || name == nullptr) {
        return Status::InvalidParameter;
    }
    *name = Utf8ToUtf16(family->GetName());
    return Status::Ok;
}

Status GetEmHeight(FontFamily* family, int32_t style, uint16_t* emHeight) {
    return ReadDesignUnits(family, style, &FontDesignMetrics::emHeight, emHeight);
}

Status GetCellAscent(FontFamily* family, int32_t style, uint16_t* cellAscent) {
    return ReadDesignUnits(family, style, &FontDesignMetrics::cellAscent, cellAscent);
}

Status GetCellDescent(FontFamily* family, int32_t style, uint16_t* cellDescent) {
    return ReadDesignUnits(family, style, &FontDesignMetrics::cellDescent, cellDescent);
}

Status GetLineSpacing(FontFamily* family, int32_t style, uint16_t* lineSpacing) {
    return ReadDesignUnits(family, style, &FontDesignMetrics::lineSpacing, lineSpacing);
}

Status CreateFont(FontFamily* family, float emSize, int32_t style, Unit unit, Font** font) {
    if (family == nullptr || font == nullptr) {
        return Status::InvalidParameter;
    }
    // The size is checked before allocating, so a bad size leaves *font untouched.
    const Status status = Font::ValidateSize(emSize, unit);
    if (status != Status::Ok) {
        return status;
    }
    *font = new (std::nothrow) Font(*family, emSize, style, unit);
    return *font ? Status::Ok : Status::OutOfMemory;
}

Status DeleteFont(Font* font) {
    if (font == nullptr) {
        return Status::InvalidParameter;
    }
    delete font;
    return Status::Ok;
}

Status GetFontSize(const Font* font, float* emSize) {
    if (font == nullptr || emSize == nullptr) {
        return Status::InvalidParameter;
    }
    *emSize = font->GetEmSize();
    return Status::Ok;
}

Status GetFontHeightGivenDpi(const Font* font, float dpi, float* height) {
    // A dpi that is zero, negative, infinite or not a number is refused before any conversion.
    if (font == nullptr || height == nullptr || !std::isfinite(dpi) || dpi <= 0) {
        return Status::InvalidParameter;
    }
    *height = font->ToPixels(font->GetDesignMetrics().lineSpacing, dpi);
    return Status::Ok;
}

Status GetInstalledFontFamilies(std::vector<std::u16string>* names) {
    if (names == nullptr) {
        return Status::InvalidParameter;
    }
    // Earlier contents are dropped, so the vector holds only this call's list.
    names->clear();
    for (const std::string& family : ListInstalledFamilies()) {
        names->push_back(Utf8ToUtf16(family));
    }
    return Status::Ok;
}

}  // namespace Platform::Graphics
