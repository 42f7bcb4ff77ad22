/*
 * Creates OpenGL textures from images. Create takes or reuses a texture name and sizes the texture
 * to powers of two, halving the size while the implementation refuses it. It sets filtering and
 * wrapping from option bits and uploads the image, stretching it to the texture when the texture
 * had to shrink or repeat wrapping is asked for. LoadFromBitmap feeds Create from a locked bitmap.
 * DrawQuad turns pixel rectangles into texture coordinates using the sizes Create stored.
 */
#include "Renderer/OpenGL/GLTexture.h"

#include "Renderer/OpenGL/GLErrors.h"

namespace Orvo {

namespace {

// NextPowerOfTwo stops doubling at this cap, so a larger input gets 16384 instead of growing
// further.
constexpr int32_t kLargestTextureSide = 16384;

bool IsAlphaFormat(GLint internalFormat) { return internalFormat == GL_ALPHA8 || internalFormat == GL_ALPHA4; }

}  // namespace

int32_t NextPowerOfTwo(int32_t n) {
    if (n < 1) {
        return 0;
    }
    int32_t power = 1;
    // Doubling from 1: n = 100 passes 64 and stops at 128; n = 20000 stops at the cap, 16384.
    while (power < n && power < kLargestTextureSide) {
        power *= 2;
    }
    return power;
}

LGLTexture::~LGLTexture() {
    // Only a name the context still reports as a texture is deleted; kNoName marks a name that was
    // never made.
    if (name != kNoName && glIsTexture(name)) {
        glDeleteTextures(1, &name);
    }
    name = kNoName;
    textureWidth = textureHeight = 0;
    contentWidth = contentHeight = 0;
    logicalWidth = logicalHeight = 0;
    source = nullptr;
}

void LGLTexture::SetParameters(uint32_t options) const {
    const bool nearest = (options & OPTION_NEAREST) != 0;
    const bool mipmaps = (options & OPTION_MIPMAPS) != 0;
    GLint minFilter = nearest ? GL_NEAREST : GL_LINEAR;
    if (mipmaps) {
        // With mipmaps, minification is nearest-of-nearest or trilinear, matching the
        // magnification choice.
        minFilter = nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    }
    const GLint wrap = (options & OPTION_REPEAT) != 0 ? GL_REPEAT : GL_CLAMP;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    DrainGLErrors();
}

int32_t LGLTexture::ProbeSize(GLint& internalFormat, GLenum format, GLenum type) {
    int32_t reduction = 1;
    GLsizei width = static_cast<GLsizei>(textureWidth);
    GLsizei height = static_cast<GLsizei>(textureHeight);
    // Both sides halve together, so the aspect is kept, and the loop gives up once a side reaches
    // 1. Example: 8192x4096 refused once becomes 4096x2048 with reduction 2.
    while (width > 1 && height > 1) {
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
        if (glGetError() == GL_NO_ERROR) {
            break;
        }
        GLint probedWidth = 0;
        GLint probedHeight = 0;
        GLint probedFormat = 0;
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &probedWidth);
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &probedHeight);
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &probedFormat);
        DrainGLErrors();
        // The probed format goes back through the reference, so Create allocates and uploads with
        // the format the implementation reports.
        if (probedFormat != internalFormat) {
            internalFormat = probedFormat;
        }
        // A proxy that reports exactly the requested size counts as accepted, even though an error
        // was read.
        if (probedWidth == width && probedHeight == height) {
            break;
        }
        width /= 2;
        height /= 2;
        reduction *= 2;
    }
    textureWidth = static_cast<float>(width);
    textureHeight = static_cast<float>(height);
    return reduction;
}

ORVORESULT LGLTexture::Create(GLImageData& image, GLint internalFormat, uint32_t options, float scale) {
    // A stored name is reused while the context still knows it. Otherwise a fresh name is
    // generated, and 0 or kNoName from glGenTextures counts as failure.
    if (name == kNoName || !glIsTexture(name)) {
        name = kNoName;
        glGenTextures(1, &name);
        DrainGLErrors();
        if (name == 0 || name == kNoName) {
            name = kNoName;
            return E_FAIL;
        }
    }
    glBindTexture(target, name);
    const bool alpha = IsAlphaFormat(internalFormat);
    const GLenum format = alpha ? GL_ALPHA : image.format;
    const GLenum type = alpha ? GL_UNSIGNED_BYTE : image.type;
    contentWidth = static_cast<float>(image.width);
    contentHeight = static_cast<float>(image.height);
    logicalWidth = static_cast<float>(image.width) / scale;
    logicalHeight = static_cast<float>(image.height) / scale;
    // A 300x200 image gets a 512x256 texture, with the image occupying its top-left 300x200.
    textureWidth = static_cast<float>(NextPowerOfTwo(image.width));
    textureHeight = static_cast<float>(NextPowerOfTwo(image.height));
    SetParameters(options);
    const int32_t reduction = ProbeSize(internalFormat, format, type);
    glTexImage2D(target, 0, internalFormat, static_cast<GLsizei>(textureWidth), static_cast<GLsizei>(textureHeight), 0,
                 format, type, nullptr);
    DrainGLErrors();
    // Normally the image is uploaded at its own size into the corner. After shrinking it no longer
    // fits, and repeat wrapping needs the image to reach the texture's edges, so in both cases it
    // is stretched to the texture size.
    const bool scaleToTexture = reduction > 1 || (options & OPTION_REPEAT) != 0;
    if (scaleToTexture && (contentWidth != textureWidth || contentHeight != textureHeight)) {
        image.Rescale(static_cast<int32_t>(textureWidth), static_cast<int32_t>(textureHeight));
        contentWidth = textureWidth;
        contentHeight = textureHeight;
    }
    // Conversion comes after any rescale, since alpha pixels are uploaded as single unsigned
    // bytes.
    if (alpha) {
        image.ConvertToAlpha();
    }
    image.Upload(target, internalFormat, (options & OPTION_MIPMAPS) != 0);
    return S_OK;
}

ORVORESULT LGLTexture::LoadFromBitmap(const ConstRCPtr<LBitmap>& bitmap) {
    // Kept even when null or unreadable, replacing any earlier source.
    source = bitmap;
    if (!bitmap) {
        return E_FAIL;
    }
    // The pixels stay locked while the lock object lives, which is until the upload is done.
    const ConstRCPtr<LBitmapData> pixels = bitmap->GetBitmapData();
    if (!pixels) {
        return E_FAIL;
    }
    const int32_t* first = pixels->GetPixel(0, 0);
    if (first == nullptr) {
        return E_FAIL;
    }
    // Borrowed, never written: the texture only reads the image.
    GLImageData image;
    image.SetExternal(const_cast<int32_t*>(first), pixels->GetWidth(), pixels->GetHeight(), pixels->GetStride(), 4,
                      GL_BGRA_EXT, GL_UNSIGNED_BYTE);
    // Four-byte BGRA pixels go into an RGBA8 texture at scale 1, with option bits 0: linear
    // filtering, clamped edges, no mipmaps.
    return Create(image, GL_RGBA8, 0, 1.0f);
}

void LGLTexture::DrawQuad(const GLQuadRect& src, const GLQuadRect& dst) const {
    // The corners are fractions of the content, which covers contentWidth / textureWidth of the texture.
    const float uScale = contentWidth / textureWidth;
    const float vScale = contentHeight / textureHeight;
    // u reduces to x / textureWidth. With content 100 and texture 128 wide, x = 50 gives 0.390625.
    const auto u = [&](float x) { return (x / contentWidth) * uScale; };
    const auto v = [&](float y) { return (y / contentHeight) * vScale; };
    glEnable(target);
    glBindTexture(target, name);
    // Each texture coordinate is set before its vertex, since the vertex takes the current
    // coordinate. The corners run top-left, bottom-left, bottom-right, top-right.
    glBegin(GL_QUADS);
    glTexCoord2f(u(src.left), v(src.top));
    glVertex2f(dst.left, dst.top);
    glTexCoord2f(u(src.left), v(src.bottom));
    glVertex2f(dst.left, dst.bottom);
    glTexCoord2f(u(src.right), v(src.bottom));
    glVertex2f(dst.right, dst.bottom);
    glTexCoord2f(u(src.right), v(src.top));
    glVertex2f(dst.right, dst.top);
    glEnd();
    glDisable(target);
}

}  // namespace Orvo
