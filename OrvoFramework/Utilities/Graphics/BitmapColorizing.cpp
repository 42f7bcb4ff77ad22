// LBitmap's colorizing: skin colorizers applied to images, and bitmaps made from colorizers alone. Each
// works on a new bitmap and records on it the colorizer that made it.
#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Brush.h"
#include "Platform/Graphics/GraphicsFunctions.h"
#include "Platform/Graphics/ImageDrawing.h"
#include "Platform/Graphics/ShapeDrawing.h"
#include "Utilities/Graphics/Bitmap.h"

namespace Orvo {

namespace Gfx = Platform::Graphics;

namespace {

constexpr const char* kApplyColorizer = "Orvo::LBitmap::ApplyColorizer";
constexpr const char* kCreateColorizedBitmap = "Orvo::LBitmap::CreateColorizedBitmap";
constexpr const char* kCreateFilledBitmap = "Orvo::LBitmap::CreateFilledBitmap";
constexpr const char* kCreateGradientFilledBitmap = "Orvo::LBitmap::CreateGradientFilledBitmap";

// A gradient whose two colours are one is drawn as that colour alone, whatever its type says.
bool IsSolid(const LColorizer& colorizer) {
    return colorizer.GetType() == COLORIZER_SOLID || colorizer.GetEndColor() == colorizer.GetColor();
}

ColorF WithAlphaTimes(ColorF color, float alphaModifier) {
    color.alpha *= alphaModifier;
    return color;
}

bool IsPositive(const Pair<int32_t, int32_t>& size) { return size.first > 0 && size.second > 0; }

// A fraction of a side as a whole pixel, truncated toward zero; coordinates far outside (or not numbers)
// from a skin are held to the 32-bit range rather than converted out of it.
int32_t ScaledCoordinate(int32_t side, float fraction) {
    const float value = static_cast<float>(side) * fraction;
    if (std::isnan(value)) {
        return 0;
    }
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

// ((c / 255) * (1 - a) + k) * 255 + 0.5, truncated to a byte. Held to 0..255, so an alpha modifier above 1
// saturates the colour instead of wrapping it around.
uint8_t TintedChannel(uint8_t channel, float oneMinusAlpha, float k) {
    const float value = ((static_cast<float>(channel) / 255.0f) * oneMinusAlpha + k) * 255.0f + 0.5f;
    if (!(value > 0.0f)) {
        return 0;
    }
    return static_cast<uint8_t>(std::min(value, 255.0f));
}

// Tints the colour channels of every pixel towards the colour by its alpha; the alpha bytes stay.
void TintPixels(const ConstRCPtr<LBitmap>& bitmap, const ColorF& color, float alphaModifier) {
    RCPtr<LBitmapData> pixels(
        new LBitmapData(bitmap, Gfx::ImageLockModeRead | Gfx::ImageLockModeWrite, nullptr));
    if (!pixels->IsLocked()) {
        ThrowBitmapRuntimeError(kApplyColorizer, 582);
    }
    const float a = alphaModifier * color.alpha;
    const float oneMinusAlpha = 1.0f - a;
    // Pixels lie in the byte order blue, green, red, alpha.
    const float k[3] = {a * color.blue, a * color.green, a * color.red};
    for (int32_t y = 0; y < pixels->GetHeight(); ++y) {
        auto* bytes = reinterpret_cast<uint8_t*>(pixels->GetPixel(0, y));
        for (int32_t x = 0; x < pixels->GetWidth(); ++x, bytes += 4) {
            for (int channel = 0; channel < 3; ++channel) {
                bytes[channel] = TintedChannel(bytes[channel], oneMinusAlpha, k[channel]);
            }
        }
    }
}

// Draws the gradient over the bitmap's own pixels, blending it over them.
void DrawGradientOver(const ConstRCPtr<LBitmap>& bitmap, const ConstRCPtr<LColorizer>& colorizer,
                      float alphaModifier) {
    const ConstRCPtr<LBitmap> gradient = LBitmap::CreateColorizedBitmap(colorizer, alphaModifier, bitmap->GetSize());
    Gfx::Graphics* graphics = nullptr;
    if (Gfx::CreateGraphicsFromImage(bitmap->GetGdiplusBitmap(), &graphics) != Gfx::Status::Ok) {
        return;
    }
    const Gfx::GraphicsPtr owner(graphics);
    Gfx::SetSmoothingMode(graphics, Gfx::SmoothingMode::HighQuality);
    Gfx::SetInterpolationMode(graphics, Gfx::InterpolationMode::HighQualityBicubic);
    Gfx::SetPixelOffsetMode(graphics, Gfx::PixelOffsetMode::HighQuality);
    Gfx::SetCompositingMode(graphics, Gfx::CompositingMode::SourceOver);
    Gfx::DrawImageRectI(graphics, gradient->GetGdiplusBitmap(), 0, 0, bitmap->GetWidth(), bitmap->GetHeight());
}

// Fills the whole bitmap with the linear gradient, blended over what it holds.
void FillWithLinearGradient(const ConstRCPtr<LBitmap>& bitmap, const ColorF& firstColor, const ColorF& secondColor,
                            const Pair<int32_t, int32_t>& firstPoint, const Pair<int32_t, int32_t>& secondPoint) {
    Gfx::Graphics* graphics = nullptr;
    if (Gfx::CreateGraphicsFromImage(bitmap->GetGdiplusBitmap(), &graphics) != Gfx::Status::Ok) {
        return;
    }
    const Gfx::GraphicsPtr owner(graphics);
    const Gfx::Point from{firstPoint.first, firstPoint.second};
    const Gfx::Point to{secondPoint.first, secondPoint.second};
    Gfx::Brush* brush = nullptr;
    if (Gfx::CreateLineBrushI(&from, &to, firstColor.ToARGB(), secondColor.ToARGB(), Gfx::WrapMode::Tile, &brush) !=
        Gfx::Status::Ok) {
        return;  // two equal points: the background alone
    }
    const Gfx::BrushPtr brushOwner(brush);
    Gfx::FillRectangleI(graphics, brush, 0, 0, bitmap->GetWidth(), bitmap->GetHeight());
}

}  // namespace

ConstRCPtr<LBitmap> LBitmap::ApplyColorizer(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier,
                                            const Pair<int32_t, int32_t>& size, const ConstRCPtr<LBitmap>& bitmap,
                                            const ConstRCPtr<LBitmap>& mask) {
    if (bitmap && mask) {
        ThrowBitmapDomainError(kApplyColorizer, 628);
    }
    if (!bitmap && !mask) {
        return CreateColorizedBitmap(colorizer, alphaModifier, size);
    }
    const ConstRCPtr<LBitmap> copy = (bitmap ? bitmap : mask)->GetWriteable();
    if (!colorizer) {
        ThrowBitmapRuntimeError(kApplyColorizer, 557);
    }
    copy.GetRaw()->m_colorizer = colorizer;
    if (IsSolid(*colorizer)) {
        TintPixels(copy, colorizer->GetColor(), alphaModifier);
    } else {
        DrawGradientOver(copy, colorizer, alphaModifier);
    }
    return copy;
}

ConstRCPtr<LBitmap> LBitmap::CreateColorizedBitmap(const ConstRCPtr<LColorizer>& colorizer, float alphaModifier,
                                                   const Pair<int32_t, int32_t>& size) {
    if (!IsPositive(size) || !colorizer) {
        ThrowBitmapRuntimeError(kCreateColorizedBitmap, 456);
    }
    ConstRCPtr<LBitmap> result;
    if (IsSolid(*colorizer)) {
        result = CreateFilledBitmap(size, WithAlphaTimes(colorizer->GetColor(), alphaModifier));
    } else {
        const Pair<int32_t, int32_t> firstPoint{ScaledCoordinate(size.first, colorizer->GetStartX()),
                                                ScaledCoordinate(size.second, colorizer->GetStartY())};
        const Pair<int32_t, int32_t> secondPoint{ScaledCoordinate(size.first, colorizer->GetEndX()),
                                                 ScaledCoordinate(size.second, colorizer->GetEndY())};
        result = CreateGradientFilledBitmap(size, WithAlphaTimes(colorizer->GetColor(), alphaModifier),
                                            WithAlphaTimes(colorizer->GetEndColor(), alphaModifier), firstPoint,
                                            secondPoint, colorizer->GetType() == COLORIZER_RADIAL_GRADIENT);
    }
    result.GetRaw()->m_colorizer = colorizer;
    return result;
}

ConstRCPtr<LBitmap> LBitmap::CreateFilledBitmap(const Pair<int32_t, int32_t>& size, const ColorF& color) {
    if (!IsPositive(size)) {
        ThrowBitmapRuntimeError(kCreateFilledBitmap, 489);
    }
    ConstRCPtr<LBitmap> bitmap = CreateWithOwnPixels(size.first, size.second);
    LBitmapData& pixels = *bitmap->m_data.GetRaw();
    const auto argb = static_cast<int32_t>(color.ToARGB());
    for (int32_t y = 0; y < size.second; ++y) {
        std::fill_n(pixels.GetPixel(0, y), size.first, argb);
    }
    return bitmap;
}

ConstRCPtr<LBitmap> LBitmap::CreateGradientFilledBitmap(const Pair<int32_t, int32_t>& size, const ColorF& firstColor,
                                                        const ColorF& secondColor,
                                                        const Pair<int32_t, int32_t>& firstPoint,
                                                        const Pair<int32_t, int32_t>& secondPoint, bool radial) {
    if (radial) {
        ThrowBitmapDomainError(kCreateGradientFilledBitmap, 533);
    }
    // The first colour underneath shows through where the gradient's colours are partly transparent.
    const ConstRCPtr<LColorizer> background = LColorizer::Create(firstColor, COLORIZER_SOLID, ColorF(), 0, 0, 0, 0);
    ConstRCPtr<LBitmap> bitmap = ApplyColorizer(background, 1.0f, size, nullptr, nullptr);
    FillWithLinearGradient(bitmap, firstColor, secondColor, firstPoint, secondPoint);
    return bitmap;
}

}  // namespace Orvo
