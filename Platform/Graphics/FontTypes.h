#pragma once
// The plain values that fonts of the graphics library are described with: style bits and the generic
// families.
#include <cstdint>

namespace Platform::Graphics {

// Style bits of a font; bold and italic choose the face, underline and strikeout are drawn lines.
constexpr int32_t FontStyleRegular = 0;
constexpr int32_t FontStyleBold = 1;
constexpr int32_t FontStyleItalic = 2;
constexpr int32_t FontStyleBoldItalic = 3;
constexpr int32_t FontStyleUnderline = 4;
constexpr int32_t FontStyleStrikeout = 8;

// The families that stand for a kind of face rather than a name; SansSerif is the default UI family.
enum class GenericFontFamily : int32_t { SansSerif = 0, Serif = 1, Monospace = 2 };

}  // namespace Platform::Graphics
