#pragma once
// Where fonts get their line metrics from: the application's measurement renderer answers through this
// interface. Until one is installed, fonts report their metrics as unknown (-1) and ask again next time.
#include <cstdint>

#include "Platform/Kernel/Types.h"

namespace Orvo {

class LFont;

class IFontMetricsSource {
public:
    virtual ~IFontMetricsSource() = default;
    // Fills the line height and the top and bottom offsets from the baseline, in pixels.
    virtual ORVORESULT GetFontMetrics(const LFont& font, int32_t* lineHeight, int32_t* topOffset,
                                      int32_t* bottomOffset) = 0;
};

// The process-wide source; null when none is installed. The application installs its measurement
// renderer at start-up, tests their double; the previous source is returned so it can be put back.
IFontMetricsSource* GetFontMetricsSource();
IFontMetricsSource* SetFontMetricsSource(IFontMetricsSource* source);

}  // namespace Orvo
