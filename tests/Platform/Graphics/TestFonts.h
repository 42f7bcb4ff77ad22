#pragma once
// Fonts of an installed family for text tests, in pixels.
#include <gtest/gtest.h>

#include <cstdint>

#include "Platform/Graphics/FontFunctions.h"

namespace Platform::Graphics {

inline FontPtr MakePixelFont(const char16_t* familyName, float emSize, int32_t style = FontStyleRegular) {
    FontFamily* family = nullptr;
    EXPECT_EQ(CreateFontFamilyFromName(familyName, &family), Status::Ok);
    FontFamilyPtr owned(family);
    Font* font = nullptr;
    EXPECT_EQ(CreateFont(family, emSize, style, Unit::Pixel, &font), Status::Ok);
    return FontPtr(font);
}

}  // namespace Platform::Graphics
