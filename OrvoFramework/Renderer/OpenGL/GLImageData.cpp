/*
 * Holds pixel data for a texture upload. The data is either borrowed through SetExternal or
 * allocated with calloc in Allocate, and only owned data is ever freed. ConvertToAlpha and Rescale
 * build a fresh record and take it over with MoveFrom. That frees the old owned pixels and keeps
 * the fields describing the data the record points at. Upload and Rescale first give OpenGL the
 * row layout through SetUnpackLayout.
 */
#include "Renderer/OpenGL/GLImageData.h"

#include <GL/glu.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "Renderer/OpenGL/GLErrors.h"

namespace Orvo {

namespace {

// Rounds a row up to a multiple of four bytes. Width 5 at 3 bytes per pixel is 15 bytes, padded to
// 16.
int32_t PaddedRow(int32_t width, int32_t bytesPerPixel) { return (width * bytesPerPixel + 3) & ~3; }

// The coverage an alpha texture takes from a colour pixel, read as a little-endian 0xAARRGGBB word.
uint8_t AlphaOf(uint32_t word) {
    if (word == 0) {
        return 0;
    }
    const double red = (word >> 16) & 0xFF;
    const double green = (word >> 8) & 0xFF;
    const double blue = word & 0xFF;
    // Weights the channels 0.3, 0.59 and 0.11 and inverts the sum, so black gives 255 and lighter
    // pixels less. The top byte does not enter the sum.
    return static_cast<uint8_t>(255 - static_cast<int32_t>((0.59 * green + 0.3 * red) + 0.11 * blue));
}

}  // namespace

void GLImageData::SetExternal(void* pixels, int32_t newWidth, int32_t newHeight, int32_t newStride,
                              int32_t newBytesPerPixel, GLenum newFormat, GLenum newType) {
    Free();
    data = static_cast<uint8_t*>(pixels);
    ownsData = false;
    width = newWidth;
    height = newHeight;
    stride = newStride;
    bytesPerPixel = newBytesPerPixel;
    format = newFormat;
    type = newType;
}

void GLImageData::Free() {
    if (ownsData) {
        std::free(data);
    }
    format = 0;
    type = 0;
    ownsData = false;
    data = nullptr;
    width = 0;
    height = 0;
    stride = 0;
    bytesPerPixel = 0;
}

void GLImageData::MoveFrom(GLImageData& other) {
    if (&other == this) {
        return;
    }
    Free();
    format = other.format;
    type = other.type;
    ownsData = other.ownsData;
    data = other.data;
    width = other.width;
    height = other.height;
    stride = other.stride;
    bytesPerPixel = other.bytesPerPixel;
    // ownsData is cleared first so that other.Free does not release the data this record now
    // holds.
    other.ownsData = false;
    other.Free();
}

void GLImageData::Allocate(int32_t newWidth, int32_t newHeight, int32_t newBytesPerPixel) {
    const int32_t row = PaddedRow(newWidth, newBytesPerPixel);
    const size_t size = static_cast<size_t>(row) * static_cast<size_t>(newHeight > 0 ? newHeight : 0);
    // At least one byte is requested, so calloc is never asked for zero bytes.
    data = static_cast<uint8_t*>(std::calloc(size > 0 ? size : 1, 1));
    ownsData = true;
    width = newWidth;
    height = newHeight;
    stride = row;
    bytesPerPixel = newBytesPerPixel;
}

void GLImageData::ConvertToAlpha() {
    GLImageData alpha;
    alpha.Allocate(width, height, 1);
    alpha.format = GL_ALPHA;
    alpha.type = GL_UNSIGNED_BYTE;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = data + static_cast<ptrdiff_t>(y) * stride;
        uint8_t* target = alpha.data + static_cast<ptrdiff_t>(y) * alpha.stride;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t word;
            // memcpy reads the pixel word without assuming any alignment of the row.
            std::memcpy(&word, source + static_cast<ptrdiff_t>(x) * bytesPerPixel, sizeof(word));
            target[x] = AlphaOf(word);
        }
    }
    MoveFrom(alpha);
}

void GLImageData::SetUnpackLayout() const {
    // Row length in pixels: a stride of 16 at 3 bytes per pixel gives 5.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bytesPerPixel > 0 ? stride / bytesPerPixel : 0);
    // The smallest power of two above the bytes a row has beyond whole pixels: 1 for packed rows.
    const int32_t rest = bytesPerPixel > 0 ? stride % bytesPerPixel : 0;
    int32_t alignment = 1;
    // Doubles past the leftover bytes. For stride 16 at 3 bytes per pixel, rest is 1, so the
    // alignment becomes 2.
    while (alignment <= rest) {
        alignment *= 2;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void GLImageData::Rescale(int32_t newWidth, int32_t newHeight) {
    GLImageData scaled;
    scaled.Allocate(newWidth, newHeight, bytesPerPixel);
    scaled.format = format;
    scaled.type = type;
    SetUnpackLayout();
    // The scaled record is packed into rows padded to four bytes, as Allocate lays them out.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gluScaleImage(format, width, height, type, data, newWidth, newHeight, type, scaled.data);
    DrainGLErrors();
    MoveFrom(scaled);
}

void GLImageData::Upload(GLenum target, GLint internalFormat, bool mipmaps) const {
    SetUnpackLayout();
    if (mipmaps) {
        gluBuild2DMipmaps(target, internalFormat, width, height, format, type, data);
    } else {
        // The texture needs storage at least this large already, since only its top-left part is
        // replaced.
        glTexSubImage2D(target, 0, 0, 0, width, height, format, type, data);
    }
    DrainGLErrors();
}

}  // namespace Orvo
