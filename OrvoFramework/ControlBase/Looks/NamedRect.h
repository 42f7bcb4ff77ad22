#pragma once
// NamedRect: an image (or mask) file and the rectangle of a visual part inside it. An empty file name
// stands for no image; a width or height of 0 or less means the whole image.
#include <cstdint>

#include "Utilities/Storage/StringT.h"

namespace Orvo {

struct NamedRect {
    WString fileName;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    // File names without regard to case; the rectangles only count when there is a file.
    bool IsEqual(const NamedRect& other) const;
    // File name (without regard to case), then size, then x, then y.
    bool IsLess(const NamedRect& other) const;
    // The file's last path component and ":top:left:bottom:right".
    WString ToString() const;
};

// The order of part and rectangle sizes: smaller area first, then smaller width, then smaller height.
bool IsSizeLess(int32_t width, int32_t height, int32_t otherWidth, int32_t otherHeight);

}  // namespace Orvo
