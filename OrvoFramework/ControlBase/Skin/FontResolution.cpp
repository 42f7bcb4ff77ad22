/*
 * Resolves a font descriptor to an LFont. It starts from the default-font source's family and
 * style and a 9-point size scaled by the control's DPI, then applies the fields the descriptor
 * sets. The source pointer is atomic, and SetDefaultFontSource returns the source it replaces.
 */
#include "ControlBase/Skin/FontResolution.h"

#include <atomic>

#include "ControlBase/DefaultFontSource.h"

namespace Orvo {

namespace {

std::atomic<IDefaultFontSource*> g_defaultFontSource{nullptr};

// Skins are designed at 9 points on a 96 DPI display, whatever size the system prefers.
constexpr float kBaseFontSize = 9.0f;
constexpr float kDesignDpiSum = 192.0f;

}  // namespace

IDefaultFontSource* GetDefaultFontSource() { return g_defaultFontSource.load(); }
IDefaultFontSource* SetDefaultFontSource(IDefaultFontSource* source) { return g_defaultFontSource.exchange(source); }

RCPtr<LFont> ResolveFontDescriptor(const LFontDescriptor* descriptorFont, std::optional<ControlDpi> controlDpi) {
    WString family;
    float size = 0.0f;
    int32_t style = 0;
    // Without a source the family stays empty and the style stays 0.
    if (IDefaultFontSource* source = GetDefaultFontSource()) {
        source->GetDefaultFont(family, size, style);
    }
    size = kBaseFontSize;
    if (controlDpi) {
        // Dividing the sum of the DPIs by 192 gives 1 at 96 × 96; at 144 × 144 the factor is 1.5
        // and the size 13.5.
        size *= (controlDpi->x + controlDpi->y) / kDesignDpiSum;
    }
    if (descriptorFont) {
        if (!descriptorFont->family.IsEmpty()) {
            family = descriptorFont->family;
        }
        // Sizes below 1, including the not-set 0, keep the scaled default; a relative size
        // multiplies it.
        if (descriptorFont->size >= 1.0f) {
            size = descriptorFont->sizeIsRelative ? descriptorFont->size * size : descriptorFont->size;
        }
        if (descriptorFont->style != LFontDescriptor::STYLE_NOT_SET) {
            style = descriptorFont->style;
        }
    }
    return LFont::Create(family, size, style);
}

}  // namespace Orvo
