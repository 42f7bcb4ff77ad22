#pragma once
// PNG images into images of this library. The whole image is decoded at once, so a damaged file fails
// here and not when it is first drawn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/Image.h"

namespace Platform::Graphics {

// true when the bytes begin with the PNG signature.
bool HasPngSignature(std::span<const std::byte> bytes);

// The largest image decoded: a side of at most this many pixels, and at most this many bytes decoded (a
// skin's images are far smaller; a header that claims more is damaged or hostile, and would cost gigabytes).
constexpr int32_t kMostPngSide = 16384;
constexpr int64_t kMostPngDecodedBytes = int64_t{256} << 20;

// Ok and the decoded image; UnknownImageFormat for bytes that are no PNG, InvalidParameter for a PNG that
// does not decode (damaged), that is larger than the limits above or that has a chunk longer than the
// bytes hold (all refused before anything is decoded), OutOfMemory when the decoded image finds no
// memory. image is untouched on failure.
Status DecodePng(std::span<const std::byte> bytes, std::unique_ptr<Image>& image);

}  // namespace Platform::Graphics
