// LGDIRenderer's images: each bitmap is rendered once per size and resize type into a cached bitmap, which
// every later draw copies unscaled.
#include "Platform/Graphics/Brush.h"
#include "Platform/Graphics/GraphicsFunctions.h"
#include "Platform/Graphics/ImageDrawing.h"
#include "Platform/Graphics/ShapeDrawing.h"
#include "Renderer/Gdi/GDIRenderer.h"

namespace Orvo {

namespace PG = Platform::Graphics;

namespace {

constexpr const char* kRendererFile = "OrvoFramework\\Renderer\\Gdi\\GDIRenderer";
constexpr const char* kDrawBitmap = "Orvo::LGDIRenderer::DrawBitmap";

// The resize types that DrawBitmap accepts; any other value is refused unless the bitmap is drawn
// at its own size.
constexpr int32_t kStretch = 0;
constexpr int32_t kTile = 1;
constexpr int32_t kCenter = 2;
constexpr int32_t kFit = 3;
// From this many source tiles across, one texture fill is cheaper than drawing every tile.
constexpr int32_t kTilesForTexture = 3;

bool IsResizeType(int32_t resizeType) { return resizeType >= kStretch && resizeType <= kFit; }

// Where a bitmap's pixels lie in its root image, and the image itself.
struct Source {
    PG::Image* image;
    PG::RectF rect;
};

// Maps the source's sub-rectangle of the root image onto the destination rectangle in pixels, so
// it scales whenever the two sizes differ.
void DrawSourceAt(PG::Graphics* graphics, const Source& source, float x, float y, float width, float height) {
    PG::DrawImageRectRect(graphics, source.image, x, y, width, height, source.rect.x, source.rect.y, source.rect.width,
                          source.rect.height, PG::Unit::Pixel);
}

// Tiles are laid from (0, 0) at the source's size, and the rendering's edges cut off the last row
// and column. Example: a 40 by 25 destination with a 16 by 16 tile is under 48 on both sides, so
// it takes six draws at x 0, 16, 32 and y 0, 16. A 100 by 10 destination reaches three tiles
// across, so it takes one texture fill.
void DrawTiles(PG::Graphics* graphics, const Source& source, int32_t width, int32_t height) {
    const float tileWidth = source.rect.width;
    const float tileHeight = source.rect.height;
    if (width < kTilesForTexture * tileWidth && height < kTilesForTexture * tileHeight) {
        for (float x = 0; x < width; x += tileWidth) {
            for (float y = 0; y < height; y += tileHeight) {
                DrawSourceAt(graphics, source, x, y, tileWidth, tileHeight);
            }
        }
        return;
    }
    // Tiles start at the world origin, the top left corner of the rendering.
    PG::Brush* texture = nullptr;
    // When no texture can be made, the tiles are simply not drawn.
    if (PG::CreateTexture(source.image, source.rect.x, source.rect.y, tileWidth, tileHeight, &texture) !=
        PG::Status::Ok) {
        return;
    }
    // Frees the texture once the fill is done.
    const PG::BrushPtr owned(texture);
    PG::FillRectangleI(graphics, texture, 0, 0, width, height);
}

// Keeps the source's proportions, filling the destination along one side and centred along the other.
void DrawFitted(PG::Graphics* graphics, const Source& source, int32_t width, int32_t height) {
    // Example: a 100 by 50 source in a 200 by 200 destination gives ratios 2 and 4. The smaller
    // one, width, wins, so it is drawn at (0, 50) with size 200 by 100.
    const float widthRatio = static_cast<float>(width) / source.rect.width;
    const float heightRatio = static_cast<float>(height) / source.rect.height;
    if (widthRatio < heightRatio) {
        const float fittedHeight = source.rect.height * widthRatio;
        DrawSourceAt(graphics, source, 0, (static_cast<float>(height) - fittedHeight) * 0.5f, static_cast<float>(width),
                     fittedHeight);
    } else {
        const float fittedWidth = source.rect.width * heightRatio;
        DrawSourceAt(graphics, source, (static_cast<float>(width) - fittedWidth) * 0.5f, 0, fittedWidth,
                     static_cast<float>(height));
    }
}

void DrawResized(PG::Graphics* graphics, const Source& source, int32_t width, int32_t height, int32_t resizeType) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // At its own size every resize type draws the same way. This is why DrawBitmap lets any type
    // through in that case, and why the switch below never sees one outside 0 to 3.
    if (w == source.rect.width && h == source.rect.height) {
        DrawSourceAt(graphics, source, 0, 0, w, h);
        return;
    }
    switch (resizeType) {
        case kStretch:
            DrawSourceAt(graphics, source, 0, 0, w, h);
            break;
        case kTile:
            DrawTiles(graphics, source, width, height);
            break;
        // The source keeps its own size. When it is larger than the destination, the offsets turn
        // negative and its edges are cut; for example, 30 by 30 in 20 by 20 is drawn at (-5, -5).
        case kCenter:
            DrawSourceAt(graphics, source, (w - source.rect.width) * 0.5f, (h - source.rect.height) * 0.5f,
                         source.rect.width, source.rect.height);
            break;
        // Reached only by kFit, since DrawBitmap refuses other values that do not return above.
        default:
            DrawFitted(graphics, source, width, height);
            break;
    }
}

// The bitmap rendered at the size by the resize type, ready to be drawn onto surfaces like the one given;
// null when no rendering of that size can be made (an empty destination, a bitmap without pixels).
PG::CachedBitmap* RenderCachedBitmap(PG::Graphics* like, const LBitmap& bitmap, int32_t width, int32_t height,
                                     int32_t resizeType) {
    // The bitmap may be one part of a larger root image, such as a sprite sheet, so its offset and
    // size pick out the pixels to draw.
    const Source source{bitmap.GetGdiplusBitmap(),
                        PG::RectF{static_cast<float>(bitmap.GetX()), static_cast<float>(bitmap.GetY()),
                                  static_cast<float>(bitmap.GetWidth()), static_cast<float>(bitmap.GetHeight())}};
    if (source.image == nullptr || source.rect.width <= 0 || source.rect.height <= 0) {
        return nullptr;
    }
    PG::Image* rendered = nullptr;
    if (PG::CreateBitmapFromGraphics(width, height, like, &rendered) != PG::Status::Ok) {
        return nullptr;
    }
    // Frees the intermediate image on every return. The cached bitmap made from it is a separate
    // object, so it outlives this image.
    const PG::ImagePtr ownedImage(rendered);
    PG::Graphics* graphics = nullptr;
    if (PG::CreateGraphicsFromImage(rendered, &graphics) != PG::Status::Ok) {
        return nullptr;
    }
    PG::GraphicsPtr ownedGraphics(graphics);
    DrawResized(graphics, source, width, height, resizeType);
    // Releases the drawing graphics before the cached bitmap is made, so that the image is
    // finished and no longer drawn into.
    ownedGraphics.reset();
    PG::CachedBitmap* cached = nullptr;
    return PG::CreateCachedBitmap(rendered, like, &cached) == PG::Status::Ok ? cached : nullptr;
}

}  // namespace

// The cache returns a reference to the key's slot, which is filled in place. If rendering fails,
// the slot stays empty and the next call tries again. key.bitmap must not be null; DrawBitmap
// checks this before building the key.
PG::CachedBitmap* LGDIRenderer::FindCachedBitmap(const BitmapKey& key) {
    ConstRCPtr<LCachedBitmap>& slot = m_bitmapCache.GetEntry(key);
    if (!slot) {
        if (PG::CachedBitmap* cached =
                RenderCachedBitmap(CurrentGraphics(), *key.bitmap, key.width, key.height, key.resizeType)) {
            slot = ConstRCPtr<LCachedBitmap>(new LCachedBitmap(cached));
        }
    }
    return slot ? slot->Get() : nullptr;
}

void LGDIRenderer::DrawBitmap(const ConstRCPtr<LBitmap>& bitmap, const RectL& destination, int32_t resizeType) {
    if (!m_currentContext) {
        ThrowRuntimeError(ComposeExceptionMessage("Runtime Error", "", kDrawBitmap, kRendererFile, 567));
    }
    PG::Graphics* graphics = CurrentGraphics();
    if (!bitmap || graphics == nullptr) {
        return;
    }
    // At its own size any resize type is accepted. Because the type is part of the key, the same
    // bitmap drawn with different types fills separate entries.
    const bool ownSize = destination.width == bitmap->GetWidth() && destination.height == bitmap->GetHeight();
    if (!ownSize && !IsResizeType(resizeType)) {
        ThrowInvalidArgument(ComposeExceptionMessage("Invalid Argument", "Invalid ResizeType passed to DrawBitmap.",
                                                     kDrawBitmap, kRendererFile, 558)
                                 .c_str());
    }
    if (PG::CachedBitmap* cached = FindCachedBitmap(BitmapKey{bitmap, destination.width, destination.height,
                                                              resizeType})) {
        // The cached image already has the destination's size, so it is only placed at the
        // destination's top left corner.
        PG::DrawCachedBitmap(graphics, cached, destination.x, destination.y);
    }
}

}  // namespace Orvo
