#pragma once
// Turning a font descriptor into the LFont a control draws with: the system's default face and style at
// 9 points scaled to the control's DPI, overridden by whatever the descriptor sets.
#include <optional>

#include "ControlBase/Skin/FontDescriptor.h"
#include "Renderer/FontRenderer/Font.h"

namespace Orvo {

// The horizontal and vertical DPI of the control that will draw.
struct ControlDpi {
    float x = 96.0f;
    float y = 96.0f;
};

// descriptorFont may be null (nothing set); without a control the size is not scaled.
RCPtr<LFont> ResolveFontDescriptor(const LFontDescriptor* descriptorFont, std::optional<ControlDpi> controlDpi);

}  // namespace Orvo
