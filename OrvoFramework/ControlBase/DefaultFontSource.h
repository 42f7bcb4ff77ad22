#pragma once
// The system's default user-interface font as the application reports it (family, size in points, style
// bits). The application installs its source at start-up; tests install a double and put the previous
// source back.
#include <cstdint>

#include "Platform/Kernel/Types.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class IDefaultFontSource {
public:
    virtual ~IDefaultFontSource() = default;
    // S_OK, or E_FAIL with an empty family and zeros when the system setting cannot be read.
    virtual ORVORESULT GetDefaultFont(WString& family, float& size, int32_t& style) = 0;
};

// Null when none is installed. Returns the previous source.
IDefaultFontSource* GetDefaultFontSource();
IDefaultFontSource* SetDefaultFontSource(IDefaultFontSource* source);

}  // namespace Orvo
