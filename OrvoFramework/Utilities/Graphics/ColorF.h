#pragma once
// A colour as four floats in 0..1 (1 is full intensity and full opacity), as the skin model holds it. It also
// travels packed as 0xAARRGGBB for the graphics library and as hexadecimal text in skin files and editors.
#include <cstdint>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

class ColorF {
public:
    ColorF() = default;
    ColorF(float red, float green, float blue, float alpha) : red(red), green(green), blue(blue), alpha(alpha) {}
    // From 0xAARRGGBB; each byte b becomes b times the float nearest to 1/255, so 255 gives exactly 1.
    explicit ColorF(uint32_t argb);

    // Reads "AA", "RRGGBB" or "AARRGGBB" in hexadecimal, after an optional "0x" or "0X": two digits set alpha
    // alone, six set red, green and blue and keep alpha. Null text or any other length changes nothing.
    ColorF& SetFromHex(const char* text);

    // 0xAARRGGBB: each channel times 255, rounded half away from zero and held to 0..255.
    uint32_t ToARGB() const;
    // "0x" and two lower-case hexadecimal digits each of alpha, red, green and blue: each channel times 255,
    // truncated toward zero.
    WString ToString() const;

    // Float equality of all four channels: a NaN channel never matches.
    bool operator==(const ColorF& other) const = default;

    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
};

}  // namespace Orvo
