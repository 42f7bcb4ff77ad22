#pragma once
// One font of the graphics library: a family, an em size in pixels or points, and style bits. Its face's
// metrics are read when it is made, so measuring and drawing with it read no file. Code outside the
// library goes through FontFunctions.h.
#include <cstdint>

#include "Platform/Graphics/FontFamily.h"
#include "Platform/Graphics/GraphicsStatus.h"
#include "Platform/Graphics/ImageTypes.h"

namespace Platform::Graphics {

class Font {
public:
    // The size must be valid (ValidateSize).
    Font(const FontFamily& family, float emSize, int32_t style, Unit unit);

    // Ok for a positive, finite em size in pixels or points.
    static Status ValidateSize(float emSize, Unit unit);

    const FontFamily& GetFamily() const { return m_family; }
    float GetEmSize() const { return m_emSize; }
    int32_t GetStyle() const { return m_style; }
    Unit GetUnit() const { return m_unit; }
    const FontDesignMetrics& GetDesignMetrics() const { return m_metrics; }

    // The em in pixels on a device of dpi dots per inch (a size in pixels is the same on every device).
    float GetEmPixels(float dpi) const;
    // Design units scaled to pixels on a device of dpi dots per inch.
    float ToPixels(uint16_t designUnits, float dpi) const;

private:
    FontFamily m_family;
    float m_emSize;
    int32_t m_style;
    Unit m_unit;
    FontDesignMetrics m_metrics;
};

}  // namespace Platform::Graphics
