#include "Utilities/Graphics/ColorF.h"

#include <cstdio>
#include <cstring>

namespace Orvo {

namespace {

constexpr float kByteToChannel = 1.0f / 255.0f;

float ChannelFromByte(uint32_t value, int shift) {
    return static_cast<float>((value >> shift) & 0xFFu) * kByteToChannel;
}

// Rounds half away from zero in single precision; out-of-range values (and NaN) are held to 0..255 before
// the conversion to an integer, which would otherwise be undefined for them.
uint32_t ByteFromChannel(float channel) {
    float scaled = channel * 255.0f;
    scaled += scaled < 0 ? -0.5f : 0.5f;
    if (!(scaled >= 0.0f)) {
        return 0;
    }
    if (scaled >= 255.0f) {
        return 255;
    }
    return static_cast<uint32_t>(scaled);
}

// Truncates toward zero; held to 0..255 so that the text always has two digits per channel and reads back.
uint32_t TruncatedByteFromChannel(float channel) {
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f)) {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<uint32_t>(scaled);
}

}  // namespace

ColorF::ColorF(uint32_t argb)
    : red(ChannelFromByte(argb, 16)),
      green(ChannelFromByte(argb, 8)),
      blue(ChannelFromByte(argb, 0)),
      alpha(ChannelFromByte(argb, 24)) {}

ColorF& ColorF::SetFromHex(const char* text) {
    if (text == nullptr) {
        return *this;
    }
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text += 2;
    }
    unsigned long parsed = 0;
    if (std::sscanf(text, "%8lx", &parsed) != 1) {
        parsed = 0;
    }
    const uint32_t value = static_cast<uint32_t>(parsed);
    switch (std::strlen(text)) {
        case 2:
            alpha = ChannelFromByte(value, 0);
            break;
        case 6:
            red = ChannelFromByte(value, 16);
            green = ChannelFromByte(value, 8);
            blue = ChannelFromByte(value, 0);
            break;
        case 8:
            *this = ColorF(value);
            break;
        default:
            break;
    }
    return *this;
}

uint32_t ColorF::ToARGB() const {
    return ByteFromChannel(alpha) << 24 | ByteFromChannel(red) << 16 | ByteFromChannel(green) << 8 |
           ByteFromChannel(blue);
}

WString ColorF::ToString() const {
    return WString(u"0x%02x%02x%02x%02x", TruncatedByteFromChannel(alpha), TruncatedByteFromChannel(red),
                   TruncatedByteFromChannel(green), TruncatedByteFromChannel(blue));
}

}  // namespace Orvo
