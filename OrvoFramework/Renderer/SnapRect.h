#pragma once
// The one rule by which the drawing layer turns a double rectangle into whole pixels, used for clips,
// placement and scissors alike.
#include "Utilities/Graphics/RectT.h"

namespace Orvo {

// Turns a negative width or height around, then moves each edge to the whole pixel at or to the left of
// (above) it, so the rectangle never grows outward. An edge within about one unit in the last place below a
// whole number counts as that number.
void SnapRectToPixels(RectD& rect);

}  // namespace Orvo
