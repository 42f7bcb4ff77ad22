#include "Platform/Graphics/PngDecoder.h"

#include <cairo.h>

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

}  // namespace

bool HasPngSignature(std::span<const std::byte> bytes) {
    return bytes.size() >= sizeof(kPngSignature) && std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) == 0;
}

Status DecodePng(std::span<const std::byte> bytes, std::unique_ptr<Image>& image) {
    if (!HasPngSignature(bytes)) {
        return Status::UnknownImageFormat;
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
