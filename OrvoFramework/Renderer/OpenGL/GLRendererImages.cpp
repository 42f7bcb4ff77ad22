// LGLRenderer's images: one texture per root image, drawn stretched, tiled, centred or fitted; and the
// copying between render targets.
#include <GL/gl.h>

#include <algorithm>
#include <utility>

#include "ObjectBase/Exception.h"
#include "Renderer/OpenGL/GLErrors.h"
#include "Renderer/OpenGL/GLRenderer.h"

namespace Orvo {

namespace {

constexpr const char* kRendererFile = "GLRenderer";
constexpr const char* kDrawBitmap = "Orvo::LGLRenderer::DrawBitmap";

constexpr int32_t kStretch = 0;
constexpr int32_t kTile = 1;
constexpr int32_t kCenter = 2;
constexpr int32_t kFit = 3;

GLQuadRect QuadAt(float x, float y, float width, float height) { return {x, y, x + width, y + height}; }

// The source scaled to fit the destination, keeping its proportions, centred on the other axis.
GLQuadRect Fitted(const RectL& source, const RectL& destination) {
    const float widthRatio = static_cast<float>(destination.width) / static_cast<float>(source.width);
    const float heightRatio = static_cast<float>(destination.height) / static_cast<float>(source.height);
    const float x = static_cast<float>(destination.x);
    const float y = static_cast<float>(destination.y);
    if (widthRatio < heightRatio) {
        const float height = static_cast<float>(source.height) * widthRatio;
        return QuadAt(x, y + (static_cast<float>(destination.height) - height) * 0.5f,
                      static_cast<float>(destination.width), height);
    }
    const float width = static_cast<float>(source.width) * heightRatio;
    return QuadAt(x + (static_cast<float>(destination.width) - width) * 0.5f, y, width,
                  static_cast<float>(destination.height));
}

// The source at its own size centred on the destination, both cut to the part inside the destination, as the
// 2D renderer draws it into an image of the destination's size.
std::pair<GLQuadRect, GLQuadRect> CentredInside(const GLQuadRect& source, const RectL& destination) {
    const float width = source.right - source.left;
    const float height = source.bottom - source.top;
    const float x = static_cast<float>(destination.x + (destination.width - static_cast<int32_t>(width)) / 2);
    const float y = static_cast<float>(destination.y + (destination.height - static_cast<int32_t>(height)) / 2);
    const float left = std::max(x, static_cast<float>(destination.x));
    const float top = std::max(y, static_cast<float>(destination.y));
    const float right = std::min(x + width, static_cast<float>(destination.x + destination.width));
    const float bottom = std::min(y + height, static_cast<float>(destination.y + destination.height));
    const GLQuadRect cut{source.left + (left - x), source.top + (top - y), source.left + (right - x),
                         source.top + (bottom - y)};
    return {cut, GLQuadRect{left, top, right, bottom}};
}

LGLRenderContextInfo* AsOffScreenContext(const ConstRCPtr<LRenderContextInfo>& context) {
    auto* gl = dynamic_cast<LGLRenderContextInfo*>(const_cast<LRenderContextInfo*>(context.Get()));
    return gl != nullptr && gl->offScreen ? gl : nullptr;
}

}  // namespace

LGLTexture* LGLRenderer::FindTexture(const ConstRCPtr<LBitmap>& bitmap) {
    ConstRCPtr<LGLTexture>& slot = m_textures.GetEntry(bitmap);
    if (slot && slot->name != LGLTexture::kNoName && glIsTexture(slot->name)) {
        return const_cast<LGLTexture*>(slot.Get());
    }
    RCPtr<LGLTexture> texture(new LGLTexture());
    if (texture->LoadFromBitmap(bitmap) == S_OK) {
        // Sampled from the nearest pixel, as the 2D renderer draws images, and never from beyond the image's
        // edge, so that a stretched image keeps sharp, undarkened borders and sprites do not bleed into
        // their neighbours.
        glBindTexture(texture->target, texture->name);
        glTexParameteri(texture->target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(texture->target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(texture->target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(texture->target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        DrainGLErrors();
    }
    slot = texture;
    return texture.Get();
}

void LGLRenderer::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectL& destination, int32_t resizeType) {
    if (!bitmap) {
        ThrowFailedResult(
            ComposeExceptionMessage("Failed Result", FormatResult(E_INVALIDARG), kDrawBitmap, kRendererFile, 1104));
    }
    if (CurrentGLContext() == nullptr) {
        return;
    }
    const RectL source{bitmap->GetX(), bitmap->GetY(), bitmap->GetWidth(), bitmap->GetHeight()};
    const LGLTexture* texture = FindTexture(bitmap);
    glColor4f(1, 1, 1, 1);
    if (destination.width == source.width && destination.height == source.height) {
        resizeType = kStretch;
    }
    const GLQuadRect whole{static_cast<float>(source.x), static_cast<float>(source.y),
                           static_cast<float>(source.x + source.width), static_cast<float>(source.y + source.height)};
    switch (resizeType) {
        case kStretch:
            texture->DrawQuad(whole, QuadAt(static_cast<float>(destination.x), static_cast<float>(destination.y),
                                            static_cast<float>(destination.width),
                                            static_cast<float>(destination.height)));
            break;
        case kTile:
            // The last column and row are cut at the destination's edge, as the 2D renderer tiles.
            for (int32_t x = destination.x; source.width > 0 && x < destination.x + destination.width;
                 x += source.width) {
                const int32_t w = std::min(source.width, destination.x + destination.width - x);
                for (int32_t y = destination.y; source.height > 0 && y < destination.y + destination.height;
                     y += source.height) {
                    const int32_t h = std::min(source.height, destination.y + destination.height - y);
                    const GLQuadRect part{whole.left, whole.top, whole.left + static_cast<float>(w),
                                          whole.top + static_cast<float>(h)};
                    texture->DrawQuad(part, QuadAt(static_cast<float>(x), static_cast<float>(y),
                                                   static_cast<float>(w), static_cast<float>(h)));
                }
            }
            break;
        case kCenter:
            if (const auto [part, at] = CentredInside(whole, destination); at.right > at.left && at.bottom > at.top) {
                texture->DrawQuad(part, at);
            }
            break;
        case kFit:
            if (source.width > 0 && source.height > 0) {
                texture->DrawQuad(whole, Fitted(source, destination));
            }
            break;
        default:
            ThrowLogicError(ComposeExceptionMessage("Logic Error", "Invalid ResizeType passed to DrawBitmap!",
                                                    kDrawBitmap, kRendererFile, 1154));
    }
    DrainGLErrors();
}

ORVORESULT LGLRenderer::DrawRenderContextRect(const ConstRCPtr<LRenderContextInfo>& source, const PointL&,
                                              const RectL&) {
    // Off-screen targets draw into the window's surface and keep no texture of their own, so there is
    // nothing to copy from; drawing the unbound texture would paint a white block.
    return AsOffScreenContext(source) == nullptr ? E_INVALIDARG : E_FAIL;
}

ORVORESULT LGLRenderer::DrawRenderContext(const ConstRCPtr<LRenderContextInfo>& source, const PointL&) {
    return AsOffScreenContext(source) == nullptr ? E_INVALIDARG : E_FAIL;
}

}  // namespace Orvo
