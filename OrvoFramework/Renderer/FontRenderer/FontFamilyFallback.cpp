#include "Renderer/FontRenderer/FontFamilyFallback.h"

#include "ControlBase/DefaultFontSource.h"

namespace Orvo {

WString GetFallbackFontFace() {
    IDefaultFontSource* source = GetDefaultFontSource();
    if (!source) {
        return WString();
    }
    // An empty face asks for the system's own user-interface font.
    WString face;
    float size = 0.0f;
    int32_t style = 0;
    if (FAILED(source->GetDefaultFont(face, size, style))) {
        return WString();
    }
    return face;
}

}  // namespace Orvo
