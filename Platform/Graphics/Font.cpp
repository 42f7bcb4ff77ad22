/*
 * Keeps a font's family, size, unit and style together with the family's design metrics for that
 * style, and converts design units to pixels.
 */
#include "Platform/Graphics/Font.h"

#include <cmath>

namespace Platform::Graphics {

namespace {

constexpr float kPointsPerInch = 72.0f;

}  // namespace

Font::Font(const FontFamily& family, float emSize, int32_t style, Unit unit)
    : m_family(family), m_emSize(emSize), m_style(style), m_unit(unit),
      m_metrics(m_family.GetDesignMetrics(style)) {}

Status Font::ValidateSize(float emSize, Unit unit) {
    if (unit != Unit::Pixel && unit != Unit::Point) {
        return Status::InvalidParameter;
    }
    return std::isfinite(emSize) && emSize > 0 ? Status::Ok : Status::InvalidParameter;
}

// A point is 1/72 inch, so 12 pt at 96 dpi is 12 * 96 / 72 = 16 pixels.
float Font::GetEmPixels(float dpi) const { return m_unit == Unit::Point ? m_emSize * dpi / kPointsPerInch : m_emSize; }

// Proportional: 1024 units of a 2048-unit em at 16 em pixels give 8 pixels.
float Font::ToPixels(uint16_t designUnits, float dpi) const {
    // The metrics never hold an empty em (FontDesignMetrics), so this cannot divide by zero.
    return static_cast<float>(designUnits) * GetEmPixels(dpi) / static_cast<float>(m_metrics.emHeight);
}

}  // namespace Platform::Graphics
