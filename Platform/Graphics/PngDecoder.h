#pragma once
// PNG images into images of this library. The whole image is decoded at once, so a damaged file fails
// here and not when it is first drawn.
#include <cstddef>
#include <memory>
#include <span>

#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/Image.h"

namespace Platform::Graphics {

// true when the bytes begin with the PNG signature.
bool HasPngSignature(std::span<const std::byte> bytes);

// Ok and the decoded image; UnknownImageFormat for bytes that are no PNG, InvalidParameter for a PNG that
// does not decode (damaged), OutOfMemory when the decoded image finds no memory. image is untouched on
// failure.
Status DecodePng(std::span<const std::byte> bytes, std::unique_ptr<Image>& image);

}  // namespace Platform::Graphics
