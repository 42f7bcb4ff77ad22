#pragma once
// The font half of the 2D graphics library, as the framework calls it: families by name or kind, their
// design metrics, fonts of a size and style, their heights, and the installed families. Every function
// answers with a Status and never throws; null or invalid arguments are a status. Names are UTF-16.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/FontFamily.h"
#include "Platform/Graphics/FontTypes.h"
#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/ImageTypes.h"

namespace Platform::Graphics {

// A new family for an installed family's name (or a configured metric-compatible stand-in such as
// Liberation Sans for Arial), compared without regard to case. FontFamilyNotFound when only a substitute
// is installed; callers then take the generic sans-serif family.
Status CreateFontFamilyFromName(const char16_t* name, FontFamily** family);
// A new family for the generic kind; SansSerif is the default UI family. FontFamilyNotFound when no
// scalable font is installed at all.
Status CreateGenericFontFamily(GenericFontFamily generic, FontFamily** family);
Status DeleteFontFamily(FontFamily* family);

// The family's name as installed.
Status GetFamilyName(const FontFamily* family, std::u16string* name);

// Design units of the family's face for the bold and italic bits of style.
Status GetEmHeight(FontFamily* family, int32_t style, uint16_t* emHeight);
Status GetCellAscent(FontFamily* family, int32_t style, uint16_t* cellAscent);
Status GetCellDescent(FontFamily* family, int32_t style, uint16_t* cellDescent);
Status GetLineSpacing(FontFamily* family, int32_t style, uint16_t* lineSpacing);

// A new font of the family; emSize is in unit, which is Unit::Pixel or Unit::Point, and must be
// positive and finite.
Status CreateFont(FontFamily* family, float emSize, int32_t style, Unit unit, Font** font);
Status DeleteFont(Font* font);

// The em size in the font's own unit.
Status GetFontSize(const Font* font, float* emSize);
// The distance from one line to the next, in pixels on a device of dpi dots per inch.
Status GetFontHeightGivenDpi(const Font* font, float dpi, float* height);

// The names of the installed families, each once, sorted; read from fontconfig on every call.
Status GetInstalledFontFamilies(std::vector<std::u16string>* names);

struct FontFamilyDeleter {
    void operator()(FontFamily* family) const { DeleteFontFamily(family); }
};
using FontFamilyPtr = std::unique_ptr<FontFamily, FontFamilyDeleter>;

struct FontDeleter {
    void operator()(Font* font) const { DeleteFont(font); }
};
using FontPtr = std::unique_ptr<Font, FontDeleter>;

}  // namespace Platform::Graphics
