/*
 * Converts pixels between straight and premultiplied alpha one colour channel at a time, with
 * alpha passing through unchanged. The row functions apply the per-pixel ones to count pixels.
 */
#include "Platform/Graphics/PixelConversion.h"

#include <initializer_list>

namespace Platform::Graphics {

namespace {

uint32_t AlphaOf(uint32_t pixel) { return pixel >> 24; }

uint32_t ChannelAt(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// c * a / 255 rounded, without a division.
uint32_t MultiplyChannel(uint32_t channel, uint32_t alpha) {
    const uint32_t t = channel * alpha + 0x80;
    // Example: channel 255 and alpha 128 give t = 32768, then (128 + 32768) >> 8 = 128, the same
    // as 255 * 128 / 255.
    return ((t >> 8) + t) >> 8;
}

uint32_t DivideChannel(uint32_t channel, uint32_t alpha) {
    // Adding alpha / 2 rounds: channel 20 over alpha 51 gives 5125 / 51 = 100. A channel above
    // alpha gives more than 255; for example 60 over 50 gives 306, which is held to 255.
    const uint32_t value = (channel * 255 + alpha / 2) / alpha;
    return value > 255 ? 255 : value;
}

template <class ChannelFn>
uint32_t MapColourChannels(uint32_t pixel, ChannelFn map) {
    const uint32_t alpha = AlphaOf(pixel);
    uint32_t result = alpha << 24;
    for (const int shift : {16, 8, 0}) {
        result |= map(ChannelAt(pixel, shift), alpha) << shift;
    }
    return result;
}

}  // namespace

uint32_t PremultiplyPixel(uint32_t straight) {
    const uint32_t alpha = AlphaOf(straight);
    if (alpha == 0xFF) {
        return straight;
    }
    return alpha == 0 ? 0 : MapColourChannels(straight, MultiplyChannel);
}

uint32_t UnpremultiplyPixel(uint32_t premultiplied) {
    const uint32_t alpha = AlphaOf(premultiplied);
    if (alpha == 0xFF) {
        return premultiplied;
    }
    // Returning 0 first keeps alpha 0 away from DivideChannel's division.
    return alpha == 0 ? 0 : MapColourChannels(premultiplied, DivideChannel);
}

void PremultiplyRow(const uint32_t* straight, uint32_t* premultiplied, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        premultiplied[i] = PremultiplyPixel(straight[i]);
    }
}

void UnpremultiplyRow(const uint32_t* premultiplied, uint32_t* straight, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        straight[i] = UnpremultiplyPixel(premultiplied[i]);
    }
}

}  // namespace Platform::Graphics
