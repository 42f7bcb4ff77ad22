/*
 * Builds PNG bytes from straight-alpha 0xAARRGGBB pixels by filling a cairo image surface and
 * streaming it out, and writes such bytes to files. EncodePng checks the pixel count and
 * premultiplies when alpha is kept. It copies each pixel into the surface row by row, then lets
 * cairo encode into a byte vector through AppendBytes. WritePngFile joins the path, encodes and
 * writes with WriteBytes. Failures throw.
 */
#include "support/PngFixture.h"

#include <cairo.h>

#include <cstring>
#include <initializer_list>
#include <fstream>
#include <stdexcept>

namespace OrvoTest {

namespace {

// Cairo keeps colours premultiplied: c * a / 255, rounded.
uint32_t Premultiplied(uint32_t argb) {
    const uint32_t a = argb >> 24;
    uint32_t result = a << 24;
    for (const int shift : {16, 8, 0}) {
        // Adding 127 before dividing rounds to the nearest value: red 0xFF at alpha 0x80 gives
        // (255*128+127)/255 = 128, so 0x80FF0000 becomes 0x80800000.
        result |= ((((argb >> shift) & 0xFF) * a + 127) / 255) << shift;
    }
    return result;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::byte>*>(closure);
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    // Appends each chunk cairo hands over and never reports failure.
    out->insert(out->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::byte> EncodePng(int32_t width, int32_t height, const std::vector<uint32_t>& argb, bool withAlpha) {
    if (argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::invalid_argument("EncodePng: pixel count differs from width times height");
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    // The surface is flushed before its data is written directly and marked dirty afterwards, as
    // cairo requires for direct access.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = argb[static_cast<size_t>(y) * width + x];
            const uint32_t stored = withAlpha ? Premultiplied(pixel) : pixel;
            // Copied as a native uint32, which matches cairo's native-endian 32-bit pixels. The
            // stride may exceed width * 4, so rows are addressed through it.
            std::memcpy(data + y * stride + x * 4, &stored, sizeof(stored));
        }
    }
    cairo_surface_mark_dirty(surface);
    std::vector<std::byte> png;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("EncodePng: cairo could not write the image");
    }
    return png;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("WriteBytes: cannot write " + path.string());
    }
}

std::filesystem::path WritePngFile(const std::filesystem::path& folder, const std::string& name, int32_t width,
                                   int32_t height, const std::vector<uint32_t>& argb) {
    const std::filesystem::path path = folder / name;
    WriteBytes(path, EncodePng(width, height, argb));
    return path;
}

}  // namespace OrvoTest
