#pragma once
// One installed font family of the graphics library, under the name fontconfig knows it by. It reads the
// metrics of each style's face once, on first demand. A font keeps a copy of its family, so the family
// may be deleted before the font. Code outside the library goes through FontFunctions.h.
#include <array>
#include <optional>
#include <string>

#include "Platform/Graphics/FontDesignMetrics.h"

namespace Platform::Graphics {

class FontFamily {
public:
    explicit FontFamily(std::string name) : m_name(std::move(name)) {}

    // The family's name, UTF-8.
    const std::string& GetName() const { return m_name; }

    // The metrics of the face for the bold and italic bits of style; a face that cannot be read gives
    // the fallback metrics.
    const FontDesignMetrics& GetDesignMetrics(int32_t style);

private:
    std::string m_name;
    // One entry per combination of the bold and italic bits.
    std::array<std::optional<FontDesignMetrics>, 4> m_metrics;
};

}  // namespace Platform::Graphics
