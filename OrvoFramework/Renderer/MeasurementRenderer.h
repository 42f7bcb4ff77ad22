#pragma once
// LMeasurementRenderer: the measuring half of a renderer, all that layout code needs to size text.
#include <cstdint>

#include "ObjectBase/RefCountedObject.h"
#include "Renderer/FontRenderer/Font.h"
#include "Utilities/Graphics/RectT.h"
#include "Utilities/Storage/StringT.h"

namespace Orvo {

class LMeasurementRenderer : public virtual LRefCountedObject {
public:
    // The font's line height and the offsets of the top and bottom of its text from the baseline (negative
    // above it), in pixels.
    virtual ORVORESULT GetFontMetrics(const ConstRCPtr<LFont>& font, int32_t& lineHeight, int32_t& topOffset,
                                      int32_t& bottomOffset) = 0;
    // The bounding rectangle of one line of text.
    virtual RectF MeasureText(const WString& text, const ConstRCPtr<LFont>& font) = 0;
};

}  // namespace Orvo
