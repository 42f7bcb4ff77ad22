#pragma once
// Between the two ways a 32-bit pixel holds a translucent colour: straight (the images of this library)
// and premultiplied by alpha (cairo's ARGB32 surfaces). Both are 0xAARRGGBB in a native 32-bit word, so on
// this little-endian machine both lie in memory as blue, green, red, alpha.
#include <bit>
#include <cstdint>

namespace Platform::Graphics {

static_assert(std::endian::native == std::endian::little, "pixels are laid out as blue, green, red, alpha");

// Each colour channel times alpha / 255, rounded to nearest.
uint32_t PremultiplyPixel(uint32_t straight);
// Each colour channel times 255 / alpha, rounded to nearest and held to 255; a fully transparent pixel
// becomes 0, since its colour is gone.
uint32_t UnpremultiplyPixel(uint32_t premultiplied);

void PremultiplyRow(const uint32_t* straight, uint32_t* premultiplied, int32_t count);
void UnpremultiplyRow(const uint32_t* premultiplied, uint32_t* straight, int32_t count);

}  // namespace Platform::Graphics
