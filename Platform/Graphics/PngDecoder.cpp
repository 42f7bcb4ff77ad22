#include "Platform/Graphics/PngDecoder.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

#include "Platform/Graphics/ImageSurface.h"

namespace Platform::Graphics {

namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The bytes still to be handed to cairo's PNG reader.
struct PngSource {
    std::span<const std::byte> rest;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* source = static_cast<PngSource*>(closure);
    if (length > source->rest.size()) {
        return CAIRO_STATUS_READ_ERROR;  // the image ends before its data does
    }
    std::memcpy(data, source->rest.data(), length);
    source->rest = source->rest.subspan(length);
    return CAIRO_STATUS_SUCCESS;
}

constexpr size_t kChunkFrameBytes = 12;  // length, type, and the checksum after the data
constexpr size_t kHeaderDataBytes = 13;
constexpr int64_t kDecodedBytesPerPixel = 4;

uint32_t BigEndian32(std::span<const std::byte> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | static_cast<uint32_t>(bytes[at + 3]);
}

bool HasType(std::span<const std::byte> bytes, size_t chunk, const char* type) {
    return std::memcmp(bytes.data() + chunk + 4, type, 4) == 0;
}

bool IsWithinSizeLimits(uint32_t width, uint32_t height) {
    return width <= static_cast<uint32_t>(kMostPngSide) && height <= static_cast<uint32_t>(kMostPngSide) &&
           int64_t{width} * height * kDecodedBytesPerPixel <= kMostPngDecodedBytes;
}

// Walks the chunks without decoding anything: the decoder would otherwise allocate what a chunk's length or
// the header's size claims before it finds out that the bytes hold nothing of the sort.
bool IsWithinLimits(std::span<const std::byte> bytes) {
    size_t chunk = sizeof(kPngSignature);
    if (bytes.size() < chunk + kChunkFrameBytes + kHeaderDataBytes || !HasType(bytes, chunk, "IHDR") ||
        BigEndian32(bytes, chunk) != kHeaderDataBytes) {
        return false;
    }
    if (!IsWithinSizeLimits(BigEndian32(bytes, chunk + 8), BigEndian32(bytes, chunk + 12))) {
        return false;
    }
    while (bytes.size() - chunk >= kChunkFrameBytes) {
        const size_t length = BigEndian32(bytes, chunk);
        if (length > bytes.size() - chunk - kChunkFrameBytes) {
            return false;
        }
        if (HasType(bytes, chunk, "IEND")) {
            return true;
        }
        chunk += kChunkFrameBytes + length;
    }
    return false;  // the image ends before its end chunk
}

}  // namespace

bool HasPngSignature(std::span<const std::byte> bytes) {
    return bytes.size() >= sizeof(kPngSignature) && std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) == 0;
}

Status DecodePng(std::span<const std::byte> bytes, std::unique_ptr<Image>& image) {
    if (!HasPngSignature(bytes)) {
        return Status::UnknownImageFormat;
    }
    if (!IsWithinLimits(bytes)) {
        return Status::InvalidParameter;
    }
    PngSource source{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPngBytes, &source);
    const cairo_status_t cairoStatus = cairo_surface_status(surface);
    Status status = Status::Ok;
    std::unique_ptr<Image> decoded;
    if (cairoStatus != CAIRO_STATUS_SUCCESS) {
        // Bytes that begin like a PNG and do not decode are a damaged PNG. Cairo reports most damage as lack
        // of memory, so its status cannot tell the two apart; a damaged file is by far the likelier.
        status = Status::InvalidParameter;
    } else {
        const int32_t width = cairo_image_surface_get_width(surface);
        const int32_t height = cairo_image_surface_get_height(surface);
        status = Image::ValidateSize(width, height);
        if (status == Status::Ok) {
            decoded = Image::CreateOwned(width, height);
            status = decoded ? CopySurfaceToImage(surface, *decoded) : Status::OutOfMemory;
        }
    }
    cairo_surface_destroy(surface);
    if (status == Status::Ok) {
        image = std::move(decoded);
    }
    return status;
}

}  // namespace Platform::Graphics
