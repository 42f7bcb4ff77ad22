/*
 * Fills the metrics slot for the style's bold and italic bits once, from the face file or else the
 * fallback, so a face that fails to read is not tried again.
 */
#include "Platform/Graphics/FontFamily.h"

#include "Platform/Graphics/FontConfigLookup.h"

namespace Platform::Graphics {

const FontDesignMetrics& FontFamily::GetDesignMetrics(int32_t style) {
    std::optional<FontDesignMetrics>& metrics = m_metrics[style & FontStyleBoldItalic];
    if (!metrics) {
        const std::optional<FontFaceFile> file = FindFaceFile(m_name, style);
        metrics = file ? ReadFontDesignMetrics(*file) : std::nullopt;
        if (!metrics) {
            metrics = FallbackFontDesignMetrics();
        }
    }
    return *metrics;
}

}  // namespace Platform::Graphics
