#include "ControlBase/Looks/VisualPart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Renderer/Renderer.h"

namespace Orvo {

namespace {

constexpr const char* kVisualPartFile = "OrvoFramework\\ControlBase\\VisualPart";

// Area sizes closer than ten single-precision epsilons to the part's own are the part's own size.
constexpr float kSameSize = 1.1920929e-06f;
// The largest part side a float keeps exactly.
constexpr float kLargestSide = 8388608.0f;

// Toward zero, held to the 32-bit range (NaN goes low): points that far out lie outside every part.
int32_t Truncated(double value) {
    if (std::isnan(value)) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Floors a value that lies a hair below a whole number to that number, as the box of source pixels is
// computed from scaled floats.
int64_t FloorWithTolerance(float value) {
    constexpr float kRelative = 1.0f / 8388608.0f;
    return Truncated(value >= 0 ? value + value * kRelative : value - (value * kRelative + 1.0f));
}

// The offset that centres a side of length inner in a side of length outer, truncated toward zero.
int32_t CentredOffset(int32_t outer, int32_t inner) {
    return static_cast<int32_t>((int64_t{outer} - inner) / 2);
}

ConstRCPtr<LBitmap> LoadImageRect(const NamedRect& rect) {
    const ConstRCPtr<LBitmap> image = LBitmap::Load(rect.fileName);
    return image ? image->CreateSubBitmap(rect.x, rect.y, rect.width, rect.height) : nullptr;
}

}  // namespace

LVisualPart::LVisualPart(const WString& name, const ConstRCPtr<LBitmap>& bitmap, int32_t resizeType,
                         const ConstRCPtr<LColorizer>& colorizer, int32_t width, int32_t height,
                         float alphaModifier, const ConstRCPtr<LBitmap>& mask)
    : m_name(name),
      m_bitmap(bitmap),
      m_width(bitmap ? bitmap->GetWidth() : width),
      m_height(bitmap ? bitmap->GetHeight() : height),
      m_resizeType(resizeType),
      m_colorizer(colorizer),
      m_alphaModifier(alphaModifier),
      m_mask(mask) {
    // An untinted image keeps the shared loaded bitmap, and a plain unmasked colour stays a fill.
    if (m_colorizer && (m_bitmap || m_mask || m_colorizer->IsGradient())) {
        m_bitmap = LBitmap::ApplyColorizer(m_colorizer, m_alphaModifier, {m_width, m_height}, m_bitmap, m_mask);
    }
}

ConstRCPtr<LVisualPart> LVisualPart::Create(const ConstRCPtr<LVisualPartDescriptor>& descriptor) {
    if (!descriptor) {
        return nullptr;
    }
    const LVisualPartDescriptor& source = *descriptor;
    const bool namesImage = !source.m_image.fileName.IsEmpty();
    if (namesImage && !source.m_bitmap) {
        source.m_bitmap = LoadImageRect(source.m_image);
    }
    const ConstRCPtr<LBitmap> mask = source.m_mask.fileName.IsEmpty() ? nullptr : LoadImageRect(source.m_mask);
    // A part whose image cannot be loaded shows nothing, rather than its colorizer in the image's place.
    const bool imageMissing = namesImage && !source.m_bitmap;
    ConstRCPtr<LVisualPart> part(new LVisualPart(source.m_name, source.m_bitmap, source.m_resizeType,
                                                 imageMissing ? nullptr : source.m_colorizer, source.m_width,
                                                 source.m_height, source.m_alphaModifier, mask));
    part.GetRaw()->m_descriptor = descriptor;
    return part;
}

ORVORESULT LVisualPart::Draw(const ConstRCPtr<LRenderer>& renderer, float width, float height) const {
    LRenderer* target = renderer.GetRaw();
    if (!target) {
        return S_OK;
    }
    const PointL area = RoundPoint(width, height);
    if (m_bitmap) {
        target->DrawBitmap(m_bitmap, RectL{0, 0, area.x, area.y}, m_resizeType);
    } else if (m_colorizer) {
        ColorF color = m_colorizer->GetColor();
        color.alpha *= m_alphaModifier;
        if (!(color.alpha > 0)) {
            return S_OK;
        }
        const RectL rect = m_resizeType == RESIZE_CENTER ? RectL{CentredOffset(area.x, m_width),
                                                                 CentredOffset(area.y, m_height), m_width, m_height}
                                                         : RectL{0, 0, area.x, area.y};
        target->FillRect(rect, color, true);
    }
    return S_OK;
}

uint32_t LVisualPart::GetColorAtPoint(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return kNoColor;
    }
    if (m_bitmap) {
        return m_bitmap->GetPixelColor(x, y).ToARGB();
    }
    // Gradients always have a bitmap; a part without either has nothing to show.
    if (m_colorizer && !m_colorizer->IsGradient()) {
        ColorF color = m_colorizer->GetColor();
        color.alpha *= m_alphaModifier;
        return color.ToARGB();
    }
    return kNoColor;
}

uint32_t LVisualPart::GetColorAtPoint(float x, float y, float areaWidth, float areaHeight) const {
    const float width = std::clamp(static_cast<float>(m_width), -kLargestSide, kLargestSide);
    const float height = std::clamp(static_cast<float>(m_height), -kLargestSide, kLargestSide);
    if (std::fabs(areaWidth - width) < kSameSize && std::fabs(areaHeight - height) < kSameSize) {
        const PointL point = RoundPoint(x, y);
        return GetColorAtPoint(point.x, point.y);
    }
    // Written so that a coordinate that is not a number lies outside too.
    if (!(x >= 0 && x < areaWidth && y >= 0 && y < areaHeight)) {
        return kNoColor;
    }
    switch (m_resizeType) {
        case RESIZE_STRETCH:
            return GetStretchedColor(x, y, width / areaWidth, height / areaHeight,
                                     areaWidth >= width && areaHeight >= height);
        case RESIZE_TILE:
            return GetTiledColor(x, y, width, height);
        case RESIZE_CENTER: {
            const PointL point = RoundPoint(x - (areaWidth - width) * 0.5f, y - (areaHeight - height) * 0.5f);
            return GetColorAtPoint(point.x, point.y);
        }
        case RESIZE_FIT:
            return GetFittedColor(x, y, areaWidth, areaHeight, width, height);
        default:
            ThrowRuntimeError(ComposeExceptionMessage("Runtime Error", "", "Orvo::LVisualPart::GetColorAtPoint",
                                                      kVisualPartFile, 254));
    }
}

uint32_t LVisualPart::GetStretchedColor(float x, float y, float scaleX, float scaleY, bool enlarged) const {
    if (enlarged) {
        return GetColorAtPoint(Truncated(x * scaleX), Truncated(y * scaleY));
    }
    // Shrunk: several source pixels fall on one area pixel.
    return GetFirstColorInBox(x * scaleX, y * scaleY, std::max(1.0f, scaleX), std::max(1.0f, scaleY));
}

uint32_t LVisualPart::GetTiledColor(float x, float y, float width, float height) const {
    const int32_t tileWidth = Truncated(width + 0.5f);
    const int32_t tileHeight = Truncated(height + 0.5f);
    if (tileWidth <= 0 || tileHeight <= 0) {
        return kNoColor;  // an empty tile covers nothing
    }
    return GetColorAtPoint(Truncated(x + 0.5f) % tileWidth, Truncated(y + 0.5f) % tileHeight);
}

uint32_t LVisualPart::GetFittedColor(float x, float y, float areaWidth, float areaHeight, float width,
                                     float height) const {
    if (height * areaWidth == width * areaHeight) {
        return GetStretchedColor(x, y, width / areaWidth, height / areaHeight,
                                 areaWidth >= width && areaHeight >= height);
    }
    // One scale for both directions, the image centred across the other one.
    const float scaleX = width / areaWidth;
    const float scaleY = height / areaHeight;
    float scale = scaleY;
    float offsetX = (areaWidth * scaleY - width) * 0.5f;
    float offsetY = 0;
    if (scaleX > scaleY) {
        scale = scaleX;
        offsetX = 0;
        offsetY = (areaHeight * scaleX - height) * 0.5f;
    }
    const float sourceX = x * scale - offsetX;
    const float sourceY = y * scale - offsetY;
    if (scale <= 1) {
        return GetColorAtPoint(Truncated(sourceX), Truncated(sourceY));
    }
    return GetFirstColorInBox(sourceX, sourceY, std::max(1.0f, scale), std::max(1.0f, scale));
}

uint32_t LVisualPart::GetFirstColorInBox(float x, float y, float width, float height) const {
    const int64_t left = FloorWithTolerance(x);
    const int64_t top = FloorWithTolerance(y);
    const int64_t right = FloorWithTolerance(x + width);
    const int64_t bottom = FloorWithTolerance(y + height);
    if (right <= left || bottom <= top) {
        return kNoColor;
    }
    // Points of the box outside the part all answer kNoColor, so only the part's own pixels are read.
    const int64_t firstX = std::max<int64_t>(left, 0);
    const int64_t endX = std::min<int64_t>(right, m_width);
    const int64_t firstY = std::max<int64_t>(top, 0);
    const int64_t endY = std::min<int64_t>(bottom, m_height);
    for (int64_t column = firstX; column < endX; ++column) {
        for (int64_t row = firstY; row < endY; ++row) {
            const uint32_t color = GetColorAtPoint(static_cast<int32_t>(column), static_cast<int32_t>(row));
            if ((color >> 24) != 0) {
                return color;
            }
        }
    }
    // All transparent: the colour of the box's last point.
    return GetColorAtPoint(static_cast<int32_t>(right - 1), static_cast<int32_t>(bottom - 1));
}

ORVORESULT LVisualPart::ReleaseInternalReferences() {
    if (GetInternalReferenceCount() == 0) {
        return S_FALSE;
    }
    if (m_descriptor && m_descriptor->m_drawable.Get() == this) {
        m_descriptor->m_drawable = nullptr;
        ReleaseInternalRef();
    }
    return S_OK;
}

}  // namespace Orvo
