#pragma once
// LGLTexture: an OpenGL texture made from an image, sized in powers of two with the image in its top-left
// corner, and drawn as textured quadrilaterals. The OpenGL renderer keeps one per bitmap image; the glyph
// cache builds its atlases on it. The texture name is deleted with the object.
#include <GL/gl.h>

#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Renderer/OpenGL/GLImageData.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {

// A rectangle by its edges, as the texture's quads take it.
struct GLQuadRect {
    float left;
    float top;
    float right;
    float bottom;
};

// The smallest power of two not below n, at most 16384; 0 for n below 1.
int32_t NextPowerOfTwo(int32_t n);

class LGLTexture : public virtual LRefCountedObject {
public:
    // Option bits of Create.
    static constexpr uint32_t OPTION_NEAREST = 1;  // nearest filtering, else linear
    static constexpr uint32_t OPTION_REPEAT = 2;   // repeat wrapping, the image always scaled to the texture size
    static constexpr uint32_t OPTION_MIPMAPS = 4;
    static constexpr GLuint kNoName = 0xFFFFFFFFu;

    LGLTexture() = default;
    ~LGLTexture() override;

    // Allocates the texture (reusing its name) and fills it from the image, which may be rescaled or
    // converted on the way. internalFormat GL_ALPHA8 or GL_ALPHA4 turns colour pixels into alpha. S_OK, or
    // E_FAIL when no texture name can be made.
    ORVORESULT Create(GLImageData& image, GLint internalFormat, uint32_t options, float scale);
    // Keeps the bitmap and makes the texture from the whole of its root image. E_FAIL when the pixels cannot
    // be read.
    ORVORESULT LoadFromBitmap(const ConstRCPtr<LBitmap>& bitmap);
    // Draws the source rectangle (texture pixels) into the destination rectangle, tinted by the current
    // colour.
    void DrawQuad(const GLQuadRect& source, const GLQuadRect& destination) const;

    GLenum target = GL_TEXTURE_2D;
    GLuint name = kNoName;
    float textureWidth = 0;
    float textureHeight = 0;
    float contentWidth = 0;
    float contentHeight = 0;
    float logicalWidth = 0;
    float logicalHeight = 0;
    ConstRCPtr<LBitmap> source;

private:
    void SetParameters(uint32_t options) const;
    // Halves the texture size while the implementation refuses it; returns how often it was halved, as the
    // factor by which the image must shrink.
    int32_t ProbeSize(GLint& internalFormat, GLenum format, GLenum type);
};

}  // namespace Orvo
