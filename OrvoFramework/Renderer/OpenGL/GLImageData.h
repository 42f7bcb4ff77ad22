#pragma once
// GLImageData: a block of pixels on its way into a texture, either borrowed from its owner or allocated
// here, with the conversions a texture upload may need (rescaling, colour to alpha).
#include <GL/gl.h>

#include <cstdint>

namespace Orvo {

struct GLImageData {
    GLImageData() = default;
    GLImageData(const GLImageData&) = delete;
    GLImageData& operator=(const GLImageData&) = delete;
    ~GLImageData() { Free(); }

    // Borrows outside pixels (freeing owned ones first).
    void SetExternal(void* pixels, int32_t width, int32_t height, int32_t stride, int32_t bytesPerPixel,
                     GLenum format, GLenum type);
    // Releases owned data and empties the record.
    void Free();
    // Takes over the other record's data, leaving it empty.
    void MoveFrom(GLImageData& other);
    // Turns colour pixels into one byte of alpha each: dark pixels opaque, white ones transparent, a pixel
    // of all zero bits transparent.
    void ConvertToAlpha();
    // Scales the image to the size (GLU's image scaling).
    void Rescale(int32_t newWidth, int32_t newHeight);
    // Fills the top left of the bound texture of the target with the image, or with mipmaps builds the
    // whole chain from it.
    void Upload(GLenum target, GLint internalFormat, bool mipmaps) const;

    GLenum format = 0;
    GLenum type = 0;
    bool ownsData = false;
    uint8_t* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    int32_t bytesPerPixel = 0;

private:
    // Rows of the width padded to four bytes, zeroed, owned.
    void Allocate(int32_t newWidth, int32_t newHeight, int32_t newBytesPerPixel);
    // Tells OpenGL how this record's rows lie in memory.
    void SetUnpackLayout() const;
};

}  // namespace Orvo
